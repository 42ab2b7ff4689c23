// Runs that meet in one folder, as two clerks (or a clerk and a scheduled job) pressing Process
// within the same minute in a shared folder: each run a process of its own, with its own list, its
// renames slowed at random as on a network share. Whatever the order their calls take, the
// folder ends with one run's pair whole, never one run's found report beside another's not-found
// report, and every run ends with its own total. A run killed while it holds the folder's lock
// holds up the next run not at all.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "archive/tests/zip_writer.h"
#include "lookup/errors/errors.h"
#include "lookup/platform/folder_lock.h"
#include "lookup/tests/child_process.h"
#include "lookup/tests/failing_file_calls.h"
#include "lookup/tests/lender_line.h"
#include "lookup/tests/temp_folder.h"

namespace ostrivel::cli {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using lookup::testing::ChildOutcome;
using lookup::testing::FilesIn;
using lookup::testing::FolderFiles;
using lookup::testing::GenericText;
using lookup::testing::RunChild;
using lookup::testing::StartedChild;
using lookup::testing::TempFolder;

constexpr int kLists = 8;

#ifdef _WIN32
constexpr bool kReadFilesStayInPlace = true;
#else
constexpr bool kReadFilesStayInPlace = false;
#endif
constexpr char kWaiting[] = "Waiting for another run in this folder...";

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// What a run of one list leaves: its two reports and its total.
struct Pair {
  std::string found;
  std::string notFound;
  std::string total;
};

// A folder shared by the runs: the lender file and kLists lists, each of its own numbers, found
// and not found, and the pair each list gives when run alone.
class MeetingRunsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(shared);
    std::string lender = lookup::testing::LenderHeader();
    for (int row = 0; row < 3 * kLists; ++row) {
      lender += lookup::testing::LenderLine("P" + std::to_string(100 + row), "Owner",
                                            std::to_string(row + 1) + ".25");
    }
    std::ofstream(shared / "lender.csv", std::ios::binary) << lender;
    archive::testing::WriteZip(shared / "lender.zip", {{"lender.csv", lender}});
    lenderTable = lender;
    for (int list = 0; list < kLists; ++list) {
      std::string lines;
      for (int row = 3 * list; row < 3 * list + 3; ++row)
        lines += "P" + std::to_string(100 + row) + "\n";
      lines += "Q" + std::to_string(list) + "\n";
      std::ofstream(shared / ListName(list), std::ios::binary) << lines;
      alone.push_back(RunAlone(list));
    }
  }

  static std::string ListName(int list) { return "list-" + std::to_string(list) + ".txt"; }

  // The batch command on the list, alone in a folder of its own.
  Pair RunAlone(int list) {
    const fs::path own = folder.Path() / ("alone-" + std::to_string(list));
    fs::create_directory(own);
    fs::copy_file(shared / "lender.csv", own / "lender.csv");
    fs::copy_file(shared / ListName(list), own / ListName(list));
    const ChildOutcome outcome = RunChild(
        OSTRIVEL_BATCH, {"--lender", "lender.csv", "--lookup", ListName(list), "--quiet"}, own, "");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    return {ReadFile(own / "LockBoxFile.txt"), ReadFile(own / "LockBoxNotFound.txt"), outcome.out};
  }

  // The list whose pair the folder holds now, checking that the pair is one run's, whole, and that
  // nothing but the inputs and the pair is left.
  int ListOfThePair() {
    const FolderFiles files = FilesIn(shared);
    for (const auto& [name, bytes] : files) {
      const bool input = name.starts_with("lender.") || name.starts_with("list-");
      EXPECT_TRUE(input || name == "LockBoxFile.txt" || name == "LockBoxNotFound.txt")
          << "left behind: " << name;
    }
    if (!files.contains("LockBoxFile.txt") || !files.contains("LockBoxNotFound.txt")) {
      ADD_FAILURE() << "a report is missing";
      return -1;
    }
    for (int list = 0; list < kLists; ++list) {
      if (files.at("LockBoxFile.txt") != alone[list].found) continue;
      EXPECT_EQ(files.at("LockBoxNotFound.txt"), alone[list].notFound)
          << "the found report of list " << list << " beside another run's not-found report";
      return list;
    }
    ADD_FAILURE() << "a found report that no run wrote whole";
    return -1;
  }

  // Starts the runs of lists 0 to runs - 1 together, rounds times over, each rename slowed by up to
  // 5 ms, and checks each round; prints how many runs waited for the folder and how long. Without
  // the folder's lock, about one round in five ends with a mixed pair.
  void MeetInRounds(int runs, int rounds, const std::string& lender = "lender.csv",
                    bool mayFail = false) {
    int waitedRuns = 0;
    int failedRuns = 0;
    long longestWait = 0;
    for (int round = 0; round < rounds; ++round) {
      SCOPED_TRACE("round " + std::to_string(round + 1));
      const fs::path start = folder.Path() / "start";
      fs::remove(start);
      std::vector<std::unique_ptr<StartedChild>> children;
      for (int list = 0; list < runs; ++list) {
        const std::string seed = std::to_string(round * kLists + list + 1);
        children.push_back(std::make_unique<StartedChild>(
            OSTRIVEL_SLOWED_BATCH_RUN,
            std::vector<std::string>{GenericText(start), lender, ListName(list), "5000", seed,
                                     "renames"},
            shared, folder.Path(), "run-" + std::to_string(list)));
      }
      // Processes take their time to start, under Wine most of all: the runs begin together.
      std::ofstream(start) << "go";
      std::set<int> finished;
      for (int list = 0; list < runs; ++list) {
        const ChildOutcome outcome = children[list]->Wait();
        if (outcome.exitCode == 0) {
          finished.insert(list);
          EXPECT_EQ(outcome.out, alone[list].total) << "list " << list;
        } else {
          ++failedRuns;
          EXPECT_TRUE(mayFail) << outcome.err;
          EXPECT_EQ(outcome.exitCode, 1);
          EXPECT_TRUE(outcome.err.find("Unable to extract: lender.csv from lender.zip") !=
                      std::string::npos)
              << outcome.err;
        }
        if (outcome.err.find(kWaiting) != std::string::npos) ++waitedRuns;
        const std::size_t waited = outcome.err.rfind("waited ");
        if (waited != std::string::npos) {
          longestWait = std::max(longestWait, std::stol(outcome.err.substr(waited + 7)));
        }
      }
      EXPECT_TRUE(finished.contains(ListOfThePair())) << "the pair of no run that finished";
      EXPECT_EQ(ReadFile(shared / "lender.csv"), lenderTable) << "the extracted table cut short";
    }
    std::cout << "[ meeting  ] " << lender << ", " << runs << " runs at once, " << rounds
              << " times: " << runs * rounds << " runs, " << waitedRuns
              << " waited for the folder, the longest " << longestWait << " ms; " << failedRuns
              << " failed\n";
  }

  TempFolder folder;
  const fs::path shared = folder.Path() / "shared";
  std::vector<Pair> alone;
  std::string lenderTable;
};

