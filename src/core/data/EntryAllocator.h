#pragma once
// Allocator for entries and their containers. A data file holds hundreds of thousands of
// small entries; recycling fixed-size blocks on a per-thread free list makes creating and
// dropping them far cheaper than the general heap. Blocks are never returned to the heap,
// so a block freed on another thread is simply reused there.
#include <cstddef>
#include <memory>

namespace brakk {

namespace detail {
void* TakeBlock(size_t size);
void GiveBlock(void* block, size_t size);
}  // namespace detail

template <class T>
struct EntryAllocator {
    using value_type = T;
    EntryAllocator() = default;
    template <class U>
    EntryAllocator(const EntryAllocator<U>&) {}

    T* allocate(size_t n) {
        if (n != 1 || alignof(T) > alignof(std::max_align_t)) return std::allocator<T>().allocate(n);
        return static_cast<T*>(detail::TakeBlock(sizeof(T)));
    }
    void deallocate(T* p, size_t n) {
        if (n != 1 || alignof(T) > alignof(std::max_align_t)) return std::allocator<T>().deallocate(p, n);
        detail::GiveBlock(p, sizeof(T));
    }
    template <class U>
    bool operator==(const EntryAllocator<U>&) const { return true; }
};

}  // namespace brakk
