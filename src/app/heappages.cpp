#include "heappages.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <thread>

namespace heappages
{
namespace
{
constexpr std::uintptr_t largePage = std::uintptr_t(2) << 20;
// Kept for the life of the process (see reserve).
void* heldBelowBoundary = nullptr;

// Faults the page in for writing without changing it: an atomic or of
// nothing, as the allocator may already have handed that byte out. The
// address checker would see a touch of freed memory, which this is by
// design.
__attribute__((no_sanitize("address"))) void touch(std::uintptr_t at)
{
    __atomic_fetch_or(reinterpret_cast<unsigned char*>(at), 0, __ATOMIC_RELAXED);
}
} // namespace

bool reserve(std::size_t bytes, std::size_t largestBlock, std::size_t ahead)
{
    // Without a trim threshold above the reserve, freeing the block below
    // would hand the fresh stretch straight back to the kernel; the block
    // itself must come from the heap, not from a mapping of its own.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(bytes + largestBlock));
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes + largePage));
    void* const block = std::malloc(bytes);
    if (block == nullptr)
        return false;
    const auto begin = (reinterpret_cast<std::uintptr_t>(block) + largePage - 1) & ~(largePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(largePage - 1);
    const bool large = end > begin && madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE) == 0;
    std::free(block);
    // The stretch below the first 2 MB boundary cannot have large pages;
    // held by a block that is never used, it costs one page, and the
    // blocks asked for next begin at the boundary.
    const std::size_t belowBoundary = begin - reinterpret_cast<std::uintptr_t>(block);
    constexpr std::size_t chunkHead = 2 * sizeof(std::size_t);
    if (belowBoundary > 2 * chunkHead)
        heldBelowBoundary = std::malloc(belowBoundary - 2 * chunkHead);
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(largestBlock));
    // The kernel clears each large page when it is first touched; a worker
    // touches the first of them while the program builds, so that the
    // message thread finds them ready. Since Linux 6.4 a touch's fault
    // holds only the heap area's own lock while the kernel clears the page.
    // Asking the kernel to fill the pages (MADV_POPULATE_WRITE) held the
    // lock of the whole address space instead, and the message thread's
    // mappings (libraries, thread stacks) waited behind it.
    if (large && ahead > 0)
        std::thread([begin, length = std::min<std::size_t>(ahead, end - begin)] {
            for (std::size_t at = 0; at < length; at += largePage)
                touch(begin + at);
        }).detach();
    return large;
}
} // namespace heappages
