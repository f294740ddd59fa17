# Gives a Windows executable the program's icon (resource 1, which Explorer shows for the file)
# and version details. Does nothing on other systems.
set(QUELMIRA_ICO ${PROJECT_SOURCE_DIR}/packaging/windows/quelmira.ico)

function(quelmira_windows_resources target)
    if(NOT WIN32)
        return()
    endif()
    set(QUELMIRA_RC_TARGET ${target})
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/quelmira.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
    # The compiled resource embeds the .ico, which configure_file does not track.
    set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS ${QUELMIRA_ICO})
endfunction()
