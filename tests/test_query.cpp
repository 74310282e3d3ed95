// The shared query's contract, on a real database file: cursor moves and their after-scroll
// notifications, bookmarks, lookups by name and the errors of wrong names.
#include "data.h"
#include "dberror.h"
#include "testserver.h"
#include "workspace.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Three departments, so a result of three rows is one statement away.
void addDepartments(Workspace &workspace) {
    // Only mc is given. The tests below expect bh to come out as 1, 2 and 3 in insert order:
    // ordering by bh puts the first name first, and deleting bh=1 leaves two rows.
    workspace.exec(QStringLiteral("insert into BMZD (mc) values ('办公室'),('财务科'),('技术部')"));
}

// Clearing comes first because the statement is built from added lines, as lookupsIgnoreCase shows
// by joining two addLine calls. Without the clear, a shared query would run its old text with the
// new line after it.
void openStatement(Query &query, const QString &sql) {
    query.clearSql();
    query.addLine(sql);
    query.open();
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table, and the slot of
// the same name without that suffix runs once per row, reading the row by column name with QFETCH
// or QTEST.
class QueryTest : public QObject {
    Q_OBJECT
private slots:
    void afterScroll_data();
    void afterScroll();
    void bookmarkSurvivesReopen();
    void lookupsIgnoreCase();
    void wrongNamesAreErrors_data();
    void wrongNamesAreErrors();
    void readingOutsideTheResultIsAnError_data();
    void readingOutsideTheResultIsAnError();
    void readsNullsAsEmpty();
    void readsTextsAsStored_data();
    void readsTextsAsStored();
    void malformedTextReadsWithReplacements_data();
    void malformedTextReadsWithReplacements();
    void closingEmptiesDataSources();
    void reopeningResetsGridsOnce_data();
    void reopeningResetsGridsOnce();
    void closedQueryHasNoRows_data();
    void closedQueryHasNoRows();
};

// Each step is an operation; `calls` is how often AfterScroll had run after all steps, `row`
// the current row (-1 none) and `eof` the end mark.
void QueryTest::afterScroll_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("calls");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("eof");

    const QString rows = QStringLiteral("BMZD");
    const QString none = QStringLiteral("GZB");
    QTest::newRow("open with rows") << rows << QStringList{"open"} << 1 << 0 << false;
    QTest::newRow("open empty") << none << QStringList{"open"} << 0 << -1 << true;
    QTest::newRow("next moves") << rows << QStringList{"open", "next"} << 2 << 1 << false;
    // With three rows, open lands on row 0 (1 call) and two nexts reach row 2 (3 calls). The third
    // next sets eof and still notifies (4), while the row stays 2.
    QTest::newRow("next into the end raises once more")
        << rows << QStringList{"open", "next", "next", "next"} << 4 << 2 << true;
    // Once eof is set, further nexts neither move nor notify, so the count stays at 4.
    QTest::newRow("next past the end raises nothing")
        << rows << QStringList{"open", "next", "next", "next", "next", "next"} << 4 << 2 << true;
    QTest::newRow("prior at the start after open raises nothing")
        << rows << QStringList{"open", "prior"} << 1 << 0 << false;
    // Open is 1, next is 2 and prior back to row 0 is 3. The second prior, which hits the start,
    // notifies a fourth time while the row stays 0. Unlike the row above, this prior comes after a
    // move rather than straight after open.
    QTest::newRow("prior back into the start")
        << rows << QStringList{"open", "next", "prior", "prior"} << 4 << 0 << false;
    // Open, two nexts and the next into the end make 4 calls. Prior from the end mark lands on row
    // 1, not on row 2 where the cursor stood, and is the fifth call.
    QTest::newRow("prior from the end mark")
        << rows << QStringList{"open", "next", "next", "next", "prior"} << 5 << 1 << false;
    QTest::newRow("first") << rows << QStringList{"open", "next", "first"} << 3 << 0 << false;
    // On an empty result no move notifies and the row stays -1 with eof set.
    QTest::newRow("next on empty raises nothing")
        << none << QStringList{"open", "next", "prior"} << 0 << -1 << true;
}

void QueryTest::afterScroll() {
    QFETCH(QString, table);
    QFETCH(QStringList, steps);
    Workspace workspace;
    addDepartments(workspace);
    // The query is a shared object, not one made here, so the test sets its own handler and
    // statement before opening.
    Query &query = DM->AQ2;
    int calls = 0;
    // The handler is set before open, so the notification that open raises is counted.
    query.setAfterScroll([&calls](Query &) { ++calls; });
    query.clearSql();
    // Ordering by the first column makes row positions repeatable, so the expected row numbers
    // hold.
    query.addLine(QStringLiteral("select * from %1 order by 1").arg(table));
    // A step name that matches none of the branches does nothing.
    for (const QString &step : steps) {
        if (step == "open")
            query.open();
        else if (step == "next")
            query.next();
        else if (step == "prior")
            query.prior();
        else if (step == "first")
            query.first();
    }
    QTEST(calls, "calls");
    QTEST(query.currentRow(), "row");
    QTEST(query.eof(), "eof");
}

