// An employee's identity document, bank account and mobile number: the checks the tax client
// and the bank would otherwise fail a whole file on, and the dialog that stores them.
#include "identitydialog.h"
#include "identitydocument.h"
#include "modulerun.h"
#include "operator.h"
#include "workspace.h"
#include "ygsz.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QTimer>

namespace {

// Used by several tests as a number that fits employee 1 of addEmployees: its date digits 19820520
// match that employee's birth date, and the employee is a woman. The date is written in the
// database as '1982- 5-20', with blanks instead of leading zeros.
const QString female1982 = "440300198205205128"; // born 1982-05-20, female

// Runs `fill` on the identity dialog of the list's current employee, once it is shown.
void onIdentityDialog(Tfrm_ygsz &window,
                      const std::function<void(EmployeeIdentityDialog &)> &fill) {
    // The timer is queued before the action is triggered. The dialog then runs its own modal event
    // loop, the zero-delay timer fires inside that loop, and the lambda can find the dialog as the
    // active modal widget.
    QTimer::singleShot(0, &window, [fill] {
        auto *dialog = dynamic_cast<EmployeeIdentityDialog *>(QApplication::activeModalWidget());
        // On failure QVERIFY returns from this lambda only, not from the test slot; QtTest still
        // records the failure.
        QVERIFY(dialog);
        fill(*dialog);
        // A fill that pressed 确定 successfully has already hidden the dialog. Any other fill leaves
        // it open, and it is rejected here so that the modal loop ends and control returns to the
        // caller.
        if (dialog->isVisible())
            dialog->reject();
    });
    // The action is found by its menu text among the grid's actions, and every action with that
    // text is triggered. If none matches, no dialog opens, and the queued lambda's QVERIFY fails.
    for (QAction *action : window.RxDBGrid1->actions())
        if (action->text() == "证件与银行…")
            action->trigger();
}

void runEmployees(const std::function<void(Tfrm_ygsz &)> &drive) {
    runModule<Tfrm_ygsz>(drive);
}

// Insertion order matters: the tests refer to 林晓梅 as bh 1 and to 张建国 as bh 2, and bmh 1 is the one
// department inserted first. Dates use the blank-padded form, so the identity checks must accept
// it as well as '1982-05-20'.
void addEmployees(const Workspace &workspace) {
    workspace.exec("insert into BMZD (mc) values ('财务科')");
    workspace.exec("insert into YGZD (xm,xb,csrq,gzrq,bmh,zw,zt) values "
                   "('林晓梅','女','1982- 5-20','2004- 8- 2',1,'财务总监','1')");
    workspace.exec("insert into YGZD (xm,xb,csrq,gzrq,bmh,zw,zt) values "
                   "('张建国','男','1968- 4-12','1990- 7- 1',1,'主任','1')");
}

// fileRows joins each row's columns with '|', as the expected rows in dialogStoresNormalForms
// show. Ordering by ygh makes the list the same on every run.
const QString stored = "select ygh,zjlx,zjhm,gj,khyh,yhzh,sjhm from YGZJ order by ygh";

} // namespace

// Each slot with a _data companion runs once per row that the companion adds, and reads that row
// through QFETCH or QTEST.
class IdentityTest : public QObject {
    Q_OBJECT
private slots:
    void documentNumber_data();
    void documentNumber();
    void accountAndMobile_data();
    void accountAndMobile();
    void dialogStoresNormalForms();
    void dialogRefusesBadValues_data();
    void dialogRefusesBadValues();
    void numberOfAnotherEmployeeIsRefused();
    void changeMadeMeanwhileIsNotOverwritten_data();
    void changeMadeMeanwhileIsNotOverwritten();
    void demoEmployeesHaveValidIdentities();
};

