// The clerk's side of the bank's payment file: the profile dialog stores only a whole profile
// and never over another clerk's change; the export asks before it writes, and a cancelled or
// refused export leaves no file.
#include "audittrail.h"
#include "bankexportdialog.h"
#include "bankmonth.h"
#include "bankprofiledialog.h"
#include "filedialoganswer.h"
#include "flatbutton.h"
#include "modulerun.h"
#include "operator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

namespace {

// The refusal shown when the profile changed under the dialog, whether the clerk saves or deletes.
// Each case of changeOfAnotherClerkIsNotOverwritten expects it as the last message.
const QString changedElsewhere =
    QStringLiteral("这条记录已被其他操作员修改，本次修改未保存！请查看刷新后的内容。");

// Every profile as stored: name, kind, separator, and its fields with their widths.
QStringList storedProfiles() {
    // The left join keeps a profile with no fields as one row. Ordering by profile and then field
    // number makes a before-and-after comparison exact.
    return fileRows("select g.mc,g.wjlx,g.fgf,z.xh,z.zd,z.bt,z.nr,z.kd,z.dq from YHDFGS g "
                    "left join YHDFZD z on z.gsbh=g.bh order by g.bh,z.xh");
}

// Edits the text of the item already in the cell, so it is used only on the field rows the dialog
// filled.
void setText(QTableWidget *table, int row, int column, const QString &text) {
    table->item(row, column)->setText(text);
}

// The list row whose text is exactly `name`, or -1; the -1 also lets a case check that a profile
// is no longer listed.
int rowOf(QListWidget *list, const QString &name) {
    const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? -1 : list->row(found.first());
}

// One edit per refusal case. The switch in profileDialogRefusesWhatCannotBeStored makes each edit
// on the GBK定长文本 profile.
enum class BadEdit {
    EmptyName,
    NoFields,
    ZeroWidth,
    WidthNotANumber,
    CsvWithoutSeparator,
    NameOfAnother,
    ConstantWithoutText
};

const QString march = "202603";

} // namespace

class BankDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void profileDialogRefusesWhatCannotBeStored_data();
    void profileDialogRefusesWhatCannotBeStored();
    void changeOfAnotherClerkIsNotOverwritten_data();
    void changeOfAnotherClerkIsNotOverwritten();
    void profilesAreMadeCopiedChangedAndDeleted();
    void exportIsWrittenOnlyWhenAccepted_data();
    void exportIsWrittenOnlyWhenAccepted();
};

// Messages count fields from 1. Width "0" in table row 0 is field 1, and "十五" in row 2 is field 3.
// The field b_addfield appends after the profile's four is field 5, a constant left without text.
void BankDialogsTest::profileDialogRefusesWhatCannotBeStored_data() {
    QTest::addColumn<BadEdit>("edit");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty name") << BadEdit::EmptyName << "格式名称不能为空！";
    QTest::newRow("no fields") << BadEdit::NoFields << "格式至少要有一个字段！";
    QTest::newRow("a fixed width of 0") << BadEdit::ZeroWidth << "第1个字段的宽度必须大于0！";
    QTest::newRow("a fixed width that is no number")
        << BadEdit::WidthNotANumber << "第3个字段的宽度必须大于0！";
    QTest::newRow("csv without separator")
        << BadEdit::CsvWithoutSeparator << "CSV文件的分隔符不能为空！";
    QTest::newRow("the name of another profile")
        << BadEdit::NameOfAnother << "已有名为“通用Excel格式”的格式！";
    QTest::newRow("a constant without its text")
        << BadEdit::ConstantWithoutText << "第5个字段（常量）的内容不能为空！";
}

