#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>

// Bringing a file of an earlier layout up to this program's, on its first use by the
// program: a backup first, then every later version's additions from data/schema.sql and the
// new version number, in one transaction. Nothing of the file changes when either fails.

// Writes a backup of the file at the path given, as it is; no when none could be written.
using LayoutBackup = std::function<bool(const QString &databasePath)>;

// Upgrades the connected file at `databasePath` from `version`, after `backUp`; throws
// DbError, with the file left as it was, when it holds rows the new layout refuses
// (itemkinds.h), no backup could be written or a statement fails.
void upgradeLayout(QSqlDatabase &db, const QString &databasePath, int version,
                   const LayoutBackup &backUp);
