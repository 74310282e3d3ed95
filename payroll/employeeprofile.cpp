/*
 * Loads and stores an employee's profile: the initial bases and opening figures from YGJS, the
 * special deduction lines from YGZXKC, and the dated bases, year choices and tax relief through
 * their own readers and writers. readProfiles fills one map entry per employee from each source in
 * turn. storeProfile replaces every part in one transaction, after checking that the stored
 * profile still equals the one the caller read.
 */
#include "employeeprofile.h"

#include "changedmeanwhile.h"
#include "ownedrows.h"
#include "query.h"
#include "transaction.h"

#include <QStringList>

namespace {

Currency amount(const Query &query, const char *column) {
    return query.field(QLatin1String(column)).asCurrency();
}

const OwnedRows basesAndOpening("YGJS", "ygh",
                                {"sbjs", "gjjjs", "qtkc", "qcnd", "qcsr", "qcsqkc", "qczxkc",
                                 "qcyjse", "qcys"});
// In the order they were entered.
const OwnedRows deductionLines("YGZXKC", "ygh", {"lb", "je", "qsny", "zzny"}, "bh");

} // namespace

// Sums the monthly amounts of every line that runs in `month`, whatever its kind; no legal limit
// is applied here.
Currency EmployeeProfile::specialDeductionsIn(const QString &month) const {
    Currency total;
    for (const SpecialDeduction &deduction : specialDeductions)
        if (deduction.runsIn(month))
            total += deduction.monthly;
    return total;
}

std::map<qint64, EmployeeProfile> readProfiles(Connection &connection,
                                               std::optional<qint64> employee) {
    std::map<qint64, EmployeeProfile> profiles;
    Query query(connection);
    basesAndOpening.open(query, employee);
    for (; !query.eof(); query.next()) {
        EmployeeProfile &profile = profiles[query.field("ygh").asInteger()];
        profile.bases.initial = {amount(query, "sbjs"), amount(query, "gjjjs"),
                                 amount(query, "qtkc")};
        // The opening year is trimmed, as zzny is below, so padding in the stored text does not
        // reach month comparisons.
        profile.opening = {query.field("qcnd").asString().trimmed(),
                           amount(query, "qcsr"),
                           amount(query, "qcsqkc"),
                           amount(query, "qczxkc"),
                           amount(query, "qcyjse"),
                           int(query.field("qcys").asInteger())};
    }
    // The same query is reopened for the lines; an employee with lines but no YGJS row still gets
    // a profile, because the map's operator[] creates one.
    deductionLines.open(query, employee);
    for (; !query.eof(); query.next())
        profiles[query.field("ygh").asInteger()].specialDeductions.push_back(
            {query.field("lb").asString(), amount(query, "je"), query.field("qsny").asString(),
             query.field("zzny").asString().trimmed()});
    // Base changes, year choices and relief come from their own readers with the same employee
    // filter and are moved into place, again creating a profile for an employee seen only there.
    for (auto &[number, changes] : readBaseChanges(connection, employee))
        profiles[number].bases.changes = std::move(changes);
    for (auto &[number, choices] : readYearChoices(connection, employee))
        profiles[number].years = std::move(choices);
    for (auto &[number, relief] : readTaxRelief(connection, employee))
        profiles[number].taxRelief = std::move(relief);
    return profiles;
}

std::optional<EmployeeProfile> readProfile(Connection &connection, qint64 employee) {
    const std::map<qint64, EmployeeProfile> profiles = readProfiles(connection, employee);
    const auto found = profiles.find(employee);
    // No source had a row naming this employee.
    if (found == profiles.end())
        return std::nullopt;
    return found->second;
}

// `asRead` is nullopt for an employee with nothing stored; changedMeanwhile compares it with
// readProfile inside the transaction, and on a difference nothing is written and false is
// returned.
bool storeProfile(Connection &connection, qint64 employee,
                  const std::optional<EmployeeProfile> &asRead, const EmployeeProfile &profile) {
    Transaction transaction(connection);
    if (changedMeanwhile(connection, "YGZD", employee, asRead,
                         [&] { return readProfile(connection, employee); }))
        return false;
    const EmployeeBases &bases = profile.bases.initial;
    const OpeningFigures &opening = profile.opening;
    basesAndOpening.replace(
        connection, employee,
        {{bases.socialInsurance, bases.housingFund, bases.otherDeductions, opening.year,
          opening.income, opening.preTaxDeductions, opening.specialDeductions, opening.taxWithheld,
          qint64(opening.months)}});
    std::vector<StoredRow> lines;
    // An empty end month is stored as a null value rather than an empty string.
    for (const SpecialDeduction &deduction : profile.specialDeductions)
        lines.push_back({deduction.kind, deduction.monthly, deduction.fromMonth,
                         deduction.throughMonth.isEmpty() ? StoredValue()
                                                          : StoredValue(deduction.throughMonth)});
    deductionLines.replace(connection, employee, lines);
    storeBaseChanges(connection, employee, profile.bases.changes);
    storeYearChoices(connection, employee, profile.years);
    storeTaxRelief(connection, employee, profile.taxRelief);
    transaction.commit();
    return true;
}

// The same texts additionaldeductions.cpp compares kinds against, so a line's limits are checked
// only when its kind matches one of these exactly.
const QStringList &specialDeductionKinds() {
    static const QStringList kinds = {"子女教育",     "3岁以下婴幼儿照护", "赡养老人",  "继续教育",
                                      "住房贷款利息", "住房租金",          "个人养老金"};
    return kinds;
}
