// Making chosen file calls fail, and what a folder holds before and after, for the fault tests.

#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "lookup/platform/file_calls.h"

// Runs that meet a failing file call, each call of a whole run in turn: whatever call fails, the
// folder holds the earlier pair of reports byte for byte or the new pair whole, the earlier table
// extracted from a ZIP lender file or the new one, and no other file, and a run that leaves the
// earlier pair says that it failed.
namespace ostrivel::lookup::testing {

// The file calls fail as given for as long as this lives, and none afterwards.
class FailingFileCalls {
 public:
  explicit FailingFileCalls(const FileCallFaults& faults) { SetFileCallFaults(faults); }
  ~FailingFileCalls() { SetFileCallFaults({}); }
  FailingFileCalls(const FailingFileCalls&) = delete;
  FailingFileCalls& operator=(const FailingFileCalls&) = delete;
};

// The files right in a folder with their bytes, by their names (UTF-8); a folder shows as its name
// with nothing in it.
using FolderFiles = std::map<std::string, std::string>;

inline FolderFiles FilesIn(const std::filesystem::path& folder) {
  FolderFiles files;
  for (const std::filesystem::directory_entry& item : std::filesystem::directory_iterator(folder)) {
    const std::u8string name = item.path().filename().u8string();
    std::string& bytes = files[std::string(name.begin(), name.end())];
    if (!item.is_regular_file()) continue;
    std::ifstream file(item.path(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(file), {});
  }
  return files;
}

// Makes the folder hold the files and nothing else.
inline void PutFiles(const std::filesystem::path& folder, const FolderFiles& files) {
  for (const std::filesystem::directory_entry& item : std::filesystem::directory_iterator(folder)) {
    std::filesystem::remove_all(item.path());
  }
  for (const auto& [name, bytes] : files) {
    std::ofstream(folder / std::u8string(name.begin(), name.end()), std::ios::binary) << bytes;
  }
}

// How a run ended, as its front end showed it: the failure's message, or the total.
struct RunEnding {
  bool failed = false;
  std::string text;
};

// A run to try with each of its file calls failing, in a folder that holds what an earlier run
// left: the reports "LockBoxFile.txt" and "LockBoxNotFound.txt" and, for a ZIP lender file, the
// table extracted from it, all unlike what the run writes.
struct FailingCallRun {
  std::filesystem::path folder;
  FolderFiles earlier;
  std::function<RunEnding()> run;
  bool linksRefused = false;  // as on a file system without hard links
};

// Counts the file calls of the run on the earlier folder, then runs it once more for each of them,
// from the earlier folder again, with that call failing, and checks what each run left. Returns
// the number of calls tried.
//
// The one file a run that completes may leave is its copy of the earlier found report, when
// removing that copy is the call that fails; the next run removes it.
inline std::uint64_t TryEveryFailingCall(const FailingCallRun& c) {
  static const std::set<std::string> kReports = {"LockBoxFile.txt", "LockBoxNotFound.txt"};
  FileCallFaults none;
  none.linksRefused = c.linksRefused;
  PutFiles(c.folder, c.earlier);
  std::uint64_t calls = 0;
  FolderFiles done;
  RunEnding completed;
  {
    FailingFileCalls counting(none);
    completed = c.run();
    calls = FileCallsCounted();
    done = FilesIn(c.folder);
  }
  EXPECT_FALSE(completed.failed) << completed.text;
  EXPECT_GT(calls, 0u);
  for (const std::string& report : kReports) {
    if (done[report] != c.earlier.at(report)) continue;
    ADD_FAILURE() << "the run wrote no " << report << " in the folder";
    return 0;
  }

  for (std::uint64_t failing = 1; failing <= calls; ++failing) {
    SCOPED_TRACE("file call " + std::to_string(failing) + " of " + std::to_string(calls));
    PutFiles(c.folder, c.earlier);
    RunEnding ending;
    {
      FileCallFaults faults = none;
      faults.first = faults.last = failing;
      FailingFileCalls failingCall(faults);
      ending = c.run();
      EXPECT_GE(FileCallsCounted(), failing)
          << "the run no longer makes the calls it made when counted";
    }
    FolderFiles left = FilesIn(c.folder);

    auto same = [&](const FolderFiles& files, const std::string& name) {
      return left.contains(name) == files.contains(name) &&
             (!left.contains(name) || left.at(name) == files.at(name));
    };
    bool earlierPair = true;
    bool newPair = true;
    for (const std::string& report : kReports) {
      earlierPair = earlierPair && same(c.earlier, report);
      newPair = newPair && same(done, report);
    }
    EXPECT_TRUE(earlierPair || newPair) << "a pair of reports from two runs";
    if (earlierPair) {
      EXPECT_TRUE(ending.failed) << "the earlier pair kept, with " << ending.text;
      EXPECT_FALSE(ending.text.empty());
    } else {
      EXPECT_FALSE(ending.failed) << "the new pair written, with " << ending.text;
      EXPECT_EQ(ending.text, completed.text);
    }
    for (const auto& [name, bytes] : c.earlier) {
      if (kReports.contains(name)) continue;
      // The table a ZIP lender file holds is extracted again; anything else is only read.
      const bool extracted = done.contains(name) && done.at(name) != bytes;
      EXPECT_TRUE(same(c.earlier, name) || (extracted && same(done, name))) << name;
    }
    std::set<std::string> others;
    for (const auto& [name, bytes] : left) {
      if (!c.earlier.contains(name)) others.insert(name);
    }
    if (others.empty()) continue;
    EXPECT_FALSE(ending.failed) << "a failed run left " << *others.begin();
    for (const std::string& name : others) {
      EXPECT_TRUE(name.starts_with(".LockBoxFile.txt.old-") &&
                  left.at(name) == c.earlier.at("LockBoxFile.txt"))
          << "left behind: " << name;
    }
    FailingFileCalls noFault(none);
    EXPECT_FALSE(c.run().failed);
    EXPECT_EQ(FilesIn(c.folder), done) << "the next run did not remove what this one left";
  }
  return calls;
}

}  // namespace ostrivel::lookup::testing
