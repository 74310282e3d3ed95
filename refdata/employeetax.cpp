/*
 * Edits one employee's tax and social-insurance profile: bases dated by month, special additional
 * deductions, opening figures for a year, switches kept per year, and tax relief kept per month.
 * FormCreate calls showStored, which reads the profile, keeps it in m_asRead and spreads it over
 * the controls. The year switches and relief amounts live in m_years and m_relief. They are edited
 * one year or one month at a time through the pairs showYear/keepYear and showRelief/keepRelief.
 * b_okClick checks each part in turn, builds a fresh EmployeeProfile and passes it to storeProfile
 * together with m_asRead, reloading the stored profile when that is refused.
 */
#include "employeetax.h"

#include "additionaldeductions.h"
#include "amountcell.h"
#include "caption.h"
#include "currencyedit.h"
#include "data.h"
#include "employeeprofile.h"
#include "fonts.h"
#include "messages.h"
#include "monthtext.h"
#include "placement.h"
#include "settingtable.h"
#include "tellchangedmeanwhile.h"
#include "toolbutton.h"
#include "wiring.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <algorithm>
#include <array>

namespace {

// How far everything below the bases' history stands lower than it would without it.
constexpr int belowHistory = 80;

// The frame is taller by belowHistory, because every control under the bases' history table is
// shifted down by that amount.
FrameLayout frame() {
    return {"个税与社保",
            QSize(480, 424 + belowHistory),
            "个 税 与 社 保",
            QPoint(168, 5),
            QPoint(455, 4),
            pixelFont(FontFamily::song, 12),
            FrameLayout::Bevel2::Rule,
            2,
            19};
}

// Column indexes of the deductions table t_zxkc and of the bases history table t_jsls, in the
// order of the header labels set in the constructor.
enum Column { Kind, Amount, From, Through };
enum HistoryColumn { Since, SocialInsurance, HousingFund, OtherDeductions };

// Puts the caption at `at` and a CurrencyEdit 100 pixels to its right and 4 pixels higher, so the
// edit's text lines up with the caption.
CurrencyEdit *amountBox(const char *name, const QString &caption, const QPoint &at,
                        QWidget *parent) {
    makeCaption(QString(), caption, at, parent->font(), parent);
    return place(new CurrencyEdit(parent), name, {at.x() + 100, at.y() - 4, 100, 18});
}

} // namespace

