// The statement forms the windows write, run on the real database file with the meaning the
// windows rely on, and the exactness of money on its way in and out.
#include "amountcolumns.h"
#include "data.h"
#include "dberror.h"
#include "filemark.h"
#include "itemkinds.h"
#include "salarycolumns.h"
#include "salaryitem.h"
#include "schemamodel.h"
#include "schematables.h"
#include "schemaversion.h"
#include "sqldialect.h"
#include "testserver.h"
#include "transaction.h"
#include "workspace.h"
#include "writebatch.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

namespace {

// Three select-list lines for a salary row: the sum of the twenty earning columns as f_h, the sum
// of the twenty deduction columns as k_h, and their difference as sf. The first two end in a comma
// and the third does not, so they join straight into a select list only in this order, with the
// third last before " from". salaryColumnLines checks that SalaryColumns produces exactly these
// texts.
const QString totals[] = {
    QStringLiteral(
        "(f1+f2+f3+f4+f5+f6+f7+f8+f9+f10+f11+f12+f13+f14+f15+f16+f17+f18+f19+f20) as f_h,"),
    QStringLiteral(
        "(k1+k2+k3+k4+k5+k6+k7+k8+k9+k10+k11+k12+k13+k14+k15+k16+k17+k18+k19+k20) as k_h,"),
    QStringLiteral("(f1+f2+f3+f4+f5+f6+f7+f8+f9+f10+f11+f12+f13+f14+f15+f16+f17+f18+f19+f20)-(k1+"
                   "k2+k3+k4+k5+k6+k7+"
                   "k8+k9+k10+k11+k12+k13+k14+k15+k16+k17+k18+k19+k20) as sf"),
};

// Clears the query's SQL and then adds each line in order, so the lines make up one statement, as
// the windows build theirs. Lines keep their trailing spaces, which several rows depend on to keep
// words apart.
void statement(Query &query, const QStringList &lines) {
    query.clearSql();
    for (const QString &line : lines)
        query.addLine(line);
}

// Runs on DM->AQ2 so that the statements a test has set up on AQ1 and AQUP stay in place. The SQL
// must name its result column n, and the value comes from the row the query is on after open,
// which is its first.
int count(const QString &sql) {
    Query &query = DM->AQ2;
    statement(query, {sql});
    query.open();
    return query.field(QStringLiteral("n")).asInteger();
}

} // namespace

// Qt Test runs every private slot as a test; a slot ending in _data supplies rows, and its partner
// runs once per row, reading them with QFETCH or QTEST.
class SqlTest : public QObject {
    Q_OBJECT
private slots:
    void jetForms_data();
    void jetForms();
    void serverReadsTheStatementsAsTheFileDoes_data();
    void serverReadsTheStatementsAsTheFileDoes();
    void linesAreSeparatedByLineBreaks();
    void moneyIsExact();
    void statementReadAgainAtAnySize();
    void floatsBindToNearestUnit_data();
    void floatsBindToNearestUnit();
    void onlyAmountColumnsReadAsCurrency_data();
    void onlyAmountColumnsReadAsCurrency();
    void schemaDeclaresTheAmountColumns_data();
    void schemaDeclaresTheAmountColumns();
    void amountDeclarationsAreRead_data();
    void amountDeclarationsAreRead();
    void contradictoryDeclarationIsRefused();
    void declaredAmountColumnIsBoundAndReadExactly();
    void valuesOfWrongTypeAreRejected();
    void missingFileIsAnErrorAndIsNotCreated();
    void newerLayoutIsRefused();
    void onlyThisProgramsFilesAreOpened_data();
    void onlyThisProgramsFilesAreOpened();
    void secondProgramMayOpenTheFile();
    void transactionLandsWholeOrNotAtAll_data();
    void transactionLandsWholeOrNotAtAll();
    void batchedWritesLandOrReportTheirRefusal_data();
    void batchedWritesLandOrReportTheirRefusal();
    void fragmentsReadAlikeOnEitherEngine();
    void namesSortInPinyinOrder_data();
    void namesSortInPinyinOrder();
    void plainSqliteReadsTheFile();
    void salaryColumnLines();
    void schemaModelKnowsEachTablesKey_data();
    void schemaModelKnowsEachTablesKey();
    void itemsTakeTheSlotsOfTheirKind_data();
    void itemsTakeTheSlotsOfTheirKind();
    void itemOfNeitherKindIsRefused_data();
    void itemOfNeitherKindIsRefused();
    void itemsOfNeitherKindAreNeverRead();
};

// Demo data: 14 employees (13 active), 4 departments, January to November 2026 stored.
void SqlTest::jetForms_data() {
    // change holds the lines run through AQUP before the check and may be empty; check is a count
    // query whose column is n.
    QTest::addColumn<QStringList>("change");
    QTest::addColumn<QString>("check");
    QTest::addColumn<int>("expected");

    QTest::newRow("delete with a star")
        << QStringList{"delete * from GZB"} << "select count(*) as n from GZB" << 0;
    // November is one of the eleven stored months at 13 rows each: 11 × 13 = 143, and deleting it
    // leaves 130.
    QTest::newRow("delete with a condition") << QStringList{"delete from GZB where ny='202611' "}
                                             << "select count(*) as n from GZB" << 130;
    // With no column list, the columns pair up by position. Temp_GZB therefore has to line up with
    // GZB column for column. A shifted column would make f1>0 or xm<>'' fail and lower the count
    // below October's 13 rows.
    QTest::newRow("insert from a query pairs columns by position")
        << QStringList{"insert into temp_gzb           ", "select * from GZB where ny='202610' "}
        << "select count(*) as n from Temp_GZB where ny='202610' and f1>0 and xm<>''" << 13;
    // 13 is the number of active employees, each with one row in November.
    QTest::newRow("sub-query with in") << QStringList{}
                                       << "select count(*) as n from GZB where ny='202611' and ygh "
                                          "in (select bh from ygzd where zt='1' )"
                                       << 13;
    // zt='1' names no table and must resolve to a single column of the pair. The count equals the
    // active employees because each one joins exactly one department.
    QTest::newRow("join as a comma list with unqualified condition")
        << QStringList{}
        << "select count(*) as n from YGZD as a,BMZD as b where a.bmh=b.bh and zt='1' " << 13;
    // Both September and October are counted, so the bounds are inclusive: 2 months.
    QTest::newRow("between includes both ends")
        << QStringList{}
        << "select count(distinct ny) as n from GZB where (ny between '202609' and '202610') " << 2;
    // The bounds are not swapped, so a range that runs backwards matches no month.
    QTest::newRow("between reversed selects nothing")
        << QStringList{}
        << "select count(*) as n from GZB where (ny between '202611' and '202609') " << 0;
    // Two demo names contain 丽: 刘丽华 and 孙丽, the same two that namesSortInPinyinOrder lists.
    QTest::newRow("like with percent")
        << QStringList{} << "select count(*) as n from YGZD where (xm like '%丽%') " << 2;
    // The sub-query has no alias, which the server translation supplies (see "a sub-query gets a
    // name"). There are 11 months, January to November.
    QTest::newRow("grouping") << QStringList{}
                              << "select count(*) as n from (select ny from GZB group by ny )"
                              << 11;
    // s_fk is text, so it is compared with the quoted '0'. Five demo items are of that kind.
    QTest::newRow("text compared with a literal")
        << QStringList{} << "select count(*) as n from GZXMZD where s_fk='0'" << 5;
    // 'delete * from GZB' has 6+1+1+1+4+1+3 = 17 characters. Dropping "* " from the literal would
    // leave 15 and give a count of 0.
    QTest::newRow("delete with a star inside a stored name stays as written")
        << QStringList{"insert into BMZD (mc) values ('delete * from GZB')"}
        << "select count(*) as n from BMZD where length(mc)=17" << 1;
    // The stored text has no star. If the rewrite removed the star from the pattern too, 'delete
    // from%' would match and the count would be 1.
    QTest::newRow("delete with a star inside a like pattern stays as written")
        << QStringList{"insert into BMZD (mc) values ('delete from GZB')"}
        << "select count(*) as n from BMZD where mc like 'delete * from%'" << 0;
    // The SET list is split over three lines. ny=ny leaves every month of employee 5 in place, so
    // all 11 rows remain, now with f3=0.
    QTest::newRow("update a column to itself")
        << QStringList{"update gzb set ", "f3=0,", "ny=ny where ygh=5"}
        << "select count(*) as n from GZB where ygh=5 and f3=0 and ny like '2026%'" << 11;
}

