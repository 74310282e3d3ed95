/*
 * Does a month's contributions and income tax directly in memory, as the floor's arithmetic.
 * readSalaryRows loads each employee's item amounts for a month. The constructor reads the year's
 * stored months before a given month once, and yearsBefore folds them into year-to-date totals per
 * employee. computeMonth writes the percentage contributions from each employee's bases and then
 * calls computeTax, which sums taxable income and pre-tax deductions per row and writes the
 * month's tax into the tax item; recomputeTax does this for several months in turn.
 */
#include "straightcomputation.h"

#include "contribution.h"
#include "data.h"
#include "monthkey.h"
#include "query.h"
#include "salarycolumns.h"

// Rows come in employee order; with only set, every other employee's row is read and skipped, so
// just that employee's rows are returned.
std::vector<SalaryRow> readSalaryRows(const QString &table, const QString &month,
                                      std::optional<qint64> only) {
    Query query(DM->ADC);
    query.addLine("select * from " + table + " where ny=:ny order by ygh");
    query.param("ny").setText(month);
    query.open();
    std::vector<SalaryRow> rows;
    for (; !query.eof(); query.next()) {
        SalaryRow row{query.field("ygh").asInteger(), {}};
        if (only && row.employee != *only)
            continue;
        // Reads every slot of both kinds up to itemsPerKind, whatever number of items is in use.
        for (int slot = 1; slot <= SalaryColumns::itemsPerKind; ++slot) {
            const auto i = std::size_t(slot - 1);
            row.amounts.earnings[i] =
                query.field(SalaryColumns::itemColumn(SalaryColumns::Kind::Earning, slot))
                    .asCurrency();
            row.amounts.deductions[i] =
                query.field(SalaryColumns::itemColumn(SalaryColumns::Kind::Deduction, slot))
                    .asCurrency();
        }
        rows.push_back(row);
    }
    return rows;
}

StraightComputation::StraightComputation(const PayrollRules &rules, const QString &month,
                                         qint64 employees)
    : m_rules(rules), m_taxItem(*rules.taxItem()), m_employees(employees) {
    Query query(DM->ADC);
    query.addLine("select ny, ygh, " + rules.taxableIncomeSql() + " as sr, " +
                  rules.preTaxDeductionsSql() + " as sqkcje, " + m_taxItem.column() +
                  " as se from GZB where ny>=:first and ny<:month order by ny, ygh");
    // From the year's start up to but not including month: the year-to-date figures of every later
    // month come only from these stored rows.
    query.param("first").setText(MonthKey::of(month).yearStart().text());
    query.param("month").setText(month);
    query.open();
    for (; !query.eof(); query.next())
        m_pays.push_back({query.field("ny").asString(), query.field("ygh").asInteger(),
                          query.field("sr").asCurrency(), query.field("sqkcje").asCurrency(),
                          query.field("se").asCurrency()});
}

std::vector<YearToDate> StraightComputation::yearsBefore(const QString &month) const {
    // Indexed by employee number, so each number read must be at most m_employees, or at() throws.
    std::vector<YearToDate> years(std::size_t(m_employees + 1));
    QString lawMonth;
    Currency deduction;
    for (const StoredPay &pay : m_pays) {
        if (pay.month >= month)
            break;
        // The basic deduction is looked up once each time the month changes rather than for every
        // row, since rows are grouped by month.
        if (pay.month != lawMonth) {
            lawMonth = pay.month;
            deduction = m_rules.law.monthlyDeductionFor(lawMonth);
        }
        MonthOfPay stored;
        stored.taxableIncome = pay.taxableIncome;
        stored.preTaxDeductions = pay.preTaxDeductions;
        stored.basicDeduction = deduction;
        years.at(std::size_t(pay.employee)).add(stored, pay.taxWithheld);
    }
    return years;
}

void StraightComputation::computeTax(const QString &month, std::vector<SalaryRow> &rows) const {
    const std::vector<YearToDate> years = yearsBefore(month);
    const Currency deduction = m_rules.law.monthlyDeductionFor(month);
    const std::vector<TaxBracket> brackets = m_rules.law.bracketsFor(month);
    for (SalaryRow &row : rows) {
        MonthOfPay pay;
        pay.basicDeduction = deduction;
        for (const ItemRule &item : m_rules.items) {
            // An earning marked taxable adds to taxable income and a deduction marked pre-tax to
            // pre-tax deductions; any other item is left out of the tax.
            if (!item.isDeduction() && item.taxable)
                pay.taxableIncome += row.amounts.at(item);
            if (item.isDeduction() && item.preTax)
                pay.preTaxDeductions += row.amounts.at(item);
        }
        row.amounts.at(m_taxItem) = monthTax(years.at(std::size_t(row.employee)), pay, brackets);
    }
}

void StraightComputation::computeMonth(const QString &month,
                                       const std::vector<EmployeeBases> &bases,
                                       std::vector<SalaryRow> &rows) const {
    // Each percentage item's rule for the month is resolved once, before the rows.
    std::vector<std::pair<const ItemRule *, ContributionRule>> contributions;
    for (const ItemRule &item : m_rules.items)
        if (item.method == Method::Percentage)
            contributions.emplace_back(&item, item.contribution.in(month));
    for (SalaryRow &row : rows) {
        const EmployeeBases &base = bases.at(std::size_t(row.employee));
        for (const auto &[item, rule] : contributions)
            row.amounts.at(*item) = contribution(rule, item->base == ContributionBase::HousingFund
                                                           ? base.housingFund
                                                           : base.socialInsurance);
    }
    // Tax comes after the contributions, since the pre-tax deductions it sums include the amounts
    // just written.
    computeTax(month, rows);
}

void StraightComputation::recomputeTax(const QStringList &months,
                                       std::vector<std::vector<SalaryRow>> &rowsOfMonths) const {
    // Months and row lists pair by index; each month's tax builds on the stored pay of earlier
    // months, not on the taxes computed here for the months before it.
    for (qsizetype m = 0; m < months.size(); ++m)
        computeTax(months.at(m), rowsOfMonths.at(std::size_t(m)));
}
