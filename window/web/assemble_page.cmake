# Makes the page's folder anew, one release of the page in it:
#   PAGE_DIR/RELEASE/   FILES and UNKEPT_FILES, as they are: the scripts, the module, the icons
#   PAGE_DIR/           TEMPLATES (index.html.in, manifest.webmanifest.in) filled in, without .in
#   PAGE_DIR/sw.js      the service worker, from SERVICE_WORKER, listing every file it keeps: all
#                       but itself and UNKEPT_FILES (those the page never asks for)
# RELEASE is named after the contents of all of them, so that a page changed in anything gets new
# addresses for its files: a page can only ever ask for the files of its own release. Only the
# templates' files and sw.js keep their addresses from release to release.
# MARKUP is the folder of the form's pieces written from the control table: title.html,
# buttons.html and form_colour.txt fill in @QUELMIRA_TITLE@, @QUELMIRA_BUTTONS@ and
# @QUELMIRA_FORM_COLOUR@, and style.css (the whole look) @QUELMIRA_STYLE@; EARLY_SCRIPT fills in
# @QUELMIRA_EARLY_SCRIPT@. Both go inside index.html, the page's policy allowing them by their
# SHA-256 (@QUELMIRA_STYLE_SHA256@, @QUELMIRA_SCRIPT_SHA256@, in base64 as the policy writes them).
#   cmake -D PAGE_DIR=... -D FILES=a;b;... [-D UNKEPT_FILES=c;...] -D TEMPLATES=x.in;...
#         -D SERVICE_WORKER=sw.js.in -D MARKUP=... -D EARLY_SCRIPT=early.js -P assemble_page.cmake
# The templates are filled in with @VARIABLE@s: @QUELMIRA_RELEASE@ is the release's folder; any
# other variable set here before the release is named fills them in too, and counts in its name.
file(REMOVE_RECURSE ${PAGE_DIR})
file(READ ${MARKUP}/title.html QUELMIRA_TITLE)
file(READ ${MARKUP}/buttons.html QUELMIRA_BUTTONS)
file(READ ${MARKUP}/form_colour.txt QUELMIRA_FORM_COLOUR)
file(READ ${MARKUP}/style.css QUELMIRA_STYLE)
file(READ ${EARLY_SCRIPT} QUELMIRA_EARLY_SCRIPT)

# The base64 of the bytes that HEX spells, into VARIABLE.
function(base64_of_hex hex variable)
    set(digits "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    string(LENGTH "${hex}" length)
    set(out "")
    # Three bytes (six hex digits) at a time make four base64 digits; the last group is padded.
    foreach(start RANGE 0 ${length} 6)
        if(start EQUAL length)
            break()
        endif()
        string(SUBSTRING "${hex}" ${start} 6 group)
        string(LENGTH "${group}" group_length)
        math(EXPR bytes "${group_length} / 2")
        string(APPEND group "000000")
        string(SUBSTRING "${group}" 0 6 group)
        math(EXPR value "0x${group}")
        foreach(shift 18 12 6 0)
            math(EXPR index "(${value} >> ${shift}) & 63")
            string(SUBSTRING "${digits}" ${index} 1 digit)
            string(APPEND out "${digit}")
        endforeach()
        if(bytes EQUAL 1)
            string(REGEX REPLACE "..$" "==" out "${out}")
        elseif(bytes EQUAL 2)
            string(REGEX REPLACE ".$" "=" out "${out}")
        endif()
    endforeach()
    set(${variable} "${out}" PARENT_SCOPE)
endfunction()

# The SHA-256 of the text in the variable NAME, which goes inside the page as ELEMENT, for the
# policy, into VARIABLE; the text checked not to end its element early.
function(inside_page_hash name element variable)
    set(text "${${name}}")
    string(TOLOWER "${text}" lower)
    string(FIND "${lower}" "</${element}" ends)
    string(FIND "${lower}" "<!--" comment)
    if(NOT ends EQUAL -1 OR NOT comment EQUAL -1)
        message(FATAL_ERROR "the page's ${element} holds </${element} or <!--")
    endif()
    string(SHA256 hash "${text}")
    base64_of_hex(${hash} base64)
    set(${variable} "${base64}" PARENT_SCOPE)
endfunction()
inside_page_hash(QUELMIRA_STYLE style QUELMIRA_STYLE_SHA256)
inside_page_hash(QUELMIRA_EARLY_SCRIPT script QUELMIRA_SCRIPT_SHA256)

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
# As JSON, within single quotes in the worker: the names hold no quote or backslash.
set(pairs "")
foreach(name IN LISTS names)
    file(SHA256 ${PAGE_DIR}/${name} hash)
    list(APPEND pairs "[\"./${name}\",\"${hash}\"]")
endforeach()
list(JOIN pairs "," QUELMIRA_PAGE_FILES)
set(QUELMIRA_PAGE_FILES "[${QUELMIRA_PAGE_FILES}]")
configure_file(${SERVICE_WORKER} ${PAGE_DIR}/sw.js @ONLY NEWLINE_STYLE UNIX)