// The check runs through count on AQ2 after the change has run on AQUP. A row with no change only
// reads the demo data.
void SqlTest::jetForms() {
    QFETCH(QStringList, change);
    QFETCH(QString, check);
    QFETCH(int, expected);
    Workspace workspace(Workspace::Database::Demo);
    if (!change.isEmpty()) {
        statement(DM->AQUP, change);
        DM->AQUP.execSql();
    }
    QCOMPARE(count(check), expected);
}

// Each engine is given the inherited forms it reads differently, and only those: literals stay
// as written. Both are given the terms that make an order total, the same on either.
void SqlTest::serverReadsTheStatementsAsTheFileDoes_data() {
    // jet is the statement as the windows write it; file and server are the texts that
    // translateStatement must give for SQLite and for Postgres.
    QTest::addColumn<QString>("jet");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("server");

    // Named markers become positional ones in order of appearance. The repeated :ny takes its own
    // third place (? or $3) rather than reusing the first.
    QTest::newRow("markers by position") << "select * from GZB where ny=:ny and ygh=:ygh or ny=:ny"
                                         << "select * from GZB where ny=? and ygh=? or ny=?"
                                         << "select * from GZB where ny=$1 and ygh=$2 or ny=$3";
    // like in Postgres is case-sensitive, so the server gets ilike for both the marker and the
    // literal pattern. The pattern text 'like%' is left unchanged.
    QTest::newRow("like ignores case")
        << "select * from GZB where xm like :xm and zw like 'like%'"
        << "select * from GZB where xm like ? and zw like 'like%'"
        << "select * from GZB where xm ilike $1 and zw ilike 'like%'";
    // Postgres needs an alias on a sub-query in FROM, so the translation adds gz_derived1. SQLite
    // keeps the text as written.
    QTest::newRow("a sub-query gets a name")
        << "select count(*) as n from (select ny from GZB group by ny )"
        << "select count(*) as n from (select ny from GZB group by ny )"
        << "select count(*) as n from (select ny from GZB group by ny ) as gz_derived1";
    QTest::newRow("a named sub-query keeps its name")
        << "select count(*) as n from (select ny from GZB) as months"
        << "select count(*) as n from (select ny from GZB) as months"
        << "select count(*) as n from (select ny from GZB) as months";
    // SQLite puts nulls first in ascending order and last in descending order; Postgres by default
    // does the reverse. The server therefore gets "nulls last" after s_fk desc. bh desc gets no
    // null clause at all.
    QTest::newRow("nulls first going up, last going down, none where there are none")
        << "select * from GZXMZD order by s_fk desc,bh desc"
        << "select * from GZXMZD order by s_fk desc,bh desc"
        << "select * from GZXMZD order by s_fk desc nulls last ,bh desc";
    // A listing with no order gets its table's numbered key, bh, on both engines, so rows come
    // back in the same order.
    QTest::newRow("a listing in the order of its key") << "select * from BMZD"
                                                       << "select * from BMZD order by bh"
                                                       << "select * from BMZD order by bh";
    // GZB has no numbered key (numberedKeyOf gives "" in schemaModelKnowsEachTablesKey), so
    // nothing is appended.
    QTest::newRow("a listing of a table without a numbered key stays as written")
        << "select * from GZB where ny='202611'"
        << "select * from GZB where ny='202611'"
        << "select * from GZB where ny='202611'";
    // On the server, collate nocase becomes the ICU Chinese collation. Both engines append bh as a
    // tiebreaker, so equal names still have a fixed order.
    QTest::newRow("collate nocase is pinyin order")
        << "select mc from BMZD order by mc collate nocase"
        << "select mc from BMZD order by mc collate nocase, bh"
        << "select mc from BMZD order by mc collate \"zh-x-icu\" nulls first , bh";
    // GZB's key, ny then ygh, follows bmmc. On the server every ascending term gets nulls first to
    // match SQLite.
    QTest::newRow("salaries of a department by month and employee number")
        << "select * from GZB where ny=:ny order by bmmc"
        << "select * from GZB where ny=? order by bmmc, ny, ygh"
        << "select * from GZB where ny=$1 order by bmmc nulls first , ny nulls first , ygh "
           "nulls first ";
    // f3 is an amount and never null, so desc gets no "nulls last". The key terms go in before
    // limit, not after it.
    QTest::newRow("amounts are never null")
        << "select * from GZB order by f3 desc, ny limit 5"
        << "select * from GZB order by f3 desc, ny, ygh limit 5"
        << "select * from GZB order by f3 desc, ny nulls first , ygh nulls first limit 5";
    // The key columns are already ordered, one of them in a different case (NY), so nothing is
    // appended. Only the null placement is added on the server.
    QTest::newRow("key terms already there are not repeated")
        << "select * from GZB order by ygh,NY desc"
        << "select * from GZB order by ygh,NY desc"
        << "select * from GZB order by ygh nulls first , NY desc nulls last ";
    // Each grouped column not yet in the order by is appended, here xm, so every group has its own
    // place in the order.
    QTest::newRow("a grouped listing by every group")
        << "select ygh,xm,sum(f1) as f1 from GZB group by ygh,xm order by ygh "
        << "select ygh,xm,sum(f1) as f1 from GZB group by ygh,xm order by ygh, xm "
        << "select ygh,xm,sum(f1) as f1 from GZB group by ygh,xm order by ygh nulls first , xm "
           "nulls first ";
    // The first table's key a.bh breaks ties after a.bmh. On the server a.bmh gets nulls first
    // while a.bh gets no null clause.
    QTest::newRow("a join by its first table's key")
        << "select a.*,b.mc as bmmc from YGZD as a,BMZD as b where a.bmh=b.bh order by a.bmh"
        << "select a.*,b.mc as bmmc from YGZD as a,BMZD as b where a.bmh=b.bh order by a.bmh, "
           "a.bh"
        << "select a.*,b.mc as bmmc from YGZD as a,BMZD as b where a.bmh=b.bh order by a.bmh "
           "nulls first , a.bh";
    // With distinct, no key is appended; Postgres requires the ORDER BY terms of a DISTINCT select
    // to appear in its select list, and bh does not.
    QTest::newRow("distinct rows stay as written")
        << "select distinct ny from GZB order by ny"
        << "select distinct ny from GZB order by ny"
        << "select distinct ny from GZB order by ny nulls first ";
    // Every form that the rows above rewrite (star, parentheses, like, a marker, order by) appears
    // here only inside quotes, and all three texts are identical.
    QTest::newRow("literals untouched")
        << "insert into BMZD (mc) values ('delete * from (x) like :y order by')"
        << "insert into BMZD (mc) values ('delete * from (x) like :y order by')"
        << "insert into BMZD (mc) values ('delete * from (x) like :y order by')";
}