// The columns are: kind is the document kind; typed is the number as a clerk would type it; born
// and sex are the employee's stored birth date and sex, empty when not known. problem is the start
// of the expected refusal, or empty for a valid number.
void IdentityTest::documentNumber_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("born");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("problem"); // its start; empty: valid
    // The resident card's kind name is taken from residentIdentityCard(), so these rows follow
    // whatever name the program uses for it.
    const QString card = residentIdentityCard();
    const QString length = "居民身份证号码应为18位";
    QTest::newRow("valid") << card << female1982 << "1982- 5-20"
                           << "女"
                           << "";
    // The test normalizes typed before checking it, so blanks at either end are dropped. Here born
    // is given with zero padding, which shows that both date forms are accepted.
    QTest::newRow("blanks around") << card << " " + female1982 + " "
                                   << "1982-05-20"
                                   << "女"
                                   << "";
    QTest::newRow("check character X") << card << "11010519491231002X"
                                       << "1949-12-31"
                                       << "女"
                                       << "";
    // A lower-case check character is accepted. dialogStoresNormalForms shows that it is stored as
    // upper-case X.
    QTest::newRow("lower-case x") << card << "11010519491231002x"
                                  << "1949-12-31"
                                  << "女"
                                  << "";
    // The 17th character is the digit 1, which is odd, so the number is a man's and must match 男.
    QTest::newRow("male, odd 17th digit") << card << "320102199001010010"
                                          << "1990- 1- 1"
                                          << "男"
                                          << "";
    // With no stored birth date or sex, only the number itself is checked.
    QTest::newRow("birth date and sex not known") << card << female1982 << ""
                                                  << ""
                                                  << "";
    // Only the last character differs from female1982, so the date and sex still match and the
    // check character alone decides.
    QTest::newRow("wrong check digit") << card << "440300198205205127"
                                       << "1982- 5-20"
                                       << "女"
                                       << "居民身份证号码的校验位不对";
    QTest::newRow("X where a digit is due") << card << "44030019820520512X"
                                            << "1982- 5-20"
                                            << "女"
                                            << "居民身份证号码的校验位不对";
    // Two neighbouring digits of the sequence part are swapped. The date digits stay the same, so
    // only the check character can catch the change.
    QTest::newRow("digits swapped") << card << "440300198205201528"
                                    << "1982- 5-20"
                                    << "女"
                                    << "居民身份证号码的校验位不对";
    // The refusal quotes the number's own date in the zero-padded form, whatever form the stored
    // date has.
    QTest::newRow("birth date mismatch") << card << female1982 << "1982- 5-21"
                                         << "女"
                                         << "居民身份证号码中的出生日期（1982-05-20）";
    QTest::newRow("sex mismatch") << card << female1982 << "1982- 5-20"
                                  << "男"
                                  << "居民身份证号码表明性别为女";
    // Month 13 makes the date digits no date at all. born and sex are empty, so no comparison with
    // the employee takes part.
    QTest::newRow("no such date") << card << "440300198213205128"
                                  << ""
                                  << ""
                                  << "居民身份证号码中的出生日期不是有效日期";
    // A 15-character number gets the same length refusal as 19 characters or a letter before the
    // last place.
    QTest::newRow("15 digits") << card << "440300820520512"
                               << ""
                               << "" << length;
    QTest::newRow("19 characters") << card << female1982 + "0"
                                   << ""
                                   << "" << length;
    QTest::newRow("letter inside") << card << "4403001982052051A8"
                                   << ""
                                   << "" << length;
    // For a passport, a birth date and sex that are given are not compared with anything.
    QTest::newRow("passport") << "外国护照"
                              << "E12345678"
                              << "1982- 5-20"
                              << "女"
                              << "";
    // Inner blanks survive normalDocumentNumber and are refused; only blanks at the ends are
    // dropped.
    QTest::newRow("passport with a blank") << "中国护照"
                                           << "E1234 5678"
                                           << ""
                                           << ""
                                           << "证件号码中不能有空格";
    // A kind outside the known list is refused by name, even with a number that would be valid for
    // a resident card.
    QTest::newRow("kind the client does not know") << "驾驶证" << female1982 << ""
                                                   << ""
                                                   << "证件类型“驾驶证”";
}

// Checking the normalized form tests normalDocumentNumber and documentNumberProblem together, as
// the dialog uses them.
void IdentityTest::documentNumber() {
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, born);
    QFETCH(QString, sex);
    QFETCH(QString, problem);
    const std::optional<QString> found =
        documentNumberProblem(kind, normalDocumentNumber(typed), born, sex);
    // On failure, the problem found is printed; when a problem was expected but none was found,
    // "valid" is printed instead.
    if (problem.isEmpty())
        QVERIFY2(!found, qPrintable(found.value_or(QString())));
    else
        QVERIFY2(found && found->startsWith(problem), qPrintable(found.value_or("valid")));
}

