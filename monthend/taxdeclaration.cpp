/*
 * Turns a month of GZB into rows for the tax client's import sheets and writes them as workbooks.
 * readDeclaration loads each employee's identity, profile, counted months of the year and the
 * year-to-date figures the bonus needs. It then adds every mapped item's amount under its heading,
 * splitting a year-end bonus between the month's income and a separate bonus row. writeRows puts
 * any list of rows on one sheet, matching each requested heading to the layout with headingOf, so
 * a template's spelling still finds the amount. Amounts are kept in a map by heading, so a heading
 * never filled writes 0.
 */
#include "taxdeclaration.h"

#include "declarationmapping.h"
#include "employeeidentity.h"
#include "employeeprofile.h"
#include "exportfile.h"
#include "monthcomputation.h"
#include "monthkey.h"
#include "query.h"
#include "xlsxsheet.h"
#include "yearendbonus.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace {

// A deduction mapped to either income heading is subtracted in readDeclaration, and 其他 also
// collects the profile's other deductions.
const QString income = QStringLiteral("本期收入");
const QString untaxedIncome = QStringLiteral("本期免税收入");
const QString other = QStringLiteral("其他");

// The declaration's column of each kind of special deduction.
QString yearToDateHeading(const QString &kind) {
    // E.g. 子女教育 gives 累计子女教育, the key under which readDeclaration sums that kind.
    return QStringLiteral("累计") + kind;
}

// The months of `month`'s year through `month` for which each employee's special deductions
// count: those the employee was paid in, and the months before the program of an opening year.
std::map<qint64, std::set<QString>>
monthsOfYear(Connection &connection, const QString &month,
             const std::map<qint64, EmployeeProfile> &profiles) {
    std::map<qint64, std::set<QString>> months;
    Query paid(connection);
    // Only months from the start of the year through the declared one are counted, so a later
    // month already saved does not count.
    paid.addLine("select ygh, ny from GZB where ny>=:first and ny<=:month order by ygh, ny");
    const MonthKey declared = MonthKey::of(month);
    paid.param("first").setText(declared.yearStart().text());
    paid.param("month").setText(month);
    paid.open();
    for (; !paid.eof(); paid.next())
        months[paid.field("ygh").asInteger()].insert(paid.field("ny").asString());
    // For a profile whose opening year is this year, its opening months are added from the first
    // month of the year; e.g. 3 adds months 1–3. The set keeps a month that is also paid from
    // being counted twice.
    for (const auto &[employee, profile] : profiles)
        if (profile.opening.year == QString::number(declared.year()))
            for (int before = 0; before < profile.opening.months; ++before)
                months[employee].insert(declared.yearStart().plusMonths(before).text());
    return months;
}

} // namespace

const QStringList &declarationHeadings() {
    static const QStringList headings = {QStringLiteral("工号"),
                                         QStringLiteral("*姓名"),
                                         QStringLiteral("*证件类型"),
                                         QStringLiteral("*证件号码"),
                                         income,
                                         untaxedIncome,
                                         QStringLiteral("基本养老保险费"),
                                         QStringLiteral("基本医疗保险费"),
                                         QStringLiteral("失业保险费"),
                                         QStringLiteral("住房公积金"),
                                         yearToDateHeading(QStringLiteral("子女教育")),
                                         yearToDateHeading(QStringLiteral("继续教育")),
                                         yearToDateHeading(QStringLiteral("住房贷款利息")),
                                         yearToDateHeading(QStringLiteral("住房租金")),
                                         yearToDateHeading(QStringLiteral("赡养老人")),
                                         yearToDateHeading(QStringLiteral("3岁以下婴幼儿照护")),
                                         yearToDateHeading(QStringLiteral("个人养老金")),
                                         QStringLiteral("企业(职业)年金"),
                                         QStringLiteral("商业健康保险"),
                                         QStringLiteral("税延养老保险"),
                                         other,
                                         QStringLiteral("准予扣除的捐赠额"),
                                         QStringLiteral("减免税额"),
                                         QStringLiteral("备注")};
    return headings;
}

