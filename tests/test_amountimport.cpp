// A month's amounts taken from a sheet: columns found by the items' names, rows matched to the
// month's employees by number, identity document or a name only one of them has, each problem
// listed and its cell left out, the amounts stored into the worksheet with the computed items
// following, and the rows an export of a month wrote bringing that month back exactly.
#include "amountcolumnlist.h"
#include "amountimport.h"
#include "amountimportdialog.h"
#include "entrymonth.h"
#include "flatbutton.h"
#include "openmonth.h"
#include "openworkbook.h"
#include "operator.h"
#include "progress.h"
#include "progresscancel.h"
#include "reportlayouts.h"
#include "salarycolumns.h"
#include "spreadsheeterror.h"
#include "spreadsheetexport.h"
#include "sqllines.h"
#include "workspace.h"
#include "xlsxfixture.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>
#include <xlsxwriter.h>

namespace {

using Rows = QList<QStringList>;

// Items f1 基本工资, f2 奖金, k1 个人所得税 (computed). Employees 1 张三 (with an identity
// document), 2 李四, 3 王五 and 4 王五.
void addPayroll(const Workspace &workspace) {
    // Order matters here. The GZXMJS row names item 3 and the YGZJ row names employee 1, which are
    // the numbers the earlier inserts give 个人所得税 and 张三. 王五 goes in twice, so that name alone
    // cannot pick one employee.
    for (const char *sql : {
             "insert into BMZD (mc) values ('办公室')",
             "insert into GZXMZD (mc,S_JC,S_FK) values ('基本工资',1,'0')",
             "insert into GZXMZD (mc,S_JC,S_FK) values ('奖金',0,'0')",
             "insert into GZXMZD (mc,S_JC,S_FK) values ('个人所得税',0,'1')",
             "insert into GZXMJS (xmbh,jsfs,bl,jsjs,sx,sqkc) values (3,'2',0,'1',null,0)",
             "insert into YGZD (xm,xb,bmh,zt) values ('张三','男',1,'1'),('李四','女',1,'1'),"
             "('王五','男',1,'1'),('王五','女',1,'1')",
             "insert into YGZJ (ygh,zjhm) values (1,'11010119900307777X')",
         })
        workspace.exec(QString::fromUtf8(sql));
}

// Opens the workbook and reads its first sheet against `known`, passing a callable that does
// nothing. `opened` keeps the book alive for as long as readImportSheet reads it.
ImportSheet readSheet(const QString &path, const QStringList &known) {
    const std::unique_ptr<Workbook> opened = openWorkbook(path);
    const Workbook &book = *opened;
    return readImportSheet(book, 0, known, [] {});
}

// The headers a sheet is read against: the employee number, name and identity document columns,
// then each entered item's name in the order given.
QStringList knownHeaders(const QList<AmountImport::Item> &items) {
    QStringList headers = {AmountImport::numberHeader, AmountImport::nameHeader,
                           AmountImport::documentHeader};
    for (const AmountImport::Item &item : items)
        headers << item.name;
    return headers;
}

// "张三:基本工资 0.00→3000.00" for each change.
QStringList changeTexts(const AmountImport::Preview &preview) {
    // Flattens the preview so a whole case compares as one list: employees in preview order, then
    // each employee's changes in turn, with amounts given two decimals.
    QStringList texts;
    for (const AmountImport::EmployeeChanges &employee : preview.employees)
        for (const AmountImport::Change &change : employee.changes)
            texts << QStringLiteral("%1:%2 %3→%4")
                         .arg(employee.name, change.item, change.before.toFixed2(),
                              change.after.toFixed2());
    return texts;
}

} // namespace

class AmountImportTest : public QObject {
    Q_OBJECT
private slots:
    void previewsTheSheet_data();
    void previewsTheSheet();
    void refusesAnIdentityNumberStoredAsNumber();
    void leavesMergedCellsOutAndRefusesHiddenSheets();
    void storesIntoTheWorksheetWithComputedItems();
    void bringsAnExportedMonthBack();
    void importsThroughTheDialog();
    void cancelsReadingALargeSheet();
    void takesAmountsFromALegacyWorkbook();
};

