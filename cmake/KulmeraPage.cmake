# The page (web build): the program built for the browser and everything the page serves, in
# build-web/page:
#   kulmera.js, .wasm, .data   the program (main_web.cpp) with ASYNCIFY; its data folder (the
#                              pictures, the example systems, the guide: KulmeraPageData.cmake)
#                              as /usr/share/kulmera of its file system, where an installed
#                              program finds it beside /usr/bin/kulmera
#   index.html, kulmera-page.js, kulmera-page.css   the page (src/platform/host/web/page)
#   page-config.js             where the program looks for its faces, and their files
#   faces/                     the three faces the program draws with, as the desktop finds them
#   icon-192.png, icon-512.png the program's icon for the manifest (page_icons, run by Node.js)
#   manifest.webmanifest, sw.js   installable and offline (sw.js keeps every file above)
set(_page_src "${PROJECT_SOURCE_DIR}/src/platform/host/web/page")
set(_faces LiberationSans-Regular.ttf LiberationMono-Regular.ttf LiberationMono-Bold.ttf)

# ---- The program's data -------------------------------------------------------------------
set(_page_data "${CMAKE_BINARY_DIR}/page-data")
file(GLOB _page_data_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/pictures/*.gif"
     "${PROJECT_SOURCE_DIR}/pictures/*/*.gif" "${PROJECT_SOURCE_DIR}/examples/*.kul"
     "${PROJECT_SOURCE_DIR}/guide/kulmera.xhtml" "${PROJECT_SOURCE_DIR}/po/*.po")
add_custom_command(OUTPUT "${_page_data}.stamp"
    COMMAND ${CMAKE_COMMAND} "-DSOURCE=${PROJECT_SOURCE_DIR}" "-DDATA=${KULMERA_BUILD_DATA_DIR}"
            "-DOUT=${_page_data}" -P "${PROJECT_SOURCE_DIR}/cmake/KulmeraPageData.cmake"
    DEPENDS ${_page_data_sources} "${PROJECT_SOURCE_DIR}/cmake/KulmeraPageData.cmake"
    COMMENT "The page's data folder")
add_custom_target(kulmera_page_data DEPENDS "${_page_data}.stamp")
add_dependencies(kulmera_page_data kulmera_guide)

# ---- The program --------------------------------------------------------------------------
add_executable(kulmera_page "${PROJECT_SOURCE_DIR}/src/cli/main_web.cpp")
target_link_libraries(kulmera_page PRIVATE kulmera_app kulmera_host_web kulmera_resources kulmera_i18n)
set_target_properties(kulmera_page PROPERTIES
    OUTPUT_NAME kulmera SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${KULMERA_PAGE_DIR}")
# Every import that sleeps is named in ASYNCIFY_IMPORTS; the page waits in that one alone.
target_link_options(kulmera_page PRIVATE
    -sASYNCIFY=1 "-sASYNCIFY_IMPORTS=['kulmera_page_wait']" -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sMODULARIZE=1 -sEXPORT_ES6=1
    -sEXPORT_NAME=createKulmera -sFORCE_FILESYSTEM=1
    "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']"
    "SHELL:--preload-file ${_page_data}@/usr/share/kulmera" "LINKER:--undefined=WinMain")
set_property(TARGET kulmera_page APPEND PROPERTY LINK_DEPENDS "${_page_data}.stamp")
add_dependencies(kulmera_page kulmera_page_data)
kulmera_warnings(kulmera_page)

# ---- The page's own files -----------------------------------------------------------------
set(_page_files)
foreach(name index.html kulmera-page.js kulmera-page.css manifest.webmanifest)
    add_custom_command(OUTPUT "${KULMERA_PAGE_DIR}/${name}"
        COMMAND ${CMAKE_COMMAND} -E copy_if_different "${_page_src}/${name}" "${KULMERA_PAGE_DIR}/${name}"
        DEPENDS "${_page_src}/${name}")
    list(APPEND _page_files "${KULMERA_PAGE_DIR}/${name}")
endforeach()
foreach(face IN LISTS _faces)
    add_custom_command(OUTPUT "${KULMERA_PAGE_DIR}/faces/${face}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${KULMERA_PAGE_DIR}/faces"
        COMMAND ${CMAKE_COMMAND} -E copy_if_different "${KULMERA_FACE_DIR}/${face}"
                "${KULMERA_PAGE_DIR}/faces/${face}"
        DEPENDS "${KULMERA_FACE_DIR}/${face}")
    list(APPEND _page_files "${KULMERA_PAGE_DIR}/faces/${face}")
endforeach()
list(TRANSFORM _faces PREPEND "\"" OUTPUT_VARIABLE _quoted_faces)
list(TRANSFORM _quoted_faces APPEND "\"")
list(JOIN _quoted_faces ", " _face_list)
file(CONFIGURE OUTPUT "${KULMERA_PAGE_DIR}/page-config.js" CONTENT
"// page-config.js - written by the build: the folder where the program looks for its faces (as
// the desktop build finds them), and the files the page puts there.
export const faceFolder = \"${KULMERA_FACE_DIR}\";
export const faceFiles = [${_face_list}];
")
list(APPEND _page_files "${KULMERA_PAGE_DIR}/page-config.js")

# The icons, from the program's own.
add_executable(page_icons "${PROJECT_SOURCE_DIR}/src/platform/host/web/page_icons.cpp")
target_link_libraries(page_icons PRIVATE kulmera_owl kulmera_user kulmera_resources
                      kulmera_host_common ZLIB::ZLIB)
target_link_options(page_icons PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
kulmera_warnings(page_icons)
add_custom_command(OUTPUT "${KULMERA_PAGE_DIR}/icon-192.png" "${KULMERA_PAGE_DIR}/icon-512.png"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${KULMERA_PAGE_DIR}"
    COMMAND "${KULMERA_NODE}" "$<TARGET_FILE:page_icons>" "${KULMERA_PAGE_DIR}" 192 512
    DEPENDS page_icons)
list(APPEND _page_files "${KULMERA_PAGE_DIR}/icon-192.png" "${KULMERA_PAGE_DIR}/icon-512.png")

# ---- The service worker: every file above, by a version made of their digests ---------------
set(_program_files "${KULMERA_PAGE_DIR}/kulmera.js" "${KULMERA_PAGE_DIR}/kulmera.wasm"
    "${KULMERA_PAGE_DIR}/kulmera.data")
set(_all ${_program_files} ${_page_files})
string(REPLACE ";" "|" _all_piped "${_all}")
add_custom_command(OUTPUT "${KULMERA_PAGE_DIR}/sw.js"
    COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${KULMERA_PAGE_DIR} "-DFILES=${_all_piped}"
            -DTEMPLATE=${_page_src}/sw.js.in -DOUTPUT=${KULMERA_PAGE_DIR}/sw.js
            -P "${PROJECT_SOURCE_DIR}/cmake/KulmeraServiceWorker.cmake"
    # kulmera_page: its .js, and the .wasm and .data that its link writes beside it.
    DEPENDS ${_page_files} kulmera_page "${_page_src}/sw.js.in"
            "${PROJECT_SOURCE_DIR}/cmake/KulmeraServiceWorker.cmake"
    VERBATIM)
add_custom_target(kulmera_page_files ALL DEPENDS ${_page_files} "${KULMERA_PAGE_DIR}/sw.js")
