/*
 * Computes the items the program sets in one month's salary rows (percentage contributions, the
 * income tax and the bonus's tax) and writes them back into those rows. The tax is withheld
 * cumulatively, so each employee's figures for the year before the month are gathered first. These
 * are the year's opening figures, then every month already stored in GZB from January on, summed
 * by the current item rules. MonthComputation keeps the profiles and those year figures between
 * calls, so computing later months of one year in turn reads only the months stored in between.
 * Each row is then worked out by computeItems and updated inside one WriteBatch.
 */
#include "monthcomputation.h"

#include "monthkey.h"
#include "query.h"
#include "salarycolumns.h"
#include "writebatch.h"
#include "yearendbonus.h"

#include <array>

namespace {

// Items on the housing fund base take the housing fund base; every other base falls back to the
// social insurance base.
Currency baseOf(const ItemRule &item, const EmployeeBases &bases) {
    return item.base == ContributionBase::HousingFund ? bases.housingFund : bases.socialInsurance;
}

// Empty unless the opening figures are of `month`'s year. Otherwise the opening months count as
// the year's first ones. With months 3, the basic deduction is the sum of the monthly deductions
// in force in January, January plus one and January plus two, whichever month of the year is
// asked.
YearToDate openingOf(const PayrollRules &rules, const EmployeeProfile &profile,
                     const QString &month) {
    YearToDate year;
    const OpeningFigures &opening = profile.opening;
    const MonthKey january = MonthKey::of(month).yearStart();
    if (opening.year != QString::number(january.year()))
        return year;
    year.taxableIncome = opening.income;
    year.preTaxDeductions = opening.preTaxDeductions;
    year.specialDeductions = opening.specialDeductions;
    year.taxWithheld = opening.taxWithheld;
    year.months = opening.months;
    // The opening months are the year's first, each with the deduction in force in it.
    for (int before = 0; before < opening.months; ++before)
        year.basicDeductions += rules.law.monthlyDeductionFor(january.plusMonths(before).text());
    return year;
}

// Where a salary result holds the employee's number and each item's amount, found once for
// all its rows rather than by name on each.
class SalaryRowColumns {
public:
    // Column indexes are looked up by name once, here; slot 1 goes to index 0, and so on up to
    // SalaryColumns::itemsPerKind.
    explicit SalaryRowColumns(const Query &rows) : m_employee(rows.columnIndex("ygh")) {
        for (int slot = 1; slot <= SalaryColumns::itemsPerKind; ++slot) {
            const auto i = std::size_t(slot - 1);
            m_earnings[i] =
                rows.columnIndex(SalaryColumns::itemColumn(SalaryColumns::Kind::Earning, slot));
            m_deductions[i] =
                rows.columnIndex(SalaryColumns::itemColumn(SalaryColumns::Kind::Deduction, slot));
        }
    }

    qint64 employeeAt(const Query &rows, int row) const {
        return rows.cell(row, m_employee).asInteger();
    }

