# Linux programs resolve every library symbol when they start (-z now), so that the whole table of
# those addresses is read-only from then on (full RELRO; GCC on Debian already asks for -z relro).
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    add_link_options(LINKER:-z,now)
endif()
