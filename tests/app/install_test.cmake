# Installs the build into PREFIX and checks that every file is there: the program, the
# fourteen picture files and each language's own, the guide in every language, the desktop
# entry, the MIME package, the icon in each size (a PNG of
# that size) and as SVG, each example system with its notes, the manual page and the package's
# documents.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DDATA_DIR=... -DSOURCE_DIR=... -P install_test.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected bin/kulmera share/applications/kulmera.desktop share/mime/packages/kulmera.xml
    share/icons/hicolor/scalable/apps/kulmera.svg share/man/man1/kulmera.1.gz
    share/doc/kulmera/copyright share/doc/kulmera/changelog.gz)
foreach(n RANGE 23 36)
    list(APPEND expected "${DATA_DIR}/g0${n}.gif")
endforeach()
list(APPEND expected "${DATA_DIR}/pomoc/kulmera.html")
file(GLOB catalogues RELATIVE "${SOURCE_DIR}/po" "${SOURCE_DIR}/po/*.po")
foreach(catalogue IN LISTS catalogues)
    string(REGEX REPLACE "\\.po$" "" language "${catalogue}")
    list(APPEND expected "${DATA_DIR}/pomoc/${language}/kulmera.html")
endforeach()
file(GLOB own_pictures RELATIVE "${SOURCE_DIR}/pictures" "${SOURCE_DIR}/pictures/*/*.gif")
foreach(picture IN LISTS own_pictures)
    list(APPEND expected "${DATA_DIR}/${picture}")
endforeach()
file(GLOB examples RELATIVE "${SOURCE_DIR}/examples" "${SOURCE_DIR}/examples/*.kul")
if(NOT examples)
    message(FATAL_ERROR "no example systems in ${SOURCE_DIR}/examples")
endif()
foreach(example IN LISTS examples)
    string(REGEX REPLACE "\\.kul$" ".txt" notes "${example}")
    list(APPEND expected "${DATA_DIR}/przyklady/${example}" "${DATA_DIR}/przyklady/${notes}")
endforeach()
foreach(f IN LISTS expected)
    if(NOT EXISTS "${PREFIX}/${f}")
        message(FATAL_ERROR "${f} was not installed into ${PREFIX}")
    endif()
endforeach()

foreach(size 16 32 48 64 128 256)
    set(png "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/kulmera.png")
    if(NOT EXISTS "${png}")
        message(FATAL_ERROR "no ${size} x ${size} icon: ${png}")
    endif()
    # The signature, then IHDR's width and height as 32-bit big-endian numbers.
    file(READ "${png}" header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 0 16 signature)
    string(SUBSTRING "${header}" 32 16 dimensions)
    math(EXPR side "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(REGEX REPLACE "^0x" "" side "${side}")
    string(LENGTH "${side}" digits)
    math(EXPR pad "8 - ${digits}")
    string(REPEAT "0" ${pad} zeros)
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR
       NOT dimensions STREQUAL "${zeros}${side}${zeros}${side}")
        message(FATAL_ERROR "${png} is not a ${size} x ${size} PNG: ${header}")
    endif()
endforeach()
