// Faults a desktop meets during a run: a lender file that goes away or is cut short after the run
// has checked its inputs. Each run ends with its exact message, leaves behind only what a failed
// load may, and gives the window back usable: Process enabled, the found and not-found lists and
// the table empty, and the next run reports only its own lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "lookup/tests/fault_run.h"
#include "lookup/tests/system_texts.h"

namespace ostrivel::lookup {
namespace {

using namespace testing;

TEST_F(FaultTest, ALenderFileThatVanishesAfterTheValidationCannotBeOpened) {
  struct Case {
    const char* title;
    bool lookupFile;
    std::vector<std::string> statuses;
  };
  const Case cases[] = {
      {"typed list", false, {}},
      {"lookup file", true, {"Loading List..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    folder.Write("lender.csv", kLender);
    folder.Write("list.txt", "1\r\n");
    window.dataPath = u"lender.csv";
    window.listPath = c.lookupFile ? u"list.txt" : u"";
    window.list.SetText(c.lookupFile ? u"" : u"1\r\n");
    window.statuses.clear();
    window.afterValidation = [&] { fs::remove(folder.Path() / "lender.csv"); };

    EXPECT_EQ(Run(), "Cannot open file \"" + FullPath("lender.csv") + "\". " + MissingFileText());
    ExpectWindowUsable();
    EXPECT_EQ(window.statuses, c.statuses);
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(window.list.Text(), u"1\r\n");
    EXPECT_EQ(Contents(folder.Path()), std::set<std::string>{"list.txt"});
  }
  ExpectNextRunReportsOnlyItsOwn();
}

TEST_F(FaultTest, ALenderFileCutShortAfterTheValidationLoadsAsItThenIs) {
  const std::string marked = "\xEF\xBB\xBF" + kHeader + LenderLine("1", "Zo\xC3\xAB", "2.50");
  const std::string row3 = kLender.substr(kLender.find("\r\n3,") + 2);
  struct Case {
    const char* title;
    std::string file;
    std::size_t kept;     // bytes left of the file
    std::string message;  // of the failure, or "" when the run completes
    std::string foundReport;
    std::string notFoundReport;
  };
  const Case cases[] = {
      {"between rows", kLender, kHeader.size() + LenderLine("1", "Smith", "2.50").size(), "",
       Found("1", "2.50"), "3\r\n"},
      // A total-due text cut short is read as it stands.
      {"inside the last row", kLender, kLender.size() - row3.size() + row3.find("8.25") + 3, "",
       Found("1", "2.50") + Found("3", "8.2"), ""},
      {"inside the header", kLender, kHeader.find("owner") + 3, "List index out of bounds (-1)", "",
       ""},
      // A file of 0 bytes loads nothing, and the table the run starts with is empty.
      {"to nothing", kLender, 0, "List index out of bounds (-1)", "", ""},
      {"inside a character", marked, marked.find("\xC3\xAB") + 1,
       "No mapping for the Unicode character exists in the target multi-byte code page", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    fs::remove(folder.Path() / kFoundReport);
    fs::remove(folder.Path() / kNotFoundReport);
    folder.Write("lender.csv", c.file);
    folder.Write("list.txt", "1\r\n3\r\n");
    window.dataPath = u"lender.csv";
    window.listPath = u"list.txt";
    window.messages.clear();
    window.afterValidation = [&] { fs::resize_file(folder.Path() / "lender.csv", c.kept); };

    EXPECT_EQ(Run(), c.message);
    ExpectWindowUsable();
    if (c.message.empty()) {
      EXPECT_EQ(folder.Read(kFoundReport), c.foundReport);
      EXPECT_EQ(folder.Read(kNotFoundReport), c.notFoundReport);
    } else {
      EXPECT_EQ(Contents(folder.Path()), (std::set<std::string>{"lender.csv", "list.txt"}));
    }
  }
  ExpectNextRunReportsOnlyItsOwn();
}

}  // namespace
}  // namespace ostrivel::lookup
