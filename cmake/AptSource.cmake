# What the Debian package installs to add the maker's APT repository, so that `apt upgrade` brings
# its new versions: the key that signs the repository, in /usr/share/keyrings, and a deb822
# sources entry naming it. Included by Packaging.cmake when QUELMIRA_APT_KEYRING is set.
#
# The entry lives in /usr/share/quelmira, and /etc/apt/sources.list.d holds a link to it, not the
# file itself: a file there would be a conffile, which dpkg keeps when the package is removed
# (not purged), while the key goes; apt would then warn on every update, and fail on one from
# empty lists, for a repository whose key is gone. With the link, removing the package takes the
# repository away with the key, and nothing is left to purge.
#
# These files go into the Debian package only (the component apt-source): they name the package's
# own paths, which an install by hand elsewhere (`cmake --install`) would not have.
if(NOT EXISTS "${QUELMIRA_APT_KEYRING}")
    message(FATAL_ERROR "QUELMIRA_APT_KEYRING names no file: ${QUELMIRA_APT_KEYRING}")
endif()
if(NOT QUELMIRA_APT_URL MATCHES "^https?://[^/]+")
    message(FATAL_ERROR "QUELMIRA_APT_URL must be an http or https address, not '${QUELMIRA_APT_URL}'")
endif()
if(QUELMIRA_APT_URL STREQUAL "https://quelmira.example/apt")
    message(WARNING "The package's APT sources entry names the placeholder ${QUELMIRA_APT_URL}: "
                    "set QUELMIRA_APT_URL to where the release's apt folder is served")
endif()
# Read again when the key file changes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUELMIRA_APT_KEYRING})

set(QUELMIRA_APT_KEYRING_NAME quelmira-archive-keyring.gpg)
set(QUELMIRA_APT_SOURCES_NAME quelmira.sources)
# The paths the package gives them (its prefix is /usr), whatever this tree's install prefix.
set(QUELMIRA_APT_KEYRING_PATH /usr/share/keyrings/${QUELMIRA_APT_KEYRING_NAME})
set(quelmira_apt_sources_path /usr/share/quelmira/${QUELMIRA_APT_SOURCES_NAME})
string(REGEX REPLACE "/+$" "" QUELMIRA_APT_URL_BASE "${QUELMIRA_APT_URL}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/quelmira.sources.in
               ${PROJECT_BINARY_DIR}/${QUELMIRA_APT_SOURCES_NAME} @ONLY)
configure_file(${QUELMIRA_APT_KEYRING} ${PROJECT_BINARY_DIR}/${QUELMIRA_APT_KEYRING_NAME} COPYONLY)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/apt-source)
file(CREATE_LINK ${quelmira_apt_sources_path}
     ${PROJECT_BINARY_DIR}/apt-source/${QUELMIRA_APT_SOURCES_NAME} SYMBOLIC)

install(FILES ${PROJECT_BINARY_DIR}/${QUELMIRA_APT_KEYRING_NAME}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/keyrings COMPONENT apt-source EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_BINARY_DIR}/${QUELMIRA_APT_SOURCES_NAME}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/quelmira COMPONENT apt-source EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_BINARY_DIR}/apt-source/${QUELMIRA_APT_SOURCES_NAME}
        DESTINATION /etc/apt/sources.list.d COMPONENT apt-source EXCLUDE_FROM_ALL)
# Lintian holds that only packages named *-apt-source may add a repository; this one adds its
# own maker's, which is what it is for.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME quelmira
        COMPONENT apt-source EXCLUDE_FROM_ALL)

# The package: everything installed by default, and these.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};Quelmira;ALL;/"
                                 "${PROJECT_BINARY_DIR};Quelmira;apt-source;/")
