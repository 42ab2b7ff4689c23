// The batch command killed (SIGKILL) at moments spread over its run, on generated data large enough
// that the kills land in each phase that takes time: each report is always whole, the earlier one
// or the new one, and so is the table extracted from the ZIP lender file; the temporary files the
// killed runs left are removed by the next run that completes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "archive/tests/zip_writer.h"
#include "lookup/tests/failing_file_calls.h"
#include "lookup/tests/lender_line.h"
#include "lookup/tests/temp_folder.h"

namespace ostrivel::cli {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using lookup::testing::FilesIn;
using lookup::testing::FolderFiles;
using lookup::testing::TempFolder;

constexpr int kRows = 400'000;

// A lender table of kRows rows, and a list of every third row's parcel number and of numbers that
// match none.
std::string GeneratedTable() {
  std::string table = lookup::testing::LenderHeader();
  table.reserve(static_cast<std::size_t>(kRows) * 90);
  for (int row = 0; row < kRows; ++row) {
    table += lookup::testing::LenderLine(
        "P" + std::to_string(1'000'000 + row), "Owner",
        std::to_string(row % 9000) + "." + std::to_string(10 + row % 90));
  }
  return table;
}

std::string GeneratedList() {
  std::string list;
  for (int row = 0; row < kRows; row += 3) {
    list += "P" + std::to_string(1'000'000 + row) + "\n";
    if (row % 7 == 0) list += "Q" + std::to_string(row) + "\n";
  }
  return list;
}

// The batch command started in the folder on "lender.zip" and "list.txt", its status texts going
// to the named file.
class BatchProcess {
 public:
  BatchProcess(const fs::path& folder, const fs::path& statusFile) {
    id_ = fork();
    if (id_ == 0) {
      const int err = open(statusFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      const int none = open("/dev/null", O_RDWR);
      if (chdir(folder.c_str()) == 0 && dup2(none, 0) == 0 && dup2(none, 1) == 1 &&
          dup2(err, 2) == 2) {
        execl(OSTRIVEL_BATCH, OSTRIVEL_BATCH, "--lender", "lender.zip", "--lookup", "list.txt",
              nullptr);
      }
      _exit(127);
    }
  }
  BatchProcess(const BatchProcess&) = delete;
  BatchProcess& operator=(const BatchProcess&) = delete;
  ~BatchProcess() { Kill(); }

  // Kills the command, if it still runs, and waits for it; false when it had ended by itself.
  bool Kill() {
    if (id_ <= 0) return false;
    kill(id_, SIGKILL);
    int status = 0;
    waitpid(id_, &status, 0);
    id_ = 0;
    return WIFSIGNALED(status);
  }

  // Whether the command still runs.
  bool Running() {
    if (id_ <= 0 || waitpid(id_, nullptr, WNOHANG) == 0) return id_ > 0;
    id_ = 0;
    return false;
  }

  // Waits for the command to end; its exit code, or -1 when it did not exit.
  int Wait() {
    int status = 0;
    waitpid(id_, &status, 0);
    id_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t id_ = 0;
};

// The status texts in the file, one a line.
std::vector<std::string> StatusTexts(const fs::path& statusFile) {
  std::ifstream file(statusFile);
  std::vector<std::string> texts;
  for (std::string line; std::getline(file, line);) texts.push_back(line);
  return texts;
}

// The phases of a run as its status texts tell them; a progress text ("0 of 153334") is the
// lookup, which takes the list's numbers and scans the lender file.
std::string PhaseOf(const std::string& status) {
  return status.find(" of ") != std::string::npos ? "lookup" : status;
}

// The phases that take time, in their order; the others (the loading of the table's first row, the
// removal of its columns) pass within a millisecond, since the table is read in one scan later.
const std::vector<std::string> kTimedPhases = {"Unzipping...", "Loading List...", "lookup",
                                               "Writing Files..."};

class KilledRunOnPosixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    archive::testing::WriteZip(folder.Path() / "lender.zip", {{"lender.csv", GeneratedTable()}});
    folder.Write("list.txt", GeneratedList());
    inputs = FilesIn(folder.Path());
    earlier = {{"LockBoxFile.txt", "P0000001             99.99\r\n"},
               {"LockBoxNotFound.txt", "Q0\r\n"},
               {"lender.csv", lookup::testing::LenderHeader() +
                                  lookup::testing::LenderLine("P0000001", "Old", "99.99")}};
  }

  // Writes the earlier run's reports and table over what is there, and leaves anything else.
  void PutEarlierRun() const {
    for (const auto& [name, bytes] : earlier) folder.Write(name, bytes);
  }

  // Checks that each report and the table is whole, the earlier one or the new one, and that any
  // other file is an input, a temporary file beside one of them, or the folder's lock file, which
  // the system no longer holds locked once the run is killed.
  void ExpectEachFileWhole(const FolderFiles& done) const {
    for (const auto& [name, bytes] : FilesIn(folder.Path())) {
      if (earlier.contains(name)) {
        EXPECT_TRUE(bytes == earlier.at(name) || bytes == done.at(name)) << name << " cut short";
      } else if (!inputs.contains(name)) {
        const bool temporary = name.starts_with(".LockBoxFile.txt.") ||
                               name.starts_with(".LockBoxNotFound.txt.") ||
                               name.starts_with(".lender.csv.") || name == ".ostrivel.lock";
        EXPECT_TRUE(temporary) << "left behind: " << name;
      }
    }
  }

