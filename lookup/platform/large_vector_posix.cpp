// Memory for large tables on POSIX systems: anonymous maps, with huge pages where there are any.

#include <sys/mman.h>

#include <new>

#include "lookup/platform/large_vector.h"

namespace ostrivel::lookup {

void* AllocateLargeBlock(std::size_t bytes) {
  void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  ::madvise(block, bytes, MADV_HUGEPAGE);
  return block;
}

void FreeLargeBlock(void* block, std::size_t bytes) { ::munmap(block, bytes); }

}  // namespace ostrivel::lookup
