# Installation (cmake --install) and the Debian package (cpack -G DEB).
include(GNUInstallDirs)

# One id names the desktop file, the icon and the AppStream component.
set(QUELMIRA_APP_ID io.github.quelmira.Quelmira)
set(QUELMIRA_HOMEPAGE "https://github.com/quelmira/Quelmira"
    CACHE STRING "The project's home page, named in the package and the AppStream data")
set(QUELMIRA_SCREENSHOT_URL "${QUELMIRA_HOMEPAGE}/raw/main/docs/screenshot.png"
    CACHE STRING "Where software centres fetch docs/screenshot.png from (AppStream wants https)")
set(QUELMIRA_PACKAGE_MAINTAINER "Quelmira developers <quelmira@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")

if(TARGET quelmira)
    install(TARGETS quelmira RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

if(UNIX AND NOT APPLE)
    set(linux_dir ${PROJECT_SOURCE_DIR}/packaging/linux)
    install(FILES ${linux_dir}/${QUELMIRA_APP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

    configure_file(${linux_dir}/${QUELMIRA_APP_ID}.metainfo.xml.in
                   ${PROJECT_BINARY_DIR}/${QUELMIRA_APP_ID}.metainfo.xml @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/${QUELMIRA_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

    # The window's own icon drawings, under the id so the desktop file finds them.
    foreach(size 16 24 32 48 64 128 256)
        install(FILES ${PROJECT_SOURCE_DIR}/window/resources/quelmira-${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME ${QUELMIRA_APP_ID}.png)
    endforeach()
endif()

set(CPACK_PACKAGE_NAME quelmira)
set(CPACK_PACKAGE_VENDOR "Quelmira developers")
set(CPACK_PACKAGE_CONTACT "${QUELMIRA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "square root calculator with a Japanese interface")
# Lines kept short for the control file, which shows them as written.
set(CPACK_PACKAGE_DESCRIPTION "Quelmira shows the square root of a number in one small window with
large buttons, typed or clicked. Results have 15 significant digits. Within
the range of a double they are the double-precision root rounded to 15
digits, so the last digit can differ from the exactly rounded root; numbers
beyond that range, with hundreds or millions of digits, get the exact root,
correctly rounded.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${QUELMIRA_HOMEPAGE}")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUELMIRA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries found by dpkg-shlibdeps, plus the font the window falls back to when the family it
# asks for is not installed, which no library dependency brings.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
