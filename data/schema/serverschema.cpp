#include "serverschema.h"

#include "filemark.h"
#include "schemamodel.h"
#include "schemaversion.h"
#include "sqldialect.h"

namespace {

// Today's tables draw their keys from an identity, which never hands one number to two
// sessions; an earlier layout numbered them one past the largest by this trigger function,
// which gave two clerks adding at the same moment the same number.
const QString triggerNumbering = QStringLiteral("gz_next_number");

// Moves the sequence of `table`'s key past the largest key stored, so that the next row left
// without one is numbered after every row copied or numbered before.
QString sequencePastKeys(const QString &table, const QString &key) {
    return QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), "
                          "coalesce(max(%2), 0) + 1, false) FROM %1")
        .arg(table, key);
}

// A column as the server declares it. A key given is kept (copies, fixed item numbers); one
// left out is drawn from the identity.
QString serverColumn(const SchemaColumn &column, bool numbered) {
    QStringList words{column.name};
    if (numbered) {
        words << sqlFragment(SqlFragment::NumberedKey, SqlDialect::Postgres);
    } else {
        words << (column.type.compare(QStringLiteral("INTEGER"), Qt::CaseInsensitive) == 0
                      ? QStringLiteral("bigint")
                      : column.type);
        if (column.primaryKey)
            words << QStringLiteral("PRIMARY KEY");
    }
    if (!column.constraints.isEmpty())
        words << column.constraints;
    if (column.pinyin)
        words << QStringLiteral("COLLATE ") +
                     sqlFragment(SqlFragment::PinyinCollation, SqlDialect::Postgres);
    return words.join(QChar(' '));
}

QString serverTable(const SchemaStatement &statement, const QString &create) {
    const QString numbered = SchemaModel::program().numberedKeyOf(statement.table);
    QStringList columns;
    for (const SchemaColumn &column : statement.columns)
        columns << serverColumn(column, column.name.compare(numbered, Qt::CaseInsensitive) == 0);
    return QStringLiteral("%1 %2 (%3)")
        .arg(create, statement.table, columns.join(QStringLiteral(", ")));
}

// The schema's triggers only refuse (SchemaRefusal). The server runs a trigger through a
// function; the condition and the message stay as written, since both engines read them alike.
// A trigger of another form is passed on as it is, and the server refuses it when the
// database is set up, so that no form goes untranslated unnoticed. The server can also empty
// a table by TRUNCATE, which row triggers do not see: a table guarded against deletion has it
// run as a DELETE first, so that the same refusal applies.
QStringList serverTrigger(const SchemaStatement &statement) {
    if (!statement.refusal)
        return {statement.text};
    const SchemaRefusal &refusal = *statement.refusal;
    const QString &name = statement.name;
    const QString condition =
        refusal.condition.isEmpty() ? QStringLiteral("true") : refusal.condition;
    const bool deletion = refusal.event == QLatin1String("DELETE");
    QStringList statements{
        QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $refusal$ "
                       "BEGIN IF %2 THEN RAISE EXCEPTION USING MESSAGE = %3; END IF; "
                       "RETURN %4; END $refusal$")
            .arg(name, condition, refusal.message,
                 deletion ? QStringLiteral("OLD") : QStringLiteral("NEW")),
        QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()")
            .arg(name, refusal.event, statement.table)};
    if (deletion)
        statements << QStringLiteral(
                          "CREATE FUNCTION %1_truncate() RETURNS trigger LANGUAGE plpgsql AS "
                          "$refusal$ BEGIN DELETE FROM %2; RETURN NULL; END $refusal$")
                          .arg(name, statement.table)
                   << QStringLiteral("CREATE TRIGGER %1_truncate BEFORE TRUNCATE ON %2 FOR EACH "
                                     "STATEMENT EXECUTE FUNCTION %1_truncate()")
                          .arg(name, statement.table);
    return statements;
}

} // namespace

QStringList serverStatementsAfterVersion(int version) {
    using Kind = SchemaStatement::Kind;
    QStringList statements;
    if (version == 0)
        statements << QStringLiteral("CREATE TABLE %1 (application_id integer NOT NULL, "
                                     "version integer NOT NULL)")
                          .arg(serverLayoutTable)
                   << QStringLiteral("INSERT INTO %1 VALUES (%2, 0)")
                          .arg(serverLayoutTable)
                          .arg(payrollFileMark);
    for (const SchemaStatement &statement :
         SchemaModel::program().statementsAfterVersion(version)) {
        if (statement.kind == Kind::Pragma)
            continue;
        if (statement.kind == Kind::CreateTrigger)
            statements << serverTrigger(statement);
        else if (statement.kind == Kind::CreateTable)
            statements << serverTable(statement, QStringLiteral("CREATE TABLE"));
        else
            statements << statement.text;
    }
    statements
        << QStringLiteral("UPDATE %1 SET version = %2").arg(serverLayoutTable).arg(schemaVersion);
    return statements;
}

QStringList serverWorksheetStatements() {
    using Kind = SchemaStatement::Kind;
    QStringList statements;
    for (const SchemaStatement &statement : SchemaModel::program().statements())
        if (statement.table.compare(worksheetTable, Qt::CaseInsensitive) == 0) {
            if (statement.kind == Kind::CreateTable)
                statements << serverTable(statement, QStringLiteral("CREATE TEMP TABLE"));
            else if (statement.kind == Kind::CreateIndex)
                statements << statement.text;
        }
    return statements;
}

QStringList serverSequencesPastKeys() {
    QStringList statements;
    for (const SchemaTable &table : SchemaModel::program().tables())
        if (!table.numberedKey.isEmpty())
            statements << sequencePastKeys(table.name.toLower(), table.numberedKey);
    return statements;
}

QString triggerNumberingFound() {
    return QStringLiteral("to_regproc('%1') IS NOT NULL").arg(triggerNumbering);
}

QStringList serverUpgradeStatements(int version) {
    // The lock makes a second program reaching the database at the same moment wait and then
    // find the keys already converted, instead of converting them twice.
    QStringList conversion;
    for (const SchemaTable &table : SchemaModel::program().tables()) {
        if (table.numberedKey.isEmpty())
            continue;
        const QString name = table.name.toLower();
        // A table of a layout later than the database's is created with its identity afterwards.
        conversion << QStringLiteral("IF to_regclass('%1') IS NOT NULL THEN ALTER TABLE %1 ALTER "
                                     "COLUMN %2 ADD GENERATED BY DEFAULT AS IDENTITY; PERFORM %3; "
                                     "END IF;")
                          .arg(name, table.numberedKey,
                               sequencePastKeys(name, table.numberedKey).mid(7));
    }
    QStringList statements{
        QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(serverLayoutTable),
        QStringLiteral("DO $convert$ BEGIN IF %1 THEN DROP FUNCTION %2() CASCADE; "
                       "%3 END IF; END $convert$")
            .arg(triggerNumberingFound(), triggerNumbering, conversion.join(QChar(' ')))};
    if (version < schemaVersion)
        statements << serverStatementsAfterVersion(version);
    return statements;
}
