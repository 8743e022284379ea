# vornask_gzip(SOURCE OUT_VAR): compresses SOURCE into the build tree at
# build time, the way Debian wants installed documentation: best compression
# and no name or time stamp in the header, so equal sources give equal files.
# OUT_VAR names the .gz file.
find_program(VORNASK_GZIP gzip REQUIRED)

function(vornask_gzip source out_var)
  get_filename_component(name ${source} NAME)
  set(copy ${CMAKE_BINARY_DIR}/compressed/${name})
  add_custom_command(OUTPUT ${copy}.gz
                     COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
                     COMMAND ${VORNASK_GZIP} -9nf ${copy}
                     DEPENDS ${source}
                     COMMENT "Compressing ${name}"
                     VERBATIM)
  add_custom_target(vornask_gzip_${name} ALL DEPENDS ${copy}.gz)
  set(${out_var} ${copy}.gz PARENT_SCOPE)
endfunction()
