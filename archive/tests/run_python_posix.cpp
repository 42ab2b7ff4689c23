// Running the archive tests' Python on POSIX systems, through a pipe to the interpreter.

#include <cstdio>

#include "archive_test_folder.h"

namespace ostrivel::archive::testing {

void ArchiveTest::RunPython(const std::string& code) {
  FILE* python = popen("PYTHONPATH='" ARCHIVE_TEST_SCRIPTS "' '" ARCHIVE_TEST_PYTHON "' -", "w");
  ASSERT_NE(python, nullptr);
  fwrite(code.data(), 1, code.size(), python);
  ASSERT_EQ(pclose(python), 0) << code;
}

}  // namespace ostrivel::archive::testing
