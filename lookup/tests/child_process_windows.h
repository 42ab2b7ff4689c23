// Child processes of the tests on Windows.

#pragma once

#include <windows.h>

#include "lookup/tests/child_process.h"

namespace ostrivel::lookup::testing {

// One argument of a command line as the C run-time splits it again: in double quotes, a quote
// escaped with a backslash, and backslashes doubled where a quote follows them.
inline std::wstring QuotedArgument(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

// A program's path as the build names it. The build runs on Linux, so its paths are Linux paths,
// which Wine shows under the drive Z:.
inline std::wstring ProgramPath(const std::string& path) {
  std::wstring program = std::filesystem::path(std::u8string(path.begin(), path.end())).wstring();
  if (!program.starts_with(L'/')) return program;
  for (wchar_t& c : program) {
    if (c == L'/') c = L'\\';
  }
  return L"Z:" + program;
}


inline StartedChild::StartedChild(const std::string& program,
                                  const std::vector<std::string>& arguments,
                                  const std::filesystem::path& folder,
                                  const std::filesystem::path& streamsFolder,
                                  const std::string& tag, const std::filesystem::path& input)
    : out_(streamsFolder / (tag + ".stdout")), err_(streamsFolder / (tag + ".stderr")) {
  auto wide = [](const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring();
  };
  std::wstring commandLine = QuotedArgument(ProgramPath(program));
  for (const std::string& argument : arguments)
    commandLine += L" " + QuotedArgument(wide(argument));
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  auto open = [&](const wchar_t* path, bool write) {
    return CreateFileW(path, write ? GENERIC_WRITE : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                       write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = open(input.empty() ? L"NUL" : input.c_str(), false);
  startup.hStdOutput = open(out_.c_str(), true);
  startup.hStdError = open(err_.c_str(), true);
  PROCESS_INFORMATION process{};
  if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                     folder.c_str(), &startup, &process)) {
    CloseHandle(process.hThread);
    process_ = reinterpret_cast<std::intptr_t>(process.hProcess);
  }
  for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
    CloseHandle(handle);
  }
}

inline StartedChild::~StartedChild() {
  if (!Ended()) Kill();
  Wait();
  if (process_ != -1) CloseHandle(reinterpret_cast<HANDLE>(process_));
}

inline bool StartedChild::Ended() {
  if (waited_ || process_ == -1) return true;
  if (WaitForSingleObject(reinterpret_cast<HANDLE>(process_), 0) != WAIT_OBJECT_0) return false;
  DWORD code = 0;
  if (GetExitCodeProcess(reinterpret_cast<HANDLE>(process_), &code)) {
    exitCode_ = static_cast<int>(code);
  }
  waited_ = true;
  return true;
}

// A process ended this way exits with a code of its own, which stands for no exit.
inline void StartedChild::Kill() {
  constexpr UINT kKilled = 0xDEAD;
  if (waited_ || process_ == -1) return;
  TerminateProcess(reinterpret_cast<HANDLE>(process_), kKilled);
  WaitForSingleObject(reinterpret_cast<HANDLE>(process_), INFINITE);
  waited_ = true;
  exitCode_ = -1;
}

inline ChildOutcome StartedChild::Wait() {
  if (!waited_ && process_ != -1) {
    WaitForSingleObject(reinterpret_cast<HANDLE>(process_), INFINITE);
    Ended();
  }
  ChildOutcome outcome;
  outcome.exitCode = exitCode_;
  if (std::filesystem::exists(out_)) outcome.out = TakeFile(out_);
  if (std::filesystem::exists(err_)) outcome.err = TakeFile(err_);
  return outcome;
}

}  // namespace ostrivel::lookup::testing
