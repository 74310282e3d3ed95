/*
 * Wraps a POSIX descriptor with -1 as the closed state: open and adopt fill it, a move hands it
 * over and leaves -1 behind, and close acts once, from the destructor or a move assignment.
 */
#include "openfile.h"

#include "systemerror.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

OpenFile OpenFile::open(const std::filesystem::path &path, Access access, std::error_code &error) {
    const int descriptor =
        ::open(path.c_str(), (access == Access::Read ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    error = descriptor < 0 ? lastSystemError() : std::error_code();
    // A failed open leaves -1, so the result is a closed file beside the error.
    return adopt(descriptor);
}

OpenFile::~OpenFile() {
    close();
}

OpenFile::OpenFile(OpenFile &&other) noexcept : m_handle(std::exchange(other.m_handle, -1)) {}

OpenFile &OpenFile::operator=(OpenFile &&other) noexcept {
    // Without this check a self-move would close the descriptor it then keeps.
    if (this != &other) {
        close();
        m_handle = std::exchange(other.m_handle, -1);
    }
    return *this;
}

bool OpenFile::isOpen() const {
    return m_handle >= 0;
}

bool OpenFile::isNamedBy(const std::filesystem::path &path) const {
    // Equal device and inode mean the same file; stat follows symbolic links, and a closed file
    // fails fstat and gives false.
    struct stat named {};
    struct stat held {};
    return ::stat(path.c_str(), &named) == 0 && ::fstat(m_handle, &held) == 0 &&
           named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

void OpenFile::close() {
    if (m_handle >= 0)
        ::close(std::exchange(m_handle, -1));
}

} // namespace platform
