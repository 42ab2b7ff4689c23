// The times of an archive entry, from its MS-DOS date and time and its extended-timestamp block.

#include "archive/entry_times.h"

#include <ctime>

namespace ostrivel::archive {
namespace {

// Stored low byte first, so a matching block begins with the bytes 55 54.
constexpr std::uint16_t kExtendedTimestampId = 0x5455;

// The span must hold at least two bytes, since indexing it checks nothing; callers test the length
// first.
std::uint16_t Little16(std::span<const unsigned char> bytes) {
  return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::uint32_t Little32(std::span<const unsigned char> bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Unpacks the bit fields: 0x5A2163C5 gives 2025-01-01 12:30:10 local time. A month or day of 0 is
// carried back by mktime into the month before.
FileTime FromDos(std::uint32_t dosDateTime) {
  std::tm local{};
  local.tm_year = static_cast<int>((dosDateTime >> 25) & 0x7F) + 1980 - 1900;
  local.tm_mon = static_cast<int>((dosDateTime >> 21) & 0x0F) - 1;
  local.tm_mday = static_cast<int>((dosDateTime >> 16) & 0x1F);
  local.tm_hour = static_cast<int>((dosDateTime >> 11) & 0x1F);
  local.tm_min = static_cast<int>((dosDateTime >> 5) & 0x3F);
  local.tm_sec = static_cast<int>(dosDateTime & 0x1F) * 2;
  // Negative, so that mktime itself works out whether daylight saving applied on that date.
  local.tm_isdst = -1;
  return FileTime(std::chrono::seconds(std::mktime(&local)));
}

// The data of the first extended-timestamp block, or nothing.
std::span<const unsigned char> ExtendedTimestamp(std::span<const unsigned char> extraField) {
  while (extraField.size() >= 4) {
    const std::uint16_t id = Little16(extraField);
    const std::size_t size = Little16(extraField.subspan(2));
    // The loop condition keeps this subtraction from wrapping below zero. A block that claims more
    // bytes than remain ends the search.
    if (extraField.size() - 4 < size) break;
    if (id == kExtendedTimestampId) return extraField.subspan(4, size);
    extraField = extraField.subspan(4 + size);
  }
  return {};
}

}  // namespace

EntryTimes ReadEntryTimes(std::uint32_t dosDateTime,
                          std::span<const unsigned char> localExtraField) {
  const FileTime dosTime = FromDos(dosDateTime);
  EntryTimes times{dosTime, dosTime, dosTime};
  const std::span<const unsigned char> block = ExtendedTimestamp(localExtraField);
  // Also true for a block of size 0, so the flag byte read next exists.
  if (block.empty()) return times;

  const unsigned flags = block[0];
  std::span<const unsigned char> rest = block.subspan(1);
  // The pairs stand in the order the times are stored, not in that of the struct. With flags 5 and
  // eight bytes following, the first four set the modification time, the last four the creation
  // time, and access keeps the MS-DOS time.
  for (auto [bit, time] : {std::pair{1u, &times.modification}, std::pair{2u, &times.access},
                           std::pair{4u, &times.creation}}) {
    // An absent time takes up no bytes, so rest must not advance.
    if ((flags & bit) == 0) continue;
    if (rest.size() < 4) break;
    *time = FileTime(std::chrono::seconds(static_cast<std::int32_t>(Little32(rest))));
    rest = rest.subspan(4);
  }
  return times;
}

}  // namespace ostrivel::archive
