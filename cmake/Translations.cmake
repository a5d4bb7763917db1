# The library's own texts in Spanish and English: Qt Linguist catalogues kept in the
# repository (src/translations/*.ts), built to .qm with lrelease and carried as resources of a
# target. The target `translations_update` refreshes the catalogues from the sources with lupdate,
# keeping the translations already made; lupdate and lrelease come from Debian's
# qt6-l10n-tools.
find_program(DESOSSA_LRELEASE lrelease HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" /usr/lib/qt6/bin
             REQUIRED)
find_program(DESOSSA_LUPDATE lupdate HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" /usr/lib/qt6/bin)

set(DESOSSA_TRANSLATIONS_DIR ${PROJECT_SOURCE_DIR}/src/translations)
set(DESOSSA_CATALOGUES ${DESOSSA_TRANSLATIONS_DIR}/desossa_es.ts ${DESOSSA_TRANSLATIONS_DIR}/desossa_en.ts)

# Adds the compiled catalogues to `target` as the resources :/translations/desossa_LANG.qm, in a
# resource file named translations.qrc.
function(desossa_add_translations target)
    set(entries "")
    set(compiled "")
    foreach(catalogue ${DESOSSA_CATALOGUES})
        get_filename_component(name ${catalogue} NAME_WE)
        set(qm ${CMAKE_CURRENT_BINARY_DIR}/${name}.qm)
        add_custom_command(OUTPUT ${qm}
                           COMMAND ${DESOSSA_LRELEASE} -silent ${catalogue} -qm ${qm}
                           DEPENDS ${catalogue} VERBATIM)
        string(APPEND entries "        <file>${name}.qm</file>\n")
        list(APPEND compiled ${qm})
    endforeach()
    set(qrc ${CMAKE_CURRENT_BINARY_DIR}/translations.qrc)
    file(WRITE ${qrc}.in "<RCC>\n    <qresource prefix=\"/translations\">\n${entries}    </qresource>\n</RCC>\n")
    configure_file(${qrc}.in ${qrc} COPYONLY)
    set_source_files_properties(${qrc} PROPERTIES OBJECT_DEPENDS "${compiled}")
    target_sources(${target} PRIVATE ${qrc} ${compiled})
endfunction()

if(DESOSSA_LUPDATE)
    add_custom_target(translations_update
                      COMMAND ${DESOSSA_LUPDATE} -silent -locations none -no-obsolete
                              ${PROJECT_SOURCE_DIR}/src -ts ${DESOSSA_CATALOGUES}
                      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM
                      COMMENT "Refreshing the catalogues from the sources")
endif()
