# Installation (cmake --install), the Debian package (cpack -G DEB) and, on Windows, the
# installer and the portable zip (cpack).
include(GNUInstallDirs)

set(QUELMIRA_HOMEPAGE "https://github.com/quelmira/Quelmira"
    CACHE STRING "The project's home page, named in the package and the AppStream data")
set(QUELMIRA_SCREENSHOT_URL "${QUELMIRA_HOMEPAGE}/raw/main/docs/screenshot.png"
    CACHE STRING "Where software centres fetch docs/screenshot.png from (AppStream wants https)")
set(QUELMIRA_PACKAGE_MAINTAINER "Quelmira developers <quelmira@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")
# The maker's APT repository, which the Debian package adds when it is given the key that signs
# it (scripts/release.sh gives it; see docs/linux-packaging.md). A release is made for one host.
set(QUELMIRA_APT_KEYRING "" CACHE FILEPATH
    "The OpenPGP public key (a binary keyring) that signs the APT repository; when set, the Debian package installs it and a sources entry for the repository")
set(QUELMIRA_APT_URL "https://quelmira.example/apt" CACHE STRING
    "Where the APT repository (a release's apt folder) is served, named by the package's sources entry")

# Stops the configuration when the version FILE names first (the first match of REGEX, whose
# first group is the version) is not this project's version, so that neither the package's
# release notes nor a read-me speak of another version.
function(quelmira_check_newest_release file regex)
    file(STRINGS ${file} newest REGEX "${regex}" LIMIT_COUNT 1 ENCODING UTF-8)
    string(REGEX MATCH "${regex}" _ "${newest}")
    if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
        message(FATAL_ERROR "${file}: names version '${CMAKE_MATCH_1}' first, the project is "
                            "${PROJECT_VERSION}; bring it up to date")
    endif()
endfunction()

quelmira_check_newest_release(${PROJECT_SOURCE_DIR}/README.md "^\\*\\*Version ([0-9.]+[0-9])")
quelmira_check_newest_release(${PROJECT_SOURCE_DIR}/README.ja.md "^\\*\\*バージョン ([0-9.]+[0-9])")