// Only builds and wires the controls; nothing is read here, the stored profile is filled in by
// showStored from FormCreate.
EmployeeTaxDialog::EmployeeTaxDialog(qint64 employee, const QString &name)
    : ModuleForm(frame()), m_employee(employee) {
    setObjectName("employeeTaxDialog");
    l_xm = makeCaption("l_xm", "员工：" + name, {12, 34}, font(), this);
    e_sbjs = amountBox("e_sbjs", "社保基数：", {12, 60}, this);
    e_gjjjs = amountBox("e_gjjjs", "公积金基数：", {250, 60}, this);
    e_qtkc = amountBox("e_qtkc", "每月其他扣除：", {12, 84}, this);
    makeCaption(QString(), "自月份：", {250, 84}, font(), this);
    e_jsqsny = place(new QLineEdit(this), "e_jsqsny", {350, 80, 100, 18});
    e_jsqsny->setPlaceholderText("最初");
    // On leaving the box, the typed text is turned into a month key and back into its caption, so
    // the box always shows a month in the one form monthCaption gives it.
    QObject::connect(e_jsqsny, &QLineEdit::editingFinished, e_jsqsny,
                     [this] { e_jsqsny->setText(monthCaption(monthKeyOf(e_jsqsny->text()))); });
    t_jsls = place(new QTableWidget(0, 4, this), "t_jsls", {12, 104, 456, 76});
    t_jsls->setHorizontalHeaderLabels({"起始月份", "社保基数", "公积金基数", "每月其他扣除"});
    t_jsls->verticalHeader()->setVisible(false);
    t_jsls->verticalHeader()->setDefaultSectionSize(17);
    t_jsls->horizontalHeader()->setStretchLastSection(true);
    // The history only shows what is stored; a new base is typed in the boxes above with its
    // month, never in the table.
    t_jsls->setEditTriggers(QAbstractItemView::NoEditTriggers);
    showCellsAs(t_jsls, {CellKind::Month, CellKind::Amount, CellKind::Amount, CellKind::Amount});

    // Everything from here down is shifted by belowHistory to leave room for the history table
    // above.
    const int below = belowHistory;
    makeCaption(QString(), "专项附加扣除：", {12, 108 + below}, font(), this);
    t_zxkc = place(new QTableWidget(0, 4, this), "t_zxkc", {12, 124 + below, 456, 128});
    t_zxkc->setHorizontalHeaderLabels({"类别", "每月金额", "起始月份", "终止月份"});
    t_zxkc->verticalHeader()->setVisible(false);
    t_zxkc->verticalHeader()->setDefaultSectionSize(17);
    t_zxkc->setColumnWidth(Kind, 150);
    t_zxkc->horizontalHeader()->setStretchLastSection(true);
    showCellsAs(t_zxkc, {CellKind::Text, CellKind::Amount, CellKind::Month, CellKind::Month});

    makeCaption(QString(), "年初数据（年度）：", {12, 266 + below}, font(), this);
    e_qcnd = place(new QLineEdit(this), "e_qcnd", {126, 262 + below, 50, 18});
    e_qcnd->setMaxLength(4);
    makeCaption(QString(), "月数：", {250, 266 + below}, font(), this);
    e_qcys = place(new QSpinBox(this), "e_qcys", {350, 262 + below, 60, 18});
    e_qcys->setRange(0, 11);
    e_qcsr = amountBox("e_qcsr", "累计收入：", {12, 290 + below}, this);
    e_qcsqkc = amountBox("e_qcsqkc", "累计税前扣除：", {250, 290 + below}, this);
    e_qczxkc = amountBox("e_qczxkc", "累计专项扣除：", {12, 314 + below}, this);
    e_qcyjse = amountBox("e_qcyjse", "累计已扣税额：", {250, 314 + below}, this);

    makeCaption(QString(), "按年度选择：", {12, 346 + below}, font(), this);
    e_nd = place(new QLineEdit(this), "e_nd", {90, 342 + below, 40, 18});
    e_nd->setMaxLength(4);
    c_nzjhb =
        place(new QCheckBox("年终奖并入当月工资", this), "c_nzjhb", {140, 342 + below, 150, 18});
    c_nzjhb->setToolTip("本年全年一次性奖金不单独计税，并入当月工资按累计预扣法计税");
    c_qnjc = place(new QCheckBox("上年不超过6万元", this), "c_qnjc", {12, 368 + below, 130, 18});
    c_qnjc->setToolTip("上一年度1至12月均在本单位预扣预缴且收入不超过60000元：本年1月起"
                       "直接按全年60000元扣除减除费用");
    c_ljjc = place(new QCheckBox("年中首次取得工资", this), "c_ljjc", {150, 368 + below, 140, 18});
    c_ljjc->setToolTip("本年首次取得工资薪金：减除费用按1月起至本月的月份数计算");
    // Typing a year shows that year's switches; toggling a switch writes all three back into
    // m_years. Because showYear blocks the boxes' signals, showing a year never counts as a
    // change.
    QObject::connect(e_nd, &QLineEdit::textChanged, this, [this] { showYear(); });
    for (QCheckBox *choice : {c_nzjhb, c_qnjc, c_ljjc})
        QObject::connect(choice, &QCheckBox::toggled, this, [this] { keepYear(); });

    makeCaption(QString(), "减免税额：月份", {12, 398 + below}, font(), this);
    e_jmny = place(new QLineEdit(this), "e_jmny", {100, 394 + below, 76, 18});
    makeCaption(QString(), "金额：", {186, 398 + below}, font(), this);
    e_jmse = place(new CurrencyEdit(this), "e_jmse", {222, 394 + below, 70, 18});
    // The same pairing for relief: the month typed picks the amount shown, and changing the amount
    // keeps it in m_relief under that month.
    QObject::connect(e_jmny, &QLineEdit::textChanged, this, [this] { showRelief(); });
    QObject::connect(e_jmse, &CurrencyEdit::changed, this, [this] { keepRelief(); });

    b_ok = makeToolButton("b_ok", Icon::save, "确定", {300, 352 + below, 80, 40}, this);
    b_cancel = makeToolButton("b_cancel", Icon::cancel, "取消", {385, 352 + below, 80, 40}, this);
    wire(b_ok, &FlatButton::clicked, this, &EmployeeTaxDialog::b_okClick);
    QObject::connect(b_cancel, &FlatButton::clicked, this, &QDialog::reject);
}

