// The editor's start-up touches about 10 MB of fresh heap. Each 4 kB page
// touched for the first time costs a fault, and on the virtual machines the
// editor runs on a fault costs 10-25 us: tens of milliseconds before the
// window shows. A stretch of heap the kernel backs with 2 MB pages costs one
// fault per 2 MB instead.
#pragma once

#include <cstddef>

namespace heappages
{
// Grows the main heap by about `bytes` at once and asks the kernel to back
// that stretch with large pages where it can. Blocks up to `largestBlock`
// come from the heap (not from mappings of their own, which come back as
// fresh pages each time), and freed memory stays in the heap for reuse.
// Call once, before anything else runs: it changes how the allocator works
// for the whole process. The first `ahead` bytes of the stretch are made
// ready on a worker thread. False when the kernel refused the large pages
// (the heap then works as before).
bool reserve(std::size_t bytes, std::size_t largestBlock, std::size_t ahead);
} // namespace heappages
