// Starting a test's helper program as a child process and collecting how it ended.

#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace ostrivel::lookup::testing {

// What a program run by RunChild gave back.
struct ChildOutcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// A program started without waiting for it, in the folder; its standard input is the file input
// (none: empty), and its output streams pass through the files tag.stdout and tag.stderr in
// streamsFolder, which Wait removes. A child still running when this goes is killed.
class StartedChild {
 public:
  StartedChild(const std::string& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& folder, const std::filesystem::path& streamsFolder,
               const std::string& tag, const std::filesystem::path& input = {});
  ~StartedChild();
  StartedChild(const StartedChild&) = delete;
  StartedChild& operator=(const StartedChild&) = delete;

  // Whether it has exited (or was killed) by now.
  bool Ended();
  // Ends it at once, as a power cut or the task manager would.
  void Kill();
  // Waits for its end; the exit code is -1 when it did not exit by itself.
  ChildOutcome Wait();

 private:
  std::filesystem::path out_, err_;
  std::intptr_t process_ = -1;
  bool waited_ = false;
  int exitCode_ = -1;
};

// Runs the program with the arguments in the folder, the bytes as its standard input, and returns
// its exit code (-1 when it did not exit normally) and what it wrote to standard output and
// standard error. The streams pass through the files .stdin, .stdout and .stderr in the folder,
// which are removed afterwards.
inline ChildOutcome RunChild(const std::string& program, const std::vector<std::string>& arguments,
                             const std::filesystem::path& folder, const std::string& input) {
  const std::filesystem::path in = folder / ".stdin";
  std::ofstream(in, std::ios::binary) << input;
  ChildOutcome outcome = StartedChild(program, arguments, folder, folder, "", in).Wait();
  std::filesystem::remove(in);
  return outcome;
}

// The arguments of a command line that holds no quotes: the pieces between its blanks.
inline std::vector<std::string> SplitArguments(const std::string& commandLine) {
  std::istringstream line(commandLine);
  return std::vector<std::string>(std::istream_iterator<std::string>(line), {});
}

// The whole content of the file, which is then removed.
inline std::string TakeFile(const std::filesystem::path& path) {
  std::string bytes;
  {
    std::ifstream file(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(file), {});
  }
  std::filesystem::remove(path);
  return bytes;
}

}  // namespace ostrivel::lookup::testing

// The tests of every folder start programs, but only some folders build helpers of their own, so
// the one implementation for the system is taken in here.
#ifdef _WIN32
#include "lookup/tests/child_process_windows.h"
#else
#include "lookup/tests/child_process_posix.h"
#endif