void EmployeeTaxDialog::FormCreate() {
    showStored();
}

// What is stored now, also kept as read, so that saving can tell whether someone else changed
// it meanwhile.
void EmployeeTaxDialog::showStored() {
    // m_asRead stays empty when nothing is stored, and a default EmployeeProfile then fills the
    // controls.
    m_asRead = readProfile(DM->ADC, m_employee);
    const EmployeeProfile profile = m_asRead.value_or(EmployeeProfile());
    showBases(profile.bases);
    showDeductions(profile.specialDeductions);
    m_years = profile.years;
    // A year already typed stays, as when the profile is shown again after a refused save;
    // otherwise the last year in m_years' order is preselected.
    if (e_nd->text().isEmpty() && !m_years.empty())
        e_nd->setText(m_years.rbegin()->first);
    showYear();
    m_relief = profile.taxRelief;
    showRelief();
    e_qcnd->setText(profile.opening.year);
    e_qcsr->setValue(profile.opening.income);
    e_qcsqkc->setValue(profile.opening.preTaxDeductions);
    e_qczxkc->setValue(profile.opening.specialDeductions);
    e_qcyjse->setValue(profile.opening.taxWithheld);
    e_qcys->setValue(profile.opening.months);
}

// The boxes hold the latest bases, from their month; the table lists every change.
void EmployeeTaxDialog::showBases(const DatedBases &bases) {
    const EmployeeBases &latest = bases.latest();
    e_sbjs->setValue(latest.socialInsurance);
    e_gjjjs->setValue(latest.housingFund);
    e_qtkc->setValue(latest.otherDeductions);
    e_jsqsny->setText(monthCaption(bases.latestFrom()));
    const std::vector<Dated<EmployeeBases>> rows = bases.rows();
    t_jsls->setRowCount(int(rows.size()));
    for (int row = 0; row < t_jsls->rowCount(); ++row) {
        const Dated<EmployeeBases> &shown = rows.at(std::size_t(row));
        // Bases in force before any dated change have no month and show as 最初, the same word the
        // month box shows as its placeholder.
        setCell(t_jsls, row, Since, shown.fromMonth.isEmpty() ? "最初" : shown.fromMonth);
        setCell(t_jsls, row, SocialInsurance, shown.value.socialInsurance.toFixed2());
        setCell(t_jsls, row, HousingFund, shown.value.housingFund.toFixed2());
        setCell(t_jsls, row, OtherDeductions, shown.value.otherDeductions.toFixed2());
    }
}

