# Lays out the cross-compiled program for Windows as windeployqt would, without it (cmake -P):
# the program, the DLLs it links, Qt's plugins in their folders, the compiler's runtime and the fonts.
# Then reads every DLL and program it laid out and fails when one of them needs a DLL that is neither
# there nor part of Windows.
#
# PROGRAM, LIBRARIES (a list), QT_PREFIX (the SDK's Qt), COMPILER (mingw-w64's g++), DEPLOY (the folder),
# ICON_FONT, TEXT_FONTS (lists are given with "|" between their items).
cmake_minimum_required(VERSION 3.21)
string(REPLACE "|" ";" LIBRARIES "${LIBRARIES}")
string(REPLACE "|" ";" TEXT_FONTS "${TEXT_FONTS}")
foreach(required PROGRAM QT_PREFIX COMPILER DEPLOY ICON_FONT)
    if(NOT ${required})
        message(FATAL_ERROR "deploy-windows.cmake: ${required} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${DEPLOY}")
file(MAKE_DIRECTORY "${DEPLOY}/fonts")
file(COPY "${PROGRAM}" ${LIBRARIES} DESTINATION "${DEPLOY}")

# The plugins the program loads: the window system, the style, TLS through schannel, pictures,
# the camera through Media Foundation and the network's reachability.
set(plugins
    platforms/qwindows.dll
    platforms/qoffscreen.dll
    styles/qwindowsvistastyle.dll
    tls/qschannelbackend.dll
    tls/qcertonlybackend.dll
    imageformats/qgif.dll
    imageformats/qico.dll
    imageformats/qjpeg.dll
    multimedia/windowsmediaplugin.dll)
foreach(plugin IN LISTS plugins)
    if(NOT EXISTS "${QT_PREFIX}/plugins/${plugin}")
        message(FATAL_ERROR "The SDK has no plugin ${plugin}")
    endif()
    get_filename_component(folder "${plugin}" DIRECTORY)
    file(COPY "${QT_PREFIX}/plugins/${plugin}" DESTINATION "${DEPLOY}/${folder}")
endforeach()

file(COPY "${ICON_FONT}" DESTINATION "${DEPLOY}/fonts")
if(TEXT_FONTS)
    file(COPY ${TEXT_FONTS} DESTINATION "${DEPLOY}/fonts")
endif()

# What the laid-out files import, until nothing new is needed: from the SDK's Qt or the compiler's
# runtime, or else Windows' own.
get_filename_component(tool_prefix "${COMPILER}" NAME)
string(REGEX REPLACE "g\\+\\+(-posix)?$" "" tool_prefix "${tool_prefix}")
find_program(objdump NAMES ${tool_prefix}objdump REQUIRED)
set(search "${QT_PREFIX}/bin")
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND "${COMPILER}" -print-file-name=${runtime} OUTPUT_VARIABLE found
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(found "${found}" DIRECTORY)
    list(APPEND search "${found}")
endforeach()
list(REMOVE_DUPLICATES search)

set(checked "")
set(missing "")
while(TRUE)
    file(GLOB_RECURSE laid_out LIST_DIRECTORIES false "${DEPLOY}/*.exe" "${DEPLOY}/*.dll")
    set(added FALSE)
    foreach(file IN LISTS laid_out)
        if(file IN_LIST checked)
            continue()
        endif()
        list(APPEND checked "${file}")
        execute_process(COMMAND "${objdump}" -p "${file}" OUTPUT_VARIABLE imports RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "${objdump} cannot read ${file}")
        endif()
        string(REGEX MATCHALL "DLL Name: [^\r\n]+" names "${imports}")
        foreach(entry IN LISTS names)
            string(REPLACE "DLL Name: " "" dll "${entry}")
            if(EXISTS "${DEPLOY}/${dll}")
                continue()
            endif()
            set(source "")
            foreach(folder IN LISTS search)
                if(EXISTS "${folder}/${dll}")
                    set(source "${folder}/${dll}")
                    break()
                endif()
            endforeach()
            if(source)
                file(COPY "${source}" DESTINATION "${DEPLOY}")
                set(added TRUE)
            elseif(dll MATCHES "^(Qt6|lib)")
                list(APPEND missing "${dll} (for ${file})")
            endif()
        endforeach()
    endforeach()
    if(NOT added)
        break()
    endif()
endwhile()
if(missing)
    list(REMOVE_DUPLICATES missing)
    message(FATAL_ERROR "DLLs the program needs and nothing provides: ${missing}")
endif()

# Without their symbols, as an installed program comes.
find_program(strip NAMES ${tool_prefix}strip REQUIRED)
file(GLOB_RECURSE laid_out LIST_DIRECTORIES false "${DEPLOY}/*.exe" "${DEPLOY}/*.dll")
execute_process(COMMAND "${strip}" --strip-unneeded ${laid_out} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${strip} failed")
endif()
message(STATUS "Deployed ${DEPLOY}")
