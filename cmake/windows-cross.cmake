# Cross-compiles the whole program for 64-bit Windows with mingw-w64 against the SDK that
# scripts/build-windows-sdk.sh builds (its folder in SARVENTO_WINDOWS_SDK, from the cache or the
# environment). Tests run under Wine through tests/windows/wine-run.sh.
if(NOT SARVENTO_WINDOWS_SDK)
    set(SARVENTO_WINDOWS_SDK "$ENV{SARVENTO_WINDOWS_SDK}" CACHE PATH "The Windows SDK's folder")
endif()
if(NOT EXISTS "${SARVENTO_WINDOWS_SDK}/lib/cmake/Qt6/qt.toolchain.cmake")
    message(FATAL_ERROR "SARVENTO_WINDOWS_SDK (\"${SARVENTO_WINDOWS_SDK}\") is no Windows SDK: "
                        "run scripts/build-windows-sdk.sh")
endif()
# Try-compiles read this file again in a project of their own.
set(ENV{SARVENTO_WINDOWS_SDK} "${SARVENTO_WINDOWS_SDK}")

# The SDK's Qt chains to the mingw-w64 compilers of this checkout, wherever it was built, and runs the
# host's own Qt tools (moc, rcc, uic, lrelease).
set(QT_CHAINLOAD_TOOLCHAIN_FILE "${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake")
if(NOT QT_HOST_PATH)
    set(QT_HOST_PATH /usr)
endif()
if(NOT QT_HOST_PATH_CMAKE_DIR)
    file(GLOB host_qt_config LIST_DIRECTORIES false /usr/lib/*/cmake/Qt6/Qt6Config.cmake)
    list(GET host_qt_config 0 host_qt_config)
    get_filename_component(host_qt_config "${host_qt_config}" DIRECTORY)
    get_filename_component(QT_HOST_PATH_CMAKE_DIR "${host_qt_config}" DIRECTORY)
endif()
include("${SARVENTO_WINDOWS_SDK}/lib/cmake/Qt6/qt.toolchain.cmake")

list(PREPEND CMAKE_FIND_ROOT_PATH "${SARVENTO_WINDOWS_SDK}")
list(PREPEND CMAKE_PREFIX_PATH "${SARVENTO_WINDOWS_SDK}")
# libqrencode is found through pkg-config: the SDK's files only, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} "${SARVENTO_WINDOWS_SDK}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../tests/windows/wine-run.sh")
