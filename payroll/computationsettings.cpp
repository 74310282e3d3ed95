/*
 * Reads and stores each pay item's computation method and the dated tax and bonus tables, turning
 * stored codes into Method and ContributionBase values and back. readItemMethods joins each item's
 * GZXMJS row with its rate changes. readTaxLaw and readBonusLaw group table lines by start month
 * into dated laws. storeItemChange writes an item's method, its rate changes and, when it carries
 * one, a month's tax law, all in one transaction, and writes nothing when the stored values no
 * longer match what the caller read.
 */
#include "computationsettings.h"

#include "changedmeanwhile.h"
#include "datedrates.h"
#include "optionalamount.h"
#include "ownedrows.h"
#include "transaction.h"

namespace {

// GZXMJS's codes for the method and the base.
namespace MethodCode {
const QString byHand = QStringLiteral("0");
const QString percentage = QStringLiteral("1");
const QString incomeTax = QStringLiteral("2");
const QString yearEndBonus = QStringLiteral("3");
const QString bonusTax = QStringLiteral("4");
} // namespace MethodCode
namespace BaseCode {
const QString socialInsurance = QStringLiteral("1");
const QString housingFund = QStringLiteral("2");
} // namespace BaseCode

// One row per item keyed by xmbh; storeItemChange passes its values in this same column order:
// method code, rate, base code, floor, cap, pre-tax flag, untaxed flag.
const OwnedRows itemMethods("GZXMJS", "xmbh", {"jsfs", "bl", "jsjs", "xx", "sx", "sqkc", "bjs"});
// The law from one month: the monthly deduction and the withholding table's lines.
const OwnedRows monthlyDeductions("GSJCFY", "qsny", {"je"});
// Lines sort with a null limit last, then by limit, then by bh, so within a date the open-ended
// top line ends the table.
const OwnedRows taxTables("GSSLB", "qsny", {"sx", "sl", "sskcs"}, "sx is null, sx, bh");
// Same ordering as taxTables; each bonus line also carries zzny, from which readBonusLaw takes the
// table's last month.
const OwnedRows bonusTables("NZJSLB", "qsny", {"zzny", "sx", "sl", "sskcs"}, "sx is null, sx, bh");

// Any code not listed here, including an empty or unknown one, reads as ByHand.
Method methodOf(const QString &code) {
    if (code == MethodCode::percentage)
        return Method::Percentage;
    if (code == MethodCode::incomeTax)
        return Method::IncomeTax;
    if (code == MethodCode::yearEndBonus)
        return Method::YearEndBonus;
    if (code == MethodCode::bonusTax)
        return Method::BonusTax;
    return Method::ByHand;
}

// Inverse of methodOf; ByHand breaks out of the switch to the shared return, which also answers
// for a value outside the enum.
const QString &codeOf(Method method) {
    switch (method) {
    case Method::Percentage:
        return MethodCode::percentage;
    case Method::IncomeTax:
        return MethodCode::incomeTax;
    case Method::YearEndBonus:
        return MethodCode::yearEndBonus;
    case Method::BonusTax:
        return MethodCode::bonusTax;
    case Method::ByHand:
        break;
    }
    return MethodCode::byHand;
}

// sl holds the rate as Percentage units in an integer column; sx goes through optionalAmount
// because the top line has no limit.
TaxBracket bracketOf(const Query &query) {
    return {optionalAmount(query.field("sx")), Percentage::fromUnits(query.field("sl").asInteger()),
            query.field("sskcs").asCurrency()};
}

// Closes any open result and clears the old SQL before adding the new statement; the caller sets
// parameters afterwards.
void run(Query &query, const QString &sql) {
    query.close();
    query.clearSql();
    query.addLine(sql);
}

// What a change replaces: the item's method (none: the item has none), and with a law the latest
// law.
struct Replaced {
    std::optional<ItemMethod> method;
    std::optional<TaxLawFrom> law;
    // Defaulted equality lets the as-read and now-stored values be compared field by field.
    bool operator==(const Replaced &) const = default;
};

// Rereads what storeItemChange would overwrite, in the same shape as the caller's as-read values:
// this item's method alone, and the latest law only when the change carries one.
Replaced replacedNow(Connection &connection, const ItemChange &change) {
    const std::map<qint64, ItemMethod> methods = readItemMethods(connection, change.item);
    const auto found = methods.find(change.item);
    return {found == methods.end() ? std::nullopt : std::optional(found->second),
            change.law ? std::optional(readLatestTaxLaw(connection)) : std::nullopt};
}

} // namespace

