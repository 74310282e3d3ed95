// Two clerks change the same department, employee or salary item: the one who saves a row
// that the other changed or deleted after it was read is told so, sees the list as it now is,
// and stores nothing. The other clerk is a connection of the test's own on the same file.
#include "bmsz.h"
#include "messages.h"
#include "modulerun.h"
#include "operator.h"
#include "workspace.h"
#include "xmsz.h"
#include "ygsz.h"

#include <QLineEdit>

namespace {

const QString changedElsewhere =
    QStringLiteral("这条记录已被其他操作员修改，本次修改未保存！请查看刷新后的内容。");

// What the first row of a grid shows in `column`, or nothing when the list is empty.
QString firstListed(DBGrid *grid, int column) {
    // Row 0 is read only when the model has rows; an empty grid gives an empty QString, which the
    // data rows with an empty listed value are compared with.
    return grid->model()->rowCount() > 0 ? grid->model()->index(0, column).data().toString()
                                         : QString();
}

} // namespace

// A data-driven test: each data row picks a window, a change the other connection makes in the
// middle of an edit, and what the file and the grid must hold afterwards.
class StaleEditTest : public QObject {
    Q_OBJECT
private slots:
    void changedRowIsNotOverwritten_data();
    void changedRowIsNotOverwritten();
};

// Window "toggle" opens the employee window but acts through SpeedButton1 instead of an edit. The
// row column joins the selected columns with "|", in the order of the select used for that window.
void StaleEditTest::changedRowIsNotOverwritten_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("change"); // made by the other clerk after the row was read
    QTest::addColumn<QString>("row");    // the row in the file afterwards; none: deleted
    QTest::addColumn<QString>("listed"); // the list's first row afterwards

    QTest::newRow("department renamed") << "bmsz"
                                        << "update BMZD set mc='综合办' where bh=1"
                                        << "1|综合办"
                                        << "综合办";
    // The department was inserted as 'it部', so this change differs only in letter case and must
    // still count as a change.
    QTest::newRow("department name's case changed") << "bmsz"
                                                    << "update BMZD set mc='IT部' where bh=1"
                                                    << "1|IT部"
                                                    << "IT部";
    QTest::newRow("employee moved") << "ygsz"
                                    << "update YGZD set bmh=2 where bh=1"
                                    << "1|张三|2|1"
                                    << "张三";
    // Once zt is '2', the refreshed list is expected to show no name in its first row, hence the
    // empty listed value.
    QTest::newRow("employee deactivated") << "ygsz"
                                          << "update YGZD set zt='2' where bh=1"
                                          << "1|张三|1|2"
                                          << "";
    QTest::newRow("employee deactivated before the toggle")
        << "toggle"
        << "update YGZD set zt='2',xm='张叁' where bh=1"
        << "1|张叁|1|2"
        << "";
    QTest::newRow("item renamed") << "xmsz"
                                  << "update GZXMZD set mc='岗位工资' where bh=1"
                                  << "1|岗位工资|1"
                                  << "岗位工资";
    // The row keeps S_JC=0 from the other connection and the name 基本工资, not the test's own rename
    // to 工资.
    QTest::newRow("item no longer carried") << "xmsz"
                                            << "update GZXMZD set S_JC=0 where bh=1"
                                            << "1|基本工资|0"
                                            << "基本工资";
    // A row deleted meanwhile is not written back, nor another made in its place.
    QTest::newRow("department deleted") << "bmsz"
                                        << "delete from BMZD where bh=1"
                                        << ""
                                        << "财务科";
    QTest::newRow("employee deleted") << "ygsz"
                                      << "delete from YGZD where bh=1"
                                      << ""
                                      << "";
    QTest::newRow("employee deleted before the toggle") << "toggle"
                                                        << "delete from YGZD where bh=1"
                                                        << ""
                                                        << "";
    QTest::newRow("item deleted") << "xmsz"
                                  << "delete from GZXMZD where bh=1"
                                  << ""
                                  << "";
}

