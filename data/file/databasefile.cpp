/*
 * Resolves a database name to its one real file by looking it up without regard to letter case in
 * the named folder.
 */
#include "databasefile.h"

#include <QDir>
#include <QFileInfo>

QString findDatabaseFile(const QString &fileName) {
    const QFileInfo given(QDir::current(), fileName);
    const QDir folder = given.absoluteDir();
    QStringList matches;
    for (const QString &entry : folder.entryList(QDir::Files | QDir::Hidden))
        if (entry.compare(given.fileName(), Qt::CaseInsensitive) == 0)
            matches << entry;
    // Zero matches or several give empty text.
    if (matches.size() != 1)
        return {};
    return QFileInfo(folder, matches.first()).canonicalFilePath();
}
