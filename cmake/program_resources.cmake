# add_program_resources(TARGET NAME DESCRIPTION): compiles the icon (cmake/icon) and a version
# resource into the Windows program NAME.exe that TARGET builds or is linked into: the project's
# version, the copyright line of the LICENSE, and DESCRIPTION, the name under which the system
# lists the running program.
function(add_program_resources target name description)
  file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE copyright REGEX "^Copyright " LIMIT_COUNT 1)
  set(icon ${ICON_DIR}/ostrivel.ico)
  set(resources ${CMAKE_CURRENT_BINARY_DIR}/${name}-resources.rc)
  configure_file(${PROJECT_SOURCE_DIR}/app-windows/program.rc.in ${resources} @ONLY)
  set_property(SOURCE ${resources} APPEND PROPERTY OBJECT_DEPENDS ${icon})
  target_sources(${target} PRIVATE ${resources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  add_dependencies(${target} icon_images)
endfunction()
