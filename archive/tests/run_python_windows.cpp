// Running the archive tests' Python on Windows, where the interpreter's end is learned from a file
// it leaves.

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "archive_test_folder.h"
#include "lookup/tests/child_process.h"

namespace ostrivel::archive::testing {
namespace {

namespace fs = std::filesystem;

// Runs the script, then leaves its exit status in .python-status, written whole in one step.
constexpr const char* kRunner = R"(import os, sys, traceback
sys.path.insert(0, sys.argv[1])
status = 1
try:
    exec(compile(open(".python-script").read(), "script", "exec"), {"__name__": "__main__"})
    status = 0
except BaseException:
    traceback.print_exc()
finally:
    open(".python-status.new", "w").write(str(status))
    os.replace(".python-status.new", ".python-status")
)";

}  // namespace

// The interpreter is a Linux program, which Wine starts on its own: its process handle tells
// neither when it ends nor how, so the script's status comes back through a file, waited for.
void ArchiveTest::RunPython(const std::string& code) {
  std::ofstream(".python-script", std::ios::binary) << code;
  std::ofstream(".python-runner", std::ios::binary) << kRunner;
  std::wstring commandLine = L"\"" + lookup::testing::ProgramPath(ARCHIVE_TEST_PYTHON) +
                             L"\" .python-runner " + fs::path(ARCHIVE_TEST_SCRIPTS).wstring();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &startup, &process));
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  while (!fs::exists(".python-status") && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::string status;
  std::ifstream(".python-status") >> status;
  for (const char* name : {".python-script", ".python-runner", ".python-status"}) fs::remove(name);
  ASSERT_EQ(status, "0") << code;
}

}  // namespace ostrivel::archive::testing
