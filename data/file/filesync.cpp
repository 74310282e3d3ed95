/*
 * Flushes a file or a folder by opening it read-only, calling fsync on that descriptor and closing
 * it again.
 */
#include "filesync.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool sync(const QString &path, int flags) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

} // namespace

bool syncFile(const QString &path) {
    return sync(path, O_RDONLY);
}

bool syncFolder(const QString &folder) {
    return sync(folder, O_RDONLY | O_DIRECTORY);
}