// Whatever the edit, b_save must show exactly the case's message and leave every stored profile as
// it was before the dialog opened.
void BankDialogsTest::profileDialogRefusesWhatCannotBeStored() {
    QFETCH(BadEdit, edit);
    QFETCH(QString, message);
    Workspace workspace;
    const QStringList before = storedProfiles();
    runModule<BankProfileDialog>([&](BankProfileDialog &dialog) {
        QVERIFY(waitUntilActive(dialog));
        dialog.l_gs->setCurrentRow(rowOf(dialog.l_gs, "GBK定长文本"));
        QCOMPARE(dialog.e_mc->text(), QStringLiteral("GBK定长文本"));
        switch (edit) {
        case BadEdit::EmptyName:
            dialog.e_mc->setText("  ");
            break;
        case BadEdit::NoFields:
            while (dialog.t_zd->rowCount() > 0)
                click(dialog.b_delfield);
            break;
        case BadEdit::ZeroWidth:
            setText(dialog.t_zd, 0, 3, "0");
            break;
        case BadEdit::WidthNotANumber:
            setText(dialog.t_zd, 2, 3, "十五");
            break;
        case BadEdit::CsvWithoutSeparator:
            // The combo's index is the BankFileKind value, so Separated picks the CSV kind that
            // the separator check applies to.
            dialog.c_wjlx->setCurrentIndex(int(BankFileKind::Separated));
            dialog.e_fgf->clear();
            break;
        case BadEdit::NameOfAnother:
            dialog.e_mc->setText("通用Excel格式");
            break;
        case BadEdit::ConstantWithoutText:
            click(dialog.b_addfield);
            break;
        }
        click(dialog.b_save);
        QCOMPARE(workspace.shownTexts(), QStringList{message});
    });
    QCOMPARE(storedProfiles(), before);
}

// `left` is the txt profile's name and first width afterwards. It is the other clerk's 24 under
// the old name when the profile was widened, and nothing when it was deleted. Neither the rename
// to 工行定长 nor the dialog's delete takes effect.
void BankDialogsTest::changeOfAnotherClerkIsNotOverwritten_data() {
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<QStringList>("change"); // the other clerk's, once the profile is shown
    QTest::addColumn<QStringList>("left");   // the text profile and its first width afterwards
    const QString profile = "(select bh from YHDFGS where mc='GBK定长文本')";
    const QStringList widened{"update YHDFZD set kd=24 where xh=1 and gsbh=" + profile};
    const QStringList deleted{"delete from YHDFZD where gsbh=" + profile,
                              "delete from YHDFGS where mc='GBK定长文本'"};
    QTest::newRow("saving") << false << widened << QStringList{"GBK定长文本|24"};
    QTest::newRow("deleting") << true << widened << QStringList{"GBK定长文本|24"};
    QTest::newRow("saving one deleted meanwhile") << false << deleted << QStringList();
    QTest::newRow("deleting one deleted meanwhile") << true << deleted << QStringList();
}

// The other clerk's statements run after the profile is shown, so the dialog holds the older copy
// when it saves or deletes. A delete first asks for confirmation, answered yes, and the refusal
// follows.
void BankDialogsTest::changeOfAnotherClerkIsNotOverwritten() {
    QFETCH(bool, deleting);
    QFETCH(QStringList, change);
    QFETCH(QStringList, left);
    Workspace workspace;
    workspace.answerConfirmations({true});
    runModule<BankProfileDialog>([&](BankProfileDialog &dialog) {
        QVERIFY(waitUntilActive(dialog));
        dialog.l_gs->setCurrentRow(rowOf(dialog.l_gs, "GBK定长文本"));
        for (const QString &statement : change)
            workspace.exec(statement);
        if (deleting) {
            click(dialog.b_delete);
        } else {
            dialog.e_mc->setText("工行定长");
            click(dialog.b_save);
        }
        QStringList told{changedElsewhere};
        if (deleting)
            told.prepend("确定删除格式“GBK定长文本”吗？");
        QCOMPARE(workspace.shownTexts(), told);
        // The dialog shows the profile as the other clerk left it, or no longer lists it.
        if (left.isEmpty()) {
            QCOMPARE(rowOf(dialog.l_gs, "GBK定长文本"), -1);
        } else {
            QCOMPARE(dialog.e_mc->text(), QStringLiteral("GBK定长文本"));
            QCOMPARE(dialog.t_zd->item(0, 3)->text(), QStringLiteral("24"));
        }
    });
    // Joining on field number 1 and kind txt picks the first width of each text profile, under
    // whatever name it now has.
    QCOMPARE(fileRows("select g.mc,z.kd from YHDFGS g join YHDFZD z on z.gsbh=g.bh "
                      "where z.xh=1 and g.wjlx='txt'"),
             left);
}

