# The web build (emscripten): what the desktop takes from Debian's libraries comes from here;
# the page itself: cmake/KulmeraPage.cmake.
#   FreeType and zlib    built for WebAssembly from Debian's source packages of the versions the
#                        desktop links (tools/wasm-libs), into the build tree
#   faces                the Liberation files that fontconfig gives the desktop for the same
#                        requests, read from one folder (KULMERA_FACE_DIR)
#   GoogleTest           Debian's source (package googletest), built with the program
#   tests                run under Node.js with the real file system and environment
set(KULMERA_WASM_LIBS_DIR "${CMAKE_BINARY_DIR}/wasm-libs")
# Where the page is built (cmake/KulmeraPage.cmake) and served from.
set(KULMERA_PAGE_DIR "${CMAKE_BINARY_DIR}/page")
execute_process(
    COMMAND "${PROJECT_SOURCE_DIR}/tools/wasm-libs" "${KULMERA_WASM_LIBS_DIR}"
    RESULT_VARIABLE _wasm_libs_result)
if(NOT _wasm_libs_result EQUAL 0)
    message(FATAL_ERROR "FreeType and zlib for WebAssembly could not be built "
                        "(tools/install-deps web adds what apt-get source needs)")
endif()
set(_prefix "${KULMERA_WASM_LIBS_DIR}/prefix")
add_library(Freetype::Freetype STATIC IMPORTED)
set_target_properties(Freetype::Freetype PROPERTIES
    IMPORTED_LOCATION "${_prefix}/lib/libfreetype.a"
    INTERFACE_INCLUDE_DIRECTORIES "${_prefix}/include/freetype2"
    INTERFACE_LINK_LIBRARIES "${_prefix}/lib/libz.a")

# The folder of the faces: where fontconfig finds Liberation Sans on this machine.
find_program(KULMERA_FC_MATCH fc-match REQUIRED)
execute_process(COMMAND "${KULMERA_FC_MATCH}" -f "%{file}" "Liberation Sans:style=Regular"
                OUTPUT_VARIABLE _sans_file RESULT_VARIABLE _fc_result)
if(NOT _fc_result EQUAL 0 OR NOT _sans_file MATCHES "LiberationSans-Regular\\.ttf$")
    message(FATAL_ERROR "the Liberation faces are not installed (fonts-liberation2)")
endif()
get_filename_component(_face_dir "${_sans_file}" DIRECTORY)
set(KULMERA_FACE_DIR "${_face_dir}" CACHE PATH "Folder of the Liberation face files")

# Tests and benchmarks are programs for Node.js: they read and write the real files, see the
# real environment, and compile their module at once (Node.js 20's fetch cannot load it).
set(KULMERA_NODE_LINK_OPTIONS
    -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/cmake/node_environment.js")
find_program(KULMERA_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${KULMERA_NODE}" CACHE FILEPATH
    "Runs the test programs" FORCE)

set(KULMERA_GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH
    "GoogleTest's source (Debian package googletest)")

# zlib for our own tools of the page's build (the icons' PNG files).
add_library(ZLIB::ZLIB STATIC IMPORTED)
set_target_properties(ZLIB::ZLIB PROPERTIES
    IMPORTED_LOCATION "${_prefix}/lib/libz.a"
    INTERFACE_INCLUDE_DIRECTORIES "${_prefix}/include")
