# Checks the includes of one folder of the core (a folder of lookup/, or archive/), as the build
# runs it for each:
#
#   cmake -D ROOT=<project root> -D FOLDER=<folder under it> -D LIBRARY=<the folder's library>
#         -D ALLOWED=<folder>,... -D STAMP=<file> -P this file
#
# A source of the folder may include its own folder's headers and those of the folders ALLOWED (the
# ones its library links), and no header of any tests or of any folder outside the core. Fails
# naming each include that breaks the rule; writes STAMP when there is none.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" allowed "${ALLOWED}")
file(GLOB sources LIST_DIRECTORIES false "${ROOT}/${FOLDER}/*")
set(breaches "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  cmake_path(RELATIVE_PATH source BASE_DIRECTORY "${ROOT}" OUTPUT_VARIABLE shown)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    if(NOT header MATCHES "/")
      continue()
    endif()
    cmake_path(GET header PARENT_PATH used)
    if(used MATCHES "(^|/)tests(/|$)")
      string(APPEND breaches "\n  ${shown} includes ${header}, a header of the tests")
    elseif(used STREQUAL FOLDER OR used IN_LIST allowed)
      continue()
    elseif(used MATCHES "^lookup/([A-Za-z0-9_]+)$")
      string(APPEND breaches
             "\n  ${shown} includes ${header}, but ${LIBRARY} does not link lookup_${CMAKE_MATCH_1}")
    elseif(used STREQUAL "archive")
      string(APPEND breaches "\n  ${shown} includes ${header}, but ${LIBRARY} does not link archive")
    else()
      string(APPEND breaches "\n  ${shown} includes ${header}, from outside the core")
    endif()
  endforeach()
endforeach()
if(breaches)
  message(FATAL_ERROR "The core's folders include one another one way only:${breaches}")
endif()
file(TOUCH "${STAMP}")
