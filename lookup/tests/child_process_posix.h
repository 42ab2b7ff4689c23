#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "lookup/tests/child_process.h"

namespace ostrivel::lookup::testing {

inline ChildOutcome RunChild(const std::string& program, const std::vector<std::string>& arguments,
                             const std::filesystem::path& folder, const std::string& input) {
  const ChildStreams streams(folder, input);
  const auto& [in, out, err] = streams;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const pid_t child = ::fork();
  if (child == 0) {
    const bool ready = ::chdir(folder.c_str()) == 0 &&
                       ::dup2(::open(in.c_str(), O_RDONLY), 0) == 0 &&
                       ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666), 1) == 1 &&
                       ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666), 2) == 2;
    if (ready) ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  ChildOutcome outcome;
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    outcome.exitCode = WEXITSTATUS(status);
  }
  outcome.out = TakeFile(out);
  outcome.err = TakeFile(err);
  std::filesystem::remove(in);
  return outcome;
}

}  // namespace ostrivel::lookup::testing