// Only the translated text is compared; no database is opened.
void SqlTest::serverReadsTheStatementsAsTheFileDoes() {
    QFETCH(QString, jet);
    QFETCH(QString, file);
    QFETCH(QString, server);
    QCOMPARE(translateStatement(jet, SqlDialect::Sqlite).sql, file);
    QCOMPARE(translateStatement(jet, SqlDialect::Postgres).sql, server);
}

// The month is copied out to temp_gzb, deleted, and copied back. The final 13 rows show that each
// multi-line insert ran as one statement.
void SqlTest::linesAreSeparatedByLineBreaks() {
    Workspace workspace(Workspace::Database::Demo);
    statement(DM->AQ1, {"insert into temp_gzb           ", "select * from gzb where ny=:ny "});
    // The marker is written :ny and the parameter is looked up as "NY". The next statement uses
    // "ny", so the two names match regardless of case.
    DM->AQ1.param("NY").setText("202611");
    DM->AQ1.execSql();
    statement(DM->AQ1, {"delete from gzb where ny=:ny "});
    DM->AQ1.param("ny").setText("202611");
    DM->AQ1.execSql();
    statement(DM->AQ1, {"insert into gzb           ", "select * from temp_gzb    "});
    DM->AQ1.execSql();
    QCOMPARE(count("select count(*) as n from GZB where ny='202611'"), 13);
}

// 0.1 + 0.2 is not 0.3 in floating point; stored amounts and the totals of a row must be.
void SqlTest::moneyIsExact() {
    Workspace workspace;
    // The marker :F20 is set below through param("f20"), a lookup that ignores case.
    statement(DM->AQUP,
              {"insert into GZB (ny,ygh,f1,f2,f20,k1) values (:ny,:ygh,:f1,:f2,:F20,:k1)"});
    DM->AQUP.param("ny").setText("202612");
    DM->AQUP.param("ygh").setInteger(1);
    // A unit is a ten-thousandth, so 0.1 is stored as 1000 units.
    DM->AQUP.param("f1").setFloat(0.1);
    DM->AQUP.param("f2").setFloat(0.2);
    DM->AQUP.param("f20").setFloat(1234567.89);
    DM->AQUP.param("k1").setFloat(0.3);
    DM->AQUP.execSql();

    Query &query = DM->AQ1;
    statement(query, {"select *,", totals[0], totals[1], totals[2], " from GZB"});
    query.open();
    // f_h = 0.1 + 0.2 + 1234567.89 = 1234568.19, or 12345681900 units. k_h is 0.3, and sf =
    // 1234568.19 − 0.3 = 1234567.89.
    QCOMPARE(query.field("f1").asCurrency().units(), 1000);
    QCOMPARE(query.field("f_h").asCurrency(), Currency::fromUnits(12345681900));
    QCOMPARE(query.field("k_h").asCurrency().toFixed2(), QStringLiteral("0.30"));
    QCOMPARE(query.field("sf").asCurrency().toFixed2(), QStringLiteral("1234567.89"));
    QCOMPARE(query.field("f_h").asString(), QStringLiteral("1234568.19"));

    // f_h is a total name and so reads as currency even inside sum. F1 is read through a different
    // case from its alias f1, and asFloat gives the stored 1000 units back as 0.1.
    statement(query, {"select sum(f1+f2) as f_h, sum(f1) as f1 from GZB"});
    query.open();
    QCOMPARE(query.field("f_h").asCurrency().toFixed2(), QStringLiteral("0.30"));
    QCOMPARE(query.field("F1").asFloat(), 0.1);
}

// A statement read again is read into room the size of its last result: every read, larger,
// smaller or empty, still gives exactly its own rows and texts.
void SqlTest::statementReadAgainAtAnySize() {
    Workspace workspace;
    // One read of the month. added holds the value lists for ygh, xm, f1, and expected holds "name
    // amount" with the amount in plain text: 1000000 units is 100, 20000 is 2, and 5000 is 0.5.
    struct Read {
        const char *month;
        QStringList added; // rows added to the month before it is read; amounts in units
        QStringList expected;
    };
    // The reads go from one row to three rows with a longer name, then to an empty month, back to
    // the same three rows with nothing added, and finally to a single row of another month.
    const QList<Read> reads = {
        {"209901", {"1,'张三',1000000"}, {"张三 100"}},
        {"209901",
         {"2,'欧阳长名字的职工',20000", "3,'Li',30000"},
         {"张三 100", "欧阳长名字的职工 2", "Li 3"}},
        {"209902", {}, {}},
        {"209901", {}, {"张三 100", "欧阳长名字的职工 2", "Li 3"}},
        {"209903", {"4,'王',5000"}, {"王 0.5"}},
    };
    Query &query = DM->AQ1;
    // The statement is set once; each read only changes the parameter and reopens, so the same
    // query object is reused at every size.
    statement(query, {"select xm,f1 from GZB where ny=:ny order by ygh"});
    for (const Read &read : reads) {
        for (const QString &row : read.added)
            workspace.exec(QStringLiteral("insert into GZB (ny,ygh,xm,f1) values ('%1',%2)")
                               .arg(read.month, row));
        query.param("ny").setText(read.month);
        query.open();
        QStringList rows;
        // recordCount and cell give random access to the rows that open has read. toPlainText
        // drops trailing zeros, giving 100 rather than 100.00.
        for (int row = 0; row < query.recordCount(); ++row)
            rows << query.cell(row, 0).asString() + ' ' +
                        query.cell(row, 1).asCurrency().toPlainText();
        QCOMPARE(rows, read.expected);
        // Each read is closed before the next insert and reopen.
        query.close();
    }
}

