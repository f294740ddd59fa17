# The same sources make the same program file, wherever and whenever they are built.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    # The release configurations name their sources relative to the source and build trees, so
    # that no folder of the machine that built them ends up in a file (__FILE__, debug names).
    # The build tree comes last: it may lie inside the source tree, and the last matching map wins.
    add_compile_options(
        "$<$<CONFIG:Release,MinSizeRel>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>"
        "$<$<CONFIG:Release,MinSizeRel>:-ffile-prefix-map=${PROJECT_BINARY_DIR}=.>")
endif()

# GNU ld writes the time of linking into a Windows program's header; zero instead. (strip, as the
# packages run it, writes SOURCE_DATE_EPOCH there, or else the time of stripping.)
if(WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_link_options(-Wl,--no-insert-timestamp)
endif()
