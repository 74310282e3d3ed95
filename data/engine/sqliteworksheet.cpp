#include "sqliteworksheet.h"

#include "dberror.h"
#include "filemessages.h"
#include "schemamodel.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The schema's statements that create the worksheet table and its indexes, turned into ones
// that create them in the connection's TEMP schema. Index names are one name space across a
// connection's schemas (VACUUM INTO, which rebuilds the file's indexes, would meet the TEMP
// one), so the worksheet's own indexes get names of their own.
QStringList temporaryWorksheetStatements() {
    using Kind = SchemaStatement::Kind;
    QStringList statements;
    for (const SchemaStatement &statement : SchemaModel::program().statements()) {
        if (statement.table.compare(worksheetTable, Qt::CaseInsensitive) != 0)
            continue;
        if (statement.kind == Kind::CreateTable)
            statements << QStringLiteral("CREATE TEMP TABLE ") +
                              statement.text.mid(
                                  statement.text.indexOf(statement.name, 0, Qt::CaseInsensitive));
        else if (statement.kind == Kind::CreateIndex)
            statements << QStringLiteral("CREATE %1INDEX temp.connection_%2 ON %3 (%4)")
                              .arg(statement.unique ? QStringLiteral("UNIQUE ") : QString(),
                                   statement.name, statement.table,
                                   statement.indexColumns.join(QStringLiteral(", ")));
    }
    if (statements.isEmpty())
        throw DbError(QStringLiteral("程序中没有工作表的定义。"));
    return statements;
}

} // namespace

void createConnectionWorksheet(QSqlDatabase &database) {
    static const QStringList statements = temporaryWorksheetStatements();
    for (const QString &statement : statements) {
        QSqlQuery query(database);
        if (!query.exec(statement))
            throw sqliteFailure(database, query.lastError());
    }
}
