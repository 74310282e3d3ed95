/*
 * Builds the payroll rules from the salary items and the methods set for them. It answers which
 * items are computed and which hold the tax, and gives the SQL sums over a salary row for the
 * taxable income, the pre-tax deductions and the year-end bonus. Each SQL sum selects the same
 * items as the matching sum over one row's amounts, so stored months and the month being computed
 * agree.
 */
#include "payrollrules.h"

#include "salarycolumns.h"

#include <algorithm>

namespace {

// "0" for no columns keeps the statement valid, and the parentheses keep the sum whole inside a
// larger expression.
QString sumOf(const QStringList &columns) {
    return columns.isEmpty() ? QStringLiteral("0") : "(" + columns.join('+') + ")";
}

} // namespace

bool isComputed(Method method) {
    return method == Method::Percentage || method == Method::IncomeTax ||
           method == Method::BonusTax;
}

bool PayrollRules::computes() const {
    return std::any_of(items.begin(), items.end(),
                       [](const ItemRule &item) { return isComputed(item.method); });
}

// Returns the first item with the tax method. readPayrollRules leaves at most one such item, so it
// is the only one.
const ItemRule *PayrollRules::taxItem() const {
    for (const ItemRule &item : items)
        if (item.method == Method::IncomeTax)
            return &item;
    return nullptr;
}

const ItemRule *PayrollRules::bonusTaxItem() const {
    for (const ItemRule &item : items)
        if (item.method == Method::BonusTax)
            return &item;
    return nullptr;
}

Currency PayrollRules::yearEndBonus(const SalaryAmounts &amounts) const {
    Currency bonus;
    for (const ItemRule &item : items)
        if (item.method == Method::YearEndBonus)
            bonus += amounts.at(item);
    return bonus;
}

QString PayrollRules::yearEndBonusSql() const {
    QStringList columns;
    for (const ItemRule &item : items)
        if (item.method == Method::YearEndBonus)
            columns << item.column();
    return sumOf(columns);
}

// The tax items are listed even with `taxOnly`; the percentage items only without it.
QStringList PayrollRules::computedColumns(bool taxOnly) const {
    QStringList columns;
    for (const ItemRule &item : items)
        if (item.method == Method::IncomeTax || item.method == Method::BonusTax ||
            (!taxOnly && item.method == Method::Percentage))
            columns << item.column();
    return columns;
}

QString PayrollRules::taxableIncomeSql() const {
    QStringList columns;
    for (const ItemRule &item : items)
        if (!item.isDeduction() && item.taxable)
            columns << item.column();
    return sumOf(columns);
}

QString PayrollRules::preTaxDeductionsSql() const {
    QStringList columns;
    for (const ItemRule &item : items)
        if (item.isDeduction() && item.preTax)
            columns << item.column();
    return sumOf(columns);
}

PayrollRules readPayrollRules(Connection &connection) {
    PayrollRules rules;
    const std::map<qint64, ItemMethod> methods = readItemMethods(connection);
    for (const SalaryItem &salaryItem : readSalaryItems(connection)) {
        // Items beyond the slots a salary row has are left out, having no column.
        if (salaryItem.slot > SalaryColumns::itemsPerKind)
            continue;
        ItemRule item{salaryItem};
        if (const auto found = methods.find(item.number); found != methods.end()) {
            const ItemMethod &method = found->second;
            item.method = method.method;
            item.contribution = method.contribution;
            item.base = method.base;
            // Pre-tax applies only to deductions and untaxed only to earnings, whatever the method
            // row holds.
            item.preTax = item.isDeduction() && method.preTax;
            item.taxable = !item.isDeduction() && !method.untaxed;
        } else {
            // An item without a stored method stays by hand, as an earning that is taxable or a
            // deduction that is not pre-tax.
            item.taxable = !item.isDeduction();
        }
        // The tax is one deduction item, and so is the bonus's tax; any other marked so is
        // entered by hand, as is a bonus marked on a deduction.
        if ((item.method == Method::IncomeTax && (!item.isDeduction() || rules.taxItem())) ||
            (item.method == Method::BonusTax && (!item.isDeduction() || rules.bonusTaxItem())) ||
            (item.method == Method::YearEndBonus && item.isDeduction()))
            item.method = Method::ByHand;
        // A year-end bonus is always taxable income, even when its method row marks it untaxed.
        if (item.method == Method::YearEndBonus)
            item.taxable = true;
        // taxItem and bonusTaxItem see only the items pushed so far. So the first deduction marked
        // for each keeps that method, and any later one has been turned to by hand.
        rules.items.push_back(item);
    }
    rules.law = readTaxLaw(connection);
    rules.bonusLaw = readBonusLaw(connection);
    return rules;
}
