/*
 * Matches the rows of an imported sheet against the employees of the month's worksheet and works
 * out which typed salary amounts each row would change, writing nothing. enteredItems picks the
 * salary items that are not computed, and readMonth reads every temp_gzb row with those items'
 * amounts and the zjhm from YGZJ. preview finds each sheet row's employee through an
 * EmployeeDirectory built from those rows, by number, document and name. It returns per-employee
 * changes, a count of unchanged employees, the employees no row named, and every problem as a
 * sentence.
 */
#include "amountimport.h"

#include "data.h"
#include "salaryitem.h"
#include "sqllines.h"

namespace AmountImport {
namespace {

// The name followed by its number in brackets; used in the messages about duplicate rows and
// missing employees.
QString employeeLabel(const QString &name, qint64 employee) {
    return QStringLiteral("%1（编号 %2）").arg(name).arg(employee);
}

// The amount a cell holds, or the problem that keeps it out.
std::optional<Currency> amountOf(const SheetCell &cell, int row, const QString &header,
                                 QStringList &problems) {
    // An empty cell is a default Currency, not a problem, so a blank cell counts as a change
    // wherever the stored amount differs from that default.
    if (cell.isEmpty())
        return Currency();
    // Where the problem lies is said only of a cell that has one.
    const auto place = [&] { return cellPlace(row, header); };
    // Only number and text cells are parsed. Any other kind of cell is reported as not an amount.
    const std::optional<SheetNumber> number =
        cell.kind == SheetCell::Kind::Number || cell.kind == SheetCell::Kind::Text
            ? SheetNumber::parse(cell.text)
            : std::nullopt;
    if (!number) {
        problems << QStringLiteral("%1是“%2”，不是金额。").arg(place(), cell.text.trimmed());
        return std::nullopt;
    }
    const std::optional<Currency> amount = number->toCurrency();
    // Three decimals are refused even when the conversion succeeds: "3.125" is reported, and
    // "3.12" passes.
    if (number->decimals() > 2 || !amount) {
        problems
            << QStringLiteral("%1的金额 %2 超过两位小数（精确到分）。").arg(place(), cell.text);
        return std::nullopt;
    }
    return amount;
}

} // namespace

// The items keep the order of readSalaryItems. Their index is what MonthRow::amounts and preview's
// Column::item refer to.
QList<Item> enteredItems(const QStringList &computedColumns) {
    QList<Item> items;
    for (const SalaryItem &item : readSalaryItems(DM->ADC))
        if (!computedColumns.contains(item.column()))
            items.append({item.column(), item.name.trimmed()});
    return items;
}

QList<MonthRow> readMonth(const QList<Item> &items) {
    QList<MonthRow> rows;
    // The left join keeps employees who have no YGZJ row; their zjhm is read as an empty string.
    Query &query = setSql(DM->AQ1, {"select a.*,b.zjhm from temp_gzb as a left join YGZJ as b "
                                    "on b.ygh=a.ygh order by a.ygh"});
    query.open();
    for (; !query.eof(); query.next()) {
        MonthRow row{query.field("ygh").asInteger(),
                     query.field("xm").asString(),
                     query.field("zjhm").asString(),
                     {}};
        // One amount per item, in the items' order, so preview can look an amount up by item
        // index.
        row.amounts.reserve(items.size());
        for (const Item &item : items)
            row.amounts << query.field(item.column).asCurrency();
        rows << std::move(row);
    }
    return rows;
}

Preview preview(const ImportSheet &sheet, const QList<Item> &items, const QList<MonthRow> &month) {
    Preview result;
    EmployeeDirectory directory;
    // Holds pointers into `month`, which must stay alive and unchanged until preview returns.
    QHash<qint64, const MonthRow *> byEmployee;
    for (const MonthRow &row : month) {
        directory.add({row.employee, row.name, row.document});
        byEmployee.insert(row.employee, &row);
    }
    struct Column {
        int index;      // on the sheet
        qsizetype item; // among the items
    };
    QList<Column> columns;
    // An item with no column of the same name on the sheet is simply not read and is not reported.
    // sheet.column gives a negative index for a header it lacks.
    for (qsizetype item = 0; item < items.size(); ++item) {
        const int index = sheet.column(items[item].name);
        if (index >= 0) {
            columns.append({index, item});
            result.itemsRead << items[item].name;
        }
    }
    const int numberColumn = sheet.column(numberHeader);
    const int nameColumn = sheet.column(nameHeader);
    const int documentColumn = sheet.column(documentHeader);
    // The rows are still walked, so unknown and duplicate employees are reported even when no
    // amount can be read.
    if (columns.isEmpty())
        result.problems
            << QStringLiteral("表头（第 %1 行）中没有与工资项目同名的列。").arg(sheet.headerRow);
    for (const MergedArea &area : sheet.mergedBelowHeader)
        result.problems << QStringLiteral("单元格 %1 是合并的，其中的数据不导入；请先取消合并。")
                               .arg(area.reference);

    QHash<qint64, int> seenAt; // employee → sheet row
    for (const SheetRow &row : sheet.rows) {
        auto text = [&](int column) { return column < 0 ? QString() : cellText(row.cell(column)); };
        const QString name = text(nameColumn);
        const QString number = text(numberColumn);
        // Without a document column the document is empty. A row whose document cell yields
        // nothing is passed over entirely.
        const std::optional<QString> document =
            documentColumn < 0
                ? QString()
                : documentText(row.cell(documentColumn), cellPlace(row.number, documentHeader),
                               result.problems);
        if (!document)
            continue;
        // A totals row under the table names nobody and is no employee's.
        if (name.isEmpty() && number.isEmpty() && document->isEmpty())
            continue;
        const EmployeeDirectory::Found found = directory.find(number, *document, name);
        if (!found.entry) {
            result.problems << QStringLiteral("%1：本月没有这名员工（编号“%2”，姓名“%3”）%4。")
                                   .arg(rowPlace(row.number), number, name,
                                        found.ambiguousName ? QStringLiteral("，同名者不止一人，"
                                                                             "请填写编号")
                                                            : QString());
            continue;
        }
        const qint64 employee = found.entry->number;
        // The first row wins: if employee 17 is on rows 5 and 9, row 9 is reported and skipped.
        if (seenAt.contains(employee)) {
            result.problems << QStringLiteral("%1与第 %2 行是同一员工 %3，只取第 %2 行。")
                                   .arg(rowPlace(row.number))
                                   .arg(seenAt.value(employee))
                                   .arg(employeeLabel(found.entry->name, employee));
            continue;
        }
        seenAt.insert(employee, row.number);
        // The directory was filled from the same month rows, so a found number always has its row
        // here.
        const MonthRow &stored = *byEmployee.value(employee);
        EmployeeChanges changes{employee, stored.name, {}};
        for (const Column &column : std::as_const(columns)) {
            const Item &item = items[column.item];
            // A bad cell adds a problem and leaves only that item unchanged; the row's other cells
            // still count.
            const std::optional<Currency> amount =
                amountOf(row.cell(column.index), row.number, item.name, result.problems);
            const Currency before = stored.amounts.value(column.item);
            if (amount && *amount != before)
                changes.changes.append({item.column, item.name, before, *amount});
        }
        // Includes matched rows whose every cell had a problem.
        if (changes.changes.isEmpty())
            ++result.unchanged;
        else
            result.employees << std::move(changes);
    }
    // Employees skipped only because their row's document cell failed are listed here as missing
    // too.
    for (const MonthRow &row : month)
        if (!seenAt.contains(row.employee))
            result.missing << employeeLabel(row.name, row.employee);
    return result;
}

} // namespace AmountImport