void SqlTest::floatsBindToNearestUnit_data() {
    QTest::addColumn<double>("bound");
    QTest::addColumn<qint64>("units");
    // 1.234512345678 × 10000 = 12345.12…, which gives 12345, while 1.234567890123 gives 12345.68…,
    // which rounds up to 12346.
    QTest::newRow("twelve decimals round down") << 1.234512345678 << qint64(12345);
    QTest::newRow("twelve decimals round up") << 1.234567890123 << qint64(12346);
    // -12.5 is -125000 units, so the sign carries through.
    QTest::newRow("negative") << -12.5 << qint64(-125000);
    // 0.29 is held in binary as slightly below 0.29, so × 10000 gives 2899.99…. Only rounding to
    // the nearest unit gives 2900.
    QTest::newRow("binary fraction below the half") << 0.29 << qint64(2900);
}

void SqlTest::floatsBindToNearestUnit() {
    QFETCH(double, bound);
    Workspace workspace;
    statement(DM->AQUP, {"insert into GZB (ny,ygh,k7) values ('202612',1,:k7)"});
    DM->AQUP.param("k7").setFloat(bound);
    DM->AQUP.execSql();
    statement(DM->AQ1, {"select k7 from GZB"});
    DM->AQ1.open();
    QFETCH(qint64, units);
    // The amount is read back through currency, so the test compares the stored units themselves
    // rather than a float.
    QCOMPARE(qint64(DM->AQ1.field("k7").asCurrency().units()), units);
}

// A number is money only under an amount column's name; any other would be read 10,000 times
// too large or too small.
void SqlTest::onlyAmountColumnsReadAsCurrency_data() {
    QTest::addColumn<QString>("column");
    // Rows hold f1 = 11000 and 22000 units with f2 = 11000 each. sum(f1) is 33000 units, or 3.30,
    // and sum(f1+f2) is 22000 + 33000 = 55000, or 5.50.
    QTest::addColumn<QString>("amount"); // empty: reading it as currency is an error

    QTest::newRow("sum named after its column") << "sum(f1) as f1"
                                                << "3.30";
    QTest::newRow("total named as a total") << "sum(f1+f2) as f_h"
                                            << "5.50";
    QTest::newRow("sum without a name") << "sum(f1)"
                                        << "";
    QTest::newRow("sum under another name") << "sum(f1) as total"
                                            << "";
    QTest::newRow("count") << "count(*) as n"
                           << "";
    QTest::newRow("record number") << "max(ygh) as ygh"
                                   << "";
}

void SqlTest::onlyAmountColumnsReadAsCurrency() {
    QFETCH(QString, column);
    QFETCH(QString, amount);
    Workspace workspace;
    // workspace.exec bypasses parameter binding, so the amounts are written directly in units.
    workspace.exec("insert into GZB (ny,ygh,f1,f2) values ('202612',1,11000,11000),"
                   "('202612',2,22000,11000)");
    Query &query = DM->AQ1;
    statement(query, {"select " + column + " from GZB"});
    query.open();
    const Field field = query.cell(0, 0);
    if (amount.isEmpty()) {
        // None of these names is an amount column or a total, so reading one as currency throws
        // DbError instead of scaling the number.
        QVERIFY_THROWS_EXCEPTION(DbError, field.asCurrency());
        QVERIFY(!field.asString().isEmpty()); // still readable as what it is
    } else {
        QCOMPARE(field.asCurrency().toFixed2(), amount);
    }
}

// A column left unmarked would be read 10,000 times too large, and one marked wrongly (a rate,
// a count of months) 10,000 times too small.
void SqlTest::schemaDeclaresTheAmountColumns_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("amount");
    // Each row gives a table, a column and whether that column holds money there. GZB.xx is plain
    // even though GZXMJS.xx is an amount, and K20 checks that case is ignored.
    const struct {
        const char *table;
        const char *column;
        bool amount;
    } rows[] = {
        {"GZB", "f1", true},       {"GZB", "K20", true},     {"Temp_GZB", "f20", true},
        {"Temp_GZB", "k1", true},  {"GZXMJS", "xx", true},   {"GZXMJS", "sx", true},
        {"GSSLB", "sx", true},     {"GSSLB", "sskcs", true}, {"GSJCFY", "je", true},
        {"YGZXKC", "je", true},    {"YGJS", "sbjs", true},   {"YGJS", "gjjjs", true},
        {"YGJS", "qtkc", true},    {"YGJS", "qcsr", true},   {"YGJS", "qcsqkc", true},
        {"YGJS", "qczxkc", true},  {"YGJS", "qcyjse", true}, {"GZB", "ny", false},
        {"GZB", "ygh", false},     {"GZXMJS", "bl", false},  {"GSSLB", "sl", false},
        {"GZXMJS", "sqkc", false}, {"YGJS", "qcys", false},  {"YGZXKC", "qsny", false},
        {"GZXMZD", "bh", false},   {"GZB", "xx", false}, // an amount's name in another table
    };
    for (const auto &row : rows)
        QTest::addRow("%s.%s", row.table, row.column)
            << QString(row.table) << QString(row.column) << row.amount;
}

void SqlTest::schemaDeclaresTheAmountColumns() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(bool, amount);
    // holdsAmount answers for one table's column. isAmount looks at the name alone and is checked
    // only for amounts, since a plain column may share an amount's name elsewhere.
    QCOMPARE(AmountColumns::current().holdsAmount(table, column), amount);
    if (amount)
        QVERIFY(AmountColumns::current().isAmount(column));
}

void SqlTest::amountDeclarationsAreRead_data() {
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QStringList>("plain");

    // A column is marked by "-- amount" at the end of its line. "C" and the table name "t" check
    // that lookup ignores case and that only columns are taken.
    QTest::newRow("column of a table") << "CREATE TABLE T (\n"
                                          "    a INTEGER, -- amount\n"
                                          "    b INTEGER,\n"
                                          "    c INTEGER -- amount\n"
                                          ") STRICT;"
                                       << QStringList{"a", "C"} << QStringList{"b", "t"};
    // A column added by ALTER TABLE is marked on its own line. Both ADD COLUMN and the shorter ADD
    // form are read, the latter here without the mark.
    QTest::newRow("column added by a later version")
        << "CREATE TABLE T (\n    a INTEGER\n);\n"
           "-- Version 3\n"
           "ALTER TABLE T ADD COLUMN b INTEGER NOT NULL DEFAULT 0; -- amount\n"
           "ALTER TABLE T ADD c TEXT;"
        << QStringList{"b"} << QStringList{"a", "c"};
    // Computed names such as totals are listed in a comment line after "Computed amounts:"; the
    // word "computed" itself does not become a name.
    QTest::newRow("computed names") << "-- Computed amounts: s1, s2\n"
                                       "CREATE TABLE T (\n    a INTEGER\n);"
                                    << QStringList{"s1", "s2"} << QStringList{"a", "computed"};
    // "-- amount" counts only when it ends the line. Here the mark comes mid-sentence or is
    // followed by more words, so no column is taken as money.
    QTest::newRow("the mark only at the end of a line")
        << "-- A column marked -- amount holds money\n"
           "CREATE TABLE T (\n    a INTEGER, -- amount or not\n    b INTEGER\n);"
        << QStringList{} << QStringList{"a", "b", "holds"};
}

