# CPack's pre-build script: strips the staged program and tone module as
# Debian's dh_strip does, without the compiler's .comment and the .note
# sections a package does not need (the build-id note stays).
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(file ${staged})
  if(file MATCHES "/usr/games/[^/]+$")
    set(options)
  elseif(file MATCHES "\\.so$")
    set(options --strip-unneeded)
  else()
    continue()
  endif()
  execute_process(COMMAND ${CPACK_VORNASK_STRIP} --remove-section=.comment --remove-section=.note
                          ${options} ${file}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "strip ${file} failed: ${rc}")
  endif()
endforeach()