void QueryTest::bookmarkSurvivesReopen() {
    Workspace workspace;
    addDepartments(workspace);
    Query &query = DM->AQ2;
    openStatement(query, QStringLiteral("select * from BMZD order by bh"));
    query.next();
    query.next();
    // Taken after two nexts, so the mark is at the third department by bh.
    const Query::Bookmark mark = query.bookmark();
    query.close();
    // Reopening puts the cursor back on the first row, as the next line checks, so the jump below
    // is a real move.
    query.open();
    QCOMPARE(query.field("mc").asString(), QStringLiteral("办公室"));

    QString seen;
    // The handler is set only after the reopen, so seen is filled by the bookmark jump alone. It
    // reads "MC" in upper case against a column selected as mc.
    query.setAfterScroll([&seen](Query &q) { seen = q.field("MC").asString(); });
    query.gotoBookmark(mark);
    QCOMPARE(seen, QStringLiteral("技术部"));
    QVERIFY(!query.eof());
    // With three rows, a bookmark of 3 is refused with DbError.
    QVERIFY_THROWS_EXCEPTION(DbError, query.gotoBookmark(3));
}

void QueryTest::lookupsIgnoreCase() {
    Workspace workspace(Workspace::Database::Demo);
    Query &query = DM->AQ1;
    query.clearSql();
    query.addLine(
        QStringLiteral("select a.*,b.mc as bmmc from YGZD as a,BMZD as b where a.bmh=b.bh"));
    // The leading space keeps this line from running into the end of the previous one. The
    // parameter is spelt Bh here but is looked up below as bH.
    query.addLine(QStringLiteral(" and a.BH=:Bh "));
    // A record number typed into an edit box is bound as text and still finds the integer key.
    query.param(QStringLiteral("bH")).setText(QStringLiteral("3"));
    query.open();
    // Exactly one employee has BH 3; his department name comes from the join on BMZD.
    QCOMPARE(query.recordCount(), 1);
    QCOMPARE(query.field("XM").asString(), query.field("xm").asString());
    QCOMPARE(query.field("xm").asString(), QStringLiteral("王志强"));
    QCOMPARE(query.field("BMMC").asString(), QStringLiteral("财务科"));
    QCOMPARE(query.field("bmh").asInteger(), 2);
}

void QueryTest::wrongNamesAreErrors_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");

    QTest::newRow("parameter the text lacks") << "select * from BMZD where bh=:bh"
                                              << "ny"
                                              << ""
                                              << "Parameter 'ny' not found";
    // Inside quotes, :bh is literal text, so the statement has no parameter to find.
    QTest::newRow("parameter inside a literal is text") << "select ':bh' as t from BMZD"
                                                        << "bh"
                                                        << ""
                                                        << "Parameter 'bh' not found";
    // The parameter exists but gets no value, so the error comes from open.
    QTest::newRow("parameter left unset") << "select * from BMZD where bh=:bh"
                                          << ""
                                          << ""
                                          << "No value given for parameter 'bh'";
    // Open succeeds; the error comes from the field lookup.
    QTest::newRow("field the result lacks") << "select mc from BMZD"
                                            << ""
                                            << "bh"
                                            << "Field 'bh' not found";
    // The engine's own words, which differ between a file and a server.
    const bool server = testsOnServer();
    QTest::newRow("table missing")
        << "select * from NOSUCH"
        << ""
        << ""
        << engineRefusal(server ? "relation \"nosuch\" does not exist" : "no such table: NOSUCH");
    QTest::newRow("column missing")
        << "select nosuch from BMZD"
        << ""
        << ""
        << engineRefusal(server ? "column \"nosuch\" does not exist" : "no such column: nosuch");
}

void QueryTest::wrongNamesAreErrors() {
    QFETCH(QString, sql);
    QFETCH(QString, parameter);
    QFETCH(QString, field);
    QFETCH(QString, message);
    Workspace workspace;
    addDepartments(workspace);
    Query &query = DM->AQ1;
    // One try covers every step, so each row is checked at whichever step throws first.
    try {
        query.clearSql();
        query.addLine(sql);
        if (!parameter.isEmpty())
            query.param(parameter).setInteger(1);
        query.open();
        // With no field name, the lookup uses mc, which exists, so only the field row can fail
        // here.
        query.field(field.isEmpty() ? QStringLiteral("mc") : field);
        // Reached only if no step threw.
        QFAIL("no error");
    } catch (const DbError &error) {
        QCOMPARE(error.text(), message);
    }
}