// The bases as read with the typed ones set from their month; none, with the reason said,
// when the month is wrong or the change would rewrite what a stored month was computed with.
std::optional<DatedBases> EmployeeTaxDialog::basesTyped() {
    // Starts from the bases as read, not from the table, so the typed change is laid over the
    // stored history.
    DatedBases bases = m_asRead ? m_asRead->bases : DatedBases();
    const EmployeeBases typed = {e_sbjs->value(), e_gjjjs->value(), e_qtkc->value()};
    const QString from = monthKeyOf(e_jsqsny->text());
    // An empty month is accepted as is; any other text must give a month that MonthKey::fromText
    // accepts.
    if (!from.isEmpty() && !MonthKey::fromText(from)) {
        Messages::plain("基数起始月份输入错误！");
        e_jsqsny->setFocus();
        return std::nullopt;
    }
    // Without a month, typed bases differing from the initial ones are refused once the employee
    // has stored months. Example: initial social-insurance base 5000, typed 6000, no month, stored
    // months exist: refused.
    if (from.isEmpty() && typed != bases.initial && hasStoredMonths(DM->ADC, m_employee)) {
        Messages::plain("该员工已有已存月份的工资，基数变动请填写起始月份！");
        e_jsqsny->setFocus();
        return std::nullopt;
    }
    bases.setFrom(from, typed);
    return bases;
}

// A line's kind shows what the law allows of it; a spare line offers the usual amount once its
// kind is chosen.
void EmployeeTaxDialog::showDeductions(const std::vector<SpecialDeduction> &stored) {
    const QStringList &kinds = specialDeductionKinds();
    // Stored lines are copied, then each kind that none of them has gets an empty line. The stable
    // sort puts all lines in the list's order, keeping several lines of one kind in stored order.
    // A stored kind missing from the list gets index -1 and sorts to the top.
    std::vector<SpecialDeduction> lines = stored;
    for (const QString &kind : kinds)
        if (std::none_of(stored.begin(), stored.end(),
                         [&](const SpecialDeduction &line) { return line.kind == kind; }))
            lines.push_back({kind, Currency(), QString(), QString()});
    std::stable_sort(lines.begin(), lines.end(), [&](const auto &a, const auto &b) {
        return kinds.indexOf(a.kind) < kinds.indexOf(b.kind);
    });
    t_zxkc->clearContents();
    // spareLines extra rows follow the listed lines, each offering a combo box of kinds, so a
    // further line of any kind can be added.
    t_zxkc->setRowCount(int(lines.size()) + spareLines);
    // Fresh cells, so that even an empty one is given its alignment when set.
    for (int row = 0; row < t_zxkc->rowCount(); ++row)
        for (const Column column : {Amount, From, Through}) {
            t_zxkc->setItem(row, column, new QTableWidgetItem());
            setCell(t_zxkc, row, column, QString());
        }
    for (int row = 0; row < int(lines.size()); ++row) {
        const SpecialDeduction &line = lines[std::size_t(row)];
        auto *kind = new QTableWidgetItem(line.kind);
        // Kind cells of listed lines cannot be edited; kindAt reads them as text, while a spare
        // row's kind comes from its combo box.
        kind->setFlags(kind->flags() & ~Qt::ItemIsEditable);
        kind->setToolTip(standardText(line.kind));
        t_zxkc->setItem(row, Kind, kind);
        // A line counts as given only with a from-month; the placeholder lines added above have
        // none, so their amount cell stays empty instead of showing a zero amount.
        const bool given = !line.fromMonth.isEmpty();
        setCell(t_zxkc, row, Amount, given ? line.monthly.toFixed2() : QString());
        setCell(t_zxkc, row, From, line.fromMonth);
        setCell(t_zxkc, row, Through, line.throughMonth);
    }
    for (int row = int(lines.size()); row < t_zxkc->rowCount(); ++row) {
        auto *kind = new QComboBox(t_zxkc);
        kind->addItems(QStringList{QString()} + kinds);
        t_zxkc->setCellWidget(row, Kind, kind);
        // row is captured by value. The usual amount, the first one standardAmounts gives, is
        // filled in only while the amount cell is empty, so an amount already typed is never
        // overwritten.
        QObject::connect(kind, &QComboBox::currentTextChanged, kind, [this, kind, row] {
            kind->setToolTip(standardText(kind->currentText()));
            const std::vector<Currency> usual = standardAmounts(kind->currentText());
            if (!usual.empty() && cellText(t_zxkc, row, Amount).isEmpty())
                setCell(t_zxkc, row, Amount, usual.front().toFixed2());
        });
    }
}

