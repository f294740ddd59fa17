# Authenticode signing of the Windows packages' program files, with Debian's osslsigncode, when the
# environment names the maker's certificate chain and key (PEM files):
#   QUELMIRA_AUTHENTICODE_CERT  the certificate, then the certificates that chain it to a CA
#   QUELMIRA_AUTHENTICODE_KEY   its private key, not encrypted
# Neither set: nothing is signed. One without the other stops the package.
#
# The signing time is SOURCE_DATE_EPOCH, where it is set, and no time-stamp server is asked: the
# same file signed with the same key gives the same bytes, and osslsigncode remove-signature gives
# back the file as it was before signing, byte for byte.
#
# Included by CPack's scripts (quelmira_authenticode_sign), and run by makensis on the installer
# and its uninstaller: cmake -DQUELMIRA_SIGN_FILE=FILE -P AuthenticodeSign.cmake

# Sets VARIABLE to whether the environment asks for signing; stops on half a pair.
function(quelmira_authenticode_wanted variable)
    set(cert "$ENV{QUELMIRA_AUTHENTICODE_CERT}")
    set(key "$ENV{QUELMIRA_AUTHENTICODE_KEY}")
    if(NOT cert AND NOT key)
        set(${variable} FALSE PARENT_SCOPE)
        return()
    endif()
    if(NOT cert OR NOT key)
        message(FATAL_ERROR "QUELMIRA_AUTHENTICODE_CERT and QUELMIRA_AUTHENTICODE_KEY go together: "
                            "set both to sign the Windows files, or neither")
    endif()
    foreach(file IN ITEMS "${cert}" "${key}")
        if(NOT EXISTS "${file}")
            message(FATAL_ERROR "no such file: ${file}")
        endif()
    endforeach()
    set(${variable} TRUE PARENT_SCOPE)
endfunction()

# Signs FILE in place, with the description Quelmira and the home page as its link.
function(quelmira_authenticode_sign file)
    find_program(QUELMIRA_OSSLSIGNCODE osslsigncode REQUIRED)
    set(time)
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
        set(time -time $ENV{SOURCE_DATE_EPOCH})
    endif()
    set(homepage)
    if(CPACK_PACKAGE_HOMEPAGE_URL)
        set(homepage -i "${CPACK_PACKAGE_HOMEPAGE_URL}")
    elseif(QUELMIRA_SIGN_URL)
        set(homepage -i "${QUELMIRA_SIGN_URL}")
    endif()
    set(signed "${file}.signed")
    file(REMOVE "${signed}")
    execute_process(
        COMMAND "${QUELMIRA_OSSLSIGNCODE}" sign -certs "$ENV{QUELMIRA_AUTHENTICODE_CERT}"
                -key "$ENV{QUELMIRA_AUTHENTICODE_KEY}" -h sha256 -n Quelmira ${homepage} ${time}
                -in "${file}" -out "${signed}"
        OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        file(REMOVE "${signed}")
        message(FATAL_ERROR "osslsigncode could not sign ${file}:\n${output}")
    endif()
    file(RENAME "${signed}" "${file}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(NOT QUELMIRA_SIGN_FILE)
        message(FATAL_ERROR "usage: cmake -DQUELMIRA_SIGN_FILE=FILE [-DQUELMIRA_SIGN_URL=URL] -P "
                            "${CMAKE_CURRENT_LIST_FILE}")
    endif()
    quelmira_authenticode_wanted(wanted)
    if(NOT wanted)
        message(FATAL_ERROR "no certificate and key to sign ${QUELMIRA_SIGN_FILE} with")
    endif()
    quelmira_authenticode_sign("${QUELMIRA_SIGN_FILE}")
endif()
