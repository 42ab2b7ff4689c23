// The folder an earlier run left, in which the failing-file-call tests of both windows and of the
// batch command start their runs.

#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cli/tests/batch_lender.h"
#include "lookup/tests/failing_file_calls.h"
#include "lookup/tests/lender_line.h"
#include "zip_writer.h"

// The folder of a run that meets a failing file call: the batch command tests' lender file, as a
// CSV file or a ZIP archive, a lookup file, and what an earlier run left there, unlike what the run
// writes now.
namespace ostrivel::archive::testing {

// "lender.csv" and "list.txt", with an earlier run's reports; for a ZIP lender file, "lender.zip"
// holds "lender.csv", and the "lender.csv" beside it is the one an earlier archive held. The
// archive is made in the folder.
inline lookup::testing::FolderFiles EarlierRun(bool zip, const std::filesystem::path& folder) {
  lookup::testing::FolderFiles files = {
      {"LockBoxFile.txt", "0777               99.99\r\n"},
      {"LockBoxNotFound.txt", "0123-456\r\n0999\r\n"},
      {"list.txt", "0123-456\n0999\n0777  \n"},
      {"lender.csv", cli::testing::kLender},
  };
  if (!zip) return files;
  const std::filesystem::path archive = folder / "lender.zip";
  WriteZip(archive, {{"lender.csv", cli::testing::kLender}});
  std::ifstream bytes(archive, std::ios::binary);
  files["lender.zip"].assign(std::istreambuf_iterator<char>(bytes), {});
  files["lender.csv"] =
      lookup::testing::LenderHeader() + lookup::testing::LenderLine("0777", "Old", "99.99");
  return files;
}

}  // namespace ostrivel::archive::testing
