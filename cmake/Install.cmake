# Installs the game with its desktop entry, icons and AppStream metadata
# in the freedesktop places under the prefix.
include(GNUInstallDirs)

set(VORNASK_APP_ID example.kelvadyne.Vornask)
set(VORNASK_RESOURCES ${CMAKE_CURRENT_SOURCE_DIR}/resources)

install(TARGETS Vornask RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${VORNASK_RESOURCES}/${VORNASK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VORNASK_RESOURCES}/${VORNASK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VORNASK_RESOURCES}/icons/${VORNASK_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${VORNASK_RESOURCES}/icons/${size}/${VORNASK_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
