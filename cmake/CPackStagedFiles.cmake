# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the staged files, before it makes a package from them,
# so that what it makes depends on the files alone, not on when or where they were staged.

# The program signed, where the environment names a certificate and key (AuthenticodeSign.cmake),
# in the files each package takes: after CPack stripped it, before makensis or zip packs it.
include(${CMAKE_CURRENT_LIST_DIR}/AuthenticodeSign.cmake)
quelmira_authenticode_wanted(sign)
if(sign)
    file(GLOB_RECURSE programs "${CPACK_TEMPORARY_DIRECTORY}/*.exe")
    foreach(program IN LISTS programs)
        quelmira_authenticode_sign("${program}")
    endforeach()
endif()

# With SOURCE_DATE_EPOCH set, every staged file and folder gets that time. CPack's own archive
# writers take it of themselves, but makensis and Info-ZIP's zip store each file's own time,
# which would otherwise be the time of the build.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
    find_program(QUELMIRA_TOUCH touch REQUIRED)
    execute_process(COMMAND ${QUELMIRA_TOUCH} --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH}
                            ${staged} COMMAND_ERROR_IS_FATAL ANY)
endif()

# The uninstaller's lists of what to remove, in name order. CPack's NSIS generator lists the
# files in the order the file system gives them, which differs from one machine to the next,
# and keeps lists that are set already. Files first, then folders, each inside its parent.
if(CPACK_GENERATOR STREQUAL "NSIS")
    file(GLOB_RECURSE files RELATIVE "${CPACK_TEMPORARY_DIRECTORY}"
         "${CPACK_TEMPORARY_DIRECTORY}/*")
    file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${CPACK_TEMPORARY_DIRECTORY}"
         "${CPACK_TEMPORARY_DIRECTORY}/*")
    set(folders ${entries})
    if(files)
        list(REMOVE_ITEM folders ${files})
    endif()
    list(REVERSE folders)
    set(CPACK_NSIS_DELETE_FILES "")
    foreach(file IN LISTS files)
        string(REPLACE "/" "\\" file "${file}")
        string(APPEND CPACK_NSIS_DELETE_FILES "  Delete \"$INSTDIR\\${file}\"\n")
    endforeach()
    set(CPACK_NSIS_DELETE_DIRECTORIES "")
    foreach(folder IN LISTS folders)
        string(REPLACE "/" "\\" folder "${folder}")
        string(APPEND CPACK_NSIS_DELETE_DIRECTORIES "  RMDir \"$INSTDIR\\${folder}\"\n")
    endforeach()
endif()