void SqlTest::amountDeclarationsAreRead() {
    QFETCH(QString, schema);
    QFETCH(QStringList, amounts);
    QFETCH(QStringList, plain);
    const AmountColumns columns = AmountColumns::fromSchema(schema);
    for (const QString &name : amounts)
        QVERIFY2(columns.isAmount(name), qPrintable(name));
    for (const QString &name : plain)
        QVERIFY2(!columns.isAmount(name), qPrintable(name));
}

// Read by name, such a column could not be told from the amount.
void SqlTest::contradictoryDeclarationIsRefused() {
    QVERIFY_THROWS_EXCEPTION(DbError, AmountColumns::fromSchema("CREATE TABLE A (\n"
                                                                "    je INTEGER -- amount\n"
                                                                ");\n"
                                                                "CREATE TABLE B (\n"
                                                                "    je INTEGER\n"
                                                                ");"));
}

// A table of the tests' own, declared as the schema declares its amounts: marking the column
// is all it takes to bind and read it as money, exactly, on either engine.
void SqlTest::declaredAmountColumnIsBoundAndReadExactly() {
    Workspace workspace;
    // Fees is not in the program's schema, and its note column has no mark.
    const QString fees = "CREATE TABLE Fees (\n"
                         "    bh bigint,\n"
                         "    fee bigint, -- amount\n"
                         "    note TEXT\n"
                         ")";
    workspace.exec(fees);
    Query &query = DM->AQUP;
    const Currency large = *Currency::fromText(u"98765432101.2345");
    statement(query, {"insert into Fees (bh,fee) values (1,:fee)"});
    // Before the declaration, fee is not known as money, so binding a currency to it, or running
    // the insert, throws DbError.
    QVERIFY_THROWS_EXCEPTION(DbError, query.param("fee").setCurrency(large), query.execSql());
    {
        // The declaration holds only within this block; after the block, fee is unknown again (see
        // the last read).
        const ScopedAmountColumns declared(AmountColumns::fromSchema(fees));
        statement(query, {"insert into Fees (bh,fee) values (:bh,:fee)"});
        query.param("bh").setInteger(1);
        query.param("fee").setCurrency(large);
        query.execSql();
        query.param("bh").setInteger(2);
        query.param("fee").setFloat(0.1);
        query.execSql();

        statement(query, {"select fee, fee as stored from Fees order by bh"});
        query.open();
        QCOMPARE(query.field("fee").asCurrency(), large);
        // stored is not an amount name and so reads the raw integer: 98765432101.2345 × 10000 =
        // 987654321012345.
        QCOMPARE(query.field("stored").asInteger(), qint64(987654321012345));
        query.next();
        // The float 0.1 bound to a declared amount becomes 1000 units and reads back as "0.1".
        QCOMPARE(query.field("fee").asCurrency().toPlainText(), "0.1");
        QCOMPARE(query.field("stored").asInteger(), qint64(1000));
        query.close();
    }
    statement(query, {"select fee from Fees"});
    query.open();
    QVERIFY_THROWS_EXCEPTION(DbError, query.field("fee").asCurrency());
}

void SqlTest::valuesOfWrongTypeAreRejected() {
    Workspace workspace;
    statement(DM->AQUP, {"insert into YGZD (xm,bmh) values ('张三',:bmh)"});
    // bmh takes a number, and the text "二" is refused rather than stored.
    DM->AQUP.param("bmh").setText("二");
    QVERIFY_THROWS_EXCEPTION(DbError, DM->AQUP.execSql());
    // The refused insert left no row behind.
    QCOMPARE(count("select count(*) as n from YGZD"), 0);
}

void SqlTest::missingFileIsAnErrorAndIsNotCreated() {
    // This case concerns the SQLite file, so it does not run against the server.
    SKIP_ON_SERVER();
    Workspace workspace(Workspace::Database::None);
    statement(DM->AQ1, {"select * from BMZD"});
    // No connection exists until the first statement needs one.
    QVERIFY(!DM->ADC.isConnected());
    try {
        DM->AQ1.open();
        QFAIL("no error");
    } catch (const DbError &error) {
        // The message carries SQLite's own text in parentheses after the program's wording.
        QCOMPARE(error.text(),
                 QStringLiteral("无法打开数据库文件。\n（unable to open database file）"));
    }
    // The failed open created no file at the path.
    QVERIFY(!QFile::exists(workspace.databasePath()));
}

// A file made by a newer program has a layout this one does not know: the first statement
// stops before anything is read or written.
void SqlTest::newerLayoutIsRefused() {
    Workspace workspace;
    // The layout version sits in the gz_layout table on the server and in SQLite's user_version in
    // the file. It is set one above the version this program knows.
    workspace.exec(testsOnServer()
                       ? QStringLiteral("update gz_layout set version = %1").arg(schemaVersion + 1)
                       : QStringLiteral("pragma user_version = %1").arg(schemaVersion + 1));
    statement(DM->AQUP, {"insert into BMZD (mc) values ('办公室')"});
    try {
        DM->AQUP.execSql();
        QFAIL("no error");
    } catch (const DbError &error) {
        // The message names the file together with the version found and the version known.
        QCOMPARE(error.text(),
                 QStringLiteral("%1 是较新版本的程序建立的（数据库版本 %2，本程序只认识到版本 "
                                "%3），本程序不读也不改它，请使用新版本的程序。")
                     .arg(workspace.address().shownName())
                     .arg(schemaVersion + 1)
                     .arg(schemaVersion));
    }
    // After the refusal the connection is left closed.
    QVERIFY(!DM->ADC.isConnected());
}

namespace {

// What the test places under the database path before the first statement tries to open it.
enum class FileUnderTheName {
    Payroll,
    PayrollMadeBeforeMarking,
    Empty,
    Text,
    OtherProgramsDatabase,
    OtherTablesAtVersionOne,
    PayrollTablesAtAnotherVersion,
};

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray contentsOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Statements through a plain connection, as another program would run them.
void runPlain(const QString &path, const QStringList &statements) {
    // A fresh UUID name keeps this connection apart from every other one. The QSqlDatabase lives
    // in an inner scope so that it is gone before removeDatabase, as Qt requires.
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        for (const QString &sql : statements) {
            QSqlQuery query(db);
            QVERIFY2(query.exec(sql), qPrintable(sql));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Truncates the file and writes all of data, so the file holds exactly these bytes.
void replaceWith(const QString &path, const QByteArray &data) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(data), data.size());
}

} // namespace

// The enum needs a metatype to serve as a QTest column.
Q_DECLARE_METATYPE(FileUnderTheName)

