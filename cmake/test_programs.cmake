# How the GoogleTest programs become ctest tests.
#
# add_test_program(TARGET [SHARDS N] [SERIAL FILTER] [SHARD_TIMEOUT SECONDS] [PROPERTIES ...])
#
# On Linux every test case is a ctest test of its own, so that ctest runs them side by side and
# names each one. The cases that FILTER (a --gtest_filter pattern) names start many processes of
# their own or count on the machine's pace; they run one at a time, with nothing beside them.
#
# Under Wine every process start is a Wine start, which costs more than most test cases: there the
# program runs as N shards (default 1), each a process that runs its share of the cases and writes
# their results by name into test-results/ of the build (scripts/test-windows lists them). A shard
# is given SHARD_TIMEOUT seconds; a case on Linux, the tests' default.
function(add_test_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SHARDS;SERIAL;SHARD_TIMEOUT" "PROPERTIES")
  if(NOT arg_SHARDS)
    set(arg_SHARDS 1)
  endif()
  if(CMAKE_CROSSCOMPILING)
    set(filter "")
    if(arg_SERIAL)
      set(filter "-${arg_SERIAL}")
      add_wine_shard(${target} serial "${arg_SERIAL}" 1 0 "${arg_SHARD_TIMEOUT}"
                     ${arg_PROPERTIES} RUN_SERIAL TRUE)
    endif()
    math(EXPR last "${arg_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_wine_shard(${target} shard${shard} "${filter}" ${arg_SHARDS} ${shard}
                     "${arg_SHARD_TIMEOUT}" ${arg_PROPERTIES})
    endforeach()
    return()
  endif()

  if(arg_SERIAL)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${arg_SERIAL}"
                         PROPERTIES ${arg_PROPERTIES})
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_FILTER "${arg_SERIAL}"
                         PROPERTIES ${arg_PROPERTIES} RUN_SERIAL TRUE)
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ${arg_PROPERTIES})
  endif()
endfunction()

# One process of the test program TARGET under Wine, the test TARGET.PART: the cases FILTER names
# (all when empty), shard INDEX of COUNT of them; the arguments after TIMEOUT are its properties.
function(add_wine_shard target part filter count index timeout)
  set(name ${target}.${part})
  # Wine shows the Linux root as drive Z:.
  set(arguments --gtest_output=xml:Z:${PROJECT_BINARY_DIR}/test-results/${name}.xml)
  if(filter)
    list(APPEND arguments --gtest_filter=${filter})
  endif()
  add_test(NAME ${name} COMMAND ${target} ${arguments})
  if(ARGN)
    set_tests_properties(${name} PROPERTIES ${ARGN})
  endif()
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT GTEST_TOTAL_SHARDS=${count}
                                                        GTEST_SHARD_INDEX=${index})
  if(timeout)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout})
  endif()
endfunction()
