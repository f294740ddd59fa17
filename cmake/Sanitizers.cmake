# Instrumented builds of all our targets (everything defined after this file is included).
#   QUELMIRA_SANITIZE: AddressSanitizer and UndefinedBehaviorSanitizer; any finding ends the
#                      process, so the test that ran into it fails instead of printing a warning.
#   QUELMIRA_FUZZ:     the same plus libFuzzer coverage, and the fuzz targets in fuzz/ (Clang only).
option(QUELMIRA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QUELMIRA_FUZZ "Build the libFuzzer targets in fuzz/ (needs Clang)" OFF)

set(quelmira_sanitizer_flags
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

if(QUELMIRA_SANITIZE OR QUELMIRA_FUZZ)
    if(MSVC)
        message(FATAL_ERROR "QUELMIRA_SANITIZE and QUELMIRA_FUZZ need GCC or Clang")
    endif()
    add_compile_options(${quelmira_sanitizer_flags})
    add_link_options(${quelmira_sanitizer_flags})
endif()

if(QUELMIRA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "QUELMIRA_FUZZ needs Clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    # Coverage for the fuzzer in every object; only the fuzz targets link libFuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
