// Memory for tables of millions of rows, straight from the system.

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace ostrivel::lookup {

// A block of `bytes` straight from the system, asking for huge pages where there are any. Throws
// std::bad_alloc when there is no room.
void* AllocateLargeBlock(std::size_t bytes);

// Gives back a block of AllocateLargeBlock.
void FreeLargeBlock(void* block, std::size_t bytes);

// Allocates blocks of a megabyte or more straight from the system, asking for huge pages: a table
// of millions of rows then costs a few hundred page faults instead of hundreds of thousands.
template <typename T>
struct LargeAllocator {
  using value_type = T;
  static constexpr std::size_t kLarge = 1 << 20;

  LargeAllocator() = default;
  template <typename U>
  LargeAllocator(const LargeAllocator<U>&) {}

  T* allocate(std::size_t count) {
    const std::size_t bytes = count * sizeof(T);
    if (bytes < kLarge) return std::allocator<T>().allocate(count);
    return static_cast<T*>(AllocateLargeBlock(bytes));
  }

  void deallocate(T* block, std::size_t count) {
    const std::size_t bytes = count * sizeof(T);
    if (bytes < kLarge) {
      std::allocator<T>().deallocate(block, count);
    } else {
      FreeLargeBlock(block, bytes);
    }
  }

  template <typename U>
  bool operator==(const LargeAllocator<U>&) const {
    return true;
  }
};

template <typename T>
using LargeVector = std::vector<T, LargeAllocator<T>>;

// The same, but a resize leaves the new elements uninitialized: for a buffer about to be read into,
// which would otherwise be cleared first, at the cost of touching every page of it twice.
template <typename T>
struct OverwrittenAllocator : LargeAllocator<T> {
  template <typename U>
  struct rebind {
    using other = OverwrittenAllocator<U>;
  };

  OverwrittenAllocator() = default;
  template <typename U>
  OverwrittenAllocator(const OverwrittenAllocator<U>&) {}

  template <typename U, typename... Args>
  void construct(U* element, Args&&... args) {
    if constexpr (sizeof...(Args) == 0) {
      ::new (static_cast<void*>(element)) U;
    } else {
      ::new (static_cast<void*>(element)) U(std::forward<Args>(args)...);
    }
  }
};

// Bytes read from a file.
using ReadBuffer = std::vector<char, OverwrittenAllocator<char>>;

}  // namespace ostrivel::lookup
