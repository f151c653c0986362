#!/usr/bin/env bash
# Builds the Windows SDK the program is cross-compiled against: Debian 12's own source packages of Qt
# (base, shader tools, multimedia with Windows Media Foundation), QtKeychain (Credential Manager),
# QCoro, ZXing-cpp and libqrencode, built with mingw-w64 (POSIX threads) into a cache folder named
# after the source versions and this recipe, and reused while both stay the same.
#
# Prints the SDK's folder on its last line. The sources come through apt from the deb-src twins of
# the machine's configured Debian sources, kept in a private folder: the system's apt configuration
# is left as it is. Anything that no longer fetches, unpacks, patches or builds fails the script.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache_root=${SARVENTO_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/sarvento-access}
jobs=${SARVENTO_JOBS:-$(nproc)}
target=x86_64-w64-mingw32
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
patches="$root/scripts/windows-sdk"
host_cmake_dir=$(dirname "$(dirname "$(find /usr/lib -path '*/cmake/Qt6/Qt6Config.cmake' -print -quit)")")

log() { echo "[windows-sdk] $*" >&2; }
fail() {
    echo "[windows-sdk] error: $*" >&2
    exit 1
}

for tool in $target-gcc-posix $target-g++-posix $target-windres cmake ninja dpkg-source apt-get; do
    command -v "$tool" > /dev/null || fail "$tool is missing: run scripts/setup-deps.sh windows"
done
[ -d "$host_cmake_dir/Qt6ShaderToolsTools" ] || fail "the host's Qt shader tools are missing (qt6-shadertools-dev)"

# --- Private apt: the deb-src twins of the configured sources ------------------------------------
apt_dir="$cache_root/apt"
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/preferences"
rm -f "$apt_dir/parts/"*
for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    # deb822 stanzas: every "Types:" line names deb-src instead.
    sed -E 's/^Types:.*/Types: deb-src/I' "$file" > "$apt_dir/parts/$(basename "$file")"
done
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -nE 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$file" > "$apt_dir/parts/$(basename "$file")"
done
apt_options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/parts"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
    -o "Dir::Etc::Preferences=/dev/null" -o "Dir::Etc::PreferencesParts=$apt_dir/preferences"
    -o "Debug::NoLocking=1" -o "APT::Sandbox::User=$(id -un)")

# The cross-compiled Qt is the very version of the host's Qt, whose tools (moc, rcc, uic, qsb) it uses.
host_qt_source=$(dpkg-query -W -f='${source:Version}' libqt6core6)
sources=("qt6-base=$host_qt_source" qt6-shadertools qt6-multimedia qtkeychain qcoro zxing-cpp qrencode)

