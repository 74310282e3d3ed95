#include "heapreuse.h"

#include "memoryhints.h"

void keepFreedMemoryForReuse() {
    // Blocks from 32 MB up are mapped apart and unmapped when freed, always (the largest
    // threshold glibc would reach by itself): the huge pages of hugepageallocator.h rely on it.
    constexpr std::size_t mappedApart = 32 << 20;
    // Freed memory at the top of the heap goes back to the system only past this much: more
    // than a year's answer from the server takes.
    constexpr std::size_t keptAtMost = 256 << 20;
    platform::tuneHeap(mappedApart, keptAtMost);
}
