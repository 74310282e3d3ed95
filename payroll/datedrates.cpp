/*
 * Reads and replaces the dated rate, floor and cap changes of percentage items in GZXMJSBD, and
 * tells whether GZB holds any month at all.
 */
#include "datedrates.h"

#include "optionalamount.h"
#include "ownedrows.h"

namespace {

const OwnedRows rateChanges("GZXMJSBD", "xmbh", {"qsny", "bl", "xx", "sx"}, "qsny");

} // namespace

std::map<qint64, InForce<ContributionRule>> readRateChanges(Connection &connection,
                                                            std::optional<qint64> item) {
    std::map<qint64, InForce<ContributionRule>> changes;
    Query query(connection);
    rateChanges.open(query, item);
    // bl holds the rate in Percentage units; xx and sx are the floor and cap, read through
    // optionalAmount since either may be absent.
    for (; !query.eof(); query.next())
        changes[query.field("xmbh").asInteger()].setFrom(
            query.field("qsny").asString(),
            {Percentage::fromUnits(query.field("bl").asInteger()),
             optionalAmount(query.field("xx")), optionalAmount(query.field("sx"))});
    return changes;
}

// The rate is written back as its integer units, matching how readRateChanges reads bl.
void storeRateChanges(Connection &connection, qint64 item,
                      const InForce<ContributionRule> &changes) {
    std::vector<StoredRow> rows;
    for (const Dated<ContributionRule> &change : changes)
        rows.push_back({change.fromMonth, qint64(change.value.rate.units()),
                        orNull(change.value.floor), orNull(change.value.cap)});
    rateChanges.replace(connection, item, rows);
}

// Any GZB row counts, whichever employee it belongs to.
bool anyStoredMonth(Connection &connection) {
    Query query(connection);
    query.addLine("select count(*) as n from GZB");
    query.open();
    return query.field("n").asInteger() > 0;
}