// Each case writes `rows` to a sheet and expects the change texts and at most one problem
// containing `problem`. `missing` is the count of the month's four employees that no row matched:
// 3 when one row matches, 4 when the only row is refused.
void AmountImportTest::previewsTheSheet_data() {
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QString>("problem"); // a part of the one problem expected; empty: none
    QTest::addColumn<int>("missing");

    const QStringList header = {"编号", "姓名", "基本工资", "奖金"};
    // The title row sits above the header. Row number 2 picks 李四 even though the name cell says
    // 随便, so the number decides over the name.
    QTest::newRow("matched by number under a title row")
        << Rows{{"三月工资"}, header, {"2", "随便", "4000", "0"}}
        << QStringList{"李四:基本工资 0.00→4000.00"} << "" << 3;
    // The sheet's lower-case x still matches the stored 11010119900307777X.
    QTest::newRow("matched by identity document")
        << Rows{{"证件号码", "基本工资"}, {"11010119900307777x", "5000.5"}}
        << QStringList{"张三:基本工资 0.00→5000.50"} << "" << 3;
    QTest::newRow("matched by a name only one has")
        << Rows{{"姓名", "奖金"}, {"李四", "12.3"}} << QStringList{"李四:奖金 0.00→12.30"} << ""
        << 3;
    // 0 equals the stored amount and the empty 奖金 cell changes nothing either, so there is no
    // change to list.
    QTest::newRow("unchanged amounts change nothing")
        << Rows{header, {"1", "张三", "0", ""}} << QStringList{} << "" << 3;
    QTest::newRow("a shared name needs the number")
        << Rows{{"姓名", "奖金"}, {"王五", "100"}} << QStringList{} << "同名者不止一人" << 4;
    QTest::newRow("a number nobody has")
        << Rows{header, {"9", "张三", "100", ""}} << QStringList{} << "本月没有这名员工" << 4;
    // Only the bad cell is left out, and the same row's 奖金 is still taken. The message counts the
    // header as row 1, so the data row is 第 2 行.
    QTest::newRow("text where an amount belongs")
        << Rows{header, {"1", "张三", "三千", "50"}} << QStringList{"张三:奖金 0.00→50.00"}
        << "第 2 行“基本工资”列是“三千”，不是金额" << 3;
    QTest::newRow("more than two decimals")
        << Rows{header, {"1", "张三", "3000.125", ""}} << QStringList{} << "超过两位小数" << 3;
    // The second row for 张三 is refused, and the first row's 100 stays.
    QTest::newRow("the same employee twice")
        << Rows{header, {"1", "张三", "100", ""}, {"1", "张三", "200", ""}}
        << QStringList{"张三:基本工资 0.00→100.00"} << "与第 2 行是同一员工" << 3;
    // 个人所得税 is computed, so the sheet has no column of an entered item and nothing is read.
    QTest::newRow("computed items are not taken") << Rows{{"编号", "个人所得税"}, {"1", "99"}}
                                                  << QStringList{} << "没有与工资项目同名的列" << 3;
}

// The braces end the XlsxFixture before the file is read back. `items` leaves out the month's
// computed columns, and readMonth supplies the amounts each change starts from.
void AmountImportTest::previewsTheSheet() {
    QFETCH(Rows, rows);
    QFETCH(QStringList, changes);
    QFETCH(QString, problem);
    QFETCH(int, missing);
    Workspace workspace;
    addPayroll(workspace);
    EntryMonth month;
    openMonth(month, "202612");

    const QString path = workspace.path() + "/amounts.xlsx";
    {
        XlsxFixture book(path);
        book.writeRows(book.sheet("工资"), rows);
    }
    const QList<AmountImport::Item> items =
        AmountImport::enteredItems(month.rules().computedColumns());
    const AmountImport::Preview preview = AmountImport::preview(
        readSheet(path, knownHeaders(items)), items, AmountImport::readMonth(items));
    QCOMPARE(changeTexts(preview), changes);
    // A case names one problem at most, so the count is 0 or 1; when it is 1, the text is checked
    // by substring.
    QCOMPARE(preview.problems.size(), problem.isEmpty() ? 0 : 1);
    if (!problem.isEmpty())
        QVERIFY2(preview.problems.first().contains(problem), qPrintable(preview.problems.first()));
    QCOMPARE(preview.missing.size(), missing);
}

// An 18-digit identity number written as a number cell is beyond the integers a double holds
// exactly. The row is refused with a message asking for the column as text, and nobody is changed.
void AmountImportTest::refusesAnIdentityNumberStoredAsNumber() {
    Workspace workspace;
    addPayroll(workspace);
    // An all-digit number, unlike the fixture's X, is one a sheet can hold as a number at all.
    workspace.exec("update YGZJ set zjhm='110101199003077777' where ygh=1");
    EntryMonth month;
    openMonth(month, "202612");
    const QString path = workspace.path() + "/amounts.xlsx";
    {
        XlsxFixture book(path);
        lxw_worksheet *sheet = book.sheet("工资");
        book.writeRows(sheet, {{"证件号码", "基本工资"}});
        worksheet_write_number(sheet, 1, 0, 110101199003077777.0, nullptr);
        worksheet_write_number(sheet, 1, 1, 100, nullptr);
    }
    // No computed columns are passed here, so all three items count as entered.
    const QList<AmountImport::Item> items = AmountImport::enteredItems({});
    const AmountImport::Preview preview = AmountImport::preview(
        readSheet(path, knownHeaders(items)), items, AmountImport::readMonth(items));
    QVERIFY(preview.employees.isEmpty());
    QCOMPARE(preview.problems.size(), 1);
    QVERIFY2(preview.problems.first().contains("设为文本"), qPrintable(preview.problems.first()));
}

