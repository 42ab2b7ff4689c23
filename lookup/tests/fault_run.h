// A small lender file and list, and a window that runs over them, for the tests of failing file
// calls.

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "lookup/errors/errors.h"
#include "lookup/run/lookup_run.h"
#include "lookup/tests/lender_line.h"
#include "lookup/tests/recording_window.h"
#include "lookup/tests/temp_folder.h"

// Runs that meet a fault: a fixture that lets a test act between the validation and the loading of
// the lender file, and checks that the window is usable afterwards.
namespace ostrivel::lookup::testing {

namespace fs = std::filesystem;

inline constexpr const char* kFoundReport = "LockBoxFile.txt";
inline constexpr const char* kNotFoundReport = "LockBoxNotFound.txt";

inline const std::string kHeader = LenderHeader();
inline const std::string kLender = kHeader + LenderLine("1", "Smith", "2.50") +
                                   LenderLine("2", "Doe", "4.00") + LenderLine("3", "Roe", "8.25");

// The found line of a parcel number of one character.
inline std::string Found(const std::string& parcel, const std::string& due) {
  return parcel + std::string(20 - due.size(), ' ') + due + "\r\n";
}

inline std::set<std::string> Contents(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& item : fs::directory_iterator(folder)) {
    names.insert(item.path().filename().string());
  }
  return names;
}

// A window that lets a test act once the run has checked its inputs and before it loads the lender
// file: at the validation's last question (whether the list box is empty, asked only when there is
// no lookup file), or at the status text that loading a lookup file starts with.
class FaultWindow : public RecordingWindow {
 public:
  std::function<void()> afterValidation;

  bool LookupListIsEmpty() override {
    const bool empty = RecordingWindow::LookupListIsEmpty();
    ActAfterValidation();
    return empty;
  }
  void SetStatus(std::u16string_view text) override {
    RecordingWindow::SetStatus(text);
    if (text == u"Loading List...") ActAfterValidation();
  }

 private:
  void ActAfterValidation() {
    if (!afterValidation) return;
    std::function<void()> act = std::move(afterValidation);
    afterValidation = nullptr;
    act();
  }
};

class FaultTest : public ::testing::Test {
 protected:
  // The message of the failure that leaves the run, or "" when the run completes.
  std::string Run() {
    try {
      ProcessClick(window);
    } catch (const Exception& failure) {
      return failure.what();
    }
    return "";
  }

  void ExpectWindowUsable() { EXPECT_TRUE(window.processEnabled); }

  // With the fault gone, a run completes, and its reports hold only its own lines.
  void ExpectNextRunReportsOnlyItsOwn() {
    folder.Write("lender.csv", kLender);
    window.dataPath = u"lender.csv";
    window.listPath = u"";
    window.list.SetText(u"2\r\n7\r\n");
    window.messages.clear();
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(folder.Read(kFoundReport), Found("2", "4.00"));
    EXPECT_EQ(folder.Read(kNotFoundReport), "7\r\n");
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].text, "Total: 4.00");
  }

  std::string FullPath(const std::string& name) const { return folder.FullPath(name); }

  TempFolder folder;
  FaultWindow window;
};

}  // namespace ostrivel::lookup::testing
