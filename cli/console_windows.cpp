// The batch command's console on Windows: arguments from the wide command line, streams in binary
// mode and UTF-8, standard input copied into a temporary file.

// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <vector>

#include "cli/console.h"
#include "lookup/errors/errors.h"
#include "lookup/text/wide_path.h"

namespace ostrivel::cli {

// The arguments main receives are in the ANSI code page, which loses every other character: they
// are taken from the wide command line instead.
std::vector<std::string> CommandArguments(int, char**) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; wide != nullptr && i < count; ++i) arguments.push_back(lookup::FromWide(wide[i]));
  LocalFree(wide);
  return arguments;
}

// Binary mode keeps "\n" from turning into CR LF, so the output is the same bytes as elsewhere; a
// console is told the bytes are UTF-8.
void PrepareStandardStreams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  SetConsoleOutputCP(CP_UTF8);
}

// A console draws the progress line only when it is asked to take the terminal's control
// sequences.
bool ErrorIsTerminal() {
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (GetConsoleMode(error, &mode) == 0) return false;
  SetConsoleMode(error, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  return true;
}

// Standard input has no name that opens it, so it is copied whole into a temporary file first.
StandardInput::StandardInput() {
  wchar_t folder[MAX_PATH + 1];
  wchar_t name[MAX_PATH + 1];
  if (GetTempPathW(MAX_PATH + 1, folder) == 0 || GetTempFileNameW(folder, L"osi", 0, name) == 0) {
    throw lookup::EFCreateError("standard input", static_cast<int>(GetLastError()));
  }
  fileName_ = lookup::FromWide(name);
  const HANDLE copy = CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_TEMPORARY, nullptr);
  if (copy == INVALID_HANDLE_VALUE) {
    throw lookup::EFCreateError(fileName_, static_cast<int>(GetLastError()));
  }
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  std::vector<char> piece(1 << 16);
  DWORD error = ERROR_SUCCESS;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(input, piece.data(), static_cast<DWORD>(piece.size()), &got, nullptr)) {
      if (GetLastError() != ERROR_BROKEN_PIPE) error = GetLastError();
      break;
    }
    if (got == 0) break;
    DWORD written = 0;
    if (!WriteFile(copy, piece.data(), got, &written, nullptr) || written != got) {
      error = GetLastError();
      break;
    }
  }
  CloseHandle(copy);
  if (error != ERROR_SUCCESS) {
    DeleteFileW(name);
    throw lookup::EFOpenError("standard input", static_cast<int>(error));
  }
}

StandardInput::~StandardInput() { DeleteFileW(lookup::ToWide(fileName_).c_str()); }

}  // namespace ostrivel::cli
