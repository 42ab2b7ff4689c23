// What the batch command needs of the console: its arguments, its standard streams, and standard
// input read as a lookup file; each system in a file of its own.

#pragma once

#include <string>
#include <vector>

namespace ostrivel::cli {

// The command's arguments (UTF-8), without the program's name.
std::vector<std::string> CommandArguments(int argc, char** argv);

// Makes standard output and standard error carry the bytes written to them unchanged: UTF-8 text
// with "\n" line ends, as on every system.
void PrepareStandardStreams();

// Whether standard error is a terminal, where the progress of the lookups is drawn on one line.
bool ErrorIsTerminal();

// Standard input as a lookup file: a file name under which it reads whole, for as long as this
// lives. Made only when the command is asked to read the list from standard input.
class StandardInput {
 public:
  StandardInput();
  ~StandardInput();
  StandardInput(const StandardInput&) = delete;
  StandardInput& operator=(const StandardInput&) = delete;

  const std::string& FileName() const { return fileName_; }

 private:
  std::string fileName_;
};

}  // namespace ostrivel::cli