// normal is what normalizing typed must give, and valid says whether the normal form passes the
// problem check. Blanks, including the full-width blank, are removed. Letters, dashes and
// full-width digits are kept, and then refused.
void IdentityTest::accountAndMobile_data() {
    QTest::addColumn<QString>("what"); // account or mobile
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("normal");
    QTest::addColumn<bool>("valid");
    QTest::newRow("account") << "account"
                             << "6222021234567890"
                             << "6222021234567890" << true;
    QTest::newRow("account in groups") << "account"
                                       << " 6222 0212 3456 7890 "
                                       << "6222021234567890" << true;
    QTest::newRow("account, full-width blank") << "account"
                                               << "6222　0212"
                                               << "62220212" << true;
    // The letter O stands where a zero would look the same; it is neither dropped nor converted.
    QTest::newRow("account with letters") << "account"
                                          << "6222O21234"
                                          << "6222O21234" << false;
    QTest::newRow("account with dashes") << "account"
                                         << "6222-0212"
                                         << "6222-0212" << false;
    // Full-width digits are not turned into ASCII digits, so the account is refused.
    QTest::newRow("account with full-width digits") << "account"
                                                    << "６２２２"
                                                    << "６２２２" << false;
    QTest::newRow("mobile") << "mobile"
                            << "13812345678"
                            << "13812345678" << true;
    QTest::newRow("mobile, 10 digits") << "mobile"
                                       << "1381234567"
                                       << "1381234567" << false;
    QTest::newRow("mobile, 12 digits") << "mobile"
                                       << "138123456789"
                                       << "138123456789" << false;
    QTest::newRow("mobile not starting with 1") << "mobile"
                                                << "23812345678"
                                                << "23812345678" << false;
    // A landline with its area code has 12 digits and starts with 0, so it fails on both length
    // and first digit.
    QTest::newRow("landline with area code") << "mobile"
                                             << "075512345678"
                                             << "075512345678" << false;
}

// The problem check receives the expected normal form, not typed, so a normalization fault and a
// check fault show up as separate failures.
void IdentityTest::accountAndMobile() {
    QFETCH(QString, what);
    QFETCH(QString, typed);
    QFETCH(QString, normal);
    QFETCH(bool, valid);
    if (what == "account") {
        QCOMPARE(normalAccountNumber(typed), normal);
        // A problem function returns an empty optional when there is no problem, so its negation
        // equals valid.
        QCOMPARE(!accountNumberProblem(normal), valid);
    } else {
        QCOMPARE(normalMobileNumber(typed), normal);
        QCOMPARE(!mobileNumberProblem(normal), valid);
    }
}

