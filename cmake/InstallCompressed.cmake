# Installs a file gzip-compressed as Debian wants manual pages, changelogs and long documents:
# best compression, no name or time stamp in the header, so the same file gives the same bytes.
find_program(GZIP gzip)

function(desossa_install_compressed source destination)
    if(NOT GZIP)
        message(FATAL_ERROR "gzip is needed to install ${source} compressed")
    endif()
    get_filename_component(source ${source} ABSOLUTE)
    get_filename_component(name ${source} NAME)
    set(copy ${CMAKE_CURRENT_BINARY_DIR}/compressed/${name})
    add_custom_command(OUTPUT ${copy}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
        COMMAND ${GZIP} -9 -n -f ${copy}
        DEPENDS ${source}
        VERBATIM)
    string(MAKE_C_IDENTIFIER "${name}" id)
    add_custom_target(compress_${id} ALL DEPENDS ${copy}.gz)
    install(FILES ${copy}.gz DESTINATION ${destination})
endfunction()
