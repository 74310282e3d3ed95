#include "memoryhints.h"

namespace platform {

// Windows' heap and pages take no such hints from a program.

void tuneHeap(std::size_t, std::size_t) {}

void adviseHugePages(void *, std::size_t) {}

} // namespace platform
