# cmake -DSOURCE=project -DDATA=build-data -DOUT=folder -P KulmeraPageData.cmake
# The page's data folder, made anew from what the program finds in its data folder on the
# desktop: the pictures (with each language's own in a folder named after it), the example
# systems ("przyklady") and the guide ("pomoc", as the build wrote it). Nothing else, and
# nothing left from an earlier build.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
file(GLOB _pictures "${SOURCE}/pictures/*.gif")
file(COPY ${_pictures} DESTINATION "${OUT}")
file(GLOB _languages LIST_DIRECTORIES true "${SOURCE}/pictures/*")
foreach(folder IN LISTS _languages)
    if(IS_DIRECTORY "${folder}")
        get_filename_component(_language "${folder}" NAME)
        file(GLOB _own "${folder}/*.gif")
        if(_own)
            file(COPY ${_own} DESTINATION "${OUT}/${_language}")
        endif()
    endif()
endforeach()
file(GLOB _examples "${SOURCE}/examples/*.kul")
file(COPY ${_examples} DESTINATION "${OUT}/przyklady")
if(IS_DIRECTORY "${DATA}/pomoc")
    file(COPY "${DATA}/pomoc" DESTINATION "${OUT}" FILES_MATCHING PATTERN "*.html")
endif()
file(WRITE "${OUT}.stamp" "")
