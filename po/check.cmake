# check.cmake - the catalogues are complete: every text that the sources hold now has a
# translation, not fuzzy, in each po/LANGUAGE.po, and po/kulmera.pot lists exactly those texts.
#
#   cmake -DSOURCES=sources.txt -DPO_FILES="a.po|b.po" -DTEMPLATE=po/kulmera.pot -DWORK=dir
#         -DVERSION=1.0.0 -P check.cmake
find_program(MSGMERGE msgmerge REQUIRED)
find_program(MSGFMT msgfmt REQUIRED)
find_program(MSGCMP msgcmp REQUIRED)
get_filename_component(_here "${CMAKE_CURRENT_LIST_FILE}" DIRECTORY)

file(MAKE_DIRECTORY "${WORK}")
set(_fresh "${WORK}/kulmera.pot")
execute_process(
    COMMAND ${CMAKE_COMMAND} "-DSOURCES=${SOURCES}" "-DOUTPUT=${_fresh}" "-DVERSION=${VERSION}"
            -P "${_here}/extract.cmake"
    RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
    message(FATAL_ERROR "the texts could not be extracted")
endif()

set(_failed FALSE)
# The template in the sources lists the texts of the sources, no more and no fewer.
foreach(pair "${TEMPLATE}|${_fresh}" "${_fresh}|${TEMPLATE}")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 _having)
    list(GET pair 1 _wanted)
    execute_process(COMMAND "${MSGCMP}" --use-untranslated "${_having}" "${_wanted}"
                    RESULT_VARIABLE _status ERROR_VARIABLE _errors)
    if(NOT _status EQUAL 0)
        message(SEND_ERROR "po/kulmera.pot is not the template of the sources now (build the "
                           "target kulmera_update_po):\n${_errors}")
        set(_failed TRUE)
    endif()
endforeach()

string(REPLACE "|" ";" _po_files "${PO_FILES}")
foreach(po IN LISTS _po_files)
    get_filename_component(_language "${po}" NAME_WE)
    set(_merged "${WORK}/${_language}.po")
    execute_process(COMMAND "${MSGMERGE}" --quiet -o "${_merged}" "${po}" "${_fresh}"
                    RESULT_VARIABLE _status)
    if(NOT _status EQUAL 0)
        message(FATAL_ERROR "msgmerge failed on ${po}")
    endif()
    execute_process(COMMAND "${MSGFMT}" --check --statistics -o /dev/null "${_merged}"
                    RESULT_VARIABLE _status ERROR_VARIABLE _statistics)
    string(STRIP "${_statistics}" _statistics)
    message(STATUS "${_language}: ${_statistics}")
    if(NOT _status EQUAL 0 OR _statistics MATCHES "fuzzy|untranslated")
        message(SEND_ERROR "po/${_language}.po is not complete: ${_statistics}")
        set(_failed TRUE)
    endif()
endforeach()
if(_failed)
    message(FATAL_ERROR "the catalogues are not complete")
endif()
