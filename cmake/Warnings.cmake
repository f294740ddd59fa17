# Strict warnings for our own targets; QUELMIRA_WERROR turns them into errors (CI sets it).
option(QUELMIRA_WERROR "Treat compiler warnings as errors" OFF)

function(quelmira_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /utf-8 $<$<BOOL:${QUELMIRA_WERROR}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                                                 $<$<BOOL:${QUELMIRA_WERROR}>:-Werror>)
        # GCC 12 at -O3 warns of an impossible overlap in `"-" + std::string` (GCC bug 105651),
        # which would stop every Release build with QUELMIRA_WERROR.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
           AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
            target_compile_options(${target} PRIVATE -Wno-restrict)
        endif()
    endif()
endfunction()