// Makes a CSV profile, copies GBK定长文本 with another encoding, drops a field from 通用Excel格式 and sets
// its total line last, then deletes the original. The stored rows show the new profile with three
// fields of width 20. The copy keeps the original's four fields and widths.
void BankDialogsTest::profilesAreMadeCopiedChangedAndDeleted() {
    Workspace workspace;
    workspace.answerConfirmations({true});
    runModule<BankProfileDialog>([&](BankProfileDialog &dialog) {
        QVERIFY(waitUntilActive(dialog));
        click(dialog.b_new);
        dialog.e_mc->setText("工商银行");
        dialog.c_wjlx->setCurrentIndex(int(BankFileKind::Separated));
        dialog.e_fgf->setText(",");
        click(dialog.b_save);

        dialog.l_gs->setCurrentRow(rowOf(dialog.l_gs, "GBK定长文本"));
        click(dialog.b_copy);
        QCOMPARE(dialog.e_mc->text(), QStringLiteral("GBK定长文本（副本）"));
        dialog.c_bm->setCurrentIndex(1);
        click(dialog.b_save);

        dialog.l_gs->setCurrentRow(rowOf(dialog.l_gs, "通用Excel格式"));
        dialog.c_hjh->setCurrentIndex(int(BankTotalLine::Last));
        click(dialog.b_delfield);
        click(dialog.b_save);

        dialog.l_gs->setCurrentRow(rowOf(dialog.l_gs, "GBK定长文本"));
        click(dialog.b_delete);
        // Only one message appears: the delete confirmation, with no refusal after it.
        QVERIFY2(workspace.shownMessages().size() == 1,
                 qPrintable(workspace.shownTexts().join('\n')));
        QCOMPARE(dialog.l_gs->count(), 3);
    });
    QCOMPARE(fileRows("select mc,wjlx,bm,fgf,hjh from YHDFGS order by bh"),
             (QStringList{"通用Excel格式|xlsx|UTF-8||2", "工商银行|csv|GBK|,|0",
                          "GBK定长文本（副本）|txt|UTF-8|||1"}));
    QCOMPARE(fileRows("select g.mc,z.zd,z.kd from YHDFZD z join YHDFGS g on g.bh=z.gsbh "
                      "order by g.bh,z.xh"),
             (QStringList{"通用Excel格式|账号|0", "通用Excel格式|户名|0", "通用Excel格式|金额|0",
                          "工商银行|账号|20", "工商银行|户名|20", "工商银行|金额|20",
                          "GBK定长文本（副本）|账号|20", "GBK定长文本（副本）|户名|20",
                          "GBK定长文本（副本）|金额|15", "GBK定长文本（副本）|用途|10"}));
}