// Whatever lies under the name GZDB.mdb, only a payroll is read or written; anything else is
// named as not the system's file and stays byte for byte as it was.
void SqlTest::onlyThisProgramsFilesAreOpened_data() {
    QTest::addColumn<FileUnderTheName>("file");
    QTest::addColumn<bool>("ours");
    QTest::newRow("payroll") << FileUnderTheName::Payroll << true;
    QTest::newRow("payroll made before files were marked")
        << FileUnderTheName::PayrollMadeBeforeMarking << true;
    QTest::newRow("empty file") << FileUnderTheName::Empty << false;
    QTest::newRow("text") << FileUnderTheName::Text << false;
    QTest::newRow("another program's database") << FileUnderTheName::OtherProgramsDatabase << false;
    QTest::newRow("other tables at version 1")
        << FileUnderTheName::OtherTablesAtVersionOne << false;
    QTest::newRow("payroll tables, unmarked, at another version")
        << FileUnderTheName::PayrollTablesAtAnotherVersion << false;
}

void SqlTest::onlyThisProgramsFilesAreOpened() {
    SKIP_ON_SERVER();
    QFETCH(FileUnderTheName, file);
    QFETCH(bool, ours);
    Workspace workspace;
    // In every case the payroll file already sits at this path; each case below keeps it, alters
    // it or replaces it.
    const QString path = workspace.databasePath();
    switch (file) {
    case FileUnderTheName::Payroll:
        break;
    case FileUnderTheName::PayrollMadeBeforeMarking:
        // Such a file has the first layout: without the later tables.
        workspace.makeFirstLayout();
        break;
    case FileUnderTheName::Empty:
        replaceWith(path, QByteArray());
        break;
    case FileUnderTheName::Text:
        replaceWith(path, QByteArray("部门,姓名\n办公室,张三\n").repeated(500));
        break;
    case FileUnderTheName::OtherProgramsDatabase:
        // The payroll is removed so that a plain connection can create a new SQLite file, with a
        // BMZD table and another application_id.
        QVERIFY(QFile::remove(path));
        runPlain(path, {"create table BMZD(x)", "pragma application_id = 1234"});
        break;
    case FileUnderTheName::OtherTablesAtVersionOne:
        QVERIFY(QFile::remove(path));
        // The layout version matches the first one, but the tables are not the payroll's.
        runPlain(path, {"create table BMZD(x)", "pragma user_version = 1"});
        break;
    case FileUnderTheName::PayrollTablesAtAnotherVersion:
        // The payroll's own tables stay in place; only the mark is cleared and the version
        // changed.
        runPlain(path, {"pragma application_id = 0", "pragma user_version = 7"});
        break;
    }
    // The bytes are taken after the preparation and before the program's first statement, so any
    // write the program makes would show.
    const QByteArray before = contentsOf(path);

    statement(DM->AQUP, {"insert into BMZD (mc) values ('办公室')"});
    try {
        DM->AQUP.execSql();
        // The insert succeeded, which is right only for a payroll.
        QVERIFY2(ours, "no error");
    } catch (const DbError &error) {
        QVERIFY2(!ours, qPrintable(error.text()));
        QCOMPARE(error.text(), QStringLiteral("GZDB.mdb 不是本系统的数据库文件！"));
    }
    if (ours) {
        QCOMPARE(count("select count(*) as n from BMZD"), 1);
        // Even a payroll made before marking now carries payrollFileMark, so the first write marks
        // the file.
        QCOMPARE(count("select application_id as n from pragma_application_id"), payrollFileMark);
    } else {
        // A foreign file is compared byte for byte with the bytes taken before the statement.
        QVERIFY(contentsOf(path) == before);
    }
}

void SqlTest::secondProgramMayOpenTheFile() {
    SKIP_ON_SERVER();
    Workspace workspace(Workspace::Database::Demo);
    QVERIFY2(!DM->ADC.isConnected(), "the connection waits for the first statement");
    // The demo has 4 departments; the first statement opens the connection.
    QCOMPARE(count("select count(*) as n from BMZD"), 4);
    QVERIFY(DM->ADC.isConnected());
    // workspace.exec writes beside the program's connection, and the next count sees the new
    // department, 5 in all.
    workspace.exec("insert into BMZD (mc) values ('后勤部')");
    QCOMPARE(count("select count(*) as n from BMZD"), 5);
}

// Saving a month relies on it: what was written before a failure is gone again.
void SqlTest::transactionLandsWholeOrNotAtAll_data() {
    QTest::addColumn<QString>("ending");
    QTest::addColumn<int>("rows");
    QTest::newRow("committed") << "commit" << 2;
    QTest::newRow("a statement fails") << "fail" << 0;
    QTest::newRow("left without commit") << "leave" << 0;
}

void SqlTest::transactionLandsWholeOrNotAtAll() {
    QFETCH(QString, ending);
    Workspace workspace;
    try {
        // The Transaction lives only inside the try. Leaving its scope without commit, by the end
        // of the block or by an exception, must leave no rows.
        Transaction transaction(DM->ADC);
        statement(DM->AQUP, {"insert into GZB (ny,ygh) values ('202612',1),('202612',2)"});
        DM->AQUP.execSql();
        if (ending == "fail") {
            statement(DM->AQUP, {"insert into GZB (ny,ygh) values ('202612',1)"});
            // ny and ygh form GZB's unique key (see schemaModelKnowsEachTablesKey), so a second
            // row for employee 1 in the same month is refused.
            DM->AQUP.execSql(); // the unique month and employee
        }
        if (ending == "commit")
            transaction.commit();
    } catch (const DbError &) {
        QCOMPARE(ending, "fail");
    }
    // QTEST compares the count with the row's rows column: 2 when committed, otherwise 0.
    QTEST(count("select count(*) as n from GZB"), "rows");
}

void SqlTest::batchedWritesLandOrReportTheirRefusal_data() {
    QTest::addColumn<int>("rows");
    // rows is the number of inserts, and stored is the number of rows expected to remain after
    // commit or refusal.
    QTest::addColumn<int>("repeated"); // the row whose key is written twice, or -1
    QTest::addColumn<int>("stored");

    QTest::newRow("more rows than go out at once") << 1203 << -1 << 1203;
    // Row 700 reuses row 0's key inside a run long enough to need more than one send.
    QTest::newRow("a refusal among them") << 1203 << 700 << 0;
    // The duplicate comes in the last row, so the refusal can arrive only at finish.
    QTest::newRow("the last refused") << 10 << 9 << 0;
}

// Writes sent together land as if sent one by one; a refusal anywhere among them fails the
// batch, and its transaction keeps nothing.
void SqlTest::batchedWritesLandOrReportTheirRefusal() {
    QFETCH(int, rows);
    QFETCH(int, repeated);
    QFETCH(int, stored);
    Workspace workspace;
    try {
        Transaction transaction(DM->ADC);
        // execSql calls made while the batch is open are sent together. finish sends what is left
        // and reports any refusal.
        WriteBatch batch(DM->ADC);
        statement(DM->AQUP, {"insert into GZB (ny,ygh,f1) values ('202612',:ygh,:f1)"});
        for (int row = 0; row < rows; ++row) {
            // Row number repeated takes key 0, which row 0 already holds.
            DM->AQUP.param("ygh").setInteger(row == repeated ? 0 : row);
            // Each row's f1 is row × 10001 units, so the stored sum divided by 10001 should equal
            // 0 + 1 + … + (rows − 1).
            DM->AQUP.param("f1").setCurrency(Currency::fromUnits(row * 10001));
            DM->AQUP.execSql();
        }
        batch.finish();
        transaction.commit();
        QCOMPARE(repeated, -1);
    } catch (const DbError &refusal) {
        QVERIFY2(repeated >= 0, qPrintable(refusal.text()));
    }
    QCOMPARE(count("select count(*) as n from GZB"), stored);
    if (stored > 0)
        QCOMPARE(count("select sum(f1) / 10001 as n from GZB"), rows * (rows - 1) / 2);
}

