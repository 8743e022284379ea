# Installs the game with its desktop entry, icons, AppStream metadata and
# manual page in the freedesktop places under the prefix. The program goes
# into games/ beside bin/, where Debian puts games.
include(GNUInstallDirs)
include(cmake/Gzip.cmake)
include(cmake/Version.cmake)

set(VORNASK_APP_ID example.kelvadyne.Vornask)
set(VORNASK_RESOURCES ${CMAKE_CURRENT_SOURCE_DIR}/resources)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS Vornask RUNTIME DESTINATION games)
# The tone module, where the program looks for it (relative to games/).
install(TARGETS vornask_tone LIBRARY DESTINATION ${VORNASK_TONE_MODULE_DIR}
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${VORNASK_RESOURCES}/${VORNASK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${VORNASK_RESOURCES}/${VORNASK_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${VORNASK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${VORNASK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VORNASK_RESOURCES}/icons/${VORNASK_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${VORNASK_RESOURCES}/icons/${size}/${VORNASK_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

configure_file(${CMAKE_CURRENT_SOURCE_DIR}/packaging/vornask.6.in ${CMAKE_BINARY_DIR}/vornask.6 @ONLY)
vornask_gzip(${CMAKE_BINARY_DIR}/vornask.6 VORNASK_MANPAGE)
install(FILES ${VORNASK_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The manual page in the game's other languages.
foreach(language ${VORNASK_LANGUAGES})
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/translations/man/vornask.${language}.6.in
                 ${CMAKE_BINARY_DIR}/vornask.${language}.6 @ONLY)
  vornask_gzip(${CMAKE_BINARY_DIR}/vornask.${language}.6 VORNASK_TRANSLATED_MANPAGE)
  install(FILES ${VORNASK_TRANSLATED_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man6 RENAME vornask.6.gz)
endforeach()
