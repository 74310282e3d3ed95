/*
 * Wraps the platform's durable replacement and ownership copying so a file written beside its
 * target under a temporary name is renamed over the target. replaceFile first copies contents into
 * such a file; removeUnfinishedReplacements clears those names, and their journals, left by an
 * interrupted run.
 */
#include "filereplacement.h"

#include "durablereplacement.h"
#include "nativepath.h"
#include "ownership.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

const QString temporaryPrefix = QStringLiteral("~CP");
const QString temporarySuffix = QStringLiteral(".tmp");

bool copyContents(const QString &from, QFile &to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    // Reads one mebibyte at a time so large files need not fit in memory.
    constexpr qint64 chunk = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray data = source.read(chunk);
        // An empty read before the end, or a short write, aborts the copy.
        if (data.isEmpty() || to.write(data) != data.size())
            return false;
    }
    return source.error() == QFileDevice::NoError && to.flush();
}

bool moveIntoPlace(QTemporaryFile &replacement, const QString &target, const QString &modeOf) {
    replacement.close();
    // putInPlace gives a nonzero error code on failure, so a true condition means nothing was
    // moved.
    if (putInPlace(replacement.fileName(), target, modeOf))
        return false;
    replacement.setAutoRemove(false);
    return true;
}

} // namespace

bool takeOwnership(const QString &path, const QString &reference) {
    return !platform::copyOwnership(nativePath(path), nativePath(reference));
}

std::error_code putInPlace(const QString &partial, const QString &target,
                           const QString &ownershipFrom) {
    // Ownership is copied before the rename, so the target never appears under its name with
    // another owner or permissions.
    if (!ownershipFrom.isEmpty())
        if (const std::error_code refused =
                platform::copyOwnership(nativePath(partial), nativePath(ownershipFrom)))
            return refused;
    return platform::replaceDurably(nativePath(partial), nativePath(target));
}

bool mayReplace(const QString &target) {
    return platform::mayReplace(nativePath(target));
}

QString replacementBeside(const QString &folder) {
    return QDir(folder).filePath(temporaryPrefix + QStringLiteral("XXXXXX") + temporarySuffix);
}

bool moveIntoPlace(QTemporaryFile &replacement, const QString &target) {
    return moveIntoPlace(replacement, target, target);
}

bool replaceFile(const QString &replacement, const QString &target) {
    QTemporaryFile copy(replacementBeside(QFileInfo(target).absolutePath()));
    return copy.open() && copyContents(replacement, copy) &&
           moveIntoPlace(copy, target, QFileInfo::exists(target) ? target : replacement);
}

void removeUnfinishedReplacements(const QString &folder) {
    const QDir dir(folder);
    // The engine's journal of a copy it was writing ends in "-journal".
    for (const QString &name : dir.entryList(
             {temporaryPrefix + QStringLiteral("*") + temporarySuffix + QStringLiteral("*")},
             QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(name));
}
