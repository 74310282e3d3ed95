/*
 * Runs the life of one payroll month being entered. choose reads the month's status, claim takes
 * the month so no other copy enters it, and prepare fills the temp_gzb worksheet and opens the
 * list on AQ2. storeEmployee and storeEmployees write worksheet rows, and save computes tax and
 * stores the worksheet into GZB; close or giveUp then end the entry and release the claim. remove
 * deletes a month, while laterMonthsOfYear and recomputeLaterMonths redo the tax of later months
 * after a save. Every change to GZB is made in a transaction that also writes an audit row of the
 * figures before and after.
 */
#include "entrymonth.h"

#include "audittrail.h"
#include "data.h"
#include "dberror.h"
#include "monthclaim.h"
#include "monthclose.h"
#include "monthcomputation.h"
#include "monthkey.h"
#include "sqllines.h"
#include "transaction.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace {

MonthClaim &monthClaim() {
    return DM->ADC.monthClaim();
}

// After a failure the claim may be beyond giving up: with the connection lost, the server
// has dropped it already; otherwise it ends with the connection at the latest.
void releaseQuietly() noexcept {
    // A DbError from the release is swallowed, so scope guards and giveUp can run while another
    // failure unwinds.
    try {
        monthClaim().release();
    } catch (const DbError &) {
    }
}

// The employees whose year differs between `before` and `after`; one missing from either
// has had nothing.
std::set<qint64> yearsChanged(const std::map<qint64, YearToDate> &before,
                              const std::map<qint64, YearToDate> &after) {
    static const YearToDate nothing;
    const auto yearIn = [](const std::map<qint64, YearToDate> &years, qint64 employee) {
        const auto found = years.find(employee);
        return found == years.end() ? nothing : found->second;
    };
    std::set<qint64> changed;
    // Both maps' keys are walked, so an employee present in only one is compared against an empty
    // year. Someone only in `after` with a non-empty year counts as changed.
    for (const auto *years : {&before, &after})
        for (const auto &[employee, year] : *years)
            if (yearIn(before, employee) != yearIn(after, employee))
                changed.insert(employee);
    return changed;
}

// The audit row of a change to `month` made in the running transaction: GZB as it was
// `before`, and as it is now.
void recordChange(AuditTrail::Action action, const QString &month, const MonthFigures &before) {
    // Must run before the transaction commits, so that `after` reads the month as this transaction
    // left it. No file, hash or reason goes with these actions.
    AuditTrail::record(DM->ADC, {.month = month,
                                 .action = action,
                                 .before = before,
                                 .after = monthFigures(DM->ADC, month),
                                 .file = {},
                                 .sha256 = {},
                                 .reason = {}});
}

} // namespace

void EntryMonth::readRules() {
    m_rules = readPayrollRules(DM->ADC);
}

void EntryMonth::activate() {
    Worksheet::empty();
    m_activated = true;
}

void EntryMonth::choose(const QString &month) {
    // Before activate, the status stays Unread and nothing is read.
    m_month = month;
    m_status = Status::Unread;
    if (!m_activated)
        return;
    Query &latest = setSql(DM->AQ1, {"select max(ny) as ny from GZB  "});
    latest.open();
    m_lastMonth = latest.field("ny").asString().trimmed();
    // With no month stored in GZB at all, there is nothing to carry from.
    if (m_lastMonth.isEmpty()) {
        m_status = Status::FirstUse;
        return;
    }
    Query &stored = setSql(DM->AQ1, {"select * from GZB where ny=:ny "});
    stored.param("ny").setText(month);
    stored.open();
    // A month absent from GZB is Carried from m_lastMonth; one present is Entered.
    m_status = stored.isEmpty() ? Status::Carried : Status::Entered;
}

bool EntryMonth::claim(const QString &month) {
    if (!monthClaim().claim(month))
        return false;
    // If requireMonthOpen or choose throws, the guard gives the claim back. Only a full success
    // keeps it.
    auto unclaim = qScopeGuard(releaseQuietly);
    requireMonthOpen(DM->ADC, month);
    choose(month);
    unclaim.dismiss();
    return true;
}