    SalaryAmounts amountsAt(const Query &rows, int row) const {
        SalaryAmounts amounts;
        for (std::size_t i = 0; i < m_earnings.size(); ++i) {
            amounts.earnings[i] = rows.cell(row, m_earnings[i]).asCurrency();
            amounts.deductions[i] = rows.cell(row, m_deductions[i]).asCurrency();
        }
        return amounts;
    }

private:
    int m_employee;
    std::array<int, SalaryColumns::itemsPerKind> m_earnings{};
    std::array<int, SalaryColumns::itemsPerKind> m_deductions{};
};

// Narrows a statement over salary rows to the range of `employees`' numbers (none: every
// employee), so that computing a few employees reads little more than their rows; anyone else
// within the range is passed over as the rows are read. `employees` is not empty.
QString withinRange(const Employees &employees) {
    // The clause names :low and :high, which bindRange must then bind on the same statement.
    return employees ? QStringLiteral(" and ygh between :low and :high") : QString();
}

// Binds the first and the last number of `employees` as the bounds; with no set, nothing is bound,
// matching the empty clause from withinRange.
void bindRange(Query &query, const Employees &employees) {
    if (!employees)
        return;
    query.param("low").setInteger(*employees->begin());
    query.param("high").setInteger(*employees->rbegin());
}

// No set means every employee. Otherwise this drops the rows within the range that belong to other
// employees.
bool includes(const Employees &employees, qint64 employee) {
    return !employees || employees->contains(employee);
}

// Adds to `years` (each employee's year before `from`) the months of GZB from `from` up to
// `month`, of the same year.
void addStoredMonths(Connection &connection, const PayrollRules &rules,
                     const std::map<qint64, EmployeeProfile> &profiles, const QString &from,
                     const QString &month, const Employees &employees,
                     std::map<qint64, YearToDate> &years) {
    // With a tax item but no separate bonus tax item, the stored tax includes the bonus's tax.
    // That part is taken back out below, so the year's tax withheld holds the regular tax alone.
    const ItemRule *tax = rules.taxItem();
    const bool taxWithBonus = tax && !rules.bonusTaxItem();
    Query history(connection);
    // The sums are built from the current item rules, the same selection monthOfPay makes, so
    // stored months and the month computed add up alike; without a tax item the tax read is 0.
    // `from` is included and `month` left out. Rows come by employee and then month, so each
    // employee's months are added to the year in rising order.
    history.addLine("select ygh, ny, " + rules.taxableIncomeSql() + " as sr, " +
                    rules.preTaxDeductionsSql() + " as sqkcje, " + rules.yearEndBonusSql() +
                    " as nzj, " + (tax ? tax->column() : QStringLiteral("0")) + " as se");
    history.addLine("from GZB where ny>=:first and ny<:month" + withinRange(employees) +
                    " order by ygh, ny");
    history.param("first").setText(from);
    history.param("month").setText(month);
    bindRange(history, employees);
    history.open();
    const int employeeColumn = history.columnIndex("ygh");
    const int monthColumn = history.columnIndex("ny");
    const int incomeColumn = history.columnIndex("sr");
    const int preTaxColumn = history.columnIndex("sqkcje");
    const int bonusColumn = history.columnIndex("nzj");
    const int taxColumn = history.columnIndex("se");
    for (int row = 0; row < history.recordCount(); ++row) {
        const qint64 number = history.cell(row, employeeColumn).asInteger();
        if (!includes(employees, number))
            continue;
        const EmployeeProfile &profile = profileOf(profiles, number);
        const QString stored = history.cell(row, monthColumn).asString();
        // An employee not seeded yet starts from openingOf here, on their first stored month. This
        // covers one without a profile, whose default profile has no opening year, and so an empty
        // start.
        auto [year, added] = years.try_emplace(number);
        if (added)
            year->second = openingOf(rules, profile, month);
        // A bonus taxed apart counts neither as the month's income nor as its tax withheld.
        const BonusInMonth bonus = bonusInMonth(rules, profile, year->second, stored,
                                                history.cell(row, bonusColumn).asCurrency());
        MonthOfPay pay;
        pay.taxableIncome = history.cell(row, incomeColumn).asCurrency();
        pay.preTaxDeductions = history.cell(row, preTaxColumn).asCurrency();
        pay.specialDeductions = profile.specialDeductionsIn(stored);
        pay.otherDeductions = profile.bases.in(stored).otherDeductions;
        pay.basicDeduction = rules.law.monthlyDeductionFor(stored);
        year->second.add(withheldPay(profile, year->second, stored, pay, bonus),
                         history.cell(row, taxColumn).asCurrency() -
                             (taxWithBonus ? bonus.tax : Currency()));
        // Once any month of the year had a bonus taxed apart, the year keeps that mark for the
        // rest of the year's months.
        year->second.bonusTaxedApart = year->second.bonusTaxedApart || bonus.apart > Currency();
    }
}

} // namespace

