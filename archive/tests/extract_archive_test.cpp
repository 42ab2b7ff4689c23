// Extracting a whole archive into its folder, from wherever the current directory is, and the
// message and the files left behind when the extraction stops.

#include "archive/extract_archive.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "lookup/tests/temp_folder.h"
#include "zip_writer.h"

namespace ostrivel::archive {
namespace {

namespace fs = std::filesystem;
using lookup::testing::TempFolder;
using testing::DamageEntryData;
using testing::DamageEntryHeader;
using testing::WriteZip;
using testing::ZipEntry;

// The order matters: the names extracted are compared as a list, and cases below take entries 0
// and 2 by index. notes/read me.txt needs a folder that has no entry of its own.
const std::vector<ZipEntry> kEntries = {
    {"base.csv", "parcel,totaldue\r\n1,2\r\n"},
    {"notes/read me.txt", "notes"},
    {"extra.txt", "extra"},
};

// Every file and folder below folder, relative to it.
std::set<std::string> Contents(const fs::path& folder) {
  std::set<std::string> contents;
  // The iterator leaves out folder itself, so an empty set means an empty folder. Folders inside
  // it count as items, so a leftover empty one would show.
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    contents.insert(lookup::testing::GenericText(item.path().lexically_relative(folder)));
  }
  return contents;
}

// Runs extractions against a temporary folder. extractedNames_ stays from call to call, so a test
// that loops over cases clears it before each.
class ExtractArchiveTest : public ::testing::Test {
 protected:
  // Extracts and checks that the current directory is where it was.
  std::string Extract(std::string_view archiveName, std::string_view destinationFolder) {
    const fs::path current = fs::current_path();
    std::string result = ExtractArchive(archiveName, destinationFolder, extractedNames_);
    // EXPECT rather than ASSERT, which cannot return from a method that gives back a string.
    EXPECT_EQ(fs::current_path(), current);
    return result;
  }

