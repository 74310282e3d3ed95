/*
 * Creates and removes the payroll's tables on a PostgreSQL server for the set-up tool, each
 * through its own connection that a scope guard closes however the function ends. Creation first
 * counts the tables of the connection's current schema and refuses a database that holds any, then
 * runs every schema statement between BEGIN and COMMIT. Removal drops the layout table and every
 * table the schema model names in a single DROP statement.
 */
#include "serversetup.h"

#include "dberror.h"
#include "schemamodel.h"
#include "serverlink.h"
#include "serverschema.h"

#include <QScopeGuard>
#include <libpq-fe.h>

namespace {

// The tables the schema creates, the layout's own among them.
QStringList payrollTables() {
    // The layout table comes first; the schema model supplies the rest in its own order.
    QStringList tables{QString::fromLatin1(serverLayoutTable)};
    for (const SchemaTable &table : SchemaModel::program().tables())
        tables << table.name;
    return tables;
}

// Only the current schema is counted, so tables in other schemas of the same database do not stop
// creation; the result is checked before its single cell is read.
int tableCount(pg_conn *connection) {
    const ServerResult result =
        askServer(connection, QStringLiteral("select count(*) from pg_catalog.pg_tables where "
                                             "schemaname = current_schema()"));
    result.checked();
    return std::atoi(PQgetvalue(result.get(), 0, 0));
}

} // namespace

void createServerStructure(const DatabaseAddress &address) {
    pg_conn *connection = connectToServer(address);
    // The guard closes the connection on every exit, the DbError thrown just below included.
    const auto finish = qScopeGuard([connection] { PQfinish(connection); });
    if (const int tables = tableCount(connection); tables > 0)
        throw DbError(
            QStringLiteral("the database %1 already holds %2 table(s); it is left as it is")
                .arg(address.shownName())
                .arg(tables));
    runOnServer(connection, QStringLiteral("BEGIN"));
    // Version 0 asks for every statement of the schema.
    for (const QString &statement : serverStatementsAfterVersion(0))
        runOnServer(connection, statement);
    runOnServer(connection, QStringLiteral("COMMIT"));
}

void removeServerStructure(const DatabaseAddress &address) {
    pg_conn *connection = connectToServer(address);
    const auto finish = qScopeGuard([connection] { PQfinish(connection); });
    // IF EXISTS lets a set-up that stopped before creating some tables be removed without error;
    // CASCADE takes objects that depend on the tables with them.
    runOnServer(connection, QStringLiteral("DROP TABLE IF EXISTS %1 CASCADE")
                                .arg(payrollTables().join(QStringLiteral(", "))));
}
