// The fuzz targets' file in memory, made with Linux's memfd_create and opened through /proc.

#include "fuzz/memory_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include "fuzz/require.h"

namespace ostrivel::fuzz {

// Owns one descriptor from construction to destruction and rewrites the file behind it in place,
// so the name built from its number holds from one Write to the next.
MemoryFile::MemoryFile() : descriptor_(memfd_create("ostrivel-fuzz", MFD_CLOEXEC)) {
  Require(descriptor_ >= 0, "no file in memory can be made");
  name_ = "/proc/self/fd/" + std::to_string(descriptor_);
}

MemoryFile::~MemoryFile() { close(descriptor_); }

void MemoryFile::Write(std::string_view bytes) {
  // Without this, a shorter input would keep the tail of a longer one before it.
  Require(ftruncate(descriptor_, 0) == 0, "the file in memory cannot be emptied");
  std::size_t done = 0;
  while (done < bytes.size()) {
    // pwrite may take only part of the bytes, so the loop goes on from the count done.
    const ssize_t written =
        pwrite(descriptor_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    Require(written > 0, "the file in memory cannot be written");
    done += static_cast<std::size_t>(written);
  }
}

}  // namespace ostrivel::fuzz