void EntryMonth::prepare(const Pulse &pulse) {
    auto unclaim = qScopeGuard(releaseQuietly);
    {
        Transaction transaction(DM->ADC);
        Worksheet::empty();
        Worksheet::fill(m_status, m_month, m_lastMonth);
        pulse();
        // Adjusting a stored month keeps its figures. The years before are snapshotted so save can
        // tell whose earlier months changed meanwhile. A new month is computed here instead.
        m_adjusting = m_status == Status::Entered;
        m_stored.clear();
        m_computed.reset();
        m_yearsAsPrepared.clear();
        if (m_adjusting && m_rules.taxItem())
            m_yearsAsPrepared = yearsBefore();
        else if (!m_adjusting && m_rules.computes())
            computeMonth(DM->ADC, m_rules, "temp_gzb", m_month);
        pulse();
        transaction.commit();
    }
    // The list is opened only after the commit, and the guard is dismissed only after that, so a
    // failure at any point before releases the claim.
    setSql(DM->AQ2, {"select * from temp_gzb order by ygh"}).open();
    unclaim.dismiss();
    m_entering = true;
}

namespace {

void updateWorksheetRow(qint64 employee, const QList<EntryMonth::ItemAmount> &amounts) {
    // With columns a and b this builds "update temp_gzb set a=:a, b=:b, ny=ny where ygh=:ygh". The
    // trailing ny=ny takes the last comma and keeps the statement valid when no amounts are given.
    QStringList lines = {"update temp_gzb set "};
    for (const EntryMonth::ItemAmount &item : amounts)
        lines << item.column + "=:" + item.column + ",";
    lines << "ny=ny where ygh=:ygh";
    Query &update = setSql(DM->AQ1, lines);
    for (const EntryMonth::ItemAmount &item : amounts)
        update.param(item.column).setCurrency(item.amount);
    update.param("ygh").setInteger(employee);
    update.execSql();
}

} // namespace

void EntryMonth::rereadList(const Query::Bookmark &position) {
    // m_rereading makes the form's after-scroll handler skip the loads that reopening and
    // repositioning would trigger.
    const QScopedValueRollback<bool> quiet(m_rereading, true);
    Query &list = DM->AQ2;
    list.open();
    list.gotoBookmark(position);
}

void EntryMonth::storeEmployee(const QList<ItemAmount> &amounts) {
    Query &list = DM->AQ2;
    if (!list.isOpen() || list.isEmpty())
        return;
    // Taken before the update, since reopening the list loses the position.
    const Query::Bookmark position = list.bookmark();
    const qint64 employee = list.field("ygh").asInteger();
    updateWorksheetRow(employee, amounts);
    // Remembered so that save recomputes this employee.
    m_stored.insert(employee);
    // The row moved on to below is the one shown: the next move always lands on a row.
    rereadList(position);
    list.next();
}

void EntryMonth::storeEmployees(const QList<EmployeeAmounts> &employees) {
    Query &list = DM->AQ2;
    if (!m_entering || employees.isEmpty())
        return;
    const Query::Bookmark position = list.bookmark();
    {
        // All rows and their recomputation go in one transaction. m_stored grows only after the
        // commit, so a failed import leaves it unchanged.
        Transaction transaction(DM->ADC);
        std::set<qint64> imported;
        for (const EmployeeAmounts &employee : employees) {
            updateWorksheetRow(employee.employee, employee.amounts);
            imported.insert(employee.employee);
        }
        // Only those imported changed: everyone else keeps what was withheld from them.
        if (m_rules.computes())
            computeMonth(DM->ADC, m_rules, "temp_gzb", m_month, false, imported);
        transaction.commit();
        m_stored.merge(imported);
    }
    rereadList(position);
}

std::map<qint64, YearToDate> EntryMonth::yearsBefore() const {
    return readYearsBefore(DM->ADC, m_rules, readProfiles(DM->ADC), m_month);
}

Employees EntryMonth::employeesToCompute() const {
    // Nothing when a new month is being entered rather than a stored one adjusted.
    if (!m_adjusting)
        return std::nullopt;
    std::set<qint64> employees = m_stored;
    // For example, employee 5 stored with F1, plus employee 8 whose earlier months another save
    // changed since prepare, gives {5, 8}.
    if (m_rules.taxItem())
        employees.merge(yearsChanged(m_yearsAsPrepared, yearsBefore()));
    return employees;
}

