// Memory for large tables on Windows: committed virtual memory.

#include <windows.h>

#include <new>

#include "lookup/platform/large_vector.h"

namespace ostrivel::lookup {

// Large pages need a privilege that ordinary users lack, so the block is made of ordinary pages.
void* AllocateLargeBlock(std::size_t bytes) {
  void* block = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void FreeLargeBlock(void* block, std::size_t) { VirtualFree(block, 0, MEM_RELEASE); }

}  // namespace ostrivel::lookup
