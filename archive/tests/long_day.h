// The long day of runs that the long-day tests of both windows make: its runs, its files and the
// faults some of its runs meet.

#pragma once

#include <filesystem>
#include <string>

#include "earlier_run.h"
#include "lookup/platform/file_calls.h"

// A long day in one window: the runs a clerk makes, in turn, on small files: lists typed and
// loaded, CSV and ZIP lender files, and runs that fail.
namespace ostrivel::archive::testing {

inline constexpr int kDayRuns = 1000;

struct DayRun {
  const char* lender;      // a file of the day's folder
  const char* lookupFile;  // a file of the day's folder, or "" for the typed list
  const char* typed;       // the list typed into the box, lines parted by "\n"
  bool renameFails;        // the second report's rename fails
  bool fails;              // an error box, not the total, ends the run
};

inline constexpr DayRun kDay[] = {
    {"lender.csv", "", "0123-456\n9999\n0777", false, false},
    {"lender.csv", "list.txt", "", false, false},
    {"lender.zip", "", "0777\n0777\n1", false, false},
    {"missing.csv", "", "0123-456", false, true},
    {"lender.csv", "list.txt", "", true, true},
    {"no-owner.csv", "", "0777", false, true},
    {"lender.zip", "list.txt", "", false, false},
};

// Puts the day's files into the folder: "lender.csv", "lender.zip" holding it, "list.txt", and
// "no-owner.csv", whose header lacks the owner column.
inline void PutDayFiles(const std::filesystem::path& folder) {
  lookup::testing::FolderFiles files = EarlierRun(true, folder);
  files["lender.csv"] = cli::testing::kLender;
  files["no-owner.csv"] = "parcel,totaldue\r\n0777,1.00\r\n";
  lookup::testing::PutFiles(folder, files);
}

// The faults of the run: the second report's rename fails, when the run asks for it.
inline lookup::FileCallFaults DayFaults(const DayRun& run) {
  lookup::FileCallFaults faults;
  if (run.renameFails) {
    faults.first = faults.last = 2;
    faults.only = lookup::FileCall::Rename;
  }
  return faults;
}

}  // namespace ostrivel::archive::testing
