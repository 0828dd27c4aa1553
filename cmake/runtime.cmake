# Lays out the program's runtime folder: every file under assets/text/ is authored UTF-8 and is
# written converted to CP932 at the same path under the runtime folder; every file under
# assets/binary/ is copied as it is. Tools in tools/<name>/ add the files they generate with
# add_runtime_file().

function(add_runtime_file path)
  set_property(GLOBAL APPEND PROPERTY RUNTIME_FILES ${path})
endfunction()

file(GLOB_RECURSE TEXT_ASSETS CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets/text
     ${CMAKE_SOURCE_DIR}/assets/text/*)
foreach(rel ${TEXT_ASSETS})
  set(out ${RUNTIME_DIR}/${rel})
  get_filename_component(out_dir ${out} DIRECTORY)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND iconv -f UTF-8 -t CP932 ${CMAKE_SOURCE_DIR}/assets/text/${rel} -o ${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/text/${rel}
    COMMENT "CP932 ${rel}" VERBATIM)
  add_runtime_file(${out})
endforeach()

file(GLOB_RECURSE BINARY_ASSETS CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets/binary
     ${CMAKE_SOURCE_DIR}/assets/binary/*)
foreach(rel ${BINARY_ASSETS})
  set(out ${RUNTIME_DIR}/${rel})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/binary/${rel} ${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/binary/${rel} VERBATIM)
  add_runtime_file(${out})
endforeach()

# Folders the game writes into at run time.
foreach(dir settei save data/r data/tenki data/kako
            data/kako/ekiden01 data/kako/ekiden10 data/kako/ekiden11 data/kako/yosen01
            data/kako/yosen11 data/kako/half03)
  file(MAKE_DIRECTORY ${RUNTIME_DIR}/${dir})
endforeach()
