/*
 * Runs the export of a month's tax declaration. FormCreate preselects the latest month saved in
 * GZB, and the clerk may pick a client template whose first-row headings replace the program's own
 * columns. The export button reads the month through the item-to-column mapping, checks that the
 * month may be exported, writes the workbook and puts it on the audit trail. A year-end bonus
 * taxed apart goes to a second workbook beside the first. An unreadable template or a month with
 * no saved pay says why; every later way out says only that nothing was exported.
 */
#include "declarationdialog.h"

#include "data.h"
#include "declarationmapping.h"
#include "declarationmappingdialog.h"
#include "declarationtemplate.h"
#include "fonts.h"
#include "labels.h"
#include "messages.h"
#include "monthendexport.h"
#include "monthkey.h"
#include "placement.h"
#include "query.h"
#include "savefiledialog.h"
#include "spinedit.h"
#include "taxdeclaration.h"
#include "toolbutton.h"
#include "wiring.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace {

FrameLayout frame() {
    return {"个税申报表",
            QSize(420, 190),
            "个 税 申 报 表",
            QPoint(158, 5),
            QPoint(395, 4),
            pixelFont(FontFamily::song, 12),
            FrameLayout::Bevel2::Rule,
            2,
            19};
}

// Shown when the clerk declines an open month, declines to leave out employees without a document,
// or cancels the save dialog.
const QString notWritten = QStringLiteral("个税申报表没有导出。");

} // namespace

TaxDeclarationDialog::TaxDeclarationDialog() : ModuleForm(frame()) {
    setObjectName("taxDeclarationDialog");
    makeLabel("Label1", "工资月份：", {12, 42, 70, 14}, font(), this);
    // e_n takes the year (2005–2100) and e_y the month; b_dcClick builds the month key from these
    // two boxes, not from anything FormCreate remembers.
    e_n = place(new SpinEdit(2005, 2100, this), "e_n", {82, 38, 60, 20});
    e_y = place(new SpinEdit(1, 12, this), "e_y", {148, 38, 40, 20});
    makeLabel("Label2", "申报模板：", {12, 74, 70, 14}, font(), this);
    e_mb = place(new QLineEdit(this), "e_mb", {82, 70, 326, 18});
    e_mb->setClearButtonEnabled(true); // cleared: the program's own layout
    e_mb->setPlaceholderText("（程序自带的格式）");
    b_mb = makeToolButton("b_mb", Icon::magnifier, "选择模板", {12, 140, 100, 40}, this);
    b_dy = makeToolButton("b_dy", Icon::modify, "栏目对应", {117, 140, 100, 40}, this);
    b_dc = makeToolButton("b_dc", Icon::save, "导出", {328, 140, 80, 40}, this);
    wire(b_mb, &FlatButton::clicked, this, &TaxDeclarationDialog::b_mbClick);
    wire(b_dy, &FlatButton::clicked, this, &TaxDeclarationDialog::b_dyClick);
    wire(b_dc, &FlatButton::clicked, this, &TaxDeclarationDialog::b_dcClick);
}

// The latest saved month, which is the one usually declared next.
void TaxDeclarationDialog::FormCreate() {
    // The current month is set first, so it stays when GZB is empty or its largest ny is something
    // MonthKey::fromText does not accept.
    showThisMonth(e_n, e_y);
    Query latest(DM->ADC);
    latest.addLine("select max(ny) as ny from GZB");
    latest.open();
    if (const std::optional<MonthKey> month = MonthKey::fromText(latest.field("ny").asString())) {
        e_n->setValue(month->year());
        e_y->setValue(month->month());
    }
}

void TaxDeclarationDialog::b_mbClick() {
    const QString chosen =
        askOpenFileName(this, "选择个税申报模板", e_mb->text(), "Excel 工作簿 (*.xlsx)");
    // A cancelled dialog returns an empty name, which keeps the previous template.
    if (!chosen.isEmpty())
        e_mb->setText(chosen);
}

