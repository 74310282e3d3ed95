/*
 * Reads and stores each employee's yearly choices in YGNDSZ, keyed by year text, and applies them
 * to a month's basic deduction. wholeYearDeductionFault decides from last year's stored GZB rows
 * and the ceiling in force whether the whole-year choice is allowed.
 */
#include "yearswitches.h"

#include "lawcalendar.h"
#include "monthkey.h"
#include "ownedrows.h"
#include "payrollrules.h"
#include "query.h"
#include "withholding.h"

#include <algorithm>

namespace {

const OwnedRows yearChoices("YGNDSZ", "ygh", {"nd", "nzjhb", "qnjc", "ljjc"}, "nd");

} // namespace

YearSwitches switchesIn(const YearChoices &choices, const QString &month) {
    // The key is the four-digit year of the month, e.g. "202603" gives "2026".
    const auto found = choices.find(QString::number(MonthKey::of(month).year()));
    return found == choices.end() ? YearSwitches() : found->second;
}

Currency basicDeductionIn(const YearSwitches &switches, const YearToDate &before,
                          const QString &month, Currency monthly) {
    int months = 0;
    // wholeYearDeduction wins when both switches are set.
    if (switches.wholeYearDeduction)
        months = 12;
    else if (switches.deductionSinceJanuary)
        months = MonthKey::of(month).month();
    else
        return monthly;
    // For example, with a monthly deduction of 5,000, deductionSinceJanuary in month 4 and 12,000
    // already deducted, the result is 20,000 − 12,000 = 8,000; if more was already deducted, the
    // result is zero.
    return std::max(Currency(), monthly.times(months) - before.basicDeductions);
}

std::map<qint64, YearChoices> readYearChoices(Connection &connection,
                                              std::optional<qint64> employee) {
    std::map<qint64, YearChoices> choices;
    Query query(connection);
    yearChoices.open(query, employee);
    for (; !query.eof(); query.next())
        choices[query.field("ygh").asInteger()][query.field("nd").asString()] = {
            query.field("nzjhb").asBoolean(), query.field("qnjc").asBoolean(),
            query.field("ljjc").asBoolean()};
    return choices;
}

QString wholeYearDeductionFault(Connection &connection, qint64 employee, const QString &year) {
    const QString refused = year + "年度不能选择“上年不超过6万元”：";
    const Currency *ceiling = wholeYearDeductionCeiling().in(year + "01");
    // A null ceiling means the rule was not yet in force in the year's January, and the message
    // names the year of the first entry.
    if (!ceiling)
        return refused + "该规定自" +
               QString::number(
                   MonthKey::of(wholeYearDeductionCeiling().begin()->fromMonth).year()) +
               "年度起施行！";
    const PayrollRules rules = readPayrollRules(connection);
    // The January before the year's January is last December, and its yearStart is last January,
    // so the query covers the whole of last year.
    const MonthKey lastDecember = MonthKey(year.toInt(), 1).previous();
    Query query(connection);
    query.addLine("select count(*) as n, sum(" + rules.taxableIncomeSql() +
                  ") as sr from GZB where ygh=:ygh and ny>=:first and ny<=:last");
    query.param("ygh").setInteger(employee);
    query.param("first").setText(lastDecember.yearStart().text());
    query.param("last").setText(lastDecember.text());
    query.open();
    const qint64 months = query.field("n").asInteger();
    // No rows at all allows the choice; otherwise count(*) must give exactly 12 GZB rows and their
    // taxable sum must not exceed the ceiling.
    if (months == 0 || (months == 12 && query.field("sr").asCurrency() <= *ceiling))
        return QString();
    return refused + "上年在本单位的工资收入超过" + ceiling->toPlainText() + "元或不满12个月！";
}

void storeYearChoices(Connection &connection, qint64 employee, const YearChoices &choices) {
    std::vector<StoredRow> rows;
    for (const auto &[year, switches] : choices)
        if (!(switches == YearSwitches()))
            rows.push_back({year, switches.bonusWithPay, switches.wholeYearDeduction,
                            switches.deductionSinceJanuary});
    yearChoices.replace(connection, employee, rows);
}