# Writes FILE.gz beside FILE the way Debian wants it: best compression, and no name or time stamp
# inside (gzip -n), so that the same sources make the same package.
function(quelmira_gzip file)
    find_program(QUELMIRA_GZIP gzip REQUIRED)
    execute_process(COMMAND ${QUELMIRA_GZIP} -9 -n -c INPUT_FILE ${file} OUTPUT_FILE ${file}.gz
                    COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# Configures the Debian copyright file (machine-readable format) from TEMPLATE with the copyright
# line and the terms of LICENSE, so that the licence is written in one place only.
function(quelmira_configure_copyright template output)
    set(licence_file ${PROJECT_SOURCE_DIR}/LICENSE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${licence_file})
    file(READ ${licence_file} licence)
    string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" _ "${licence}")
    set(QUELMIRA_COPYRIGHT "${CMAKE_MATCH_1}")
    # The terms as the format wants them: each line indented by a space, an empty line as " .".
    string(FIND "${licence}" "Permission is hereby granted" start)
    string(SUBSTRING "${licence}" ${start} -1 terms)
    string(STRIP "${terms}" terms)
    string(REPLACE "\n\n" "\n.\n" terms "${terms}")
    string(REPLACE "\n" "\n " terms "${terms}")
    set(QUELMIRA_LICENSE_TEXT " ${terms}")
    configure_file(${template} ${output} @ONLY)
endfunction()

if(TARGET quelmira)
    # On Windows the program sits at the top of its folder, where installers and zips put it.
    if(WIN32)
        set(program_dir .)
    else()
        set(program_dir ${CMAKE_INSTALL_BINDIR})
    endif()
    install(TARGETS quelmira RUNTIME DESTINATION ${program_dir})
    if(UNIX AND NOT APPLE)
        # Stripped as Debian strips its own programs: without the compilers' version notes either.
        set(installed "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${program_dir}")
        install(CODE "if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                \"${installed}/$<TARGET_FILE_NAME:quelmira>\" COMMAND_ERROR_IS_FATAL ANY)
        endif()")
    endif()
endif()

if(UNIX AND NOT APPLE)
    set(linux_dir ${PROJECT_SOURCE_DIR}/packaging/linux)
    configure_file(${linux_dir}/quelmira.desktop.in
                   ${PROJECT_BINARY_DIR}/${QUELMIRA_APP_ID}.desktop @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/${QUELMIRA_APP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

    configure_file(${linux_dir}/quelmira.metainfo.xml.in
                   ${PROJECT_BINARY_DIR}/${QUELMIRA_APP_ID}.metainfo.xml @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/${QUELMIRA_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

    # The window's own icon drawings, under the id so the desktop file finds them.
    foreach(size ${QUELMIRA_THEME_ICON_SIZES})
        install(FILES ${PROJECT_SOURCE_DIR}/window/resources/quelmira-${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME ${QUELMIRA_APP_ID}.png)
    endforeach()

    quelmira_check_newest_release(${linux_dir}/changelog "^quelmira \\(([^)]+)\\)")
    quelmira_check_newest_release(${linux_dir}/quelmira.metainfo.xml.in
                                  "<release version=\"([^\"]+)\"")

    # What Debian wants beside the program: the licence, the changelog and the manual page.
    set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/quelmira)
    quelmira_configure_copyright(${linux_dir}/copyright.in ${PROJECT_BINARY_DIR}/copyright)
    install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${doc_dir})

    configure_file(${linux_dir}/changelog ${PROJECT_BINARY_DIR}/changelog COPYONLY)
    quelmira_gzip(${PROJECT_BINARY_DIR}/changelog)
    install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${doc_dir})

    configure_file(${linux_dir}/quelmira.1.in ${PROJECT_BINARY_DIR}/quelmira.1 @ONLY)

    # What the package stage checks the package against, for its shell.
    string(REPLACE ";" " " icon_sizes "${QUELMIRA_THEME_ICON_SIZES}")
    file(WRITE ${PROJECT_BINARY_DIR}/packaging.env
         "app_id=${QUELMIRA_APP_ID}\nicon_sizes=\"${icon_sizes}\"\n")
    quelmira_gzip(${PROJECT_BINARY_DIR}/quelmira.1)
    install(FILES ${PROJECT_BINARY_DIR}/quelmira.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

    if(QUELMIRA_APT_KEYRING)
        include(AptSource)
    endif()
endif()

set(CPACK_PACKAGE_NAME quelmira)
# The copyright holder of LICENSE; the Windows installer names it as the publisher.
set(CPACK_PACKAGE_VENDOR "The Quelmira developers")
set(CPACK_PACKAGE_CONTACT "${QUELMIRA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "square root calculator with a Japanese interface")
# Lines kept short for the control file, which shows them as written.
set(CPACK_PACKAGE_DESCRIPTION "Quelmira shows the square root of a number in one small window with
large buttons, typed or clicked. Results have 15 significant digits. Within
the range of a double they are the double-precision root rounded to 15
digits, so the last digit can differ from the exactly rounded root; numbers
beyond that range, with hundreds or millions of digits, get the exact root,
correctly rounded.")
if(QUELMIRA_APT_KEYRING)
    # Said where apt shows the package, as it changes apt's sources.
    set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}

The package also adds Quelmira's APT repository to apt's sources, with
the key that signs it, so that apt upgrade brings its new versions.
Removing the package removes both.")
endif()
set(CPACK_PACKAGE_HOMEPAGE_URL "${QUELMIRA_HOMEPAGE}")
# Shown by the generators that ask the user to accept a licence (installers).
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUELMIRA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries found by dpkg-shlibdeps, plus the font the window falls back to when the family it
# asks for is not installed, which no library dependency brings.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
# Qt's Wayland platform: without it a Wayland session runs the window through Xwayland, blurred at
# fractional scales. X11 sessions do without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

if(WIN32)
    include(WindowsPackaging)
endif()
include(CPack)
