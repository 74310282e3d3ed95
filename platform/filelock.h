#pragma once

#include "openfile.h"

#include <cstdint>
#include <system_error>

namespace platform {

// Locks on single bytes of an open file, held by that opening of the file (see openfile.h):
// two openings in one process keep each other out as two processes do. A lock may lie past
// the end of the file, which it does not grow. Other programs are not stopped from reading or
// writing the file by them, at least not on bytes they do not reach.

enum class LockKind {
    // Any number of openings may hold it at once, none while one holds it exclusively.
    Shared,
    // One opening alone; a file opened for writing only.
    Exclusive,
};

enum class LockWait {
    // Until the holders of a conflicting lock let it go.
    Wait,
    // Not at all: std::errc::resource_unavailable_try_again when another opening holds a
    // conflicting lock.
    DontWait,
};

std::error_code lockByte(const OpenFile &file, std::uint64_t offset, LockKind kind, LockWait wait);
std::error_code unlockByte(const OpenFile &file, std::uint64_t offset);

} // namespace platform