TEST_F(MeetingRunsTest, TwoRunsAtOnceLeaveOneRunsPairWhole) { MeetInRounds(2, 30); }

TEST_F(MeetingRunsTest, EightRunsAtOnceLeaveOneRunsPairWhole) { MeetInRounds(8, 15); }

// Each run extracts the table again from a ZIP lender file, into the folder where the others read
// it: the extractions take turns too, and every run reads the table whole. Windows does not
// replace a file that another program is reading, so there a run whose extraction meets another
// run's read stops with the extraction's message, and the earlier pair and table stay.
TEST_F(MeetingRunsTest, EightRunsOfAZipLenderFileAtOnceLeaveOneRunsPairWhole) {
  MeetInRounds(8, 8, "lender.zip", kReadFilesStayInPlace);
}

// A run that finds the folder locked says so, waits, leaves the earlier pair as it was meanwhile,
// and puts its own pair in place once the folder is free.
TEST_F(MeetingRunsTest, ARunWaitsForTheFolderAndSaysSo) {
  RunChild(OSTRIVEL_BATCH, {"--lender", "lender.csv", "--lookup", ListName(0)}, shared, "");
  auto holder =
      std::make_unique<lookup::FolderLock>(GenericText(shared / "LockBoxFile.txt"), nullptr);
  StartedChild run(OSTRIVEL_BATCH, {"--lender", "lender.csv", "--lookup", ListName(1)}, shared,
                   folder.Path(), "waiting");
  const auto giveUp = std::chrono::steady_clock::now() + 30s;
  while (ReadFile(folder.Path() / "waiting.stderr").find(kWaiting) == std::string::npos &&
         !run.Ended() && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_FALSE(run.Ended()) << "the run did not wait for the folder";
  EXPECT_EQ(ReadFile(shared / "LockBoxFile.txt"), alone[0].found);
  EXPECT_EQ(ReadFile(shared / "LockBoxNotFound.txt"), alone[0].notFound);
  holder.reset();
  const ChildOutcome outcome = run.Wait();
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(outcome.out, alone[1].total);
  EXPECT_NE(outcome.err.find(std::string(kWaiting) + "\n"), std::string::npos) << outcome.err;
  EXPECT_EQ(outcome.err.find(kWaiting), outcome.err.rfind(kWaiting)) << "said more than once";
  EXPECT_EQ(ListOfThePair(), 1);
}

// Killed while it holds the folder's lock, a run leaves nothing that keeps the next run waiting:
// the system lets go of its lock with the process, and the next run's pair is whole.
TEST_F(MeetingRunsTest, ARunKilledHoldingTheLockHoldsUpNoOne) {
  std::ofstream(folder.Path() / "start") << "go";
  StartedChild doomed(
      OSTRIVEL_SLOWED_BATCH_RUN,
      {GenericText(folder.Path() / "start"), "lender.csv", ListName(2), "200000", "7"}, shared,
      folder.Path(), "doomed");
  bool heldWhenKilled = false;
  const auto giveUp = std::chrono::steady_clock::now() + 120s;
  while (!doomed.Ended() && std::chrono::steady_clock::now() < giveUp) {
    try {
      const lookup::FolderLock probe(GenericText(shared / "LockBoxFile.txt"), nullptr, 0ms);
    } catch (const lookup::Exception&) {
      doomed.Kill();
      heldWhenKilled = true;
      break;
    }
    std::this_thread::sleep_for(5ms);
  }
  doomed.Wait();
  ASSERT_TRUE(heldWhenKilled) << "the run was never seen holding the folder's lock";

  const auto start = std::chrono::steady_clock::now();
  const ChildOutcome next =
      RunChild(OSTRIVEL_BATCH, {"--lender", "lender.csv", "--lookup", ListName(3)}, shared, "");
  EXPECT_EQ(next.exitCode, 0) << next.err;
  EXPECT_EQ(next.err.find(kWaiting), std::string::npos) << next.err;
  EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
  EXPECT_EQ(ListOfThePair(), 3);
}

}  // namespace
}  // namespace ostrivel::cli
