// Child processes of the tests on POSIX systems.

#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "lookup/tests/child_process.h"

namespace ostrivel::lookup::testing {

// Runs a test's program as a child process, with its output and errors written to files named
// after the tag, and reaps it. The constructor forks and sets process_, which a failed fork leaves
// at -1, so that later calls pass it by. waited_ records that the child was reaped, after which
// its id may belong to another process and must not be signalled. Wait reads the files back, and
// the destructor kills a child still running.
inline StartedChild::StartedChild(const std::string& program,
                                  const std::vector<std::string>& arguments,
                                  const std::filesystem::path& folder,
                                  const std::filesystem::path& streamsFolder,
                                  const std::string& tag, const std::filesystem::path& input)
    : out_(streamsFolder / (tag + ".stdout")), err_(streamsFolder / (tag + ".stderr")) {
  // Filled before the fork, as a child forked from a program with threads may not safely allocate
  // memory.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const bool ready =
        ::chdir(folder.c_str()) == 0 &&
        ::dup2(::open(input.empty() ? "/dev/null" : input.c_str(), O_RDONLY), 0) == 0 &&
        ::dup2(::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666), 1) == 1 &&
        ::dup2(::open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666), 2) == 2;
    if (ready) ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  process_ = child;
}

inline StartedChild::~StartedChild() {
  if (!Ended()) Kill();
  Wait();
}

inline bool StartedChild::Ended() {
  if (waited_ || process_ <= 0) return true;
  int status = 0;
  // With WNOHANG waitpid returns 0 while the child runs, which differs from its id.
  if (::waitpid(static_cast<pid_t>(process_), &status, WNOHANG) != process_) return false;
  waited_ = true;
  if (WIFEXITED(status)) exitCode_ = WEXITSTATUS(status);
  return true;
}

inline void StartedChild::Kill() {
  if (!waited_ && process_ > 0) ::kill(static_cast<pid_t>(process_), SIGKILL);
}

inline ChildOutcome StartedChild::Wait() {
  if (!waited_ && process_ > 0) {
    int status = 0;
    if (::waitpid(static_cast<pid_t>(process_), &status, 0) == process_ && WIFEXITED(status)) {
      exitCode_ = WEXITSTATUS(status);
    }
    waited_ = true;
  }
  ChildOutcome outcome;
  outcome.exitCode = exitCode_;
  if (std::filesystem::exists(out_)) outcome.out = TakeFile(out_);
  if (std::filesystem::exists(err_)) outcome.err = TakeFile(err_);
  return outcome;
}

}  // namespace ostrivel::lookup::testing
