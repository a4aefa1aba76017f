# extract.cmake - the template of the catalogue, kulmera.pot: every text marked in the sources
# (tr, trc, ntr, N_, NC_), then the texts of the desktop files and of the guide.
#
#   cmake -DSOURCES=sources.txt -DOUTPUT=kulmera.pot -DVERSION=1.0.0 -P extract.cmake
#
# SOURCES names a file listing the files to read, one absolute path a line: C++ files first,
# then any *.desktop.in, *.xml.in and guide *.xhtml files, and the pictures' script (its texts
# marked T), each read by the rules of its kind.
find_program(XGETTEXT xgettext REQUIRED)
file(STRINGS "${SOURCES}" _files)
set(_cpp)
set(_desktop)
set(_xml)
set(_shell)
foreach(f IN LISTS _files)
    if(f STREQUAL "")
        continue()
    elseif(f MATCHES "/make-pictures$")
        list(APPEND _shell "${f}")
    elseif(f MATCHES "\\.desktop\\.in$")
        list(APPEND _desktop "${f}")
    elseif(f MATCHES "\\.(xml\\.in|xhtml)$")
        list(APPEND _xml "${f}")
    else()
        list(APPEND _cpp "${f}")
    endif()
endforeach()

get_filename_component(_here "${CMAKE_CURRENT_LIST_FILE}" DIRECTORY)
get_filename_component(_root "${_here}" DIRECTORY)
set(_common --from-code=UTF-8 --add-comments=TRANSLATORS: --package-name=Kulmera
            "--package-version=${VERSION}" --msgid-bugs-address=kulmera@example.org --sort-by-file)
# Paths in the template's references relative to the project.
foreach(kind cpp desktop xml shell)
    set(_${kind}_rel)
    foreach(f IN LISTS _${kind})
        file(RELATIVE_PATH _r "${_root}" "${f}")
        list(APPEND _${kind}_rel "${_r}")
    endforeach()
endforeach()

execute_process(
    COMMAND "${XGETTEXT}" ${_common} --language=C++ --keyword --keyword=tr --keyword=trc:1c,2
            --keyword=ntr:1,3 --keyword=N_ --keyword=NC_:1c,2 -o "${OUTPUT}" ${_cpp_rel}
    WORKING_DIRECTORY "${_root}" RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
    message(FATAL_ERROR "xgettext failed on the C++ sources")
endif()
if(_desktop_rel)
    execute_process(
        COMMAND "${XGETTEXT}" ${_common} --language=Desktop --join-existing -o "${OUTPUT}"
                ${_desktop_rel}
        WORKING_DIRECTORY "${_root}" RESULT_VARIABLE _status)
    if(NOT _status EQUAL 0)
        message(FATAL_ERROR "xgettext failed on the desktop entries")
    endif()
endif()
if(_shell_rel)
    execute_process(
        COMMAND "${XGETTEXT}" ${_common} --language=Shell --keyword --keyword=T --join-existing
                -o "${OUTPUT}" ${_shell_rel}
        WORKING_DIRECTORY "${_root}" RESULT_VARIABLE _status)
    if(NOT _status EQUAL 0)
        message(FATAL_ERROR "xgettext failed on the pictures' script")
    endif()
endif()
if(_xml_rel)
    # The rules that say which parts of each XML file are text (po/its/*.loc and the
    # system's, shared-mime-info's among them).
    set(ENV{GETTEXTDATADIRS} "${_here}")
    execute_process(
        COMMAND "${XGETTEXT}" ${_common} --join-existing -o "${OUTPUT}" ${_xml_rel}
        WORKING_DIRECTORY "${_root}" RESULT_VARIABLE _status)
    if(NOT _status EQUAL 0)
        message(FATAL_ERROR "xgettext failed on the XML files")
    endif()
endif()
