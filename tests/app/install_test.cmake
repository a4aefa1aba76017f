# Installs the build into PREFIX and checks that the program and its seventeen pictures'
# fourteen files are there: cmake -DBUILD_DIR=... -DPREFIX=... -DDATA_DIR=... -P install_test.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
if(NOT EXISTS "${PREFIX}/bin/kulmera")
    message(FATAL_ERROR "the program was not installed into ${PREFIX}/bin")
endif()
foreach(n RANGE 23 36)
    if(NOT EXISTS "${PREFIX}/${DATA_DIR}/g0${n}.gif")
        message(FATAL_ERROR "g0${n}.gif was not installed into ${PREFIX}/${DATA_DIR}")
    endif()
endforeach()