  TempFolder scratch;
  TempFolder folder;
  FolderFiles inputs;
  FolderFiles earlier;
};

TEST_F(KilledRunOnPosixTest, EachReportIsWholeAndALaterRunRemovesWhatKilledRunsLeft) {
  const fs::path statusFile = scratch.Path() / "status.txt";

  // A whole run, with the moment each status text appeared.
  PutEarlierRun();
  std::map<std::string, double> phaseStarts;
  double runTime = 0;
  {
    const Clock::time_point start = Clock::now();
    BatchProcess run(folder.Path(), statusFile);
    std::size_t seen = 0;
    for (bool ended = false; !ended;) {
      ended = !run.Running();
      const std::vector<std::string> texts = StatusTexts(statusFile);
      const double now = std::chrono::duration<double>(Clock::now() - start).count();
      for (; seen < texts.size(); ++seen) phaseStarts.try_emplace(PhaseOf(texts[seen]), now);
      if (!ended) std::this_thread::sleep_for(std::chrono::microseconds(500));
      runTime = now;
    }
  }
  const FolderFiles done = FilesIn(folder.Path());
  ASSERT_NE(done.at("LockBoxFile.txt"), earlier.at("LockBoxFile.txt"));
  for (const std::string& phase : kTimedPhases) ASSERT_TRUE(phaseStarts.contains(phase)) << phase;

  // Kills aimed into each phase, and others spread over the whole run; a phase that none landed in
  // is aimed at again, the run's timing being only roughly the same each time.
  std::map<std::string, std::pair<double, double>> phaseTimes;
  for (std::size_t i = 0; i < kTimedPhases.size(); ++i) {
    phaseTimes[kTimedPhases[i]] = {
        phaseStarts.at(kTimedPhases[i]),
        i + 1 < kTimedPhases.size() ? phaseStarts.at(kTimedPhases[i + 1]) : runTime};
  }
  std::vector<double> delays;
  for (const auto& [phase, times] : phaseTimes) {
    for (double share : {0.2, 0.5, 0.8}) {
      delays.push_back(times.first + share * (times.second - times.first));
    }
  }
  std::mt19937 random(22);
  for (int i = 0; i < 8; ++i) {
    delays.push_back(std::uniform_real_distribution<double>(0, runTime)(random));
  }
  std::map<std::string, int> killsInPhase;
  // Kills the run, once `ready` says so, and checks what it left.
  auto killWhen = [&](const std::string& aim, auto ready) {
    SCOPED_TRACE("killed " + aim);
    PutEarlierRun();
    BatchProcess run(folder.Path(), statusFile);
    ready(run);
    if (!run.Kill()) return;
    const std::vector<std::string> texts = StatusTexts(statusFile);
    ++killsInPhase[texts.empty() ? "start" : PhaseOf(texts.back())];
    ExpectEachFileWhole(done);
  };
  auto killAfter = [&](double delay) {
    killWhen("after " + std::to_string(delay) + " s", [&](BatchProcess&) {
      std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    });
  };
  for (double delay : delays) killAfter(delay);
  // A phase that none landed in, its timing having drifted on a busy machine, is aimed at by its
  // status text: the kill comes early in it once the text shows.
  for (const auto& [phase, times] : phaseTimes) {
    for (int attempt = 0; attempt < 8 && killsInPhase[phase] == 0; ++attempt) {
      const double delay =
          std::uniform_real_distribution<double>(0, 0.3)(random) * (times.second - times.first);
      killWhen("early in " + phase, [&](BatchProcess& run) {
        while (run.Running()) {
          const std::vector<std::string> texts = StatusTexts(statusFile);
          if (!texts.empty() && PhaseOf(texts.back()) == phase) break;
          std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(delay));
      });
    }
    EXPECT_GT(killsInPhase[phase], 0) << "no kill landed in " << phase;
  }
  std::cout << "[ kills    ]";
  for (const auto& [phase, kills] : killsInPhase) std::cout << " " << phase << " " << kills;
  std::cout << "\n";

  // The run that completes next finds temporary files of killed runs beside the files it writes.
  auto temporaries = [&] {
    int count = 0;
    for (const auto& [name, bytes] : FilesIn(folder.Path())) count += name.starts_with(".");
    return count;
  };
  for (int attempt = 0; attempt < 8 && temporaries() == 0; ++attempt) {
    const auto& times = phaseTimes.at(attempt % 2 == 0 ? "Unzipping..." : "Writing Files...");
    killAfter((times.first + times.second) / 2);
  }
  ASSERT_GT(temporaries(), 0);
  PutEarlierRun();
  BatchProcess completed(folder.Path(), statusFile);
  EXPECT_EQ(completed.Wait(), 0);
  EXPECT_EQ(FilesIn(folder.Path()), done);
}

}  // namespace
}  // namespace ostrivel::cli
