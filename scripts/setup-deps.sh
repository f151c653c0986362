#!/usr/bin/env bash
# Installs the Debian 12 packages that building and running need; with "windows", also what the Windows
# build needs (mingw-w64, dpkg-source for Debian's source packages, the host's Qt shader tools, NSIS);
# with "test", that and what the tests need (sanitizers and fuzzing with clang, a secret service, Wine,
# desktop-file-validate for the autostart entry and the desktop entry, Xvfb for the notification-area icon
# and the Windows program, and the package checks: dpkg-shlibdeps, lintian, appstreamcli and makensis).
# Safe to run again: only missing packages are installed.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config git openssl tzdata
    qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-httpserver-dev qt6-multimedia-dev
    qt6-svg-dev libqt6sql6-sqlite libqt6svg6
    qtkeychain-qt6-dev qcoro-qt6-dev libzxing-dev libqrencode-dev
    fonts-liberation fonts-materialdesignicons-webfont fonts-noto-color-emoji
    dbus gnome-keyring
    # The demo shows an attendance code on the screen with it.
    qrencode
    # Qt Multimedia's GStreamer backend at run time: base (appsink, videoconvert, videoscale) and good
    # (v4l2src and the V4L2 device provider that lists the cameras, jpegdec for MJPEG cameras, videoflip).
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good
)
if [ "${1:-}" = "windows" ] || [ "${1:-}" = "test" ]; then
    packages+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 dpkg-dev qt6-shadertools-dev nsis patch)
fi
if [ "${1:-}" = "test" ]; then
    packages+=(clang libclang-rt-14-dev wine wine64 desktop-file-utils xvfb xauth x11-utils
        fakeroot lintian appstream binutils fonts-noto-color-emoji)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them as root with:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
