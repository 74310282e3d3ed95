#include "filelock.h"

#include "systemerror.h"

#include <fcntl.h>

namespace platform {

namespace {

// Open-file-description locks: the kernel drops them when the description is closed or the
// process ends, and, unlike classic record locks, they also keep apart two descriptions of
// one process, and closing another descriptor of the file leaves them be.
std::error_code setLock(const OpenFile &file, std::uint64_t offset, short type, int command) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(offset);
    lock.l_len = 1;
    int status;
    do
        status = ::fcntl(file.handle(), command, &lock);
    while (status != 0 && errno == EINTR);
    if (status == 0)
        return {};
    if (errno == EAGAIN || errno == EACCES)
        return std::make_error_code(std::errc::resource_unavailable_try_again);
    return lastSystemError();
}

} // namespace

std::error_code lockByte(const OpenFile &file, std::uint64_t offset, LockKind kind, LockWait wait) {
    return setLock(file, offset, kind == LockKind::Shared ? F_RDLCK : F_WRLCK,
                   wait == LockWait::Wait ? F_OFD_SETLKW : F_OFD_SETLK);
}

std::error_code unlockByte(const OpenFile &file, std::uint64_t offset) {
    return setLock(file, offset, F_UNLCK, F_OFD_SETLK);
}

} // namespace platform
