# svg_to_png, which draws the program's pictures while it is built: made with the project, or, when
# cross-compiling, as a project of its own for the build machine and run there.
if(CMAKE_CROSSCOMPILING)
    include(ExternalProject)
    set(host_tools "${CMAKE_BINARY_DIR}/host-tools")
    ExternalProject_Add(sarvento_host_tools
        SOURCE_DIR "${CMAKE_SOURCE_DIR}/packaging/tools"
        BINARY_DIR "${host_tools}"
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON
        BUILD_BYPRODUCTS "${host_tools}/svg_to_png")
    add_executable(svg_to_png IMPORTED GLOBAL)
    set_target_properties(svg_to_png PROPERTIES IMPORTED_LOCATION "${host_tools}/svg_to_png")
    add_dependencies(svg_to_png sarvento_host_tools)
else()
    add_subdirectory("${CMAKE_SOURCE_DIR}/packaging/tools" "${CMAKE_BINARY_DIR}/packaging/tools")
endif()
