/*
 * Serves small blocks from per-thread pools, one per size class: first from the free list, then
 * from the current chunk, then from a new chunk. GiveBlock needs the size given to TakeBlock, as
 * that alone picks the pool.
 */
#include "core/data/EntryAllocator.h"

#include <mutex>
#include <new>
#include <vector>

namespace brakk::detail {

namespace {

constexpr size_t kGrain = alignof(std::max_align_t);
constexpr size_t kLargestBlock = 256;
constexpr size_t kClasses = kLargestBlock / kGrain;
constexpr size_t kChunkSize = 64 * 1024;

// The link lives inside the freed block itself, so the list costs no memory.
struct FreeBlock {
    FreeBlock* next;
};

// Every chunk stays reachable for the whole run.
std::vector<void*>& Chunks() {
    static std::vector<void*> chunks;
    return chunks;
}
std::mutex chunksMutex;

struct Pools {
    FreeBlock* free[kClasses] = {};
    char* carve[kClasses] = {};
    char* carveEnd[kClasses] = {};
};
thread_local Pools pools;

// Rounds up to whole grains: with a grain of 16, sizes 1 to 16 give 0 and 256 gives 15. Size 0
// would wrap.
size_t ClassOf(size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

// Under the address sanitizer every block comes from the heap, so misuse is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

void* TakeBlock(size_t size) {
    if (!kPooled || size > kLargestBlock) return ::operator new(size);
    size_t c = ClassOf(size);
    if (FreeBlock* block = pools.free[c]) {
        pools.free[c] = block->next;
        return block;
    }
    size_t blockSize = (c + 1) * kGrain;
    // Both pointers start null, so this also covers the first use.
    if (pools.carve[c] == pools.carveEnd[c]) {
        char* chunk = static_cast<char*>(::operator new(kChunkSize));
        {
            std::lock_guard lock(chunksMutex);
            Chunks().push_back(chunk);
        }
        pools.carve[c] = chunk;
        // Rounded down to whole blocks so carving meets the end exactly: 48-byte blocks use 65520
        // of 65536 bytes.
        pools.carveEnd[c] = chunk + kChunkSize / blockSize * blockSize;
    }
    void* block = pools.carve[c];
    pools.carve[c] += blockSize;
    return block;
}

void GiveBlock(void* block, size_t size) {
    if (!kPooled || size > kLargestBlock) return ::operator delete(block);
    size_t c = ClassOf(size);
    pools.free[c] = new (block) FreeBlock{pools.free[c]};
}

}  // namespace brakk::detail
