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

# Gives a Windows executable the program's application manifest (common controls 6, per-monitor
# DPI awareness v2). Does nothing on other systems.
function(quelmira_windows_manifest target)
    if(NOT WIN32)
        return()
    endif()
    set(QUELMIRA_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/quelmira.manifest.in
                   ${QUELMIRA_MANIFEST} @ONLY)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_manifest.rc)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/manifest.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
    set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS ${QUELMIRA_MANIFEST})
    if(MSVC)
        # The manifest is in the resources; the linker must not add a second one.
        target_link_options(${target} PRIVATE /MANIFEST:NO)
    endif()
endfunction()
