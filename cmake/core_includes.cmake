# check_core_includes(LIBRARY FOLDER ALLOWED...): before LIBRARY is built, the build checks that the
# files of FOLDER (under the project's root) include no header of a folder outside ALLOWED, of the
# tests or of anything outside the core (cmake/check_core_includes.cmake), for every system's files.
function(check_core_includes library folder)
  list(JOIN ARGN "," allowed)
  file(GLOB files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*)
  string(REPLACE "/" "_" stampName ${folder})
  set(checked ${CMAKE_BINARY_DIR}/${stampName}.includes-checked)
  set(check ${PROJECT_SOURCE_DIR}/cmake/check_core_includes.cmake)
  add_custom_command(
    OUTPUT ${checked}
    COMMAND ${CMAKE_COMMAND} -D ROOT=${PROJECT_SOURCE_DIR} -D FOLDER=${folder}
            -D LIBRARY=${library} -D ALLOWED=${allowed} -D STAMP=${checked} -P ${check}
    DEPENDS ${files} ${check}
    COMMENT "Checking the includes of ${folder}")
  add_custom_target(${library}_includes DEPENDS ${checked})
  add_dependencies(${library} ${library}_includes)
endfunction()
