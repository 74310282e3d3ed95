/*
 * Reaches the sqlite3 handle behind a Qt connection so code can call the SQLite C API directly.
 */
#include "sqlitehandle.h"

#include "dberror.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

sqlite3 *sqliteHandle(const QSqlDatabase &database) {
    const QVariant handle = database.driver()->handle();
    // The variant holds a sqlite3 pointer only for Qt's SQLite driver; the type name is checked
    // before the cast below relies on it.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError(QStringLiteral("The database driver is not SQLite"));
    return *static_cast<sqlite3 *const *>(handle.constData());
}