void IdentityTest::dialogStoresNormalForms() {
    Workspace workspace;
    addEmployees(workspace);
    // The birth date is changed so that the sample number 11010519491231002x, a woman's number for
    // 1949-12-31, matches employee 1 on both date and sex.
    workspace.exec("update YGZD set csrq='1949-12-31' where bh=1");
    runEmployees([&](Tfrm_ygsz &window) {
        onIdentityDialog(window, [&](EmployeeIdentityDialog &dialog) {
            // When an employee has no stored identity, the dialog opens with the resident card as
            // the kind and 中国 as the nationality.
            QCOMPARE(dialog.c_zjlx->currentText(), "居民身份证");
            QCOMPARE(dialog.e_gj->text(), "中国");
            QCOMPARE(dialog.c_zjlx->count(), identityDocumentKinds().size());
            // This input needs trimming and upper-casing, and the account needs its blanks
            // removed, before they are stored.
            dialog.e_zjhm->setText(" 11010519491231002x");
            dialog.e_khyh->setText("中国工商银行深圳分行");
            dialog.e_yhzh->setText("6222 0212 3456 7890");
            dialog.e_sjhm->setText("13812345678");
            dialog.b_ok->click();
            // A dialog that is no longer visible after 确定 means the values passed every check.
            QVERIFY(!dialog.isVisible());
        });
        // Opened again: what was stored, stored over as it is; a number may be taken away.
        onIdentityDialog(window, [&](EmployeeIdentityDialog &dialog) {
            QCOMPARE(dialog.e_zjhm->text(), "11010519491231002X");
            QCOMPARE(dialog.e_yhzh->text(), "6222021234567890");
            dialog.b_ok->click();
            QVERIFY(!dialog.isVisible());
        });
    });
    // shownTexts collects the messages shown to the clerk, so an empty list means neither 确定
    // raised a warning.
    QCOMPARE(workspace.shownTexts(), QStringList());
    QCOMPARE(fileRows(stored),
             QStringList{"1|居民身份证|11010519491231002X|中国|中国工商银行深圳分行|"
                         "6222021234567890|13812345678"});
    // A second run clears the number and the mobile; an empty number is not checked against the
    // kind.
    runEmployees([&](Tfrm_ygsz &window) {
        onIdentityDialog(window, [&](EmployeeIdentityDialog &dialog) {
            dialog.e_zjhm->clear();
            dialog.e_sjhm->clear();
            dialog.b_ok->click();
        });
    });
    // The cleared fields are stored as NULL, not as empty text, and the employee's row remains.
    QCOMPARE(fileRows("select count(*) from YGZJ where zjhm is null and sjhm is null"),
             QStringList{"1"});
}

// box is the object name of one of the dialog's line edits; findChild looks it up by that name.
// message is the start of the only warning expected.
void IdentityTest::dialogRefusesBadValues_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // its start
    QTest::newRow("wrong check digit") << "e_zjhm"
                                       << "440300198205205127"
                                       << "居民身份证号码的校验位不对";
    // A valid woman's number for 1990-01-01, refused because employee 1 was born on 1982-05-20.
    QTest::newRow("another's birth date") << "e_zjhm"
                                          << "320102199001010029"
                                          << "居民身份证号码中的出生日期";
    // Same date as female1982, but the 17th digit 3 is odd, so the number is a man's and employee
    // 1 is a woman.
    QTest::newRow("a man's number") << "e_zjhm"
                                    << "440300198205205136"
                                    << "居民身份证号码表明性别为男";
    // A lone blank counts as no nationality.
    QTest::newRow("no nationality") << "e_gj"
                                    << " "
                                    << "请输入国籍";
    QTest::newRow("letters in account") << "e_yhzh"
                                        << "6222 0212 ABCD"
                                        << "银行账号只能由数字组成";
    QTest::newRow("short mobile") << "e_sjhm"
                                  << "1381234567"
                                  << "手机号码应为以1开头的11位数字";
}

void IdentityTest::dialogRefusesBadValues() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Workspace workspace;
    addEmployees(workspace);
    runEmployees([&](Tfrm_ygsz &window) {
        onIdentityDialog(window, [&](EmployeeIdentityDialog &dialog) {
            // Starting from a valid number means that, in rows for other boxes, the typed value is
            // the only fault; rows for e_zjhm overwrite it.
            dialog.e_zjhm->setText(female1982);
            dialog.findChild<QLineEdit *>(box)->setText(typed);
            dialog.b_ok->click();
            // A refused 确定 leaves the dialog open for the clerk to correct the value.
            QVERIFY(dialog.isVisible());
        });
    });
    QCOMPARE(workspace.shownTexts().size(), 1);
    QVERIFY2(workspace.shownTexts().first().startsWith(message),
             qPrintable(workspace.shownTexts().first()));
    // YGZJ stays empty, so a refused 确定 writes nothing, not even the valid fields.
    QCOMPARE(fileRows("select count(*) from YGZJ"), QStringList{"0"});
}

