#!/usr/bin/env bash
# Builds the Debian packages from a finished build folder and checks them: lintian finds no errors, the
# AppStream data and the desktop entry validate, and the program unpacked into a throw-away root starts
# from there (its version, then the gallery offscreen in light and dark until the first frame) and finds
# its resources, fonts and plugins in the installed layout. Then the Windows installer definition is
# compiled by makensis over a stub payload.
# Usage: scripts/check-packages.sh BUILD_FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
source_dir=$PWD

fail() {
    echo "check-packages: $*" >&2
    exit 1
}

rm -rf "$build/packages"
(cd "$build" && cpack -G DEB > /dev/null)
access=$(ls "$build"/packages/sarvento-access_*.deb)
hub=$(ls "$build"/packages/sarvento-hub_*.deb)
echo "packages: $(basename "$access") $(basename "$hub")"

lintian --fail-on error "$access" "$hub" \
    || fail "lintian reports errors"

root=$(mktemp -d)
home=$(mktemp -d)
trap 'rm -rf "$root" "$home"' EXIT
dpkg-deb -x "$access" "$root"
dpkg-deb -x "$hub" "$root"

appstreamcli validate --no-net "$root/usr/share/metainfo/co.id.sarvento.Access.metainfo.xml" \
    || fail "the AppStream data does not validate"
desktop-file-validate "$root/usr/share/applications/sarvento-access.desktop" \
    || fail "the desktop entry does not validate"
for size in 16 22 24 32 48 64 128 256 512; do
    [ -s "$root/usr/share/icons/hicolor/${size}x${size}/apps/sarvento-access.png" ] || fail "no ${size}px icon"
done
for shot in sarvento-access-shell.png sarvento-access-shell-dark.png; do
    [ -s "$root/usr/share/sarvento-access/screenshots/$shot" ] || fail "no $shot"
done
for page in sarvento_access sarvento_hub; do
    [ -s "$root/usr/share/man/man1/$page.1.gz" ] || fail "no manual page for $page"
done

# The programs take nothing from the build: no run path, no path of the build folder inside.
for program in sarvento_access sarvento_hub; do
    binary="$root/usr/bin/$program"
    if readelf -d "$binary" | grep -qE 'RPATH|RUNPATH'; then
        fail "$program has a run path"
    fi
    if strings "$binary" | grep -qF "$build"; then
        fail "$program names the build folder"
    fi
    if readelf -S "$binary" | grep -q '\.debug_'; then
        fail "$program is not stripped"
    fi
done

run() {
    (cd "$root" && env -i PATH=/usr/bin:/bin HOME="$home" XDG_CONFIG_HOME="$home/.config" \
        XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen "$@")
}
chmod 700 "$home"
version=$(run "$root/usr/bin/sarvento_access" --version)
[ "$version" = "Sarvento Access $(dpkg-deb -f "$access" Version)" ] || fail "--version says \"$version\""
echo "version: $version"
run "$root/usr/bin/sarvento_access" --help | grep -q -- '--theme' || fail "--help does not list --theme"
run "$root/usr/bin/sarvento_hub" --version | grep -q "$(dpkg-deb -f "$hub" Version)" || fail "the hub's --version"

for theme in light dark; do
    log="$home/gallery-$theme.log"
    if ! run QT_DEBUG_PLUGINS=1 timeout 60 "$root/usr/bin/sarvento_access" --gallery --theme "$theme" \
        --quit-after-first-frame > "$log" 2> "$log.err"; then
        cat "$log" "$log.err" >&2
        fail "the gallery did not start from the unpacked package ($theme)"
    fi
    for line in "resources: found" "icon font: found" "svg images: found" "text font: Liberation Sans" \
        "platform: offscreen" "theme: $theme"; do
        grep -qx "$line" "$log" || { cat "$log" >&2; fail "the gallery ($theme) did not report \"$line\""; }
    done
    # Every plugin Qt looked at came from the system's plugin folder, and nothing from the build.
    plugins=$(sed -n 's/.*Found metadata in lib \(\/[^,]*\),.*/\1/p' "$log.err")
    [ -n "$plugins" ] || fail "Qt reported no plugins ($theme)"
    if echo "$plugins" | grep -qv '^/usr/lib/'; then
        echo "$plugins" >&2
        fail "a plugin came from outside /usr/lib"
    fi
    echo "$plugins" | grep -q '/platforms/libqoffscreen.so$' || fail "the offscreen platform plugin was not loaded"
    echo "$plugins" | grep -q '/imageformats/libqsvg.so$' || fail "the SVG image plugin was not loaded"
    if grep -qF "$build" "$log" "$log.err"; then
        fail "the program read from the build folder ($theme)"
    fi
    echo "gallery ($theme): $(grep 'first frame' "$log")"
done

# The Windows installer definition, compiled over a stub payload (the real one comes from windeployqt).
payload="$home/payload"
mkdir -p "$payload"
printf 'stub' > "$payload/sarvento_access.exe"
makensis -V2 -WX -DVERSION="$(dpkg-deb -f "$access" Version)" -DPAYLOAD="$payload" \
    -DOUTFILE="$home/sarvento-access-win64.exe" "$source_dir/packaging/windows/sarvento-access.nsi" \
    || fail "makensis does not accept the installer definition"
[ -s "$home/sarvento-access-win64.exe" ] || fail "makensis wrote no installer"
echo "nsis: the installer definition compiles"
echo "check-packages: all passed"