// The merged title spans A1:C1 above the header in row 2, and employee 1's amounts fill row 3. Row
// 4 has the number 2 in A4 beside the merged B4:C4. The second sheet, 旧表, is hidden.
void AmountImportTest::leavesMergedCellsOutAndRefusesHiddenSheets() {
    Workspace workspace;
    addPayroll(workspace);
    EntryMonth month;
    openMonth(month, "202612");
    const QString path = workspace.path() + "/amounts.xlsx";
    {
        XlsxFixture book(path);
        lxw_worksheet *sheet = book.sheet("工资");
        worksheet_merge_range(sheet, 0, 0, 0, 2, "十二月工资", nullptr);
        // The empty first row leaves row 1 to the merged title.
        book.writeRows(sheet, {{}, {"编号", "基本工资", "奖金"}, {"1", "3000", "100"}});
        worksheet_merge_range(sheet, 3, 1, 3, 2, "", nullptr);
        worksheet_write_number(sheet, 3, 0, 2, nullptr);
        worksheet_hide(book.sheet("旧表"));
    }
    // k1 is passed as computed, so only f1 and f2 are entered items.
    const QList<AmountImport::Item> items = AmountImport::enteredItems({"k1"});
    const std::unique_ptr<Workbook> opened = openWorkbook(path);
    const Workbook &book = *opened;
    const AmountImport::Preview preview =
        AmountImport::preview(readImportSheet(book, 0, knownHeaders(items), [] {}), items,
                              AmountImport::readMonth(items));
    // The merged title above the header is no problem; the merged cells of row 4 are.
    QCOMPARE(preview.problems,
             QStringList{"单元格 B4:C4 是合并的，其中的数据不导入；请先取消合并。"});
    QCOMPARE(changeTexts(preview),
             (QStringList{"张三:基本工资 0.00→3000.00", "张三:奖金 0.00→100.00"}));
    // Reading sheet 1, the hidden one, must throw rather than return; reaching QFAIL means it
    // returned.
    try {
        readImportSheet(book, 1, knownHeaders(items), [] {});
        QFAIL("a hidden sheet was read");
    } catch (const SpreadsheetError &error) {
        QVERIFY2(error.text().contains("隐藏"), qPrintable(error.text()));
    }
}

// storeEmployees puts employee 1's f1 and employee 2's f2 into temp_gzb, the month's worksheet. It
// is read here ordered by ygh, so the first row is employee 1 and next() reaches employee 2.
void AmountImportTest::storesIntoTheWorksheetWithComputedItems() {
    Workspace workspace;
    addPayroll(workspace);
    EntryMonth month;
    openMonth(month, "202612");
    month.storeEmployees(
        {{1, {{"f1", Currency::fromYuan(20000)}}}, {2, {{"f2", Currency::fromYuan(500)}}}});
    Query check(DM->ADC);
    check.addLine("select ygh,f1,f2,k1 from temp_gzb order by ygh");
    check.open();
    QCOMPARE(check.field("f1").asCurrency(), Currency::fromYuan(20000));
    // 20000 a month is taxed: the computed item followed the imported amount.
    QVERIFY(check.field("k1").asCurrency() > Currency());
    check.next();
    QCOMPARE(check.field("f2").asCurrency(), Currency::fromYuan(500));
    // Nothing reaches the stored months before 保存.
    QCOMPARE(fileRows("select count(*) from GZB"), QStringList{"0"});
}