// `answers` are the confirmations in order. An open month, one without a GZJZ row, warns first and
// takes one answer, so declining the warning means `asked` is never shown. `messages` ends with
// either the saved notice, whose %1 becomes the path, or the refusal.
void BankDialogsTest::exportIsWrittenOnlyWhenAccepted_data() {
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("written");

    const QString asked = "2026年3月按“通用Excel格式”代发2人，合计15245.67元。\n"
                          "没有银行账号，不代发：王五（编号3）、孙八（编号6）\n"
                          "实发工资为零或负数，不代发：赵六（编号4） 0.00、钱七（编号5） -50.00\n"
                          "确定生成银行代发文件吗？";
    const QString open = "2026年3月尚未结账，其工资仍可能调整，导出的文件将与日后的数据不符。"
                         "仍要导出吗？";
    const QString saved = "银行代发文件已保存：%1";
    const QString notWritten = "已取消，没有生成银行代发文件。";
    QTest::newRow("accepted") << "通用Excel格式"
                              << "" << true << QList<bool>{true} << QStringList{asked, saved}
                              << true;
    QTest::newRow("declined") << "通用Excel格式"
                              << "" << true << QList<bool>{false} << QStringList{asked, notWritten}
                              << false;
    QTest::newRow("an open month, once the clerk accepts the warning")
        << "通用Excel格式"
        << "" << false << QList<bool>{true, true} << QStringList{open, asked, saved} << true;
    QTest::newRow("an open month, the warning declined")
        << "通用Excel格式"
        << "" << false << QList<bool>{false} << QStringList{open, notWritten} << false;
    // 李四😀 has a character GBK lacks, so the GBK profile refuses before any confirmation and the
    // queued answer is never used.
    QTest::newRow("a name GBK cannot carry, before anything is asked")
        << "GBK定长文本"
        << "update GZB set xm='李四😀' where ygh=2" << true << QList<bool>{true}
        << QStringList{"员工“李四😀”（编号2）的户名“李四😀”含有GBK编码中没有的字符，"
                       "不能写入银行文件。请修改，或改用UTF-8编码的格式。"}
        << false;
    // With every account cleared nobody can be paid, and nothing is asked.
    QTest::newRow("nobody to pay")
        << "通用Excel格式"
        << "update YGZJ set yhzh=null" << true << QList<bool>{true}
        << QStringList{"2026年3月没有可以代发的工资，未生成文件。"} << false;
}

// The dialog opens on 202604, so the case picks March and the profile. answerFileDialog presses
// export, answers the save dialog with `path` and returns the file name the dialog suggested.
void BankDialogsTest::exportIsWrittenOnlyWhenAccepted() {
    QFETCH(QString, profile);
    QFETCH(QString, change);
    QFETCH(bool, closed);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, messages);
    QFETCH(bool, written);
    Workspace workspace;
    addBankMonth(workspace);
    if (!change.isEmpty())
        workspace.exec(change);
    if (closed)
        workspace.exec("insert into GZJZ (ny) values ('202603')");
    workspace.answerConfirmations(answers);
    const QString path = QDir(workspace.path()).filePath("代发.xlsx");
    QString suggested;
    runModule<BankExportDialog>([&](BankExportDialog &dialog) {
        QVERIFY(waitUntilActive(dialog));
        QCOMPARE(dialog.c_ny->currentData().toString(), QStringLiteral("202604"));
        dialog.c_ny->setCurrentIndex(dialog.c_ny->findData(march));
        dialog.c_gs->setCurrentIndex(dialog.c_gs->findText(profile));
        suggested = answerFileDialog([&] { click(dialog.b_export); }, path);
    });
    if (written) {
        QCOMPARE(suggested, QStringLiteral("银行代发_202603_通用Excel格式.xlsx"));
        messages.last() = messages.last().arg(path);
    }
    QCOMPARE(workspace.shownTexts(), messages);
    QCOMPARE(QFile::exists(path), written);
    // QDir::Hidden is listed so that a leftover hidden file with 代发 in its name would also break
    // the comparison.
    QCOMPARE(QDir(workspace.path()).entryList({"*代发*"}, QDir::Files | QDir::Hidden),
             written ? QStringList{"代发.xlsx"} : QStringList());
    // The file on the month's trail, with the digest of what was written.
    QCOMPARE(fileRows("select ny, wjm, sha from SJJL where wjm is not null"),
             written ? QStringList{"202603|代发.xlsx|" + AuditTrail::fileSha256(path)}
                     : QStringList());
}

QTEST_MAIN(BankDialogsTest)
#include "test_bankdialogs.moc"
