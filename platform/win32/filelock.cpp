/*
 * Locks and unlocks one byte of an open file at a 64-bit offset, shared or exclusive, with or
 * without waiting. unlockByte must be given the same offset that lockByte locked.
 */
#include "filelock.h"

#include "systemerror.h"

#include <windows.h>

namespace platform {

namespace {

OVERLAPPED at(std::uint64_t offset) {
    OVERLAPPED where{};
    where.Offset = DWORD(offset);
    where.OffsetHigh = DWORD(offset >> 32);
    return where;
}

} // namespace

// Windows' locks belong to the handle that took them, as open-file-description locks do.
std::error_code lockByte(const OpenFile &file, std::uint64_t offset, LockKind kind, LockWait wait) {
    DWORD flags = kind == LockKind::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0;
    if (wait == LockWait::DontWait)
        flags |= LOCKFILE_FAIL_IMMEDIATELY;
    OVERLAPPED where = at(offset);
    if (LockFileEx(file.handle(), flags, 0, 1, 0, &where))
        return {};
    const std::error_code error = lastSystemError();
    // A busy lock refused without waiting reports ERROR_LOCK_VIOLATION, which windowsCategory maps
    // to this condition. It is rebuilt in the generic category so callers get one portable code.
    if (error == std::errc::resource_unavailable_try_again)
        return std::make_error_code(std::errc::resource_unavailable_try_again);
    return error;
}

std::error_code unlockByte(const OpenFile &file, std::uint64_t offset) {
    OVERLAPPED where = at(offset);
    return UnlockFileEx(file.handle(), 0, 1, 0, &where) ? std::error_code() : lastSystemError();
}

} // namespace platform
