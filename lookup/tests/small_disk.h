// Room for few bytes in a folder, for the tests of a disk that runs out of room.

#pragma once

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace ostrivel::lookup::testing {

// Room for few bytes in a folder, for as long as this lives. Where the process may mount file
// systems, a tmpfs of that size is mounted over the folder, so that writing beyond it fails for
// want of space as on a full disk. Elsewhere the process's file size limit is lowered to that size
// instead (writes beyond it fail with EFBIG, the signal that would go with them ignored): not the
// same failure, but one that reaches the program the same way.
class SmallDisk {
 public:
  SmallDisk(const std::filesystem::path& folder, std::size_t bytes) : folder_(folder) {
    std::filesystem::create_directories(folder_);
    const std::string size = "size=" + std::to_string(bytes);
    mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, size.c_str()) == 0;
    if (mounted_) return;
    ::getrlimit(RLIMIT_FSIZE, &previousLimit_);
    rlimit limit = previousLimit_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    previousSignal_ = ::signal(SIGXFSZ, SIG_IGN);
  }
  ~SmallDisk() {
    if (mounted_) {
      ::umount2(folder_.c_str(), MNT_DETACH);
    } else {
      ::setrlimit(RLIMIT_FSIZE, &previousLimit_);
      ::signal(SIGXFSZ, previousSignal_);
    }
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
  rlimit previousLimit_{};
  sighandler_t previousSignal_ = SIG_DFL;
};

}  // namespace ostrivel::lookup::testing
