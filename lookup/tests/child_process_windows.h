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

inline ChildOutcome RunChild(const std::string& program, const std::vector<std::string>& arguments,
                             const std::filesystem::path& folder, const std::string& input) {
  const ChildStreams streams(folder, input);
  const auto& [in, out, err] = streams;
  auto wide = [](const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring();
  };
  std::wstring commandLine = QuotedArgument(ProgramPath(program));
  for (const std::string& argument : arguments)
    commandLine += L" " + QuotedArgument(wide(argument));

  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  auto open = [&](const std::filesystem::path& path, bool write) {
    return CreateFileW(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                       write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = open(in, false);
  startup.hStdOutput = open(out, true);
  startup.hStdError = open(err, true);
  PROCESS_INFORMATION process{};
  ChildOutcome outcome;
  if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                     folder.c_str(), &startup, &process)) {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    if (GetExitCodeProcess(process.hProcess, &code)) outcome.exitCode = static_cast<int>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
    CloseHandle(handle);
  }
  outcome.out = TakeFile(out);
  outcome.err = TakeFile(err);
  std::filesystem::remove(in);
  return outcome;
}

}  // namespace ostrivel::lookup::testing