void IdentityTest::numberOfAnotherEmployeeIsRefused() {
    Workspace workspace;
    addEmployees(workspace);
    // Employee 2 already holds female1982. The number fits employee 1's birth date and sex, so
    // duplication is the only fault.
    workspace.exec("insert into YGZJ (ygh,zjhm) values (2,'" + female1982 + "')");
    runEmployees([&](Tfrm_ygsz &window) {
        onIdentityDialog(window, [&](EmployeeIdentityDialog &dialog) {
            dialog.e_zjhm->setText(female1982);
            dialog.b_ok->click();
            QVERIFY(dialog.isVisible());
        });
    });
    QCOMPARE(workspace.shownTexts(),
             QStringList{"证件号码" + female1982 +
                         "已是张建国的证件号码，同一证件号码不能用于两名员工！"});
    // Employee 2's row is untouched and no row for employee 1 is written.
    QCOMPARE(fileRows("select ygh from YGZJ"), QStringList{"2"});
}

// Another clerk (a connection of the test's own) stores, or another tool deletes the employee,
// while the dialog is open: pressing 确定 stores nothing and shows what is stored now.
void IdentityTest::changeMadeMeanwhileIsNotOverwritten_data() {
    // change is made after the dialog has loaded. shown is what the dialog shows after the refused
    // 确定, and stored lists the khyh values left in YGZJ.
    QTest::addColumn<QString>("change");     // made meanwhile
    QTest::addColumn<QString>("shown");      // the bank the dialog shows afterwards
    QTest::addColumn<QStringList>("stored"); // the banks in YGZJ afterwards
    // Employee 1 had no YGZJ row when the dialog opened. A row inserted meanwhile must not be
    // overwritten by the bank typed in the dialog.
    QTest::newRow("identity stored") << "insert into YGZJ (ygh,khyh) values (1,'招商银行')"
                                     << "招商银行" << QStringList{"招商银行"};
    // When the employee is deleted meanwhile, the dialog shows an empty bank and no row is
    // written.
    QTest::newRow("employee deleted") << "delete from YGZD where bh=1"
                                      << "" << QStringList();
}

void IdentityTest::changeMadeMeanwhileIsNotOverwritten() {
    QFETCH(QString, change);
    QFETCH(QString, shown);
    Workspace workspace;
    addEmployees(workspace);
    runEmployees([&](Tfrm_ygsz &window) {
        onIdentityDialog(window, [&](EmployeeIdentityDialog &dialog) {
            // Running the change inside fill puts it between the dialog's load and its 确定, which
            // is the order this test depends on.
            workspace.exec(change);
            dialog.e_khyh->setText("中国银行");
            dialog.b_ok->click();
            QVERIFY(dialog.isVisible());
            // The dialog has reloaded the current state, so the bank typed a moment ago is
            // replaced by the stored value.
            QCOMPARE(dialog.e_khyh->text(), shown);
        });
    });
    QCOMPARE(workspace.shownTexts(),
             QStringList{"这条记录已被其他操作员修改，本次修改未保存！请查看刷新后的内容。"});
    // QTEST compares with the stored column of the current data row.
    QTEST(fileRows("select khyh from YGZJ"), "stored");
}

void IdentityTest::demoEmployeesHaveValidIdentities() {
    // This reads the demo database rather than the empty workspace the other tests use.
    Workspace workspace(Workspace::Database::Demo);
    // The left join keeps employees that have no YGZJ row, so they are checked and not skipped.
    const QStringList rows = fileRows("select a.xb,a.csrq,b.zjlx,b.zjhm,b.khyh,b.yhzh,b.sjhm "
                                      "from YGZD as a left join YGZJ as b on b.ygh=a.bh "
                                      "order by a.bh");
    QVERIFY(!rows.isEmpty());
    QSet<QString> numbers;
    for (const QString &row : rows) {
        const QStringList v = row.split('|');
        // The columns are passed in the order documentNumberProblem takes them: kind, number,
        // birth date, sex.
        QVERIFY2(!documentNumberProblem(v[2], v[3], v[1], v[0]), qPrintable(row));
        // Each demo employee needs a bank name and an account and a mobile that pass their checks.
        QVERIFY2(!v[4].isEmpty() && !accountNumberProblem(v[5]) && !mobileNumberProblem(v[6]),
                 qPrintable(row));
        numbers << v[3];
    }
    // The set holds each distinct number once, so equal sizes mean no two employees share a
    // document number.
    QCOMPARE(numbers.size(), rows.size());
}

QTEST_MAIN(IdentityTest)
#include "test_identity.moc"