// A round trip on the demo database. Month 202611 is exported as the amount report lays it out,
// and its GZB rows are deleted. The sheet is then previewed and each change stored as its new
// amount. After save() and close(), the month's rows must equal `before` field for field.
void AmountImportTest::bringsAnExportedMonthBack() {
    Workspace workspace(Workspace::Database::Demo);
    const QString key = "202611";
    const QString monthRows = "select * from GZB where ny='" + key + "' order by ygh";
    const QStringList before = fileRows(monthRows);
    QVERIFY(!before.isEmpty());

    const QString path = workspace.path() + "/month.xlsx";
    {
        const ReportDefinition report = queryReport(buildAmountColumns());
        Query rows(DM->ADC);
        // The query is built in pieces: every GZB column, then the row-total lines SalaryColumns
        // supplies, then the month's rows ordered by ygh. The export thus has what the report's
        // columns and totals row name.
        rows.addLine("select a.*,");
        for (const QString &line : SalaryColumns::rowTotalLines())
            rows.addLine(line);
        rows.addLine("from GZB as a where ny='" + key + "' order by ygh");
        rows.open();
        exportSpreadsheet(path, {"工资", report.title, report.columns, report.totalsRow}, rows);
    }
    // With the month's rows gone, every amount the sheet holds can reach GZB only through the
    // import.
    workspace.exec("delete from GZB where ny='" + key + "'");

    EntryMonth month;
    openMonth(month, key);
    const QList<AmountImport::Item> items =
        AmountImport::enteredItems(month.rules().computedColumns());
    const AmountImport::Preview preview = AmountImport::preview(
        readSheet(path, knownHeaders(items)), items, AmountImport::readMonth(items));
    // No problems and no one missing: the export's own header and employee columns match every
    // employee of the month.
    QVERIFY2(preview.problems.isEmpty(), qPrintable(preview.problems.join('\n')));
    QVERIFY(preview.missing.isEmpty());
    QList<EntryMonth::EmployeeAmounts> amounts;
    // Only changes carry over. An amount equal to what readMonth gave is not in `changes` and is
    // not stored again.
    for (const AmountImport::EmployeeChanges &employee : preview.employees) {
        EntryMonth::EmployeeAmounts entered{employee.employee, {}};
        for (const AmountImport::Change &change : employee.changes)
            entered.amounts.append({change.column, change.after});
        amounts << entered;
    }
    month.storeEmployees(amounts);
    QVERIFY(month.save(noPulse));
    month.close();
    QCOMPARE(fileRows(monthRows), before);
}

// The first sheet, 说明, is left empty, so the sheet box lists two sheets and sheet 1 is chosen. The
// preview line names 李四 with his number. The confirmation answered true lets b_import accept and
// store 800 into temp_gzb.
void AmountImportTest::importsThroughTheDialog() {
    Workspace workspace;
    addPayroll(workspace);
    EntryMonth month;
    openMonth(month, "202612");
    const QString path = workspace.path() + "/amounts.xlsx";
    {
        XlsxFixture book(path);
        book.sheet("说明");
        book.writeRows(book.sheet("工资"), {{"编号", "奖金"}, {"2", "800"}});
    }
    AmountImportDialog dialog(month);
    dialog.openFile(path);
    QCOMPARE(dialog.c_sheet->count(), 2);
    dialog.chooseSheet(1);
    QVERIFY2(dialog.t_preview->toPlainText().contains("李四（编号 2）：奖金 0.00 → 800.00"),
             qPrintable(dialog.t_preview->toPlainText()));
    workspace.answerConfirmations({true});
    dialog.b_import->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    Query check(DM->ADC);
    check.addLine("select f2 from temp_gzb where ygh=2");
    check.open();
    QCOMPARE(check.field("f2").asCurrency(), Currency::fromYuan(800));
}

// A sheet of 5000 rows is read with progress shown. cancelProgressOf cancels at the progress it
// sees and records its text in `seen`. openFile must then throw OperationCancelled, leave no
// preview and keep b_import disabled.
void AmountImportTest::cancelsReadingALargeSheet() {
    Workspace workspace;
    addPayroll(workspace);
    EntryMonth month;
    openMonth(month, "202612");
    const QString path = workspace.path() + "/amounts.xlsx";
    {
        Rows rows = {{"编号", "奖金"}};
        for (int row = 0; row < 5000; ++row)
            rows.append(QStringList{"2", "800"});
        XlsxFixture book(path);
        book.writeRows(book.sheet("工资"), rows);
    }
    AmountImportDialog dialog(month);
    const auto seen = std::make_shared<QString>();
    cancelProgressOf(&dialog, seen);
    QVERIFY_THROWS_EXCEPTION(OperationCancelled, dialog.openFile(path));
    QCOMPARE(*seen, "正在读取工作表…");
    QVERIFY(dialog.t_preview->toPlainText().isEmpty());
    QVERIFY(!dialog.b_import->isEnabled());
}

// An .xls workbook goes through the same dialog. 李四 is matched by name, and both of his changes
// share one preview line, joined by ，.
void AmountImportTest::takesAmountsFromALegacyWorkbook() {
    Workspace workspace;
    addPayroll(workspace);
    EntryMonth month;
    openMonth(month, "202612");
    const QString path = workspace.path() + "/amounts.xls";
    QVERIFY(writeLegacyWorkbook(path, "工资",
                                {{"姓名", "基本工资", "奖金"}, {"李四", "4500.1", "0.3"}}));
    AmountImportDialog dialog(month);
    dialog.openFile(path);
    QVERIFY2(dialog.t_preview->toPlainText().contains(
                 "李四（编号 2）：基本工资 0.00 → 4500.10，奖金 0.00 → 0.30"),
             qPrintable(dialog.t_preview->toPlainText()));
}

QTEST_MAIN(AmountImportTest)
#include "test_amountimport.moc"