bool EntryMonth::save(const Pulse &pulse) {
    Transaction transaction(DM->ADC);
    // Checked again inside the transaction, since the month may have been closed after it was
    // claimed.
    requireMonthOpen(DM->ADC, m_month);
    const Employees computed = employeesToCompute();
    // Read before the tax is computed, so the audit row holds GZB as it stood.
    const MonthFigures before = monthFigures(DM->ADC, m_month);
    if (m_rules.taxItem())
        computeMonth(DM->ADC, m_rules, "temp_gzb", m_month, true, computed);
    if (!Worksheet::store(m_status, m_month))
        return false;
    pulse();
    const auto action =
        m_status == Status::Entered ? AuditTrail::Action::Adjust : AuditTrail::Action::Save;
    recordChange(action, m_month, before);
    transaction.commit();
    // Kept for recomputeLaterMonths, which computes the later months from the same set.
    m_computed = computed;
    return true;
}

void EntryMonth::close() {
    m_entering = false;
    m_adjusting = false;
    DM->AQ2.close();
    // Unlike giveUp, a failed release propagates here.
    monthClaim().release();
}

void EntryMonth::giveUp() noexcept {
    m_entering = false;
    m_adjusting = false;
    DM->AQ2.close();
    releaseQuietly();
}

bool EntryMonth::giveUpIfLost(const DbError &failure) noexcept {
    // A statement the program stopped waiting for took its session with it, like a lost one.
    const bool sessionGone =
        failure.kind() == DbError::Kind::ConnectionLost || DM->ADC.sessionEnded();
    // Only a lost session during an entry is absorbed; every other failure is left to the caller
    // to rethrow.
    if (!sessionGone || !m_entering)
        return false;
    giveUp();
    return true;
}

EntryMonth::Removal EntryMonth::remove(const QString &month,
                                       const std::function<bool()> &confirmed) {
    if (!monthClaim().claim(month))
        return Removal::HeldElsewhere;
    // Never dismissed: the claim is given back on every return, including Kept.
    const auto unclaim = qScopeGuard(releaseQuietly);
    requireMonthOpen(DM->ADC, month);
    if (!confirmed())
        return Removal::Kept;
    Transaction transaction(DM->ADC);
    // Checked again, since the clerk may have taken long over the confirmation.
    requireMonthOpen(DM->ADC, month);
    const MonthFigures before = monthFigures(DM->ADC, month);
    Worksheet::remove(month);
    recordChange(AuditTrail::Action::Delete, month, before);
    transaction.commit();
    return Removal::Removed;
}

QStringList EntryMonth::laterMonthsOfYear(const QString &month) const {
    QStringList months;
    if (!m_rules.taxItem())
        return months;
    Query query(DM->ADC);
    // Text comparison gives the months after `month` up to its year's end, in ascending order.
    query.addLine("select distinct ny from GZB where ny>:ny and ny<=:last order by ny");
    query.param("ny").setText(month);
    query.param("last").setText(MonthKey::of(month).yearEnd().text());
    query.open();
    for (; !query.eof(); query.next())
        months << query.field("ny").asString();
    return months;
}

// Each month is claimed while it is recomputed; one that cannot be is skipped, never waited
// for, since its holder may be typing for an hour.
// A closed month's tax is final, and the months after it withhold on top of it: recomputing
// them would make their tax rest on a month other than the one closed.
EntryMonth::Recomputation EntryMonth::recomputeLaterMonths(const QStringList &months,
                                                           const Step &step) {
    const auto unclaim = qScopeGuard(releaseQuietly);
    Recomputation outcome;
    Transaction transaction(DM->ADC);
    MonthComputation computation(DM->ADC, m_rules, m_computed);
    // Stops at the first closed month, leaving it and every later month untouched; a month held
    // elsewhere is only skipped, and the loop goes on.
    for (int done = 0; done < months.size(); ++done) {
        step(done);
        const QString &later = months.at(done);
        if (isMonthClosed(DM->ADC, later)) {
            outcome.stoppedAt = later;
            break;
        }
        if (!monthClaim().claim(later)) {
            outcome.held << later;
            continue;
        }
        const MonthFigures before = monthFigures(DM->ADC, later);
        computation.compute("GZB", later, true);
        recordChange(AuditTrail::Action::Recompute, later, before);
    }
    // The last step reports the work as done, even when the loop stopped early.
    step(int(months.size()));
    transaction.commit();
    return outcome;
}
