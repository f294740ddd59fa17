# Makes the page's folder anew, one release of the page in it:
#   PAGE_DIR/RELEASE/   FILES and UNKEPT_FILES, as they are: the scripts, the module, the style
#                       sheet, the icons
#   PAGE_DIR/           TEMPLATES (index.html.in, manifest.webmanifest.in) filled in, without .in
#   PAGE_DIR/sw.js      the service worker, from SERVICE_WORKER, listing every file it keeps: all
#                       but itself and UNKEPT_FILES (those the page never asks for)
# RELEASE is named after the contents of all of them, so that a page changed in anything gets new
# addresses for its files: a page can only ever ask for the files of its own release. Only the
# templates' files and sw.js keep their addresses from release to release.
# MARKUP is the folder of the form's pieces written from the control table: title.html,
# buttons.html and form_colour.txt fill in @QUELMIRA_TITLE@, @QUELMIRA_BUTTONS@ and
# @QUELMIRA_FORM_COLOUR@.
#   cmake -D PAGE_DIR=... -D FILES=a;b;... [-D UNKEPT_FILES=c;...] -D TEMPLATES=x.in;...
#         -D SERVICE_WORKER=sw.js.in -D MARKUP=... -P assemble_page.cmake
# The templates are filled in with @VARIABLE@s: @QUELMIRA_RELEASE@ is the release's folder; any
# other variable set here before the release is named fills them in too, and counts in its name.
file(REMOVE_RECURSE ${PAGE_DIR})
file(READ ${MARKUP}/title.html QUELMIRA_TITLE)
file(READ ${MARKUP}/buttons.html QUELMIRA_BUTTONS)
file(READ ${MARKUP}/form_colour.txt QUELMIRA_FORM_COLOUR)

# The templates as filled in, but for the release's name, count in it as they are.
set(QUELMIRA_RELEASE "")
set(contents "")
foreach(file IN LISTS FILES UNKEPT_FILES SERVICE_WORKER)
    get_filename_component(name ${file} NAME)
    file(SHA256 ${file} hash)
    string(APPEND contents "${hash}  ${name}\n")
endforeach()
foreach(template IN LISTS TEMPLATES)
    get_filename_component(name ${template} NAME)
    file(READ ${template} text)
    string(CONFIGURE "${text}" text @ONLY)
    string(SHA256 hash "${text}")
    string(APPEND contents "${hash}  ${name}\n")
endforeach()
string(SHA256 QUELMIRA_RELEASE "${contents}")
string(SUBSTRING ${QUELMIRA_RELEASE} 0 16 QUELMIRA_RELEASE)

file(MAKE_DIRECTORY ${PAGE_DIR}/${QUELMIRA_RELEASE})
set(names "")
foreach(file IN LISTS FILES UNKEPT_FILES)
    get_filename_component(name ${file} NAME)
    file(COPY_FILE ${file} ${PAGE_DIR}/${QUELMIRA_RELEASE}/${name})
    list(FIND UNKEPT_FILES ${file} unkept)
    if(unkept EQUAL -1)
        list(APPEND names ${QUELMIRA_RELEASE}/${name})
    endif()
endforeach()
foreach(template IN LISTS TEMPLATES)
    get_filename_component(name ${template} NAME)
    string(REGEX REPLACE "\\.in$" "" name ${name})
    configure_file(${template} ${PAGE_DIR}/${name} @ONLY NEWLINE_STYLE UNIX)
    if(NOT name STREQUAL "index.html")
        list(APPEND names ${name})
    endif()
endforeach()
list(SORT names)

# The worker's list: each file's address, relative to the worker, and the SHA-256 it must have;
# index.html apart, which the worker asks for by the folder's own address.
file(SHA256 ${PAGE_DIR}/index.html QUELMIRA_PAGE_SHA256)
set(QUELMIRA_PAGE_FILES "")
foreach(name IN LISTS names)
    file(SHA256 ${PAGE_DIR}/${name} hash)
    string(APPEND QUELMIRA_PAGE_FILES "  ['./${name}', '${hash}'],\n")
endforeach()
configure_file(${SERVICE_WORKER} ${PAGE_DIR}/sw.js @ONLY NEWLINE_STYLE UNIX)
