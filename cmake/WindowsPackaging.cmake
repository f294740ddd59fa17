# The Windows package, made by `cpack` in a Windows build tree: a portable zip. Included by
# Packaging.cmake before CPack, on Windows only.
set(windows_dir ${PROJECT_SOURCE_DIR}/packaging/windows)

# Text files as Notepad wants them: CRLF line ends, and a UTF-8 byte order mark where the text is
# not ASCII, so that an older Notepad on a Japanese Windows does not read it as Shift-JIS.
string(ASCII 239 187 191 QUELMIRA_UTF8_BOM)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt @ONLY
               NEWLINE_STYLE CRLF)
configure_file(${windows_dir}/README.txt.in ${PROJECT_BINARY_DIR}/README.txt @ONLY
               NEWLINE_STYLE CRLF)

# Beside the program: the licence, whose notice must go with every copy.
install(FILES ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION .)
# In the zip: the read-me tells how to run the program without installing it.
install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION . COMPONENT portable EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR ZIP)
# One set of files per package, never a choice of components; the files each package takes are
# set per generator in WindowsCPackOptions.cmake.
set(CPACK_MONOLITHIC_INSTALL ON)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/WindowsCPackOptions.cmake)