const QStringList &bonusHeadings() {
    static const QStringList headings = {QStringLiteral("工号"),
                                         QStringLiteral("*姓名"),
                                         QStringLiteral("*证件类型"),
                                         QStringLiteral("*证件号码"),
                                         QStringLiteral("*全年一次性奖金额"),
                                         QStringLiteral("免税收入"),
                                         other,
                                         QStringLiteral("准予扣除的捐赠额"),
                                         QStringLiteral("减免税额"),
                                         QStringLiteral("备注")};
    return headings;
}

namespace {

// The heading of `layout` that `heading` stands for: templates mark required columns with "*"
// or not, and write brackets full-width or not. Empty when it is none of them.
QString headingOf(const QStringList &layout, const QString &heading) {
    // Trims, drops one leading * and turns full-width brackets into ASCII ones, so 企业（职业）年金
    // matches 企业(职业)年金 and 姓名 matches *姓名.
    auto plain = [](QString text) {
        text = text.trimmed();
        if (text.startsWith(u'*'))
            text.remove(0, 1);
        return text.replace(u'（', u'(').replace(u'）', u')').trimmed();
    };
    const QString wanted = plain(heading);
    for (const QString &known : layout)
        if (plain(known) == wanted)
            return known;
    return QString();
}

} // namespace

QString knownHeading(const QString &heading) {
    return headingOf(declarationHeadings(), heading);
}

Declaration readDeclaration(Connection &connection, const QString &month,
                            const std::vector<MappedItem> &items) {
    Declaration declaration;
    declaration.month = month;
    // Everything is loaded once up front and looked up per row by employee number.
    const std::map<qint64, EmployeeProfile> profiles = readProfiles(connection);
    const std::map<qint64, EmployeeIdentity> identities = readIdentities(connection);
    const std::map<qint64, std::set<QString>> months = monthsOfYear(connection, month, profiles);
    const PayrollRules rules = readPayrollRules(connection);
    const std::map<qint64, YearToDate> years = readYearsBefore(connection, rules, profiles, month);
    std::vector<const ItemRule *> bonusItems;
    for (const ItemRule &item : rules.items)
        if (item.method == Method::YearEndBonus)
            bonusItems.push_back(&item);
    // An item counts as a bonus by its rule's method, not by its mapping. It is skipped in the
    // mapped loop even when mapped, and reaches the income only through the bonus split below.
    const auto isBonusItem = [&bonusItems](const MappedItem &item) {
        return std::any_of(bonusItems.begin(), bonusItems.end(),
                           [&item](const ItemRule *bonus) { return bonus->number == item.number; });
    };

    Query rows(connection);
    rows.addLine("select * from GZB where ny=:ny order by ygh");
    rows.param("ny").setText(month);
    rows.open();
    for (; !rows.eof(); rows.next()) {
        const qint64 employee = rows.field("ygh").asInteger();
        const QString name = rows.field("xm").asString();
        const auto identity = identities.find(employee);
        // An employee with no identity record or an empty document number gets no row, so none of
        // their amounts, bonus included, reaches either sheet; they are only named to the clerk.
        if (identity == identities.end() || identity->second.documentNumber.isEmpty()) {
            declaration.withoutDocument << QStringLiteral("%1 %2").arg(employee).arg(name);
            continue;
        }
        DeclarationRow row{
            employee, name, identity->second.documentKind, identity->second.documentNumber, {}};
        for (const MappedItem &item : items) {
            if (item.heading.isEmpty() || isBonusItem(item))
                continue;
            const Currency amount = rows.field(item.column()).asCurrency();
            const bool incomeColumn = item.heading == income || item.heading == untaxedIncome;
            // E.g. a deduction of 200 mapped to 本期收入 adds −200 there, while mapped to 住房公积金 it
            // adds +200.
            const Currency signedAmount =
                item.isDeduction() && incomeColumn ? Currency() - amount : amount;
            row.amounts[item.heading] += signedAmount;
            // An untaxed earning also counts as income: 300 mapped to 本期免税收入 adds 300 to both
            // columns.
            if (item.heading == untaxedIncome)
                row.amounts[income] += signedAmount;
        }
        // An employee without a profile gets only the mapped items: no other deductions, relief or
        // special deductions.
        if (const auto profile = profiles.find(employee); profile != profiles.end()) {
            row.amounts[other] += profile->second.bases.in(month).otherDeductions;
            row.amounts[QStringLiteral("减免税额")] += reliefIn(profile->second.taxRelief, month);
            const auto paid = months.find(employee);
            if (paid != months.end())
                for (const QString &counted : paid->second)
                    for (const SpecialDeduction &deduction : profile->second.specialDeductions)
                        if (deduction.runsIn(counted))
                            row.amounts[yearToDateHeading(deduction.kind)] += deduction.monthly;
        }
        // A year-end bonus taxed apart is declared on its own sheet; taxed with the pay, it is
        // the month's income like any earning.
        Currency bonus;
        for (const ItemRule *item : bonusItems)
            bonus += rows.field(item->column()).asCurrency();
        if (bonus != Currency()) {
            const auto year = years.find(employee);
            const BonusInMonth taxed =
                bonusInMonth(rules, profileOf(profiles, employee),
                             year == years.end() ? YearToDate() : year->second, month, bonus);
            // Only the part not taxed apart is income of the month: a bonus of 10000 with 6000
            // taxed apart adds 4000 to 本期收入 and 6000 to the bonus sheet.
            row.amounts[income] += bonus - taxed.apart;
            if (taxed.apart != Currency())
                declaration.bonusRows.push_back({row.employee,
                                                 row.name,
                                                 row.documentKind,
                                                 row.documentNumber,
                                                 {{bonusHeadings().at(4), taxed.apart}}});
        }
        // The row is kept even when all its amounts are zero, so every employee with a document
        // who was paid in the month is declared.
        declaration.rows.push_back(std::move(row));
    }
    return declaration;
}

