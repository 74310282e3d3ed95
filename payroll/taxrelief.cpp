/*
 * Keeps each employee's monthly tax relief in YGJMSE through an OwnedRows description, read into a
 * map from employee to month to amount.
 */
#include "taxrelief.h"

#include "ownedrows.h"
#include "query.h"

namespace {

const OwnedRows monthlyRelief("YGJMSE", "ygh", {"ny", "je"}, "ny");

} // namespace

Currency reliefIn(const TaxRelief &relief, const QString &month) {
    const auto found = relief.find(month);
    // A month without a row has zero relief.
    return found == relief.end() ? Currency() : found->second;
}

std::map<qint64, TaxRelief> readTaxRelief(Connection &connection, std::optional<qint64> employee) {
    std::map<qint64, TaxRelief> relief;
    Query query(connection);
    monthlyRelief.open(query, employee);
    for (; !query.eof(); query.next())
        relief[query.field("ygh").asInteger()][query.field("ny").asString()] =
            query.field("je").asCurrency();
    return relief;
}

void storeTaxRelief(Connection &connection, qint64 employee, const TaxRelief &relief) {
    std::vector<StoredRow> rows;
    for (const auto &[month, amount] : relief)
        if (amount != Currency())
            rows.push_back({month, amount});
    monthlyRelief.replace(connection, employee, rows);
}
