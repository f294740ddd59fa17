# Makes the page's folder anew: PAGE_DIR gets FILES and the service worker made from
# SERVICE_WORKER, which lists them and names its cache after their contents, so that a page
# changed in any file replaces the copy the browsers keep.
#   cmake -D PAGE_DIR=... -D FILES=a;b;... -D SERVICE_WORKER=sw.js.in -P assemble_page.cmake
file(REMOVE_RECURSE ${PAGE_DIR})
file(MAKE_DIRECTORY ${PAGE_DIR})
set(names "")
foreach(file IN LISTS FILES)
    get_filename_component(name ${file} NAME)
    file(COPY_FILE ${file} ${PAGE_DIR}/${name})
    list(APPEND names ${name})
endforeach()
list(SORT names)

set(contents "")
set(QUELMIRA_PAGE_FILES "    './',\n")
foreach(name IN LISTS names)
    file(SHA256 ${PAGE_DIR}/${name} hash)
    string(APPEND contents "${hash}  ${name}\n")
    string(APPEND QUELMIRA_PAGE_FILES "    './${name}',\n")
endforeach()
string(SHA256 QUELMIRA_PAGE_VERSION "${contents}")
string(SUBSTRING ${QUELMIRA_PAGE_VERSION} 0 16 QUELMIRA_PAGE_VERSION)
configure_file(${SERVICE_WORKER} ${PAGE_DIR}/sw.js @ONLY NEWLINE_STYLE UNIX)
