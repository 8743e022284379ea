# Installs a build tree into a scratch prefix and checks that the program,
# its manual page and documents, and every desktop file are in their places,
# that the manual page and the AppStream metadata give the build's version
# and that the desktop files pass the validators.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P CheckInstall.cmake
set(APP_ID example.kelvadyne.Vornask)

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

set(expected
    games/vornask
    lib/games/vornask/vornask-tone.so
    share/man/man6/vornask.6.gz
    share/man/de/man6/vornask.6.gz
    share/man/fr/man6/vornask.6.gz
    share/man/es/man6/vornask.6.gz
    share/doc/vornask/copyright
    share/doc/vornask/changelog.gz
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/icons/hicolor/scalable/apps/${APP_ID}.svg)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(path ${expected})
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

function(validate)
  string(REPLACE ";" " " command "${ARGN}")
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${command} failed (${rc}):\n${out}")
  endif()
  message(STATUS "${command}: ${out}")
endfunction()

validate(desktop-file-validate ${PREFIX}/share/applications/${APP_ID}.desktop)
validate(appstreamcli validate --no-net ${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml)

# The version the build was configured with, as its package takes it.
file(STRINGS ${BUILD_DIR}/CPackConfig.cmake version_line REGEX "^set\\(CPACK_PACKAGE_VERSION ")
string(REGEX REPLACE ".*\"(.*)\".*" "\\1" version "${version_line}")
string(REPLACE "." "\\." version_pattern "${version}")
foreach(page man6 de/man6 fr/man6 es/man6)
  execute_process(COMMAND gzip -dc ${PREFIX}/share/man/${page}/vornask.6.gz OUTPUT_VARIABLE manpage)
  if(NOT manpage MATCHES "^\\.TH VORNASK 6 [0-9-]+ \"Vornask ${version_pattern}\" ")
    string(REGEX MATCH "^[^\n]*" th "${manpage}")
    message(FATAL_ERROR "the manual page ${page} is not that of version ${version}: ${th}")
  endif()
endforeach()
file(STRINGS ${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml releases REGEX "<release ")
list(GET releases 0 latest_release)
if(NOT latest_release MATCHES "<release version=\"${version_pattern}\" date=\"[0-9]+-[0-9]+-[0-9]+\"")
  message(FATAL_ERROR "the AppStream metadata's latest release is not version ${version}: ${latest_release}")
endif()
message(STATUS "version ${version} in the manual pages and the AppStream metadata")
