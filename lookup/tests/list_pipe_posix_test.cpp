// A lookup list read from a pipe, as standard input may be, is decoded piece by piece as it comes,
// like a disk file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>

#include "fuzz/plain_text.h"
#include "lookup/lookup_list/lookup_list_file.h"
#include "lookup/tests/temp_folder.h"

namespace ostrivel::lookup {
namespace {

TEST(LookupListPipeOnPosix, IsReadAsADiskFileIs) {
  testing::TempFolder folder;
  // A megabyte or more of each encoding, written in pieces of an odd size, so that the reads see
  // characters and code units cut anywhere.
  const std::string utf8Line = "caf\xC3\xA9\n\xE2\x82\xAC\xF0\x9F\x98\x80\r\n";
  const std::string wideLine("0\0\r\0\n\0\x3D\xD8\x00\xDE\xE9\0\r\0\n\0", 16);
  for (const auto& [mark, line] : {std::pair(std::string("\xEF\xBB\xBF"), utf8Line),
                                   std::pair(std::string("\xFF\xFE"), wideLine)}) {
    std::string bytes = mark;
    while (bytes.size() < (1 << 20) + 5000) bytes += line;
    const std::string pipe = (folder.Path() / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::thread writer([&] {
      std::ofstream out(pipe, std::ios::binary);
      for (std::size_t at = 0; at < bytes.size(); at += 1001) {
        out << bytes.substr(at, 1001) << std::flush;
      }
    });
    const std::u16string text = LoadLookupListText(u"pipe");
    writer.join();
    std::filesystem::remove(pipe);
    EXPECT_TRUE(text == *fuzz::PlainLookupListText(bytes));
  }
}

}  // namespace
}  // namespace ostrivel::lookup
