/*
 * Both flushes open the path anew read-only, fsync that descriptor and close it; the error is
 * taken from fsync before close runs, so the error of close never replaces it.
 */
#include "filesync.h"

#include "systemerror.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

std::error_code sync(const std::filesystem::path &path, int flags) {
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC);
    if (descriptor < 0)
        return lastSystemError();
    const std::error_code error = ::fsync(descriptor) == 0 ? std::error_code() : lastSystemError();
    ::close(descriptor);
    return error;
}

} // namespace

std::error_code syncFile(const std::filesystem::path &file) {
    return sync(file, O_RDONLY);
}

std::error_code syncFolder(const std::filesystem::path &folder) {
    // O_DIRECTORY makes a path that is not a folder fail instead of being flushed.
    return sync(folder, O_RDONLY | O_DIRECTORY);
}

} // namespace platform
