# Checks the includes of one folder of the lookup core, as the build runs it for each folder:
#
#   cmake -D FOLDER=name -D ALLOWED=a,b,... -D CORE=<lookup folder> -D STAMP=<file> -P this file
#
# A source of the folder may include its own folder's headers and those of the folders ALLOWED (the
# ones its library links), and no header of the core's tests or of any folder outside the core.
# Fails naming each include that breaks the rule; writes STAMP when there is none.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" allowed "${ALLOWED}")
file(GLOB sources "${CORE}/${FOLDER}/*")
cmake_path(GET CORE PARENT_PATH root)
set(breaches "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  cmake_path(RELATIVE_PATH source BASE_DIRECTORY "${root}" OUTPUT_VARIABLE shown)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    if(header MATCHES "^lookup/([A-Za-z0-9_]+)/")
      set(used "${CMAKE_MATCH_1}")
      if(used STREQUAL "tests")
        string(APPEND breaches "\n  ${shown} includes ${header}, a header of the tests")
      elseif(NOT used STREQUAL FOLDER AND NOT used IN_LIST allowed)
        string(APPEND breaches
               "\n  ${shown} includes ${header}, but lookup_${FOLDER} does not link lookup_${used}")
      endif()
    elseif(header MATCHES "/")
      string(APPEND breaches "\n  ${shown} includes ${header}, from outside the core")
    endif()
  endforeach()
endforeach()
if(breaches)
  message(FATAL_ERROR "The core's folders include one another one way only:${breaches}")
endif()
file(TOUCH "${STAMP}")