// Employees without a profile get one shared default profile, with no opening figures and no
// special deductions; the reference stays valid for the whole run.
const EmployeeProfile &profileOf(const std::map<qint64, EmployeeProfile> &profiles,
                                 qint64 employee) {
    static const EmployeeProfile none;
    const auto found = profiles.find(employee);
    return found == profiles.end() ? none : found->second;
}

// Selects the same items as taxableIncomeSql and preTaxDeductionsSql: earnings counted as taxable,
// and deductions taken before tax. The special, other and basic deductions are those in force in
// `month`.
MonthOfPay monthOfPay(const PayrollRules &rules, const EmployeeProfile &profile,
                      const SalaryAmounts &amounts, const QString &month) {
    MonthOfPay pay;
    for (const ItemRule &item : rules.items) {
        if (!item.isDeduction() && item.taxable)
            pay.taxableIncome += amounts.at(item);
        if (item.isDeduction() && item.preTax)
            pay.preTaxDeductions += amounts.at(item);
    }
    pay.specialDeductions = profile.specialDeductionsIn(month);
    pay.otherDeductions = profile.bases.in(month).otherDeductions;
    pay.basicDeduction = rules.law.monthlyDeductionFor(month);
    return pay;
}

// Order matters. The percentage contributions are computed first, since any of them marked pre-tax
// enter the month's pay the tax is worked from. With `taxOnly`, the contributions already in
// `amounts` are kept as they are.
void computeItems(const PayrollRules &rules, const EmployeeProfile &profile,
                  const YearToDate &before, const QString &month, SalaryAmounts &amounts,
                  bool taxOnly) {
    if (!taxOnly)
        for (const ItemRule &item : rules.items)
            if (item.method == Method::Percentage)
                amounts.at(item) = contribution(item.contribution.in(month),
                                                baseOf(item, profile.bases.in(month)));
    const BonusInMonth bonus =
        bonusInMonth(rules, profile, before, month, rules.yearEndBonus(amounts));
    const MonthOfPay pay =
        withheldPay(profile, before, month, monthOfPay(rules, profile, amounts, month), bonus);
    const ItemRule *bonusTax = rules.bonusTaxItem();
    // Without a separate bonus tax item, the bonus's tax is added to the income tax item.
    // addStoredMonths takes that part back out when it reads the stored months.
    if (const ItemRule *tax = rules.taxItem())
        amounts.at(*tax) = monthTax(before, pay, rules.law.bracketsFor(month)) +
                           (bonusTax ? Currency() : bonus.tax);
    if (bonusTax)
        amounts.at(*bonusTax) = bonus.tax;
}

std::map<qint64, YearToDate> readYearsBefore(Connection &connection, const PayrollRules &rules,
                                             const std::map<qint64, EmployeeProfile> &profiles,
                                             const QString &month, const Employees &employees) {
    std::map<qint64, YearToDate> years;
    // An empty set of employees needs no reading at all, and would leave no bounds to bind for the
    // range.
    if (employees && employees->empty())
        return years;
    // Every included employee with a profile is seeded with the opening figures, so one who has
    // opening figures but no stored months still has a year.
    for (const auto &[number, profile] : profiles)
        if (includes(employees, number))
            years[number] = openingOf(rules, profile, month);
    addStoredMonths(connection, rules, profiles, MonthKey::of(month).yearStart().text(), month,
                    employees, years);
    return years;
}

void computeMonth(Connection &connection, const PayrollRules &rules, const QString &table,
                  const QString &month, bool taxOnly, const Employees &employees) {
    MonthComputation(connection, rules, employees).compute(table, month, taxOnly);
}

MonthComputation::MonthComputation(Connection &connection, const PayrollRules &rules,
                                   Employees employees)
    : m_connection(connection), m_rules(rules), m_employees(std::move(employees)) {}

