// The times of an archive entry, from its MS-DOS date and time and its extended-timestamp block.

#pragma once

#include <chrono>
#include <cstdint>
#include <span>

namespace ostrivel::archive {

// A point in time to the second, counted from 1970-01-01 00:00 UTC.
using FileTime = std::chrono::sys_seconds;

struct EntryTimes {
  FileTime access;
  FileTime creation;
  FileTime modification;
};

// The times of an entry. All three start as the central record's MS-DOS date (high 16 bits) and
// time (low 16 bits), read as local time since they carry no time zone. The first
// extended-timestamp block (ID 0x5455) of the local extra field then replaces each time that it
// carries: a flag byte, then, for flag bits 0, 1 and 2 in this order, the modification, access and
// creation time as a signed 32-bit count of seconds since 1970-01-01 00:00 UTC. A block or time cut
// short by the end of the field is ignored.
EntryTimes ReadEntryTimes(std::uint32_t dosDateTime,
                          std::span<const unsigned char> localExtraField);

}  // namespace ostrivel::archive
