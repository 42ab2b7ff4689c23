# Where Linux and Windows differ, a job has one source file per system beside one header:
# <job>_posix.cpp and <job>_windows.cpp (tests: <job>_posix_test.cpp, <job>_windows_test.cpp).
# keep_system_sources(LIST) drops from LIST the files of the system not being built for.
function(keep_system_sources list)
  if(WIN32)
    set(other_system posix)
  else()
    set(other_system windows)
  endif()
  list(FILTER ${list} EXCLUDE REGEX "_${other_system}(_test)?\\.cpp$")
  set(${list} ${${list}} PARENT_SCOPE)
endfunction()
