/*
 * Reads and replaces employees' dated base changes in YGJSBD, one row per employee and start month
 * holding the two bases and the other deductions, and tells whether GZB already holds a month of
 * an employee.
 */
#include "datedbases.h"

#include "ownedrows.h"
#include "query.h"

namespace {

// Ordered by qsny, so setFrom receives each employee's changes month by month.
const OwnedRows baseChanges("YGJSBD", "ygh", {"qsny", "sbjs", "gjjjs", "qtkc"}, "qsny");

} // namespace

std::map<qint64, InForce<EmployeeBases>> readBaseChanges(Connection &connection,
                                                         std::optional<qint64> employee) {
    std::map<qint64, InForce<EmployeeBases>> changes;
    Query query(connection);
    baseChanges.open(query, employee);
    for (; !query.eof(); query.next())
        changes[query.field("ygh").asInteger()].setFrom(query.field("qsny").asString(),
                                                        {query.field("sbjs").asCurrency(),
                                                         query.field("gjjjs").asCurrency(),
                                                         query.field("qtkc").asCurrency()});
    return changes;
}

// Each change becomes one row of start month and three amounts, in the column order of
// baseChanges.
void storeBaseChanges(Connection &connection, qint64 employee,
                      const InForce<EmployeeBases> &changes) {
    std::vector<StoredRow> rows;
    for (const Dated<EmployeeBases> &change : changes)
        rows.push_back({change.fromMonth, change.value.socialInsurance, change.value.housingFund,
                        change.value.otherDeductions});
    baseChanges.replace(connection, employee, rows);
}

bool hasStoredMonths(Connection &connection, qint64 employee) {
    Query query(connection);
    query.addLine("select count(*) as n from GZB where ygh=:ygh");
    query.param("ygh").setInteger(employee);
    query.open();
    return query.field("n").asInteger() > 0;
}
