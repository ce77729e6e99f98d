# Shared by run.sh and test.sh: the project root and installing missing Debian packages.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Installs the given Debian packages when any of them is missing (with sudo when not root).
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; exit 1; }
        sudo=(sudo)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build_packages=(build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
                libxkbcommon-dev libxkbcommon-x11-dev xkb-data libhidapi-dev libudev-dev
                qt6-base-dev qt6-base-private-dev libglib2.0-dev libx11-dev libxtst-dev libxi-dev
                libxcb1-dev libwayland-dev fonts-liberation2 fonts-dejavu-core)
test_packages=(clang libclang-rt-dev lld xvfb xauth x11-xkb-utils umockdev libumockdev-dev
               dbus-daemon python3-dbusmock gsettings-desktop-schemas
               libxext-dev qt6-qpa-plugins desktop-file-utils appstream dpkg-dev groff-base lintian file
               dbus-user-session weston qt6-wayland at-spi2-core python3-pyatspi
               systemd libglib2.0-bin
               openbox xdotool x11-utils sway wayland-protocols kwin-wayland gnome-shell)

jobs=$(nproc 2>/dev/null || echo 2)

# Configures and builds one preset of CMakePresets.json: build_preset NAME [cmake --build options...]
build_preset() {
    local preset=$1
    shift
    (cd "$root" && cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j "$jobs" "$@")
}
