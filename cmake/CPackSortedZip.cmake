# Run by CPack (CPACK_POST_BUILD_SCRIPTS) after it made the packages: the zip made again with
# Info-ZIP's zip, which takes its entries in the order given (CPack's ZIP writer takes them in the
# order the file system gives, which differs from one machine to the next) and, with -X, stores
# no owner and no time beyond the file's own, in UTC.
if(CPACK_GENERATOR STREQUAL "ZIP")
    get_filename_component(parent "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY)
    file(GLOB_RECURSE entries RELATIVE "${parent}" "${CPACK_TEMPORARY_DIRECTORY}/*")
    find_program(QUELMIRA_ZIP zip REQUIRED)
    foreach(package IN LISTS CPACK_PACKAGE_FILES)
        file(REMOVE "${package}")
        execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
                                ${QUELMIRA_ZIP} -X -D -9 -q "${package}" ${entries}
                        WORKING_DIRECTORY "${parent}" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
endif()
