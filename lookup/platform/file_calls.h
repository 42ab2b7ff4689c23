// The one seam every file call of a run passes, where a test makes a call fail.

#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace ostrivel::lookup {

// The file calls of a run: every open, read, seek, write, flush, close, rename, link and delete of
// the lender file, the lookup file, the reports, the archive and its extracted entries, and the
// calls on the folders the entries go to. Each asks FileCallFails first, so that a test can make
// any one of them fail as a failing disk would, and try every failure a run can meet.
enum class FileCall { Open, Read, Seek, Write, Flush, Close, Rename, Link, Delete, Folder };

// Counts the call and tells whether a test has made it fail. When it has, the thread's system error
// is set to FailureError(call), and the caller goes on as if the system had refused the call. A
// close is asked after the system's own close, which gives the handle back whatever it reports.
// Until a test sets faults, the calls are not counted, and asking costs one relaxed atomic load.
bool FileCallFails(FileCall call);

// The system's error for a call made to fail: a write finds the disk full, a link a file system
// without links, and the other calls an error of the device, or, where the system has share modes,
// a file held by another program.
int FailureError(FileCall call);

// Which calls fail, for tests: those numbered first to last, counted from 1 since the faults were
// set among all calls or among those of one kind (none when first is 0), and, with linksRefused,
// every link besides. With slowest above 0 every call (or every call of the kind slowedOnly) first
// waits a time drawn from 0 to slowest (the draws repeat for the same seed), as calls on a busy
// network share take a varying while.
struct FileCallFaults {
  std::uint64_t first = 0;
  std::uint64_t last = 0;
  std::optional<FileCall> only;
  bool linksRefused = false;
  std::chrono::microseconds slowest{0};
  std::optional<FileCall> slowedOnly;
  std::uint64_t seed = 1;
};

// Sets the faults and starts the counts from 0; from then on every call is counted.
void SetFileCallFaults(const FileCallFaults& faults);

// The calls counted since the faults were last set.
std::uint64_t FileCallsCounted();

}  // namespace ostrivel::lookup
