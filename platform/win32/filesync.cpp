#include "filesync.h"

#include "systemerror.h"

#include <windows.h>

namespace platform {

// Windows flushes only through a handle that may write.
std::error_code syncFile(const std::filesystem::path &file) {
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return lastSystemError();
    const std::error_code error = FlushFileBuffers(handle) ? std::error_code() : lastSystemError();
    CloseHandle(handle);
    return error;
}

// A folder's entries are flushed with the rename or link that changes them (see
// durablereplacement.cpp); Windows offers no flush of a folder to an ordinary user.
std::error_code syncFolder(const std::filesystem::path &) {
    return {};
}

} // namespace platform
