# kulmera_warnings(target): the project's warning set for one of our own targets.
function(kulmera_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wnon-virtual-dtor
        $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> $<$<CXX_COMPILER_ID:Clang>:-Wshadow>)
    if(KULMERA_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
