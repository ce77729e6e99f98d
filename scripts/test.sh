#!/usr/bin/env bash
# Builds the suite twice, as a release with GCC and under AddressSanitizer and
# UndefinedBehaviorSanitizer with clang (with the fuzz targets), warnings as errors in both, and
# runs every test in both. The release build, hardened as Debian packages are, also installs
# the suite, builds its Debian package and checks it as a distribution would.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${build_packages[@]}" "${test_packages[@]}"

build_preset release
build_preset asan

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# Many tests wait on other processes (the agent, the emulator, X servers): two per core keep
# the cores busy (the release tests finish a third sooner; the sanitizer's are CPU-bound).
test_jobs=$((jobs * 2))
echo "== sanitizer build"
ctest --preset asan -j "$test_jobs"
echo "== normal build"
ctest --preset release -j "$test_jobs"
