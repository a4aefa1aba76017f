# cmake -DNM=llvm-nm -DLIBRARIES=a.a|b.a -P exact_maths.cmake
# The same numbers in the browser: the libraries that the physics and the files are made of call
# no maths function of the C library whose result could differ from glibc's by an ulp (sin, exp,
# log, pow ...). Square roots, absolute values and sign copies are exact WebAssembly
# instructions; printf and strtod round correctly on both libraries.
string(REPLACE "|" ";" _libraries "${LIBRARIES}")
set(_inexact "^_?(a?(sin|cos|tan)h?|atan2|exp|exp2|expm1|exp10|log|log10|log2|log1p|pow|cbrt|hypot|erfc?|[lt]gamma|tgamma|sincos|j[01n]|y[01n])[fl]?$")
set(_found "")
foreach(library IN LISTS _libraries)
    execute_process(COMMAND "${NM}" -u -j "${library}" OUTPUT_VARIABLE _symbols
                    RESULT_VARIABLE _result ERROR_VARIABLE _error)
    if(NOT _result EQUAL 0)
        message(FATAL_ERROR "${NM} could not read ${library}: ${_error}")
    endif()
    string(REPLACE "\n" ";" _symbols "${_symbols}")
    foreach(symbol IN LISTS _symbols)
        string(STRIP "${symbol}" symbol)
        if(symbol MATCHES "${_inexact}")
            get_filename_component(_name "${library}" NAME)
            list(APPEND _found "${_name}: ${symbol}")
        endif()
    endforeach()
endforeach()
if(_found)
    list(JOIN _found "\n  " _list)
    message(FATAL_ERROR "the physics or the files call maths functions that may round otherwise "
                        "than the desktop's:\n  ${_list}")
endif()
message(STATUS "no inexact maths function in: ${LIBRARIES}")