// One employee's alone when only one is computed, as after a correction to one row.
const std::map<qint64, EmployeeProfile> &MonthComputation::profiles() {
    // Read on first use and kept for every later month this object computes.
    if (!m_profiles)
        m_profiles = readProfiles(m_connection, m_employees && m_employees->size() == 1
                                                    ? std::optional(*m_employees->begin())
                                                    : std::nullopt);
    return *m_profiles;
}

// A later month of the same year carries on from the year before the month computed last: only
// the months stored since are read, the month computed last among them as it now stands.
const std::map<qint64, YearToDate> &MonthComputation::yearsBefore(const QString &month) {
    // Carries on only within one year and only forwards. It reads from m_yearsMonth itself, which
    // the earlier read left out (ny < month) and which may have been stored since, up to `month`.
    // Example: after 202603, computing 202605 adds 202603 and 202604, while computing 202603 again
    // adds nothing. An earlier month, or one of another year, reads the year anew.
    const bool carriesOn = !m_yearsMonth.isEmpty() &&
                           MonthKey::of(m_yearsMonth).year() == MonthKey::of(month).year() &&
                           m_yearsMonth <= month;
    if (carriesOn)
        addStoredMonths(m_connection, m_rules, profiles(), m_yearsMonth, month, m_employees,
                        m_years);
    else
        m_years = readYearsBefore(m_connection, m_rules, profiles(), month, m_employees);
    // The map returned belongs to this object and changes with the next call.
    m_yearsMonth = month;
    return m_years;
}

void MonthComputation::compute(const QString &table, const QString &month, bool taxOnly) {
    const QStringList columns = m_rules.computedColumns(taxOnly);
    // With nothing to compute, or an empty set of employees, the rows are left untouched.
    if (columns.isEmpty() || (m_employees && m_employees->empty()))
        return;
    const std::map<qint64, EmployeeProfile> &profiles = this->profiles();
    const std::map<qint64, YearToDate> &years = yearsBefore(month);

    Query rows(m_connection);
    // Reads `table`, which may be any salary table with GZB's columns; rows of other employees
    // within the range are skipped below.
    rows.addLine("select * from " + table + " where ny=:ny" + withinRange(m_employees) +
                 " order by ygh");
    rows.param("ny").setText(month);
    bindRange(rows, m_employees);
    rows.open();
    const SalaryRowColumns read(rows);

    QStringList assignments;
    for (const QString &column : columns)
        assignments << column + "=:" + column;
    Query update(m_connection);
    update.addLine("update " + table + " set " + assignments.join(',') +
                   " where ny=:ny and ygh=:ygh");
    update.param("ny").setText(month);
    // Pairs each written item with its update parameter once, so each row only sets values. The
    // items found here are the same ones computedColumns listed, since both select by method.
    std::vector<std::pair<const ItemRule *, Parameter *>> written;
    for (const ItemRule &item : m_rules.items)
        if (columns.contains(item.column()))
            written.emplace_back(&item, &update.param(item.column()));
    Parameter &employee = update.param("ygh");

    // An employee with no year figures (no profile and no stored month this year) starts from an
    // empty year.
    static const YearToDate fresh;
    // The row updates are issued while the batch is open, and it is finished after the last row.
    WriteBatch batch(m_connection);
    for (int row = 0; row < rows.recordCount(); ++row) {
        const qint64 number = read.employeeAt(rows, row);
        if (!includes(m_employees, number))
            continue;
        const auto year = years.find(number);
        SalaryAmounts amounts = read.amountsAt(rows, row);
        computeItems(m_rules, profileOf(profiles, number),
                     year == years.end() ? fresh : year->second, month, amounts, taxOnly);
        for (const auto &[item, parameter] : written)
            parameter->setCurrency(amounts.at(*item));
        employee.setInteger(number);
        update.execSql();
    }
    batch.finish();
}