void TaxDeclarationDialog::b_dyClick() {
    DeclarationMappingDialog dialog;
    // FormCreate loads the items before the dialog is shown; the constructor alone leaves the
    // table with no rows.
    dialog.FormCreate();
    dialog.exec();
}

void TaxDeclarationDialog::b_dcClick() {
    const QString month = MonthKey(e_n->value(), e_y->value()).text();
    // Without a template the program's own order is written; a template's first row replaces it,
    // and its columns the program cannot fill are listed to the clerk at the end.
    QStringList headings = declarationHeadings();
    // Trimmed, so a path of only spaces counts as no template.
    const QString templatePath = e_mb->text().trimmed();
    if (!templatePath.isEmpty()) {
        try {
            headings = readTemplateHeadings(templatePath);
        } catch (const TemplateError &unreadable) {
            // The reason names the file.
            Messages::plain(
                QStringLiteral("申报模板无法读取：%1").arg(QString::fromUtf8(unreadable.what())));
            return;
        }
    }
    // Items with no stored heading are guessed here too, so an export works before the mapping
    // dialog has ever been saved.
    const Declaration declaration =
        readDeclaration(DM->ADC, month, readDeclarationMapping(DM->ADC));
    // Every GZB row of the month lands either in rows or in withoutDocument, so this is reached
    // only for a month with no saved rows.
    if (declaration.rows.empty() && declaration.withoutDocument.isEmpty()) {
        Messages::plain(
            QStringLiteral("%1年%2月没有保存的工资数据！").arg(e_n->value()).arg(e_y->value()));
        return;
    }
    // Asked only once the data is known to exist, so an empty month never raises the open-month
    // question.
    if (!mayExportMonth(month)) {
        Messages::information(notWritten);
        return;
    }
    // The count offered is of employees with a document, e.g. 12 paid with 2 lacking numbers
    // offers 10.
    if (!declaration.withoutDocument.isEmpty() &&
        !Messages::confirm(
            QStringLiteral("以下员工没有证件号码，不能申报：\n%1\n\n是否导出其余%2人？")
                .arg(declaration.withoutDocument.join(u'\n'))
                .arg(declaration.rows.size()))) {
        Messages::information(notWritten);
        return;
    }
    const QString path =
        askSaveFileName(this, "导出个税申报表", QStringLiteral("个税申报表_%1.xlsx").arg(month),
                        "Excel 工作簿 (*.xlsx)");
    if (path.isEmpty()) {
        Messages::information(notWritten);
        return;
    }
    // The main file is recorded before the bonus file is written, so it stays on the trail even if
    // the bonus file fails.
    recordMonthExport(month, writeDeclaration(path, declaration, headings));
    // Blank template headings are not reported; any other that knownHeading cannot match was
    // written as an empty column.
    QStringList unknown;
    for (const QString &heading : headings)
        if (!heading.trimmed().isEmpty() && knownHeading(heading).isEmpty())
            unknown << heading;
    QString done = QStringLiteral("个税申报表已导出，共%1人：\n%2")
                       .arg(declaration.rows.size())
                       .arg(QDir::toNativeSeparators(path));
    if (!declaration.bonusRows.empty()) {
        // The bonus workbook goes in the same folder, named after the chosen file: a.xlsx gives
        // a_全年一次性奖金.xlsx. It always uses the program's own bonus layout, whatever template was
        // chosen.
        const QFileInfo normal(path);
        const QString bonusPath = normal.dir().filePath(normal.completeBaseName() +
                                                        QStringLiteral("_全年一次性奖金.xlsx"));
        recordMonthExport(month, writeBonusDeclaration(bonusPath, declaration));
        done += QStringLiteral("\n全年一次性奖金单独计税%1人，另存为：\n%2")
                    .arg(declaration.bonusRows.size())
                    .arg(QDir::toNativeSeparators(bonusPath));
    }
    if (!unknown.isEmpty())
        done += QStringLiteral("\n\n模板中以下各列程序无法填写，已留空：\n") + unknown.join(u'、');
    Messages::information(done);
}
