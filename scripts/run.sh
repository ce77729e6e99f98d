#!/usr/bin/env bash
# Builds the suite and runs it for the current user: the configuration program tunedeck, which
# starts the agent tunelink, on the emulated mouse tunesim when no real mouse is plugged in.
# Without a desktop session only the agent runs.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${build_packages[@]}" dbus-daemon dbus-bin
# The programs only, from the same build the test command makes: neither builds anything twice.
build_preset release --target tunelink tunedeck tunectl tunesim skin
bin="$root/build/bin"

# Without a desktop session there is no session bus; bring one for the suite's programs.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -z "${OBLEN_IN_PRIVATE_BUS:-}" ]; then
    exec env OBLEN_IN_PRIVATE_BUS=1 dbus-run-session -- "$0" "$@"
fi

# A real mouse is one of the configured vendor and product among the hidraw devices.
vendor=$(sed -n 's/^VendorId=0x//Ip' "$bin/device.ini" 2>/dev/null || true)
product=$(sed -n 's/^ProductId=0x//Ip' "$bin/device.ini" 2>/dev/null || true)
id=$(printf '%08X:%08X' "0x${vendor:-1209}" "0x${product:-0007}")
if grep -qis "HID_ID=0003:$id" /sys/class/hidraw/*/device/uevent 2>/dev/null; then
    echo "Using the Oblen KX7 plugged into this computer."
else
    echo "No Oblen KX7 plugged in: using the emulated mouse (tunesim)."
    emulated=1
    if ! "$bin/tunesim" peek 0 1 >/dev/null 2>&1; then
        "$bin/tunesim" run >/dev/null &
        sim=$!
        trap '"$bin/tunesim" quit >/dev/null 2>&1 || kill $sim 2>/dev/null' EXIT
        for _ in $(seq 50); do "$bin/tunesim" peek 0 1 >/dev/null 2>&1 && break; sleep 0.1; done
    fi
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No desktop session (neither DISPLAY nor WAYLAND_DISPLAY is set): the configuration"
    echo "program tunedeck needs one. Running the agent tunelink on its own."
    "$bin/tunelink" &
    agent=$!
    for _ in $(seq 100); do
        "$bin/tunectl" status 2>/dev/null | grep -qx 'mouse: connected' && break
        sleep 0.1
    done
    "$bin/tunectl" status
    echo
    echo "The agent has read the mouse's settings into your profile files:"
    "$bin/tunectl" profiles show | head -12
    echo "  ..."
    echo
    echo "Try: $bin/tunesim press profile 2, $bin/tunectl profiles show, $bin/tunectl apply"
    echo "The agent runs until you press Ctrl+C."
    wait $agent
    exit
fi

# The process that owns a bus name, or nothing.
bus_owner() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetConnectionUnixProcessID "string:$1" 2>/dev/null | awk '/uint32/ {print $2}' || true
}

agent_before=$(bus_owner org.oblen.kx7.Tunelink)
echo "Opening the configuration program; it starts the agent when that does not run yet."
echo "Try $bin/tunesim press profile 2 while it is open. Close the window to end."
"$bin/tunedeck"
# An agent this run started for the emulated mouse or on a bus of its own ends with it.
agent=$(bus_owner org.oblen.kx7.Tunelink)
if [ -z "$agent_before" ] && [ -n "$agent" ] &&
    { [ -n "${emulated:-}" ] || [ -n "${OBLEN_IN_PRIVATE_BUS:-}" ]; }; then
    kill "$agent" 2>/dev/null || true
fi