// A statement written with the fragments an engine is asked for means the same on either.
void SqlTest::fragmentsReadAlikeOnEitherEngine() {
    Workspace workspace;
    Query &query = DM->AQ2;
    // The numbered-key fragment gives a key the engine fills in, numbered from 1 in order of
    // insertion.
    statement(query, {"create temp table numbered (bh " + query.fragment(SqlFragment::NumberedKey) +
                      ", mc text)"});
    query.execSql();
    QStringList keys;
    for (const QString name : {"ABc", "abd", "xab"}) {
        // returning hands back the key the engine assigned; open reads it as a result row.
        statement(query, {"insert into numbered (mc) values (:mc) returning bh"});
        query.param("mc").setText(name);
        query.open();
        keys << query.field("bh").asString();
    }
    QCOMPARE(keys, (QStringList{"1", "2", "3"}));
    // The case-blind like matches ABc and abd but not xab, which only contains "ab". The fragment
    // is taken from AQ1 and run on AQ2, since it depends on the engine.
    QCOMPARE(count("select count(*) as n from numbered where mc " +
                   DM->AQ1.fragment(SqlFragment::CaseBlindLike) + " 'ab%'"),
             2);

    statement(query, {"select mc from (select '销售部' as mc union all select '办公室' union all "
                      "select '财务科') as names order by mc collate " +
                      query.fragment(SqlFragment::PinyinCollation)});
    query.open();
    QStringList names;
    for (query.first(); !query.eof(); query.next())
        names << query.field("mc").asString();
    // By pinyin: 办 (bàn), 财 (cái), 销 (xiāo).
    QCOMPARE(names, (QStringList{"办公室", "财务科", "销售部"}));
}

// Names sort as a Chinese clerk looks them up, by pinyin, in every list of the program; the
// statements say only "order by".
void SqlTest::namesSortInPinyinOrder_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("order");

    QTest::newRow("departments") << "select mc from BMZD order by mc"
                                 << "办公室,财务科,技术部,销售部";
    QTest::newRow("employees by name")
        << "select xm from YGZD where xm like '%丽%' or xm like '王%' or xm like '张%' "
           "order by xm"
        << "刘丽华,孙丽,王志强,张建国";
    QTest::newRow("employees by position, joined")
        << "select distinct a.zw from YGZD as a,BMZD as b where a.bmh=b.bh and b.mc='办公室' "
           "order by a.zw"
        << "档案管理员,文员,主任";
    QTest::newRow("pay slips by department") << "select distinct bmmc from GZB order by bmmc"
                                             << "办公室,财务科,技术部,销售部";
    QTest::newRow("sex") << "select distinct xb from GZB order by xb"
                         << "男,女";
    QTest::newRow("Chinese before Latin letters, whose case is ignored as before")
        << "select mc from (select 'B' as mc union all select 'a' union all select '办') "
           "order by mc collate nocase"
        << "办,a,B";
}

void SqlTest::namesSortInPinyinOrder() {
    QFETCH(QString, sql);
    Workspace workspace(Workspace::Database::Demo);
    Query &query = DM->AQ1;
    statement(query, {sql});
    query.open();
    QStringList names;
    // open leaves the query on its first row, and each step reads the first column of the current
    // row.
    for (; !query.eof(); query.next())
        names << query.cell(query.currentRow(), 0).asString();
    QTEST(names.join(','), "order");
}

// The file needs nothing of the program: plain SQLite opens it and runs the same statements,
// finding the same texts equal and sorting them by code point.
void SqlTest::plainSqliteReadsTheFile() {
    SKIP_ON_SERVER();
    Workspace workspace(Workspace::Database::Demo);
    workspace.exec("insert into BMZD (mc) values ('IT'),('it')");
    {
        QSqlDatabase plain = QSqlDatabase::addDatabase("QSQLITE", "plain");
        plain.setDatabaseName(workspace.databasePath());
        QVERIFY(plain.open());
        QSqlQuery query(plain);
        // bh<=4 limits the sort to the four demo departments and leaves out IT and it. Sorting by
        // code point puts 技术部 before 财务科, unlike pinyin.
        QVERIFY(query.exec("select group_concat(mc) from (select mc from BMZD where bh<=4 "
                           "order by mc)"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), "办公室,技术部,财务科,销售部");
        // Both IT and it equal 'It' through plain SQLite too, so this equality is kept in the file
        // rather than added by the program.
        QVERIFY(query.exec("select count(*) from BMZD where mc='It'"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 2);
    }
    // plain has gone out of scope, so the connection can be removed.
    QSqlDatabase::removeDatabase("plain");
    // The program's own connection finds the same two rows.
    QCOMPARE(count("select count(*) as n from BMZD where mc='It'"), 2);
}

void SqlTest::salaryColumnLines() {
    using namespace SalaryColumns;
    QCOMPARE(rowTotalLines(), QStringList(std::begin(totals), std::end(totals)));
    const QStringList group = groupTotalLines();
    QCOMPARE(group.size(), 3);
    QCOMPARE(group[0], "sum" + totals[0]);
    QCOMPARE(group[1], "sum" + totals[1]);
    // chopped(6) removes " as sf", so the sum wraps the whole difference: sum((f…)-(k…)) as sf.
    QCOMPARE(group[2], "sum(" + totals[2].chopped(6) + ") as sf");
    const QStringList sums = columnSumLines();
    // Forty columns, f1–f20 then k1–k20, at five per line, make eight lines, each ending in a
    // comma.
    QCOMPARE(sums.size(), 8);
    QCOMPARE(sums.first(),
             "sum(f1) as f1,sum(f2) as f2,sum(f3) as f3,sum(f4) as f4,sum(f5) as f5,");
    QCOMPARE(sums.last(),
             "sum(k16) as k16,sum(k17) as k17,sum(k18) as k18,sum(k19) as k19,sum(k20) as k20,");
    QCOMPARE(itemColumn(Kind::Earning, 3), "f3");
    QCOMPARE(itemColumn(Kind::Deduction, 20), "k20");
    // totalColumns are the computed total names, declared as amounts apart from the table columns.
    for (const QString &total : totalColumns) // computed, so declared apart from the columns
        QVERIFY2(AmountColumns::current().isAmount(total), qPrintable(total));
}

// A total order rests on these: a key left out, or a nullable column taken for one that
// always holds a value, would leave rows in whatever order an engine happens to give them.
void SqlTest::schemaModelKnowsEachTablesKey_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("key");
    QTest::addColumn<QString>("numberedKey");
    QTest::addColumn<QStringList>("neverNull");
    QTest::addColumn<QStringList>("nullable");
    // BMZD's key bh is numbered by SQLite and is never null; its name mc may be null.
    QTest::newRow("numbered by SQLite")
        << "BMZD" << QStringList{"bh"} << "bh" << QStringList{"bh"} << QStringList{"mc"};
    // gzb and F1 are given in other cases than the schema's. GZB has a two-column key and no
    // numbered key, and its key column ny may still be null.
    QTest::newRow("key of a unique index, names in any case")
        << "gzb" << QStringList{"ny", "ygh"} << "" << QStringList{"F1", "k20"}
        << QStringList{"ny", "xm"};
    QTest::newRow("integer key of another table's number")
        << "YGJS" << QStringList{"ygh"} << "ygh" << QStringList{"ygh", "qcys"}
        << QStringList{"qcnd"};
    QTest::newRow("text key") << "GSJCFY" << QStringList{"qsny"} << "" << QStringList{"qsny", "je"}
                              << QStringList{};
    QTest::newRow("key and unique index: the key")
        << "YGZJ" << QStringList{"ygh"} << "ygh" << QStringList{"zjlx"} << QStringList{"zjhm"};
    // A table outside the schema has no key, and none of its columns counts as never null.
    QTest::newRow("not in the schema")
        << "Fees" << QStringList{} << "" << QStringList{} << QStringList{"bh"};
}

