/*
 * Reads the salary items, and gives earnings and deductions each their own numbering. An item of
 * neither kind stops the read with an error that names every such item.
 */
#include "salaryitem.h"

#include "itemkinds.h"
#include "query.h"

namespace {

[[noreturn]] void refuseItemsOfNeitherKind(Connection &connection) {
    Query query(connection);
    query.addLine(itemsOfNeitherKind());
    query.open();
    QStringList named;
    for (; !query.eof(); query.next())
        named << query.cell(query.currentRow(), 0).asString();
    throw itemsOfNeitherKindError(named);
}

} // namespace

QList<SalaryItem> readSalaryItems(Connection &connection) {
    Query query(connection);
    query.addLine(QStringLiteral("select bh, mc, S_JC, S_FK from GZXMZD order by S_FK, bh"));
    query.open();
    QList<SalaryItem> items;
    int earnings = 0;
    int deductions = 0;
    for (; !query.eof(); query.next()) {
        const QString kind = query.field(QStringLiteral("S_FK")).asString();
        if (kind != SalaryColumns::earning && kind != SalaryColumns::deduction)
            refuseItemsOfNeitherKind(connection);
        SalaryItem item;
        item.number = query.field(QStringLiteral("bh")).asInteger();
        item.name = query.field(QStringLiteral("mc")).asString();
        item.kind = kind == SalaryColumns::deduction ? SalaryColumns::Kind::Deduction
                                                     : SalaryColumns::Kind::Earning;
        // Each kind counts its own slots from 1 in the order of bh. With two earnings and one
        // deduction, the earnings get slots 1 and 2 and the deduction gets slot 1.
        item.slot = item.isDeduction() ? ++deductions : ++earnings;
        item.carriedOver = query.field(QStringLiteral("S_JC")).asBoolean();
        items << item;
    }
    return items;
}
