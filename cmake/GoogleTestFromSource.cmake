# A cross build has no GoogleTest for its target, so it builds Debian's copy of the sources
# (package googletest) with the target compiler. Their targets carry the names find_package
# gives (GTest::gtest, GTest::gtest_main). Elsewhere, point QUELMIRA_GTEST_SOURCE_DIR at any
# GoogleTest source tree and turn QUELMIRA_GTEST_FROM_SOURCE on.
option(QUELMIRA_GTEST_FROM_SOURCE "Build GoogleTest from its sources instead of finding it"
       ${CMAKE_CROSSCOMPILING})
set(QUELMIRA_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")

if(QUELMIRA_GTEST_FROM_SOURCE AND NOT TARGET GTest::gtest_main)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    # Same C runtime as our targets under MSVC (CMake's default /MD), or linking fails.
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    add_subdirectory(${QUELMIRA_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
