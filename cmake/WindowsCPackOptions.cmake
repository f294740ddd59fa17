# CPack reads this once per generator (CPACK_PROJECT_CONFIG_FILE), with CPACK_GENERATOR naming it.
# The installer takes the default installation (the program and the licence); the portable zip
# adds the read-me of the `portable` component.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "quelmira-${CPACK_PACKAGE_VERSION}-win64-setup")
elseif(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_PACKAGE_FILE_NAME "quelmira-${CPACK_PACKAGE_VERSION}-win64-portable")
    # The same build tree again, for the read-me only.
    list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 build_dir)
    list(APPEND CPACK_INSTALL_CMAKE_PROJECTS ${build_dir} Quelmira portable /)
endif()