// The choices of the year typed, for the clerk to change; none while no year is typed.
void EmployeeTaxDialog::showYear() {
    const QString year = e_nd->text().trimmed();
    // Only a year that isKeptYear accepts shows its switches, looked up as of its January through
    // switchesIn; otherwise all three show unchecked and disabled.
    const bool kept = isKeptYear(year);
    const YearSwitches shown =
        kept ? switchesIn(m_years, MonthKey(year.toInt(), 1).text()) : YearSwitches();
    const std::array<std::pair<QCheckBox *, bool>, 3> choices = {
        std::pair{c_nzjhb, shown.bonusWithPay}, std::pair{c_qnjc, shown.wholeYearDeduction},
        std::pair{c_ljjc, shown.deductionSinceJanuary}};
    for (const auto &[choice, checked] : choices) {
        // The blocker keeps toggled from reaching keepYear, which would otherwise write the shown
        // values back as if the clerk had set them.
        const QSignalBlocker quiet(choice);
        choice->setChecked(checked);
        choice->setEnabled(kept);
    }
}

// Writes all three switches for a valid year, even when all are off; chosenYears later leaves out
// years with every switch off.
void EmployeeTaxDialog::keepYear() {
    const QString year = e_nd->text().trimmed();
    if (isKeptYear(year))
        m_years[year] = {c_nzjhb->isChecked(), c_qnjc->isChecked(), c_ljjc->isChecked()};
}

// Checks every year in m_years before anything is saved; the first fault is shown and gives none,
// else the years with at least one switch on are returned.
std::optional<YearChoices> EmployeeTaxDialog::chosenYears() {
    YearChoices chosen;
    for (const auto &[year, switches] : m_years) {
        if (switches.wholeYearDeduction && switches.deductionSinceJanuary) {
            Messages::plain(year + "年度不能同时选择“上年不超过6万元”和“年中首次取得工资”！");
            return std::nullopt;
        }
        // wholeYearDeductionFault is asked only for years using the whole-year deduction; a
        // non-empty text it returns refuses the save.
        if (const QString fault = switches.wholeYearDeduction
                                      ? wholeYearDeductionFault(DM->ADC, m_employee, year)
                                      : QString();
            !fault.isEmpty()) {
            Messages::plain(fault);
            return std::nullopt;
        }
        if (!(switches == YearSwitches()))
            chosen[year] = switches;
    }
    return chosen;
}

// The relief of the month typed; none while no month is typed.
void EmployeeTaxDialog::showRelief() {
    // The amount box is enabled only for a month that parses; its signals are blocked so that
    // showing a stored amount does not run keepRelief.
    const QString month = monthKeyOf(e_jmny->text());
    const QSignalBlocker quiet(e_jmse);
    e_jmse->setValue(MonthKey::fromText(month) ? reliefIn(m_relief, month) : Currency());
    e_jmse->setEnabled(MonthKey::fromText(month).has_value());
}

// Keeps any amount typed for a valid month, zero and negatives included; b_okClick later drops
// zeros and refuses negatives.
void EmployeeTaxDialog::keepRelief() {
    const QString month = monthKeyOf(e_jmny->text());
    if (MonthKey::fromText(month))
        m_relief[month] = e_jmse->value();
}

// Spare rows hold a combo box in the kind column and listed rows a plain item; this gives the kind
// either way, empty while a spare row's combo stays on its blank first entry.
QString EmployeeTaxDialog::kindAt(int row) const {
    if (const auto *chosen = qobject_cast<const QComboBox *>(t_zxkc->cellWidget(row, Kind)))
        return chosen->currentText();
    return cellText(t_zxkc, row, Kind);
}

