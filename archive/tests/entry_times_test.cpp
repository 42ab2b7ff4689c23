// An entry's times: the extended-timestamp block over the MS-DOS date and time, which is read as
// local time.

#include "archive/entry_times.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "archive_test_folder.h"

namespace ostrivel::archive {
namespace {

using testing::FixedTimeZone;
using testing::kDosTime;
using testing::kDosTimeInFixedZone;
using Bytes = std::vector<unsigned char>;

FileTime At(std::int64_t seconds) { return FileTime(std::chrono::seconds(seconds)); }

void AppendLittle(Bytes& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// An extra-field block: header ID, data size, data.
Bytes Block(std::uint16_t id, const Bytes& data) {
  Bytes block;
  AppendLittle(block, id, 2);
  AppendLittle(block, static_cast<std::uint32_t>(data.size()), 2);
  block.insert(block.end(), data.begin(), data.end());
  return block;
}

// Extended-timestamp data: the flag byte and the given times.
Bytes Stamp(unsigned char flags, std::initializer_list<std::uint32_t> times) {
  Bytes data{flags};
  for (std::uint32_t time : times) AppendLittle(data, time, 4);
  return data;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes joined;
  for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

struct TimesCase {
  const char* what;
  Bytes extraField;
  std::int64_t modification;
  std::int64_t access;
  std::int64_t creation;
};

constexpr std::int64_t kDos = kDosTimeInFixedZone;

TEST(ReadEntryTimesTest, TakesTheExtendedTimestampOverTheDosTime) {
  const TimesCase cases[] = {
      {"no extra field", {}, kDos, kDos, kDos},
      {"modification time only", Block(0x5455, Stamp(1, {1000})), 1000, kDos, kDos},
      {"all three", Block(0x5455, Stamp(7, {1000, 2000, 3000})), 1000, 2000, 3000},
      {"access and creation", Block(0x5455, Stamp(6, {2000, 3000})), kDos, 2000, 3000},
      {"flags for times the block does not hold", Block(0x5455, Stamp(3, {1000})), 1000, kDos,
       kDos},
      {"no flags", Block(0x5455, Stamp(0, {})), kDos, kDos, kDos},
      {"empty block", Block(0x5455, {}), kDos, kDos, kDos},
      {"a time before 1970", Block(0x5455, Stamp(1, {0xFFFFFFF6})), -10, kDos, kDos},
      {"after another block",
       Join({Block(0x7875, {1, 4, 0, 0, 0, 0, 4, 0, 0, 0, 0}), Block(0x5455, Stamp(1, {1000}))}),
       1000, kDos, kDos},
      {"the first of two blocks",
       Join({Block(0x5455, Stamp(1, {1000})), Block(0x5455, Stamp(7, {4000, 5000, 6000}))}), 1000,
       kDos, kDos},
      {"a block cut short by the end of the field",
       [] {
         Bytes field = Block(0x5455, Stamp(1, {1000}));
         field.pop_back();
         return field;
       }(),
       kDos, kDos, kDos},
      {"another block only", Block(0x0001, {0, 0, 0, 0, 0, 0, 0, 0}), kDos, kDos, kDos},
  };
  const FixedTimeZone zone;
  for (const TimesCase& c : cases) {
    SCOPED_TRACE(c.what);
    const EntryTimes times = ReadEntryTimes(kDosTime, c.extraField);
    EXPECT_EQ(times.modification, At(c.modification));
    EXPECT_EQ(times.access, At(c.access));
    EXPECT_EQ(times.creation, At(c.creation));
  }
}

TEST(ReadEntryTimesTest, ReadsTheDosDateAndTimeAsLocalTime) {
  const FixedTimeZone zone;
  // 1980-01-01 00:00:00, the first MS-DOS date, is 05:00:00 UTC five hours behind.
  EXPECT_EQ(ReadEntryTimes(0x00210000, {}).modification, At(315550800));
  // Seconds are stored halved: 23:59:58 on 2107-12-31, the last MS-DOS date.
  EXPECT_EQ(ReadEntryTimes(0xFF9FBF7D, {}).modification, At(4354819198 + 5 * 3600));
}

}  // namespace
}  // namespace ostrivel::archive
