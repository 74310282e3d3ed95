/*
 * Upgrades a SQLite file in a fixed order. It first refuses rows the new layout forbids, then
 * writes the backup, and only then, in one transaction, runs each later statement and stamps
 * user_version. The check and the backup come before the transaction, so a refusal or a failed
 * backup leaves the file untouched.
 */
#include "schemaupgrade.h"

#include "dberror.h"
#include "filemessages.h"
#include "itemkinds.h"
#include "schemastatements.h"
#include "schemaversion.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Each statement runs in its own query; a failure becomes an exception through sqliteFailure.
void run(QSqlDatabase &db, const QString &statement) {
    QSqlQuery query(db);
    if (!query.exec(statement))
        throw sqliteFailure(db, query.lastError());
}

// Rows an earlier layout let in that a later one refuses keep the file from being upgraded,
// before anything is written.
void requireRowsTheLayoutTakes(QSqlDatabase &db, int version) {
    // A file of layout 4 or later already refuses such items, so the query is skipped.
    if (version >= itemKindsRuledSince)
        return;
    QSqlQuery query(db);
    if (!query.exec(itemsOfNeitherKind()))
        throw sqliteFailure(db, query.lastError());
    QStringList named;
    while (query.next())
        named << query.value(0).toString();
    // Every offending item is listed in one error, in the order of its number, before anything is
    // written.
    if (!named.isEmpty())
        throw itemsOfNeitherKindError(named);
}

} // namespace

void upgradeLayout(QSqlDatabase &db, const QString &databasePath, int version,
                   const LayoutBackup &backUp) {
    requireRowsTheLayoutTakes(db, version);
    if (!backUp(databasePath))
        throw DbError(QStringLiteral("%1 的数据库版本是 %2，须先升级到版本 %3，但无法先写出它的备份"
                                     "（磁盘已满，或不能让备份保留原文件的所有者、组和权限），"
                                     "文件保持原样。")
                          .arg(databasePath)
                          .arg(version)
                          .arg(schemaVersion));
    if (!db.transaction())
        throw sqliteFailure(db, db.lastError());
    try {
        const QStringList statements = statementsAfterVersion(version);
        // An empty list stops the upgrade before the version number can be stamped.
        if (statements.isEmpty())
            throw DbError(QStringLiteral("The database schema is missing from the program"));
        for (const QString &statement : statements)
            run(db, statement);
        // The new version is written inside the same transaction, so it changes only together with
        // the statements.
        run(db, QStringLiteral("pragma user_version = %1").arg(schemaVersion));
        if (!db.commit())
            throw sqliteFailure(db, db.lastError());
    } catch (...) {
        // Any exception, DbError included, rolls back and is rethrown unchanged.
        db.rollback();
        throw;
    }
}
