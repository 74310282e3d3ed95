/*
 * Gives each test its own working folder and database, and cleans up afterwards. The constructor
 * and destructor change state the whole process shares: the current folder, the GZGL_DATABASE
 * variable and DM. They must therefore run in pairs, and two workspaces should not overlap. The
 * other methods work on either kind of database, a file or a server, choosing their SQL by
 * m_address. They run raw statements, roll a file back to an earlier layout, and install triggers
 * that make inserts fail.
 */
#include "workspace.h"

#include "schematables.h"
#include "testserver.h"

#include <QTest>

Workspace::Workspace(Database database, QDate today)
    : m_previousFolder(QDir::currentPath()),
      m_address(testsOnServer() ? freshServerDatabase() : DatabaseAddress::file()) {
    // QVERIFY2 returns from the constructor when it fails, so no database and no data module are
    // made. The destructor still restores the folder.
    QVERIFY2(m_folder.isValid(), "cannot create a temporary folder");
    QDir::setCurrent(m_folder.path());
    // With Database::None this value is computed but never used, because both creation calls are
    // skipped.
    const auto contents =
        database == Database::Demo ? DatabaseSetup::Contents::Demo : DatabaseSetup::Contents::Empty;
    if (m_address.isServer()) {
        // The variable is set even with Database::None, so the program is pointed at the server
        // before it holds any tables.
        qputenv("GZGL_DATABASE", m_address.location().toUtf8());
        if (database != Database::None)
            DatabaseSetup::createServerDatabase(m_address, contents, today);
    } else if (database != Database::None) {
        DatabaseSetup::createDatabase(m_folder.path(), contents, today);
    }
    // The data module is created last, once the database exists and the temporary folder is
    // current.
    m_dataModule = std::make_unique<TDM>();
    DM = m_dataModule.get();
}

Workspace::~Workspace() {
    // DM is cleared before the module is destroyed, so the global never points at a freed module.
    DM = nullptr;
    m_dataModule.reset();
    qunsetenv("GZGL_DATABASE");
    QDir::setCurrent(m_previousFolder);
}

void Workspace::exec(const QString &sql) const {
    // Each call opens and drops its own connection. A file test uses the absolute GZDB.mdb path
    // inside the temporary folder.
    Connection connection(m_address.isServer() ? m_address : DatabaseAddress::file(databasePath()));
    Query query(connection);
    query.addLine(sql);
    query.execSql();
}

void Workspace::makeLayout(int version) const {
    // The statements that remove what later versions added are run first. Only then is
    // user_version lowered, so the file reads as that version; makeLayout(1) leaves the first
    // layout.
    for (const QString &drop : fileDropsAfterVersion(version))
        exec(drop);
    exec(QStringLiteral("pragma user_version = %1").arg(version));
}

void Workspace::makeFirstLayout() const {
    makeLayout(1);
    // Zeroing application_id removes the program's mark, as the first layout lacked it.
    exec(QStringLiteral("pragma application_id = 0"));
}

namespace {

// Runs a statement on the program's own connection.
void runOnProgramConnection(const QString &sql) {
    Query query(DM->ADC);
    query.addLine(sql);
    query.execSql();
}

} // namespace

void Workspace::refuseInserts(const QString &table, const QString &message,
                              const QString &condition) const {
    const auto run = runOnProgramConnection;
    // stopRefusingInserts rebuilds this same refuse_<table> name, so the two must stay in step.
    const QString name = QStringLiteral("refuse_") + table;
    // A temp trigger lives only on the connection that made it, which is why it is run on the
    // program's own connection. An empty condition leaves out the WHEN clause, so every insert is
    // refused.
    if (!m_address.isServer()) {
        run(QStringLiteral("create temp trigger %1 before insert on %2 %3 begin select "
                           "raise(abort, '%4'); end")
                .arg(name, table,
                     condition.isEmpty() ? QString() : QStringLiteral("when ") + condition,
                     message));
        return;
    }
    // On the server the trigger needs a plpgsql function. "return new" lets rows that miss the
    // condition go in, and an empty condition becomes true.
    run(QStringLiteral("create function %1() returns trigger language plpgsql as $$ begin if %2 "
                       "then raise exception '%3'; end if; return new; end $$")
            .arg(name, condition.isEmpty() ? QStringLiteral("true") : condition, message));
    run(QStringLiteral("create trigger %1 before insert on %2 for each row execute function %1()")
            .arg(name, table));
}

void Workspace::stopRefusingInserts(const QString &table) const {
    // For table GZB this is "drop trigger refuse_GZB" on a file, and "drop trigger refuse_GZB on
    // GZB" on the server, which requires the table.
    runOnProgramConnection(QStringLiteral("drop trigger refuse_%1%2")
                               .arg(table, m_address.isServer() ? " on " + table : QString()));
}

void openLines(Query &query, const QStringList &lines) {
    // The query is closed and cleared first, so its previous statement and result set don't carry
    // over into the new one.
    query.close();
    query.clearSql();
    for (const QString &line : lines)
        query.addLine(line);
    query.open();
}

QString engineRefusal(const QString &words) {
    return testsOnServer() ? QStringLiteral("数据库服务器拒绝了本次操作。\n") + words : words;
}
