#pragma once

#include "schemamodel.h"

#include <QStringList>

// The names of the objects of `kind` a file of layout `version` lacks, in the order the later
// sections create them.
inline QStringList createdAfterVersion(int version, SchemaStatement::Kind kind) {
    QStringList names;
    for (const SchemaStatement &statement : SchemaModel::program().statementsAfterVersion(version))
        if (statement.kind == kind)
            names << statement.name;
    return names;
}

// The tables a file of layout `version` lacks: what a test drops to make a file of that layout
// out of a current one.
inline QStringList tablesCreatedAfterVersion(int version) {
    return createdAfterVersion(version, SchemaStatement::Kind::CreateTable);
}

// The triggers a file of layout `version` lacks: a test drops them with the tables they guard.
// On a server each is a trigger with its function of the same name.
inline QStringList triggersCreatedAfterVersion(int version) {
    return createdAfterVersion(version, SchemaStatement::Kind::CreateTrigger);
}

// What takes away the triggers a database of layout `version` lacks: on a server each goes
// with its function.
inline QStringList triggerDropsAfterVersion(int version, bool server) {
    QStringList drops;
    for (const QString &trigger : triggersCreatedAfterVersion(version))
        drops << (server ? QStringLiteral("drop function %1() cascade")
                         : QStringLiteral("drop trigger %1"))
                     .arg(trigger);
    return drops;
}

// What takes a file back to the tables of layout `version`: the later triggers and tables
// dropped. The version number is the caller's to set.
inline QStringList fileDropsAfterVersion(int version) {
    QStringList drops = triggerDropsAfterVersion(version, false);
    for (const QString &table : tablesCreatedAfterVersion(version))
        drops << QStringLiteral("drop table %1").arg(table);
    return drops;
}
