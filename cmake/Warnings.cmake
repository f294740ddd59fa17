# Strict warnings for our own targets; QUELMIRA_WERROR turns them into errors (CI sets it).
option(QUELMIRA_WERROR "Treat compiler warnings as errors" OFF)

function(quelmira_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /utf-8 $<$<BOOL:${QUELMIRA_WERROR}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                                                 $<$<BOOL:${QUELMIRA_WERROR}>:-Werror>)
    endif()
endfunction()
