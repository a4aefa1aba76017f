# cmake -DNM=llvm-nm -DLIBRARIES=a.a|b.a [-DSHOWN_ONLY=x.cpp.o|y.cpp.o] -P exact_maths.cmake
# The same numbers in the browser: the libraries that the physics and the files are made of call
# no maths function of the C library whose result could differ from glibc's by an ulp (sin, exp,
# log, pow, hypot ...). Square roots, absolute values and sign copies are exact WebAssembly
# instructions; printf and strtod round correctly on both libraries. SHOWN_ONLY names the
# members of those libraries that only compute what is shown (never stepped, never saved).
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" _libraries "${LIBRARIES}")
string(REPLACE "|" ";" _shown_only "${SHOWN_ONLY}")
set(_inexact "^_?(a?(sin|cos|tan)h?|atan2|exp|exp2|expm1|exp10|log|log10|log2|log1p|pow|cbrt|hypot|erfc?|[lt]gamma|tgamma|sincos|j[01n]|y[01n])[fl]?$")
set(_found "")
foreach(library IN LISTS _libraries)
    execute_process(COMMAND "${NM}" -u "${library}" OUTPUT_VARIABLE _symbols
                    RESULT_VARIABLE _result ERROR_VARIABLE _error)
    if(NOT _result EQUAL 0)
        message(FATAL_ERROR "${NM} could not read ${library}: ${_error}")
    endif()
    get_filename_component(_name "${library}" NAME)
    string(REPLACE "\n" ";" _lines "${_symbols}")
    set(_member "")
    foreach(line IN LISTS _lines)
        string(STRIP "${line}" line)
        if(line MATCHES "^(.+):$")
            set(_member "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^U (.+)$")
            set(symbol "${CMAKE_MATCH_1}")
            if(symbol MATCHES "${_inexact}" AND NOT _member IN_LIST _shown_only)
                list(APPEND _found "${_name}(${_member}): ${symbol}")
            endif()
        endif()
    endforeach()
endforeach()
if(_found)
    list(JOIN _found "\n  " _list)
    message(FATAL_ERROR "the physics or the files call maths functions that may round otherwise "
                        "than the desktop's:\n  ${_list}")
endif()
message(STATUS "no inexact maths function in: ${LIBRARIES}")
