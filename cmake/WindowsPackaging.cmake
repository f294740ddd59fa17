# The Windows packages, made by `cpack` in a Windows build tree: an installer (NSIS, per user) and
# a portable zip. Included by Packaging.cmake before CPack, on Windows only.
set(windows_dir ${PROJECT_SOURCE_DIR}/packaging/windows)

# Text files as Notepad wants them: CRLF line ends, and a UTF-8 byte order mark where the text is
# not ASCII, so that an older Notepad on a Japanese Windows does not read it as Shift-JIS.
string(ASCII 239 187 191 QUELMIRA_UTF8_BOM)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt @ONLY
               NEWLINE_STYLE CRLF)
configure_file(${windows_dir}/README.txt.in ${PROJECT_BINARY_DIR}/README.txt @ONLY
               NEWLINE_STYLE CRLF)

# Beside the program in both packages: the licence, whose notice must go with every copy.
install(FILES ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION .)
# In the zip only: the read-me tells how to run the program without installing it.
install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION . COMPONENT portable EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR NSIS ZIP)
# One set of files per package, never a choice of components; which files each package takes
# is set per generator in WindowsCPackOptions.cmake.
set(CPACK_MONOLITHIC_INSTALL ON)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/WindowsCPackOptions.cmake)
# The same sources make the same packages, whatever the machine: fixed file times, and the
# files in name order in the uninstaller's lists and in the zip.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/CPackStagedFiles.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/CPackSortedZip.cmake)
# For makensis, which has the installer and its uninstaller signed by a CMake script.
set(CPACK_QUELMIRA_CMAKE_COMMAND ${CMAKE_COMMAND})

# The installer: NSIS.template.in of packaging/windows in place of CPack's own.
set(CPACK_MODULE_PATH ${windows_dir})
# Without the version, so that every version installs to the same folder and entry.
set(CPACK_PACKAGE_INSTALL_DIRECTORY Quelmira)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Quelmira)
set(CPACK_NSIS_MUI_ICON ${windows_dir}/quelmira.ico)
set(CPACK_NSIS_MUI_UNIICON ${windows_dir}/quelmira.ico)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
# Any warning of makensis fails the package.
set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS -WX)
# For the installer's own version details.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE CPACK_QUELMIRA_COPYRIGHT REGEX "^Copyright "
     LIMIT_COUNT 1)
# The licence page wraps the text to its own width, which depends on the font; there the licence
# has each paragraph on one line.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "([^\n])\n([^\n])" "\\1 \\2" licence "${licence}")
file(WRITE ${PROJECT_BINARY_DIR}/licence-page.txt "${licence}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_BINARY_DIR}/licence-page.txt)
