# CPack reads this once per generator (CPACK_PROJECT_CONFIG_FILE), with CPACK_GENERATOR naming it.
# The installer takes the default installation (the program and the licence); the portable zip
# adds the read-me of the `portable` component.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "quelmira-${CPACK_PACKAGE_VERSION}-win64-setup")
    # Signed where the environment names a certificate and key: makensis has the uninstaller
    # signed before it packs it, and the installer once it is written.
    include(${CMAKE_CURRENT_LIST_DIR}/AuthenticodeSign.cmake)
    quelmira_authenticode_wanted(sign)
    if(sign)
        set(sign_command "\"${CPACK_QUELMIRA_CMAKE_COMMAND}\" -DQUELMIRA_SIGN_FILE=\"%1\"")
        string(APPEND sign_command " -DQUELMIRA_SIGN_URL=\"${CPACK_PACKAGE_HOMEPAGE_URL}\"")
        string(APPEND sign_command " -P \"${CMAKE_CURRENT_LIST_DIR}/AuthenticodeSign.cmake\"")
        set(CPACK_QUELMIRA_NSIS_SIGNING
            "!uninstfinalize '${sign_command}' = 0\n!finalize '${sign_command}' = 0")
    else()
        set(CPACK_QUELMIRA_NSIS_SIGNING "; Not signed: no certificate and key given.")
    endif()
elseif(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_PACKAGE_FILE_NAME "quelmira-${CPACK_PACKAGE_VERSION}-win64-portable")
    # The same build tree again, for the read-me only.
    list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 build_dir)
    list(APPEND CPACK_INSTALL_CMAKE_PROJECTS ${build_dir} Quelmira portable /)
endif()
