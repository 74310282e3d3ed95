#include "databasebackup.h"

#include "backupfolder.h"
#include "checkedcopy.h"
#include "durablereplacement.h"
#include "filereplacement.h"
#include "nativepath.h"

#include <QFile>

namespace {

// A new, empty file readable by its owner alone while it is written: a payroll kept private
// must not be readable where others can read it, even for a moment.
bool claimPrivately(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                     QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

QString backUpDatabase(const QString &databasePath, const QDateTime &moment,
                       const ProgressCallback &progress) {
    const BackupFolder folder(databasePath);
    if (!folder.create())
        return {};
    const QString backup = folder.nextBackup(moment);
    const QString partial = BackupFolder::partialName(backup);
    if (!claimPrivately(partial))
        return {};
    if (writeCheckedCopy(databasePath, partial, progress) &&
        !putInPlace(partial, backup, databasePath))
        return backup;
    QFile::remove(partial);
    QFile::remove(partial + QStringLiteral("-journal"));
    return {};
}

QString keepFileAsBackup(const QString &databasePath, const QDateTime &moment) {
    const BackupFolder folder(databasePath);
    if (!folder.create())
        return {};
    const QString backup = folder.nextBackup(moment);
    const std::error_code linked =
        platform::linkDurably(nativePath(databasePath), nativePath(backup));
    if (!linked)
        return backup;
    // A shared drive, for one, may offer no second names: then a copy, named when whole.
    if (linked != std::errc::file_exists && replaceFile(databasePath, backup))
        return backup;
    return {};
}
