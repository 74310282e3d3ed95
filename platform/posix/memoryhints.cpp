/*
 * Passes the hints to glibc's mallopt and to Linux's madvise, and leaves both functions empty
 * elsewhere.
 */
#include "memoryhints.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace platform {

void tuneHeap([[maybe_unused]] std::size_t mappedApart, [[maybe_unused]] std::size_t keptAtMost) {
#if defined(__GLIBC__)
    // mallopt takes an int, so larger sizes are clamped to its largest value rather than wrapped.
    constexpr std::size_t largest = std::numeric_limits<int>::max();
    mallopt(M_MMAP_THRESHOLD, int(std::min(mappedApart, largest)));
    mallopt(M_TRIM_THRESHOLD, int(std::min(keptAtMost, largest)));
#endif
}

void adviseHugePages([[maybe_unused]] void *start, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__)
    constexpr std::uintptr_t hugePage = std::uintptr_t(2) << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    // The start is rounded up and the end down to 2 MiB: a block at 1 MiB of 6 MiB gives 2 MiB to
    // 6 MiB, two huge pages; a block holding no whole huge page gives nothing.
    const std::uintptr_t first = (begin + hugePage - 1) / hugePage * hugePage;
    const std::uintptr_t end = (begin + bytes) / hugePage * hugePage;
    if (first < end)
        madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
#endif
}

} // namespace platform
