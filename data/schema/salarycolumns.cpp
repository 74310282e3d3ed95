/*
 * Builds item column names and the select-list text that totals them, from the prefixes f for
 * earnings and k for deductions and the slots 1 to itemsPerKind.
 */
#include "salarycolumns.h"

namespace SalaryColumns {

namespace {

// "(f1+f2+...+f20)"
QString columnSum(QChar prefix) {
    QStringList columns;
    for (int slot = 1; slot <= itemsPerKind; ++slot)
        columns << prefix + QString::number(slot);
    return QLatin1Char('(') + columns.join(QLatin1Char('+')) + QLatin1Char(')');
}

// Both sums keep their parentheses, so the minus applies to the whole deduction sum:
// "(f1+...+f20)-(k1+...+k20)".
QString netPayExpression() {
    return columnSum(QLatin1Char('f')) + QLatin1Char('-') + columnSum(QLatin1Char('k'));
}

} // namespace

QString itemColumn(Kind kind, int slot) {
    // Any kind other than Deduction gets "f"; slot is not checked against itemsPerKind.
    return (kind == Kind::Deduction ? QLatin1Char('k') : QLatin1Char('f')) + QString::number(slot);
}

QStringList rowTotalLines() {
    return {columnSum(QLatin1Char('f')) + QStringLiteral(" as ") + earningsTotal + QLatin1Char(','),
            columnSum(QLatin1Char('k')) + QStringLiteral(" as ") + deductionsTotal +
                QLatin1Char(','),
            netPayExpression() + QStringLiteral(" as ") + netPay};
}

QStringList groupTotalLines() {
    // The first two lines rely on columnSum's own parentheses to form "sum(f1+...+f20)"; net pay
    // needs an extra pair around its subtraction.
    return {QStringLiteral("sum") + columnSum(QLatin1Char('f')) + QStringLiteral(" as ") +
                earningsTotal + QLatin1Char(','),
            QStringLiteral("sum") + columnSum(QLatin1Char('k')) + QStringLiteral(" as ") +
                deductionsTotal + QLatin1Char(','),
            QStringLiteral("sum(") + netPayExpression() + QStringLiteral(") as ") + netPay};
}

QStringList columnSumLines() {
    QStringList lines;
    for (QChar prefix : {QLatin1Char('f'), QLatin1Char('k')}) {
        // With 20 slots, lines start at 1, 6, 11 and 16: four lines per prefix, eight in all, each
        // always holding five slots.
        for (int first = 1; first <= itemsPerKind; first += 5) {
            QString line;
            for (int slot = first; slot < first + 5; ++slot)
                line += QStringLiteral("sum(%1%2) as %1%2,").arg(prefix).arg(slot);
            lines << line;
        }
    }
    return lines;
}

} // namespace SalaryColumns
