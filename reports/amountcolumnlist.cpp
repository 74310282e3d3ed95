/*
 * Builds the ordered amount columns of the reporting windows from the current salary items and
 * appends them to a grid.
 */
#include "amountcolumnlist.h"

#include "data.h"
#include "dbgrid.h"
#include "salarycolumns.h"
#include "salaryitem.h"

QList<AmountColumn> buildAmountColumns() {
    QList<AmountColumn> earnings;
    QList<AmountColumn> deductions;
    for (const SalaryItem &item : readSalaryItems(DM->ADC))
        (item.isDeduction() ? deductions : earnings) << AmountColumn{item.name, item.column()};
    return earnings + QList<AmountColumn>{{"应付合计", SalaryColumns::earningsTotal}} + deductions +
           QList<AmountColumn>{{"扣款合计", SalaryColumns::deductionsTotal},
                               {"实发工资", SalaryColumns::netPay}};
}

void addAmountGridColumns(DBGrid &grid, const QList<AmountColumn> &columns) {
    QList<GridColumn> all = grid.columns();
    for (const AmountColumn &column : columns)
        all << GridColumn{column.field, column.caption, 50, Qt::AlignRight};
    grid.setColumns(all);
}