// Checks in order: no negative amounts, the bases, each deduction line, the lines together, the
// opening year, the year switches and the relief. The first failure shows its message and returns
// without saving anything.
void EmployeeTaxDialog::b_okClick() {
    for (CurrencyEdit *box : {e_sbjs, e_gjjjs, e_qtkc, e_qcsr, e_qcsqkc, e_qczxkc, e_qcyjse})
        if (box->value() < Currency()) {
            Messages::plain("金额不能为负数！");
            box->setFocus();
            return;
        }
    std::optional<DatedBases> bases = basesTyped();
    if (!bases)
        return;
    std::vector<SpecialDeduction> deductions;
    for (int row = 0; row < t_zxkc->rowCount(); ++row) {
        const QString amountText = cellText(t_zxkc, row, Amount);
        const QString from = monthKeyOf(cellText(t_zxkc, row, From));
        const QString through = monthKeyOf(cellText(t_zxkc, row, Through));
        const QString kind = kindAt(row);
        // A row with no amount and no months is skipped whatever its kind, so the empty lines of
        // unused kinds and untouched spare rows are left out.
        if (amountText.isEmpty() && from.isEmpty() && through.isEmpty())
            continue;
        if (kind.isEmpty()) {
            Messages::plain(QStringLiteral("专项附加扣除第%1行请选择类别！").arg(row + 1));
            return;
        }
        const std::optional<Currency> amount = amountIn(amountText, std::nullopt);
        // The amount must parse and exceed zero, the from-month must parse, and a through-month,
        // if given, must parse and not sort before the from-month key; a line from March through
        // January of one year is refused.
        if (!amount || *amount <= Currency() || !MonthKey::fromText(from) ||
            (!through.isEmpty() && (!MonthKey::fromText(through) || through < from))) {
            Messages::plain(
                kind + "输入错误：每月金额须大于零，月份如 2026年1月，终止月份不早于起始月份！");
            return;
        }
        deductions.push_back({kind, *amount, from, through});
    }
    // specialDeductionFault judges the lines together; any text it returns is shown and stops the
    // save.
    if (const QString fault = specialDeductionFault(deductions); !fault.isEmpty()) {
        Messages::plain(fault);
        return;
    }
    const QString year = e_qcnd->text().trimmed();
    // Any non-zero opening figure or month count needs a year that isKeptYear accepts, and a year
    // typed with all figures zero must be accepted too; an empty year with all zeros passes.
    const bool anyOpening = e_qcys->value() > 0 || e_qcsr->value() != Currency() ||
                            e_qcsqkc->value() != Currency() || e_qczxkc->value() != Currency() ||
                            e_qcyjse->value() != Currency();
    if ((anyOpening || !year.isEmpty()) && !isKeptYear(year)) {
        Messages::plain("年初数据的年度输入错误！");
        e_qcnd->setFocus();
        return;
    }

    const std::optional<YearChoices> years = chosenYears();
    if (!years)
        return;
    TaxRelief relief;
    for (const auto &[month, amount] : m_relief) {
        if (amount < Currency()) {
            Messages::plain(monthCaption(month) + "的减免税额不能为负数！");
            // Setting the month text runs showRelief through textChanged, so the box shows that
            // month's negative amount for correcting.
            e_jmny->setText(monthCaption(month));
            e_jmse->setFocus();
            return;
        }
        // Only positive amounts are stored, so a month set back to zero drops out of the relief.
        if (amount > Currency())
            relief[month] = amount;
    }

    // The profile is built afresh from the controls; of m_asRead only the bases' history, which
    // basesTyped started from, is carried over.
    EmployeeProfile profile;
    profile.bases = std::move(*bases);
    profile.opening = {
        year,           e_qcsr->value(), e_qcsqkc->value(), e_qczxkc->value(), e_qcyjse->value(),
        e_qcys->value()};
    profile.specialDeductions = std::move(deductions);
    profile.years = *years;
    profile.taxRelief = std::move(relief);
    // storeProfile gets m_asRead as well. On false the clerk is told and showStored reloads the
    // controls and m_asRead, replacing what was typed, though the texts of e_nd and e_jmny stay.
    if (!storeProfile(DM->ADC, m_employee, m_asRead, profile)) {
        tellChangedMeanwhile();
        showStored();
        return;
    }
    accept();
}