namespace {

// Writes `rows` on the sheet `sheet` under `headings`, each a heading of `layout` or one the
// program does not know (left empty); the first four of the layout are the employee's texts,
// its last the clerk's remark, the rest amounts.
QString writeRows(const QString &path, const QString &sheet, const QStringList &layout,
                  const QStringList &headings, const std::vector<DeclarationRow> &rows) {
    ExportFile file(path);
    file.device().close(); // the workbook writes the file by its name
    {
        // Texts are written as texts, so identity numbers reach the client as text rather than as
        // numbers.
        XlsxSheet workbook(file, sheet, {.textsStayText = true});
        for (int column = 0; column < headings.size(); ++column) {
            workbook.text(0, column, headings[column]);
            // The width is twice the heading's length plus 2, with 12 as the least: a
            // four-character heading gets 12, a nine-character one gets 20.
            workbook.width(column, std::max(12, int(headings[column].size()) * 2 + 2));
        }
        int line = 1;
        for (const DeclarationRow &row : rows) {
            const QString texts[] = {QString::number(row.employee), row.name, row.documentKind,
                                     row.documentNumber};
            for (int column = 0; column < headings.size(); ++column) {
                const QString heading = headingOf(layout, headings[column]);
                const qsizetype known = layout.indexOf(heading);
                // A heading the layout does not know, and the layout's last heading, the remark,
                // are left empty in every row.
                if (known < 0 || heading == layout.last())
                    continue;
                // The first four layout headings are the employee's texts, in the order of texts;
                // every later one is an amount.
                if (known < qsizetype(std::size(texts))) {
                    workbook.text(line, column, texts[known]);
                } else {
                    const auto amount = row.amounts.find(heading);
                    workbook.amount(line, column,
                                    amount == row.amounts.end() ? Currency()
                                                                : amount->second.roundedToFen());
                }
            }
            ++line;
        }
        workbook.close();
    }
    file.commit();
    return path;
}

} // namespace

QString writeDeclaration(const QString &path, const Declaration &declaration,
                         const QStringList &headings) {
    // The given headings choose and order the columns; the program's layout only decides what each
    // column can hold.
    return writeRows(path, QStringLiteral("正常工资薪金收入"), declarationHeadings(), headings,
                     declaration.rows);
}

QString writeBonusDeclaration(const QString &path, const Declaration &declaration) {
    // The bonus sheet always uses the program's bonus layout, both to choose its columns and to
    // fill them.
    return writeRows(path, QStringLiteral("全年一次性奖金收入"), bonusHeadings(), bonusHeadings(),
                     declaration.bonusRows);
}
