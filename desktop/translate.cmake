# translate.cmake - a desktop file with the translations of every catalogue merged in: the
# template's own texts (Polish) stay as the entry's default, each language adds its own.
#
#   cmake -DKIND=desktop|xml -DTEMPLATE=kulmera.desktop.in -DOUTPUT=kulmera.desktop
#         -DPO_FILES="po/en.po|po/de.po" -P translate.cmake
find_program(MSGFMT msgfmt REQUIRED)
string(REPLACE "|" ";" _po_files "${PO_FILES}")
set(_current "${TEMPLATE}")
set(_step 0)
foreach(po IN LISTS _po_files)
    get_filename_component(_language "${po}" NAME_WE)
    math(EXPR _step "${_step} + 1")
    set(_next "${OUTPUT}.${_step}")
    execute_process(
        COMMAND "${MSGFMT}" --${KIND} "--template=${_current}" -l "${_language}" -o "${_next}"
                "${po}"
        RESULT_VARIABLE _status)
    if(NOT _status EQUAL 0)
        message(FATAL_ERROR "msgfmt --${KIND} failed on ${po}")
    endif()
    set(_current "${_next}")
endforeach()
configure_file("${_current}" "${OUTPUT}" COPYONLY)
foreach(i RANGE 1 ${_step})
    if(i GREATER 0)
        file(REMOVE "${OUTPUT}.${i}")
    endif()
endforeach()