  TempFolder folder_;
  std::vector<std::string> extractedNames_;
};

TEST_F(ExtractArchiveTest, ExtractsEveryEntryIntoTheArchivesFolder) {
  struct Case {
    const char* folder;       // where the archive lies, relative to the temporary folder
    std::string destination;  // as the archive step passes it
    const char* current;      // the current directory, relative to the temporary folder
  };
  // The archive is found in the destination, not in the current directory: ../lender/ from Zürich
  // means the lender beside it. Both "." and an empty destination stand for the current directory,
  // the separator at the end may be missing, and doubled ones count as one.
  const Case cases[] = {
      {"", ".", ""},
      {"lender", "lender/", ""},
      {"Zürich", "Zürich/", ""},
      {"Zürich/lender", "lender/", "Zürich"},
      {"Zürich", ".", "Zürich"},
      {"lender", "../lender/", "Zürich"},
      {"absolute", folder_.PathText() + "/absolute/", "Zürich"},
      {"absolute", folder_.PathText() + "//absolute//", ""},
      {"Łódź", "Łódź/", ""},
      {"lender", "lender", ""},
      {"Zürich", "", "Zürich"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destination + " from " + c.current);
    for (const auto& item : fs::directory_iterator(folder_.Path())) fs::remove_all(item.path());
    fs::create_directories(folder_.PathOf(c.current));
    const fs::path archiveFolder = folder_.PathOf(c.folder);
    WriteZip(archiveFolder / "base.zip", kEntries);
    fs::current_path(folder_.PathOf(c.current));
    extractedNames_.clear();

    EXPECT_EQ(Extract("base.zip", c.destination), "");
    EXPECT_EQ(extractedNames_,
              (std::vector<std::string>{"base.csv", "notes/read me.txt", "extra.txt"}));
    EXPECT_EQ(folder_.Read(archiveFolder / "base.csv"), kEntries[0].data);
    EXPECT_EQ(folder_.Read(archiveFolder / "notes/read me.txt"), "notes");
    EXPECT_EQ(folder_.Read(archiveFolder / "extra.txt"), "extra");
    // Nothing lands in the current directory unless the archive lies there.
    if (fs::path(c.folder) != c.current) {
      EXPECT_FALSE(fs::exists(fs::current_path() / "base.csv"));
    }
    // The next case empties the temporary folder, and Windows does not remove a folder that is a
    // current directory, so Zürich has to be left first.
    fs::current_path(folder_.Path());
  }
}

TEST_F(ExtractArchiveTest, ReportsWhatStopsTheExtraction) {
  struct Case {
    const char* title;
    void (*setUp)(const TempFolder& folder);
    const char* archiveName;
    const char* destination;
    const char* message;
    // Names of the entries finished before the stop; the entry that failed is not among them.
    std::vector<std::string> extracted;
    std::set<std::string> contents;  // of the temporary folder afterwards
  };
  const Case cases[] = {
      {"missing archive",
       [](const TempFolder&) {},
       "base.zip",
       ".",
       "Unable to open base.zip as a ZIP archive.",
       {},
       {}},
      {"text file",
       [](const TempFolder& f) { f.Write("base.zip", "a,b\r\n"); },
       "base.zip",
       ".",
       "Unable to open base.zip as a ZIP archive.",
       {},
       {"base.zip"}},
      {"folder",
       [](const TempFolder& f) { fs::create_directory(f.Path() / "base.zip"); },
       "base.zip",
       ".",
       "Unable to open base.zip as a ZIP archive.",
       {},
       {"base.zip"}},
      {"no name",
       [](const TempFolder& f) { WriteZip(f.Path() / "base.zip", kEntries); },
       "",
       ".",
       "Unable to open  as a ZIP archive.",
       {},
       {"base.zip"}},
      {"damaged second entry",
       [](const TempFolder& f) {
         WriteZip(f.Path() / "base.zip", kEntries);
         // The index counts from 0 and the message from 1, so damaging entry 1 is reported as
         // entry number 2.
         DamageEntryHeader(f.Path() / "base.zip", 1);
       },
       "base.zip",
       ".",
       "Unable to extract entry number 2 from base.zip: the entry is damaged or not supported.",
       {"base.csv"},
       {"base.zip", "base.csv"}},
      {"entry named like the archive",
       [](const TempFolder& f) {
         // Writing this entry would replace the very archive being read. It is refused with 200,
         // and the bytes compared after the run show that the archive kept its content.
         WriteZip(f.Path() / "lender/base.zip", {kEntries[0], {"base.zip", "x"}, kEntries[2]});
       },
       "base.zip",
       "lender/",
       "Unable to extract: base.zip from base.zip 200",
       {"base.csv"},
       {"lender", "lender/base.zip", "lender/base.csv"}},
      // Nothing of the damaged entry is left, not even under a name of its own.
      {"corrupt data",
       [](const TempFolder& f) {
         // extra.txt goes first so that one entry succeeds before the damaged one. Damage to the
         // data, unlike damage to the header, is found while copying, so the message can name the
         // entry.
         WriteZip(f.Path() / "base.zip", {kEntries[2], {"base.csv", std::string(5000, 'x') + "y"}});
         DamageEntryData(f.Path() / "base.zip", 1);
       },
       "base.zip",
       ".",
       "Unable to extract: base.csv from base.zip 400",
       {"extra.txt"},
       {"base.zip", "extra.txt"}},
      {"missing folder",
       [](const TempFolder&) {},
       "base.zip",
       "nowhere/",
       "Unable to extract files to nowhere/ the path is invalid.",
       {},
       {}},
      {"file for a folder",
       [](const TempFolder& f) { f.Write("lender", "a,b\r\n"); },
       "base.zip",
       "lender/",
       "Unable to extract files to lender/ the path is invalid.",
       {},
       {"lender"}},
      {"file for a folder, no separator",
       [](const TempFolder& f) { f.Write("lender", "a,b\r\n"); },
       "base.zip",
       "lender",
       "Unable to extract files to lender the path is invalid.",
       {},
       {"lender"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    for (const auto& item : fs::directory_iterator(folder_.Path())) fs::remove_all(item.path());
    c.setUp(folder_);
    const fs::path archive = folder_.Path() / c.destination / c.archiveName;
    // is_regular_file gives false without throwing for a path that leads nowhere, through a file
    // or to a folder, and there are then no bytes to compare. The bytes are read after setUp, so
    // damage it did is part of them.
    const std::string archiveBytes = fs::is_regular_file(archive) ? folder_.Read(archive) : "";
    extractedNames_.clear();

    EXPECT_EQ(Extract(c.archiveName, c.destination), c.message);
    EXPECT_EQ(extractedNames_, c.extracted);
    EXPECT_EQ(Contents(folder_.Path()), c.contents);
    if (!archiveBytes.empty()) {
      EXPECT_EQ(folder_.Read(archive), archiveBytes);
    }
  }
}

// The current directory belongs to the whole process: a thread that looks at it while extractions
// run, good and failed ones, never sees it anywhere else.
TEST_F(ExtractArchiveTest, AnotherThreadNeverSeesTheCurrentDirectoryMove) {
  std::vector<ZipEntry> entries;
  // Enough entries for the watching thread to look many times during each extraction.
  for (int i = 0; i < 200; ++i) entries.push_back({"entry" + std::to_string(i) + ".csv", "1,2"});
  WriteZip(folder_.Path() / "lender/base.zip", entries);
  // self.zip comes last, so 200 entries are extracted before the refusal: the failure happens
  // late, with the destination long in use.
  entries.push_back({"self.zip", "x"});
  WriteZip(folder_.Path() / "lender/self.zip", entries);
  const fs::path current = fs::current_path();
  // Atomic because the watcher changes the counters and reads done while this thread runs the
  // extractions.
  std::atomic<bool> done = false;
  std::atomic<int> looks = 0;
  std::atomic<int> moves = 0;
  std::thread watcher([&] {
    while (!done) {
      if (fs::current_path() != current) ++moves;
      ++looks;
    }
  });
  // Checks from here to the join must not leave the test: a std::thread destroyed while still
  // joinable ends the process.
  EXPECT_EQ(Extract("base.zip", "lender/"), "");
  EXPECT_EQ(Extract("self.zip", folder_.PathText() + "/lender"),
            "Unable to extract: self.zip from self.zip 200");
  EXPECT_EQ(Extract("base.zip", "nowhere/"),
            "Unable to extract files to nowhere/ the path is invalid.");
  // Set before the join, or the watcher would loop on and the join would never return.
  done = true;
  watcher.join();
  // Without a single look, zero moves would prove nothing.
  EXPECT_GT(looks, 0);
  EXPECT_EQ(moves, 0);
  EXPECT_EQ(folder_.Read(folder_.Path() / "lender/entry199.csv"), "1,2");
}

}  // namespace
}  // namespace ostrivel::archive
