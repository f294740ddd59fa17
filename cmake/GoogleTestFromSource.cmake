# A cross build has no GoogleTest for its target, so it builds Debian's copy of the sources
# (package googletest) with the target compiler whose targets carry the
# same names find_package gives (GTest::gtest, GTest::gtest_main).
option(QUELMIRA_GTEST_FROM_SOURCE "Build GoogleTest from its sources instead of finding it"
       ${CMAKE_CROSSCOMPILING})
set(QUELMIRA_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")

if(QUELMIRA_GTEST_FROM_SOURCE AND NOT TARGET GTest::gtest_main)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(${QUELMIRA_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