log "reading the Debian source index"
apt-get "${apt_options[@]}" -q update > "$apt_dir/update.log" 2>&1 || {
    cat "$apt_dir/update.log" >&2
    fail "apt-get update of the source index failed"
}
uris=$(apt-get "${apt_options[@]}" source --print-uris "${sources[@]}" 2> "$apt_dir/uris.log") || {
    cat "$apt_dir/uris.log" >&2
    fail "a source package is not in the archive"
}
versions=$(grep -oE "[^/']+\.dsc'" <<< "$uris" | tr -d "'" | sort)
[ "$(wc -l <<< "$versions")" -eq ${#sources[@]} ] || fail "expected ${#sources[@]} source packages, found: $versions"

recipe_hash=$(cat "$0" "$toolchain" "$patches"/* <(echo "$versions") <(dpkg-query -W -f='${Version}\n' \
    g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev) | sha256sum | cut -c1-12)
qt_version=${host_qt_source%%+*}
qt_version=${qt_version%%-*}
sdk="$cache_root/windows-sdk-qt$qt_version-$recipe_hash"
if [ -f "$sdk/.complete" ]; then
    log "reusing $sdk"
    echo "$sdk"
    exit 0
fi

work="$cache_root/windows-sdk-work"
rm -rf "$work" "$sdk"
mkdir -p "$work/sources" "$sdk"
log "building into $sdk"
echo "$versions" > "$sdk/VERSIONS"
start=$SECONDS

log "fetching and unpacking the sources"
(cd "$work/sources" && apt-get "${apt_options[@]}" -q source --download-only "${sources[@]}" > ../fetch.log 2>&1) || {
    cat "$work/fetch.log" >&2
    fail "fetching the sources failed"
}
for dsc in "$work"/sources/*.dsc; do
    (cd "$work/sources" && dpkg-source --no-check -x "$(basename "$dsc")" > /dev/null) ||
        fail "unpacking $(basename "$dsc") failed"
done
source_of() {
    local dir
    dir=$(find "$work/sources" -maxdepth 1 -mindepth 1 -type d -name "$1-*" -print -quit)
    [ -n "$dir" ] || fail "no unpacked source for $1"
    echo "$dir"
}
apply_patches() {
    local name=$1 dir=$2 patch
    for patch in "$patches/$name"-*.patch; do
        [ -f "$patch" ] || continue
        log "applying $(basename "$patch")"
        patch -d "$dir" -p1 --forward --batch --quiet < "$patch" || fail "$(basename "$patch") no longer applies"
    done
}

# Windows' SDK spells some headers in capitals ("Mfidl.h") where mingw-w64 has them in lower case: a
# folder of links gives the sources the names they include.
case_fixes="$work/case-fixes"
mkdir -p "$case_fixes"
case_fix_links() {
    local header lower
    for header in $(grep -rhoE '#include [<"][A-Za-z0-9_]+\.h[>"]' "$@" | sed -E 's/#include [<"]//; s/[>"]$//' | sort -u); do
        lower=$(tr '[:upper:]' '[:lower:]' <<< "$header")
        if [ "$header" != "$lower" ] && [ ! -f "/usr/$target/include/$header" ] && [ -f "/usr/$target/include/$lower" ]; then
            ln -sf "/usr/$target/include/$lower" "$case_fixes/$header"
        fi
    done
}

cross_cmake() {
    # cross_cmake NAME SOURCE [CMake options…]: configures, builds and installs one library into the SDK.
    local name=$1 source=$2
    shift 2
    log "building $name"
    cmake -S "$source" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$sdk" -DCMAKE_PREFIX_PATH="$sdk" "$@" > "$work/$name-configure.log" 2>&1 || {
        tail -n 60 "$work/$name-configure.log" >&2
        fail "configuring $name failed"
    }
    cmake --build "$work/build-$name" -j "$jobs" > "$work/$name-build.log" 2>&1 || {
        grep -E 'error|Error' "$work/$name-build.log" | head -n 40 >&2
        fail "building $name failed"
    }
    cmake --install "$work/build-$name" > /dev/null || fail "installing $name failed"
}

# --- Qt base ------------------------------------------------------------------------------------------
qtbase=$(source_of qt6-base)
apply_patches qtbase "$qtbase"
log "building qtbase (the longest step)"
mkdir -p "$work/build-qtbase"
(cd "$work/build-qtbase" && "$qtbase/configure" -prefix "$sdk" -xplatform win32-g++ -release -shared \
    -nomake examples -nomake tests -no-opengl -no-dbus -no-icu -no-pkg-config -qt-zlib -qt-libpng \
    -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion -schannel -no-openssl \
    -no-feature-tabletevent -no-feature-sql -qt-host-path /usr \
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" \
    > "$work/qtbase-configure.log" 2>&1) || {
    tail -n 60 "$work/qtbase-configure.log" >&2
    fail "configuring qtbase failed"
}
cmake --build "$work/build-qtbase" -j "$jobs" > "$work/qtbase-build.log" 2>&1 || {
    grep -E 'error|FAILED' "$work/qtbase-build.log" | head -n 40 >&2
    fail "building qtbase failed"
}
cmake --install "$work/build-qtbase" > /dev/null || fail "installing qtbase failed"
qt_toolchain="$sdk/lib/cmake/Qt6/qt.toolchain.cmake"
[ -f "$qt_toolchain" ] || fail "qtbase installed no qt.toolchain.cmake"

qt_module() {
    # qt_module NAME SOURCE [CMake options…]: a Qt module through the cross Qt's own toolchain file.
    local name=$1 source=$2
    shift 2
    apply_patches "$name" "$source"
    cross_cmake "$name" "$source" -DCMAKE_TOOLCHAIN_FILE="$qt_toolchain" -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF "$@"
}
qt_module qtshadertools "$(source_of qt6-shadertools)"
qtmultimedia=$(source_of qt6-multimedia)
case_fix_links "$qtmultimedia/src"
qt_module qtmultimedia "$qtmultimedia" -DQT_FEATURE_ffmpeg=OFF -DQT_FEATURE_gstreamer=OFF \
    -DCMAKE_CXX_FLAGS="-I$case_fixes" -DCMAKE_C_FLAGS="-I$case_fixes"
[ -f "$sdk/plugins/multimedia/windowsmediaplugin.dll" ] || fail "Qt Multimedia was built without its WMF backend"

# --- The program's libraries --------------------------------------------------------------------------
qt_library() {
    local name=$1 source=$2
    shift 2
    apply_patches "$name" "$source"
    cross_cmake "$name" "$source" -DCMAKE_TOOLCHAIN_FILE="$qt_toolchain" -DQT_HOST_PATH=/usr "$@"
}
qt_library qtkeychain "$(source_of qtkeychain)" -DBUILD_WITH_QT6=ON -DBUILD_TRANSLATIONS=OFF \
    -DBUILD_TEST_APPLICATION=OFF -DUSE_CREDENTIAL_STORE=ON
qt_library qcoro "$(source_of qcoro)" -DUSE_QT_VERSION=6 -DBUILD_TESTING=OFF -DQCORO_BUILD_EXAMPLES=OFF \
    -DQCORO_WITH_QML=OFF -DQCORO_WITH_QTQUICK=OFF -DQCORO_WITH_QTDBUS=OFF -DQCORO_WITH_QTWEBSOCKETS=OFF
qt_library zxing "$(source_of zxing-cpp)" -DBUILD_EXAMPLES=OFF -DBUILD_BLACKBOX_TESTS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_SHARED_LIBS=ON
qt_library qrencode "$(source_of qrencode)" -DWITH_TOOLS=NO -DWITH_TESTS=NO -DBUILD_SHARED_LIBS=ON
# Its CMake installs the DLL beside the import library; Windows looks for it beside the programs.
if [ -f "$sdk/lib/libqrencode.dll" ]; then
    mv "$sdk/lib/libqrencode.dll" "$sdk/bin/"
fi

# The mingw runtime the program's DLLs load, beside them.
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    found=$($target-g++-posix -print-file-name="$dll")
    [ -f "$found" ] || found=$(find /usr/lib/gcc/$target /usr/$target -name "$dll" -print -quit)
    [ -f "$found" ] || fail "the mingw runtime $dll was not found"
    cp "$found" "$sdk/bin/"
done

touch "$sdk/.complete"
rm -rf "$work"
log "done in $((SECONDS - start)) s"
echo "$sdk"
