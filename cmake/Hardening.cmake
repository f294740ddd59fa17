# Hardened program files.
#
# Linux: the flags that Debian's dpkg-buildflags (package dpkg-dev) gives for hardening=+all on the
# building system, which CPack's .deb would otherwise never get: on Debian 12 the stack protector,
# _FORTIFY_SOURCE=2, format-string checks, full RELRO with -z now (and PIE, GCC's default there);
# newer Debian adds stack-clash and control-flow protection. The compile flags go to every
# optimized configuration (_FORTIFY_SOURCE needs the optimizer), the link flags to all. Without
# dpkg-buildflags (another distribution), the program is linked with -z now alone.
#
# Windows (mingw-w64): the stack protector, its checks linked statically like the rest of the
# runtime. The linker marks the program for ASLR, high-entropy ASLR and DEP by itself.
#
# Instrumented builds go without: the sanitizers check memory themselves, and _FORTIFY_SOURCE's
# checked copies of the C library's functions get in their way.
option(QUELMIRA_HARDENING "Build with the platform's hardening flags" ON)

# The flags of KIND (CXXFLAGS, CPPFLAGS or LDFLAGS) that dpkg-buildflags gives with FEATURES as
# DEB_BUILD_MAINT_OPTIONS, as a list. usage: quelmira_dpkg_buildflags(VARIABLE KIND FEATURES)
function(quelmira_dpkg_buildflags variable kind features)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=${features}
                ${QUELMIRA_DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(${variable} ${flags} PARENT_SCOPE)
endfunction()

# The flags of KIND that hardening=+all adds to those of hardening=-all: what the hardening
# features alone bring, without dpkg-buildflags' optimization, debug or file-name settings.
# usage: quelmira_debian_hardening_flags(VARIABLE KIND)
function(quelmira_debian_hardening_flags variable kind)
    quelmira_dpkg_buildflags(hardened ${kind} hardening=+all)
    quelmira_dpkg_buildflags(plain ${kind} hardening=-all)
    if(plain)
        list(REMOVE_ITEM hardened ${plain})
    endif()
    set(${variable} ${hardened} PARENT_SCOPE)
endfunction()

function(quelmira_linux_hardening)
    find_program(QUELMIRA_DPKG_BUILDFLAGS dpkg-buildflags)
    if(NOT QUELMIRA_DPKG_BUILDFLAGS)
        message(STATUS "Hardening: dpkg-buildflags (dpkg-dev) not found; linking with -z now only")
        add_link_options(LINKER:-z,now)
        return()
    endif()
    quelmira_debian_hardening_flags(preprocessor CPPFLAGS)
    quelmira_debian_hardening_flags(compiler CXXFLAGS)
    quelmira_debian_hardening_flags(linker LDFLAGS)
    string(JOIN " " all ${preprocessor} ${compiler} ${linker})
    message(STATUS "Hardening from dpkg-buildflags: ${all}")
    foreach(flag ${preprocessor} ${compiler})
        add_compile_options("$<$<NOT:$<CONFIG:Debug>>:${flag}>")
    endforeach()
    add_link_options(${linker})
endfunction()

if(QUELMIRA_HARDENING AND NOT (QUELMIRA_SANITIZE OR QUELMIRA_FUZZ))
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT CMAKE_CROSSCOMPILING)
        quelmira_linux_hardening()
    elseif(WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # Given to the linker too, so that GCC links the checks' library (libssp), statically as
        # the toolchain file links everything.
        add_compile_options(-fstack-protector-strong)
        add_link_options(-fstack-protector-strong)
    endif()
endif()
