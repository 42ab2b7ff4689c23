#include <sys/mman.h>

#include <cstdint>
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

void PrefaultLarge(void* block, std::size_t bytes) {
  constexpr std::size_t kPage = 4096;
  if (bytes < (1 << 20)) return;
  const auto first = (reinterpret_cast<std::uintptr_t>(block) + kPage - 1) / kPage * kPage;
  const auto last = (reinterpret_cast<std::uintptr_t>(block) + bytes) / kPage * kPage;
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
}

}  // namespace ostrivel::lookup
