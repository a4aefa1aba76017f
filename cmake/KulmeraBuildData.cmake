# kulmera_build_data(TARGET FOLDER FILES...): a target, built by default, that copies FILES into
# FOLDER of the build tree's data folder (KULMERA_BUILD_DATA_DIR; FOLDER may be "." for the
# folder itself) whenever they change, so that the program run from the build tree finds them
# where an installed one does.
function(kulmera_build_data target folder)
    set(_dir "${KULMERA_BUILD_DATA_DIR}")
    if(NOT folder STREQUAL ".")
        string(APPEND _dir "/${folder}")
    endif()
    set(_copied)
    foreach(file IN LISTS ARGN)
        get_filename_component(_name "${file}" NAME)
        add_custom_command(OUTPUT "${_dir}/${_name}"
            COMMAND ${CMAKE_COMMAND} -E make_directory "${_dir}"
            COMMAND ${CMAKE_COMMAND} -E copy_if_different "${file}" "${_dir}/${_name}"
            DEPENDS "${file}"
            COMMENT "Copying ${_name}")
        list(APPEND _copied "${_dir}/${_name}")
    endforeach()
    add_custom_target(${target} ALL DEPENDS ${_copied})
endfunction()
