# Builds vornask_<version>_<arch>.deb from the install rules:
#   cd build && cpack
# scripts/package.sh builds it as Debian builds its own packages: hardened,
# and the same from the same sources.
# The libraries the program and its tone module link come from
# dpkg-shlibdeps; the module brings the PulseAudio client library, which
# PipeWire's pulse server serves too. The face the game draws with is no
# library, so it is named here.
set(VORNASK_PACKAGING ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(VORNASK_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/vornask)

install(FILES ${VORNASK_PACKAGING}/copyright DESTINATION ${VORNASK_DOCDIR})
vornask_gzip(${VORNASK_PACKAGING}/changelog VORNASK_CHANGELOG)
install(FILES ${VORNASK_CHANGELOG} DESTINATION ${VORNASK_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vornask)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Kelvadyne)
set(CPACK_PACKAGE_CONTACT "Kelvadyne <info@kelvadyne.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game of steering a point by its acceleration")
set(CPACK_PACKAGE_DESCRIPTION
    "A point leaves a coloured trail across a black field. The cursor keys or the\n"
    "mouse change its acceleration one step at a time, and the faster it goes the\n"
    "more it scores. The game ends when the point leaves the field.\n"
    "\n"
    "Three difficulty levels each keep a table of the ten best scores, and a\n"
    "custom level sets its own limits.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
# Stripped as dh_strip does, by a script of their own, and the package
# sized and compressed as dpkg's own tools do (the time stamps are those of
# SOURCE_DATE_EPOCH when it is set).
set(CPACK_VORNASK_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageStrip.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageInstalledSize.cmake)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.kelvadyne.example)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
# Qt's Wayland platform is a plugin, which no library dependency names; with
# it the game runs natively on a Wayland desktop.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)

include(CPack)