// The three departments' result has 3 rows and 2 columns.
void QueryTest::readingOutsideTheResultIsAnError_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // Each row is one step past a bound of the three-row, two-column result.
    QTest::newRow("row after the last") << 3 << 0;
    QTest::newRow("row before the first") << -1 << 0;
    QTest::newRow("column after the last") << 0 << 2;
    QTest::newRow("column before the first") << 0 << -1;
}

void QueryTest::readingOutsideTheResultIsAnError() {
    QFETCH(int, row);
    QFETCH(int, column);
    Workspace workspace;
    addDepartments(workspace);
    Query &query = DM->AQ1;
    openStatement(query, QStringLiteral("select bh, mc from BMZD"));
    QVERIFY_THROWS_EXCEPTION(DbError, query.cell(row, column));
    // Rows with column 0 test row bounds through fieldAt; the others test column bounds through
    // columnName.
    if (column == 0)
        QVERIFY_THROWS_EXCEPTION(DbError, query.fieldAt(row, QStringLiteral("mc")));
    else
        QVERIFY_THROWS_EXCEPTION(DbError, query.columnName(column));
    // After the refused reads the query still reads a valid cell, the third row's name.
    QCOMPARE(query.cell(2, 1).asString(), QStringLiteral("技术部"));
}

void QueryTest::readsNullsAsEmpty() {
    Workspace workspace;
    Query &query = DM->AQ1;
    openStatement(
        query, QStringLiteral("select max(ny) as ny, max(f1) as f1, max(ygh) as ygh from GZB  "));
    QVERIFY(!query.isEmpty());
    QCOMPARE(query.recordCount(), 1);
    // Each NULL reads as an empty string, a default currency, zero or false.
    QCOMPARE(query.field("ny").asString(), QString());
    QCOMPARE(query.field("f1").asCurrency(), Currency());
    QCOMPARE(query.field("ygh").asInteger(), 0);
    QCOMPARE(query.field("ygh").asBoolean(), false);
}

// Whatever script a name is written in, it reads back as it was stored.
void QueryTest::readsTextsAsStored_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("ASCII") << QStringLiteral("2026-11");
    QTest::newRow("Han") << QStringLiteral("欧阳明");
    QTest::newRow("accented Latin") << QStringLiteral("Zoë Müller");
    QTest::newRow("beyond the basic plane") << QStringLiteral("𠀀𪚥华");
    QTest::newRow("mixed") << QStringLiteral("技术部 A-3 ß 𠮷");
    // The mark must be kept as stored, not stripped.
    QTest::newRow("leading byte-order mark") << QStringLiteral("\uFEFF张三");
}

void QueryTest::readsTextsAsStored() {
    QFETCH(QString, text);
    Workspace workspace;
    Query &insert = DM->AQ1;
    insert.clearSql();
    insert.addLine(QStringLiteral("insert into BMZD (mc) values (:mc)"));
    // The text is bound as a parameter rather than spliced into the SQL, so quotes or odd
    // characters cannot change the statement.
    insert.param(QStringLiteral("mc")).setText(text);
    insert.execSql();
    // No departments are added in this test, so the inserted row is the one read.
    openStatement(DM->AQ2, QStringLiteral("select mc from BMZD"));
    QCOMPARE(DM->AQ2.field("mc").asString(), text);
}

// A file written by other software may hold bytes that are not UTF-8: what is out of place
// reads as replacement characters, and the text around it survives.
void QueryTest::malformedTextReadsWithReplacements_data() {
    // Each value is hex text. It is spliced into an X'…' literal for the database and decoded with
    // fromHex for the expected string.
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("lead byte cut short") << QByteArray("41E4B8ADE42042");
    QTest::newRow("stray continuation byte") << QByteArray("41E4B8AD8042");
    QTest::newRow("overlong slash") << QByteArray("41C0AF42");
    QTest::newRow("overlong three bytes") << QByteArray("41E08080E4B8AD");
    QTest::newRow("encoded surrogate") << QByteArray("41EDA080E4B8AD");
    QTest::newRow("beyond the last code point") << QByteArray("41F490808042");
    QTest::newRow("cut short at the end") << QByteArray("E4B8ADF0A080");
}