void StaleEditTest::changedRowIsNotOverwritten() {
    QFETCH(QString, window);
    QFETCH(QString, change);
    QFETCH(QString, listed);

    // Each data row gets a new Workspace, so every case starts from the same three inserts.
    Workspace workspace;
    // The changes address bh 1 and 2, so these two departments are expected to take those numbers
    // in insert order.
    workspace.exec("insert into BMZD (mc) values ('it部'),('财务科')");
    workspace.exec("insert into YGZD (xm,xb,csrq,gzrq,bmh,zw) values ('张三','男','','',1,'')");
    workspace.exec("insert into GZXMZD (mc,S_JC,S_FK) values ('基本工资',1,'0')");
    // Outside the department window, department 1 is renamed before any window opens. That rename
    // is read with the data and is not a change made behind the test's back.
    if (window != "bmsz")
        workspace.exec("update BMZD set mc='办公室' where bh=1");
    // Checks that exactly one message was shown, that it is changedElsewhere, and that it is
    // informational. A failing QCOMPARE returns only from this lambda, but the test is still
    // marked failed.
    const auto refused = [&] {
        QCOMPARE(workspace.shownTexts(), QStringList{changedElsewhere});
        QCOMPARE(workspace.shownMessages().first().kind, Messages::Kind::Information);
    };

    QString file;
    if (window == "bmsz") {
        runModule<Tfrm_bmsz>([&](Tfrm_bmsz &form) {
            QVERIFY(waitUntilActive(form));
            clickRow(form.DBGrid1, 0);
            click(form.SpeedButton5);
            // The other connection changes the row after it was read into the edit and before
            // Enter saves it, which is what makes the edit stale.
            workspace.exec(change);
            form.e_mc->selectAll();
            type("行政部");
            pressEnter();
            refused();
            // A refused save leaves e_mc disabled, so the form is no longer editing the stale row.
            QVERIFY(!form.e_mc->isEnabled());
            QCOMPARE(firstListed(form.DBGrid1, 0), listed);
        });
        file = "select bh,mc from BMZD where bh=1";
    } else if (window == "ygsz" || window == "toggle") {
        runModule<Tfrm_ygsz>([&](Tfrm_ygsz &form) {
            QVERIFY(waitUntilActive(form));
            clickRow(form.RxDBGrid1, 0);
            // Here the change comes after the row is selected and before SpeedButton1 acts on it,
            // so the toggle itself is the stale write.
            if (window == "toggle") {
                workspace.exec(change);
                click(form.SpeedButton1);
            } else {
                click(form.SpeedButton5);
                workspace.exec(change);
                form.e_xm->selectAll();
                type("张三丰");
                // Enter moves from field to field; once e_zw has focus, one more Enter submits the
                // edit.
                while (!form.e_zw->hasFocus())
                    pressEnter();
                pressEnter();
            }
            refused();
            QCOMPARE(firstListed(form.RxDBGrid1, 1), listed);
        });
        file = "select bh,xm,bmh,zt from YGZD where bh=1";
    } else {
        runModule<Tfrm_xmsz>([&](Tfrm_xmsz &form) {
            QVERIFY(waitUntilActive(form));
            clickRow(form.RxDBGrid1, 0);
            click(form.SpeedButton5);
            workspace.exec(change);
            // The rename is committed by clicking into RxDBGrid2 rather than by Enter, so the
            // refusal must also come when the field is left.
            form.e_mc->setFocus();
            form.e_mc->selectAll();
            type("工资");
            clickRow(form.RxDBGrid2, 0);
            refused();
            QCOMPARE(firstListed(form.RxDBGrid1, 0), listed);
        });
        file = "select bh,mc,S_JC from GZXMZD where bh=1";
    }
    QFETCH(QString, row);
    // An empty row value means the row was deleted and must stay deleted: no row with bh 1 is
    // expected, rather than one written back.
    QCOMPARE(fileRows(file), row.isEmpty() ? QStringList() : QStringList{row});
}

QTEST_MAIN(StaleEditTest)
#include "test_staleedits.moc"
