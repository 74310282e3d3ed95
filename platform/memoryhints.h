#pragma once

#include <cstddef>

namespace platform {

// Hints to the C library and the system on how to keep memory; where they take no such hint,
// nothing is done, and memory works as it would without.

// Blocks from `mappedApart` bytes up are mapped apart from the heap and unmapped when freed,
// always; freed memory at the top of the heap goes back to the system only past
// `keptAtMost` bytes.
void tuneHeap(std::size_t mappedApart, std::size_t keptAtMost);

// Asks for huge pages for the whole huge pages inside the block at `start`, one fault for
// each of them instead of one for each small page.
void adviseHugePages(void *start, std::size_t bytes);

} // namespace platform
