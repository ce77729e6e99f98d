#!/usr/bin/env bash
# Builds the suite and runs it for the current user.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${build_packages[@]}"
configure_and_build "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOBLEN_WERROR=OFF \
    -DOBLEN_TESTS=OFF -DOBLEN_BENCH=OFF

"$root/build/bin/tunectl" profiles show
