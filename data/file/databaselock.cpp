#include "databaselock.h"

#include "filelock.h"
#include "nativepath.h"
#include "ofdlockbytes.h"

#include <QFile>

DatabaseLock::DatabaseLock(const QString &databasePath, Mode mode) {
    if (databasePath.isEmpty())
        return;
    const std::filesystem::path path = nativePath(databasePath);
    // A shared lock needs only reading; an exclusive one needs writing, which replacing the
    // file needs anyway. Never created: a missing file has nobody to keep out.
    const bool shared = mode == Mode::Shared;
    for (;;) {
        std::error_code error;
        platform::OpenFile file = platform::OpenFile::open(
            path, shared ? platform::OpenFile::Access::Read : platform::OpenFile::Access::ReadWrite,
            error);
        if (error)
            return;
        // A shared lock waits while another copy holds it exclusively: it is replacing the file.
        const bool locked =
            !platform::lockByte(file, copiesRunningByte,
                                shared ? platform::LockKind::Shared : platform::LockKind::Exclusive,
                                shared ? platform::LockWait::Wait : platform::LockWait::DontWait);
        // Not when another copy replaced the file, or someone removed it, between the opening
        // and the lock.
        if (locked && file.isNamedBy(path)) {
            m_file = std::move(file);
            return;
        }
        // Locked but on a file replaced meanwhile: the name's new file is the one to lock.
        if (!locked || !QFile::exists(databasePath))
            return;
    }
}
