// Files held open by another program, as Windows' share modes let it: what each such hold does to
// a run. The lender file is read letting others read and write it; the lookup file letting others
// only read it; a report is replaced only when no other program has it open.

#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "lookup/errors/system_error.h"
#include "lookup/lookup_list/lookup_list_file.h"
#include "lookup/platform/full_path.h"
#include "lookup/tests/fault_run.h"
#include "lookup/tests/whole_table.h"

namespace ostrivel::lookup {
namespace {

using namespace testing;

// Another program's hold on a file, for as long as this lives.
class Hold {
 public:
  Hold(const std::filesystem::path& file, DWORD access, DWORD share)
      : handle_(CreateFileW(file.c_str(), access, share, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {
    EXPECT_NE(handle_, INVALID_HANDLE_VALUE) << file;
  }
  ~Hold() { CloseHandle(handle_); }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

 private:
  HANDLE handle_;
};

const std::string kSharingViolation = SystemErrorText(ERROR_SHARING_VIOLATION);

class ShareModeOnWindowsTest : public FaultTest {};

// The lender file opens unless its holder denies reading; the lookup file only while nobody
// writes it.
TEST_F(ShareModeOnWindowsTest, AnInputOpensUnlessItsHolderDeniesWhatTheRunNeeds) {
  struct Case {
    const char* title;
    bool lender;  // else the lookup file
    DWORD access;
    DWORD share;
    bool opens;
  };
  const Case cases[] = {
      {"lender file read, others may only read", true, GENERIC_READ, FILE_SHARE_READ, true},
      {"lender file written, others may read and write", true, GENERIC_WRITE,
       FILE_SHARE_READ | FILE_SHARE_WRITE, true},
      {"lender file written, others may only read", true, GENERIC_WRITE, FILE_SHARE_READ, true},
      {"lender file written, nobody else", true, GENERIC_WRITE, 0, false},
      {"lender file read, nobody else", true, GENERIC_READ, 0, false},
      {"lookup file read, others may only read", false, GENERIC_READ, FILE_SHARE_READ, true},
      {"lookup file written, others may read and write", false, GENERIC_WRITE,
       FILE_SHARE_READ | FILE_SHARE_WRITE, false},
      {"lookup file read, nobody else", false, GENERIC_READ, 0, false},
  };
  folder.Write("lender.csv", kLender);
  folder.Write("list.txt", "1\r\n2\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const char* const name = c.lender ? "lender.csv" : "list.txt";
    const Hold hold(folder.PathOf(name), c.access, c.share);
    // Loads the file and checks what it read.
    auto load = [&] {
      if (c.lender) {
        WholeTable table;
        table.LoadFromCSV(u"lender.csv", -1, -1);
        EXPECT_EQ(table.RowCount(), 4);
      } else {
        EXPECT_EQ(LoadLookupListText(u"list.txt"), u"1\r\n2\r\n");
      }
    };
    if (c.opens) {
      load();
      continue;
    }
    try {
      load();
      ADD_FAILURE() << "no failure";
    } catch (const EFOpenError& failure) {
      EXPECT_EQ(failure.what(),
                "Cannot open file \"" + FullPath(name) + "\". " + kSharingViolation);
    }
  }
}

// Either report held open by another program, in any way, or marked read-only, stops the run
// before either report is replaced: the earlier pair stays as it was.
TEST_F(ShareModeOnWindowsTest, AReportThatMayNotBeReplacedLeavesTheEarlierPairAsItWas) {
  struct Case {
    const char* title;
    bool held;
    DWORD share;  // of the holder
    int error;
  };
  const Case cases[] = {
      {"held, nobody else", true, 0, ERROR_SHARING_VIOLATION},
      {"held, others may do anything", true, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
       ERROR_SHARING_VIOLATION},
      {"read-only", false, 0, ERROR_ACCESS_DENIED},
  };
  const std::map<std::string, std::string> earlier = {{kFoundReport, "old found\r\n"},
                                                      {kNotFoundReport, "old not found\r\n"}};
  folder.Write("lender.csv", kLender);
  for (const char* report : {kFoundReport, kNotFoundReport}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(report) + ", " + c.title);
      for (const auto& [name, bytes] : earlier) folder.Write(name, bytes);
      window.dataPath = u"lender.csv";
      window.listPath = u"";
      window.list.SetText(u"1\r\n9\r\n");
      window.messages.clear();
      const std::filesystem::path path = folder.PathOf(report);
      {
        std::optional<Hold> hold;
        if (c.held) hold.emplace(path, GENERIC_READ, c.share);
        if (!c.held) SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
        EXPECT_EQ(Run(),
                  "Cannot create file \"" + FullPath(report) + "\". " + SystemErrorText(c.error));
      }
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      ExpectWindowUsable();
      EXPECT_TRUE(window.messages.empty()) << "a total was shown";
      for (const auto& [name, bytes] : earlier) EXPECT_EQ(folder.Read(name), bytes) << name;
      EXPECT_EQ(Contents(folder.Path()),
                (std::set<std::string>{"lender.csv", kFoundReport, kNotFoundReport}));
    }
  }
  ExpectNextRunReportsOnlyItsOwn();
}

}  // namespace
}  // namespace ostrivel::lookup