// Builds each item's method from its GZXMJS row with the initial contribution rule; a jsjs other
// than the housing-fund code reads as SocialInsurance.
std::map<qint64, ItemMethod> readItemMethods(Connection &connection, std::optional<qint64> item) {
    std::map<qint64, ItemMethod> methods;
    Query query(connection);
    itemMethods.open(query, item);
    for (; !query.eof(); query.next())
        methods[query.field("xmbh").asInteger()] = {
            methodOf(query.field("jsfs").asString()),
            {{Percentage::fromUnits(query.field("bl").asInteger()),
              optionalAmount(query.field("xx")), optionalAmount(query.field("sx"))},
             {}},
            query.field("jsjs").asString() == BaseCode::housingFund
                ? ContributionBase::HousingFund
                : ContributionBase::SocialInsurance,
            query.field("sqkc").asBoolean(),
            query.field("bjs").asBoolean()};
    // Rate changes of an item that has no GZXMJS row are dropped, since only items already in the
    // map receive them.
    for (auto &[number, changes] : readRateChanges(connection, item))
        if (const auto found = methods.find(number); found != methods.end())
            found->second.contribution.changes = std::move(changes);
    return methods;
}

// The item itself is excluded, so an item already using `method` does not count against itself.
bool anotherItemComputes(Connection &connection, qint64 item, Method method) {
    Query query(connection);
    run(query, "select count(*) as n from GZXMJS where jsfs=:jsfs and xmbh<>:xmbh");
    query.param("jsfs").setText(codeOf(method));
    query.param("xmbh").setInteger(item);
    query.open();
    return query.field("n").asInteger() > 0;
}

// Lines are first gathered per start month in a map, so each table is set whole and the dates
// arrive in ascending text order.
TaxLaw readTaxLaw(Connection &connection) {
    TaxLaw law;
    Query query(connection);
    taxTables.open(query, std::nullopt);
    std::map<QString, TaxBrackets> tables;
    for (; !query.eof(); query.next())
        tables[query.field("qsny").asString()].push_back(bracketOf(query));
    for (auto &[from, brackets] : tables)
        law.brackets.setFrom(from, std::move(brackets));
    monthlyDeductions.open(query, std::nullopt);
    for (; !query.eof(); query.next())
        law.monthlyDeductions.setFrom(query.field("qsny").asString(),
                                      query.field("je").asCurrency());
    return law;
}

// Same grouping as readTaxLaw, except that each date also takes a last month from its lines.
BonusLaw readBonusLaw(Connection &connection) {
    std::map<QString, BonusTable> tables;
    Query query(connection);
    bonusTables.open(query, std::nullopt);
    for (; !query.eof(); query.next()) {
        BonusTable &table = tables[query.field("qsny").asString()];
        table.brackets.push_back(bracketOf(query));
        // The lines of one date end together; should one say earlier, the table ends then.
        const QString last = query.field("zzny").asString().trimmed();
        // A blank zzny never clears an end another line gave, and of two ends the smaller text
        // wins.
        if (!last.isEmpty() && (table.lastMonth.isEmpty() || last < table.lastMonth))
            table.lastMonth = last;
    }
    BonusLaw law;
    for (auto &[from, table] : tables)
        law.tables.setFrom(from, std::move(table));
    return law;
}

// Only the latest dated table is returned, with the monthly deduction in force from that month;
// with no stored table the result is default-constructed.
TaxLawFrom readLatestTaxLaw(Connection &connection) {
    const TaxLaw law = readTaxLaw(connection);
    const Dated<TaxBrackets> *latest = law.brackets.latest();
    if (!latest)
        return {};
    return {latest->fromMonth, law.monthlyDeductionFor(latest->fromMonth), latest->value};
}

bool storeItemChange(Connection &connection, const ItemChange &change) {
    Transaction transaction(connection);
    // lawAsRead joins the comparison only when the change carries a law, matching replacedNow,
    // which reads the law only then.
    const Replaced asRead{change.methodAsRead,
                          change.law ? std::optional(change.lawAsRead) : std::nullopt};
    if (changedMeanwhile(connection, "GZXMZD", change.item, asRead,
                         [&] { return replacedNow(connection, change); }))
        return false;

    const ItemMethod &method = change.method;
    const ContributionRule &rule = method.contribution.initial;
    // A missing floor or cap goes through orNull; both codes come from the same tables methodOf
    // reads.
    itemMethods.replace(connection, change.item,
                        {{codeOf(method.method), qint64(rule.rate.units()),
                          method.base == ContributionBase::HousingFund ? BaseCode::housingFund
                                                                       : BaseCode::socialInsurance,
                          orNull(rule.floor), orNull(rule.cap), method.preTax, method.untaxed}});
    storeRateChanges(connection, change.item, method.contribution.changes);
    // The law is stored under its own start month, replacing only that month's deduction and table
    // lines.
    if (const std::optional<TaxLawFrom> &law = change.law) {
        monthlyDeductions.replace(connection, law->month, {{law->monthlyDeduction}});
        std::vector<StoredRow> lines;
        for (const TaxBracket &line : law->brackets)
            lines.push_back({orNull(line.upTo), qint64(line.rate.units()), line.quickDeduction});
        taxTables.replace(connection, law->month, lines);
    }
    // Nothing is committed before every table has been written.
    transaction.commit();
    return true;
}