void QueryTest::malformedTextReadsWithReplacements() {
    QFETCH(QByteArray, bytes);
    // Only the file database can hold such bytes.
    if (testsOnServer())
        QSKIP("the server stores nothing but well-formed UTF-8");
    Workspace workspace;
    openStatement(
        DM->AQ1, QStringLiteral("select cast(X'%1' as text) as t").arg(QString::fromLatin1(bytes)));
    const QString read = DM->AQ1.field("t").asString();
    // The expected value is Qt's own UTF-8 decoding of the same bytes, so the query must replace
    // bad sequences exactly as QString::fromUtf8 does.
    QCOMPARE(read, QString::fromUtf8(QByteArray::fromHex(bytes)));
    // Guards that the row really is malformed, so a clean decode cannot pass unnoticed.
    QVERIFY(read.contains(QChar::ReplacementCharacter));
}

void QueryTest::closingEmptiesDataSources() {
    Workspace workspace;
    addDepartments(workspace);
    openStatement(DM->AQ1, QStringLiteral("select * from BMZD"));
    openStatement(DM->AQ2, QStringLiteral("select * from BMZD where bh>1"));
    // DS1 shows AQ1 and DS2 shows AQ2; bh>1 leaves two of the three departments.
    QCOMPARE(DM->DS1.rowCount(), 3);
    QCOMPARE(DM->DS2.rowCount(), 2);
    // AQUP was never opened here, yet it must also end up closed.
    CloseAllQueries();
    QVERIFY(!DM->AQ1.isOpen() && !DM->AQ2.isOpen() && !DM->AQUP.isOpen());
    QCOMPARE(DM->DS1.rowCount(), 0);
    QCOMPARE(DM->DS2.rowCount(), 0);
    QCOMPARE(DM->DS1.columnCount(), 0);
}

// Opening a query again goes from its old rows to the new in one reset of the grids over it;
// a statement that fails leaves it closed and the grids empty.
void QueryTest::reopeningResetsGridsOnce_data() {
    QTest::addColumn<bool>("fails");
    QTest::newRow("new rows") << false;
    QTest::newRow("statement fails") << true;
}

void QueryTest::reopeningResetsGridsOnce() {
    QFETCH(bool, fails);
    Workspace workspace;
    addDepartments(workspace);
    openStatement(DM->AQ1, QStringLiteral("select * from BMZD"));
    // The data changes after the first open, so the reopen has something new to show. Dropping the
    // table makes the same statement fail.
    workspace.exec(fails ? QStringLiteral("drop table BMZD")
                         : QStringLiteral("delete from BMZD where bh=1"));
    // The spy starts after the first open, so only the reopen's resets are counted.
    QSignalSpy resets(&DM->DS1, &QAbstractItemModel::modelReset);
    if (fails)
        QVERIFY_THROWS_EXCEPTION(DbError, DM->AQ1.open());
    else
        DM->AQ1.open();
    // Exactly one reset whether the reopen succeeds or fails.
    QCOMPARE(resets.count(), 1);
    QCOMPARE(DM->AQ1.isOpen(), !fails);
    // Three departments less the deleted bh=1 leave 2.
    QCOMPARE(DM->DS1.rowCount(), fails ? 0 : 2);
}

// A report asked to print after a filter change closed its query finds nothing to print; none
// of its reads may fail.
void QueryTest::closedQueryHasNoRows_data() {
    QTest::addColumn<bool>("opened");
    QTest::newRow("never opened") << false;
    QTest::newRow("closed after opening") << true;
}

void QueryTest::closedQueryHasNoRows() {
    QFETCH(bool, opened);
    Workspace workspace;
    addDepartments(workspace);
    Query &query = DM->AQ1;
    if (opened) {
        openStatement(query, QStringLiteral("select * from BMZD"));
        query.next();
        // The cursor was on row 1 when everything closed.
        CloseAllQueries();
    }
    int scrolls = 0;
    // The handler is set after the close, so any call could only come from the moves below.
    query.setAfterScroll([&scrolls](Query &) { ++scrolls; });
    QVERIFY(query.isEmpty());
    QCOMPARE(query.recordCount(), 0);
    QVERIFY(query.eof());
    QVERIFY(query.bof());
    query.first();
    query.next();
    query.prior();
    // On a closed query the moves change nothing: the row stays -1 and nothing is notified.
    QCOMPARE(query.currentRow(), -1);
    QCOMPARE(scrolls, 0);
    // Unlike a missing name on an open query, which throws, reading a field of a closed query
    // gives a null field.
    const Field field = query.field(QStringLiteral("mc"));
    QVERIFY(field.isNull());
    QCOMPARE(field.asString(), QString());
    QCOMPARE(field.asInteger(), 0);
    QCOMPARE(field.asCurrency(), Currency());
    QCOMPARE(field.asBoolean(), false);
    // With no rows, even bookmark 0 is refused.
    QVERIFY_THROWS_EXCEPTION(DbError, query.gotoBookmark(0));
}

// QTEST_GUILESS_MAIN builds main with a QCoreApplication. The moc include below is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(QueryTest)
#include "test_query.moc"
