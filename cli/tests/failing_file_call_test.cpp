// The batch command's run with each of its file calls failing in turn, on a CSV lender file and on
// a ZIP one, in a folder that holds the reports and the extracted table of an earlier run: the
// run in this process, through the batch command's own window, as its main runs it.

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "archive/tests/earlier_run.h"
#include "cli/batch_listener.h"
#include "lookup/errors/errors.h"
#include "lookup/lookup_list/plain_lookup_list.h"
#include "lookup/run/lookup_run.h"
#include "lookup/tests/failing_file_calls.h"
#include "lookup/tests/temp_folder.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::cli {
namespace {

using lookup::testing::FailingCallRun;
using lookup::testing::FolderFiles;
using lookup::testing::RunEnding;
using lookup::testing::TempFolder;
using lookup::testing::TryEveryFailingCall;

// The batch command's run as its main makes it, ended as main ends it: a failure's message, the
// "ERROR" box of missing input, or the total.
RunEnding RunBatch(const std::string& lender, const std::string& lookup) {
  std::ostringstream out;
  std::ostringstream err;
  Options options;
  options.quiet = true;
  BatchListener listener(out, err, false, options);
  lookup::PlainLookupList list;
  const lookup::RunResult result = lookup::RunLookup({lender, lookup}, list, listener);
  switch (result.outcome) {
    case lookup::RunResult::Outcome::Failed:
      return {true, lookup::WithFullStop(result.failureMessage)};
    case lookup::RunResult::Outcome::InputsMissing:
      return {true, lookup::ToUtf8(lookup::MissingInputsText(result.missing))};
    case lookup::RunResult::Outcome::Finished:
      break;
  }
  return {false, out.str()};
}

class FailingFileCallTest : public ::testing::Test {
 protected:
  // Tries every call, and tells how many there were.
  void TryEveryCall(const char* lender, const FolderFiles& earlier, bool linksRefused = false) {
    const std::uint64_t calls = TryEveryFailingCall(
        {folder.Path(), earlier, [&] { return RunBatch(lender, "list.txt"); }, linksRefused});
    std::cout << "[ calls    ] " << lender << (linksRefused ? " without links" : "") << ": "
              << calls << " file calls, each made to fail in turn\n";
  }

  TempFolder folder;
};

TEST_F(FailingFileCallTest, ACsvLenderFileLeavesAWholePairWhicheverCallFails) {
  TryEveryCall("lender.csv", archive::testing::EarlierRun(false, folder.Path()));
}

TEST_F(FailingFileCallTest, AZipLenderFileLeavesAWholePairWhicheverCallFails) {
  TryEveryCall("lender.zip", archive::testing::EarlierRun(true, folder.Path()));
}

// Where the file system has no hard links, the earlier found report is moved aside instead.
TEST_F(FailingFileCallTest, AFileSystemWithoutLinksLeavesAWholePairWhicheverCallFails) {
  TryEveryCall("lender.csv", archive::testing::EarlierRun(false, folder.Path()), true);
}

}  // namespace
}  // namespace ostrivel::cli