void SqlTest::schemaModelKnowsEachTablesKey() {
    QFETCH(QString, table);
    QFETCH(QStringList, key);
    QFETCH(QString, numberedKey);
    QFETCH(QStringList, neverNull);
    QFETCH(QStringList, nullable);
    const SchemaModel &schema = SchemaModel::program();
    QCOMPARE(schema.keyOf(table), key);
    QCOMPARE(schema.numberedKeyOf(table), numberedKey);
    for (const QString &column : neverNull)
        QVERIFY2(schema.isNeverNull(table, column), qPrintable(column));
    for (const QString &column : nullable)
        QVERIFY2(!schema.isNeverNull(table, column), qPrintable(column));
}

// Slot n of a kind is column f<n> or k<n>, ranked by number within the kind alone.
void SqlTest::itemsTakeTheSlotsOfTheirKind_data() {
    QTest::addColumn<QString>("items"); // bh, mc, S_JC, S_FK
    QTest::addColumn<QString>("read");  // name:column, "+" when carried into a new month
    // Kind '0' takes f columns and '1' takes k columns, each ranked by bh. S_JC=1 adds "+". 甲 (1)
    // and 乙 (4) become f1 and f2, and 丙 (2) is the first deduction, k1.
    QTest::newRow("earnings then deductions, each by number")
        << "(1,'甲',1,'0'),(4,'乙',0,'0'),(2,'丙',0,'1')"
        << "甲:f1+ 乙:f2 丙:k1";
    // Earnings are listed first however the rows were entered: 甲 becomes f1, then 丙 and 丁 become
    // k1 and k2.
    QTest::newRow("deductions entered first") << "(1,'丙',1,'1'),(2,'丁',1,'1'),(3,'甲',0,'0')"
                                              << "甲:f1 丙:k1+ 丁:k2+";
    // The numbers 3, 7 and 9 rank as f1, f2 and f3; gaps leave no empty slot.
    QTest::newRow("gaps in the numbers") << "(9,'丙',0,'0'),(3,'甲',0,'0'),(7,'乙',1,'0')"
                                         << "甲:f1 乙:f2+ 丙:f3";
    QTest::newRow("no items") << ""
                              << "";
}

void SqlTest::itemsTakeTheSlotsOfTheirKind() {
    QFETCH(QString, items);
    QFETCH(QString, read);
    Workspace workspace;
    if (!items.isEmpty())
        workspace.exec("insert into GZXMZD (bh,mc,S_JC,S_FK) values " + items);
    QStringList shown;
    for (const SalaryItem &item : readSalaryItems(DM->ADC))
        shown << item.name + ':' + item.column() + (item.carriedOver ? "+" : "");
    QCOMPARE(shown.join(' '), read);
}

// An item of neither kind would have no column for its amounts: the database takes none.
void SqlTest::itemOfNeitherKindIsRefused_data() {
    QTest::addColumn<QString>("change");
    // Each change tries to give an item a kind other than '0' or '1': another code, none at all, a
    // word, or null.
    QTest::newRow("insert of another kind")
        << "insert into GZXMZD (mc,S_JC,S_FK) values ('奖金',0,'2')";
    QTest::newRow("insert without a kind") << "insert into GZXMZD (mc,S_JC) values ('奖金',0)";
    QTest::newRow("insert of a kind in words")
        << "insert into GZXMZD (mc,S_JC,S_FK) values ('奖金',0,'收入')";
    QTest::newRow("update to another kind") << "update GZXMZD set S_FK='2' where bh=1";
    QTest::newRow("update to none") << "update GZXMZD set S_FK=null";
}

void SqlTest::itemOfNeitherKindIsRefused() {
    QFETCH(QString, change);
    Workspace workspace;
    workspace.exec("insert into GZXMZD (bh,mc,S_JC,S_FK) values (1,'基本工资',1,'0')");
    statement(DM->AQUP, {change});
    try {
        DM->AQUP.execSql();
        QFAIL("no error");
    } catch (const DbError &error) {
        QVERIFY2(error.text().contains("项目的收支类别只能是收入或扣除。"),
                 qPrintable(error.text()));
    }
    // The one existing item keeps its kind, and the refused insert added nothing.
    QCOMPARE(count("select count(*) as n from GZXMZD where bh=1 and S_FK='0'"), 1);
    QCOMPARE(count("select count(*) as n from GZXMZD"), 1);
}

// Should another tool have taken the rule away, the program names the items that break it
// rather than guess at their columns.
void SqlTest::itemsOfNeitherKindAreNeverRead() {
    Workspace workspace;
    // The drops remove the database objects added since the version before item kinds were ruled,
    // so the table takes any kind again.
    for (const QString &drop :
         triggerDropsAfterVersion(itemKindsRuledSince - 1, workspace.address().isServer()))
        workspace.exec(drop);
    workspace.exec(
        "insert into GZXMZD (bh,mc,S_FK) values (1,'甲','2'),(2,'乙','1'),(3,'丙',NULL)");
    try {
        readSalaryItems(DM->ADC);
        QFAIL("no error");
    } catch (const DbError &error) {
        // Only the two items of neither kind are named, with their numbers, in bh order.
        QCOMPARE(error.text(),
                 "项目设置中有收支类别不是收入或扣除的项目：“甲”（编号 1）、“丙”（编号 3），"
                 "请先改正。");
    }
}

// The test runs without a GUI application object. The moc include is needed because SqlTest
// declares Q_OBJECT in this .cpp file.
QTEST_GUILESS_MAIN(SqlTest)
#include "test_sql.moc"
