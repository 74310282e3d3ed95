/*
 * Records a month as closed by a row in GZJZ, which isMonthClosed counts. closeMonth validates the
 * month key and takes the connection's MonthClaim, the same claim a save takes. Inside one
 * transaction it then checks that the month is not already closed and has GZB rows, and inserts
 * the GZJZ row and an audit row with the same figures before and after. reopenMonth deletes the
 * GZJZ row and records the trimmed reason the same way.
 */
#include "monthclose.h"

#include "audittrail.h"
#include "connection.h"
#include "dberror.h"
#include "monthclaim.h"
#include "monthkey.h"
#include "query.h"
#include "transaction.h"

#include <QScopeGuard>

namespace {

void runOnMonth(Connection &connection, const QString &sql, const QString &month) {
    Query statement(connection);
    statement.addLine(sql);
    statement.param(QStringLiteral("ny")).setText(month);
    statement.execSql();
}

} // namespace

bool isMonthClosed(Connection &connection, const QString &month) {
    Query closed(connection);
    closed.addLine(QStringLiteral("select count(*) as n from GZJZ where ny=:ny"));
    closed.param(QStringLiteral("ny")).setText(month);
    closed.open();
    // Testing count > 0 means a duplicated GZJZ row still reads as closed.
    return closed.field(QStringLiteral("n")).asInteger() > 0;
}

QString closedMonthMessage(const QString &month) {
    return QStringLiteral("%1已结账，其工资不能再更改；如确需更改，请先反结账。")
        .arg(monthCaption(month));
}

void requireMonthOpen(Connection &connection, const QString &month) {
    if (isMonthClosed(connection, month))
        throw DbError(closedMonthMessage(month));
}

MonthClosing closeMonth(Connection &connection, const QString &month) {
    if (!MonthKey::fromText(month))
        throw DbError(QStringLiteral("'%1' is not a month key").arg(month));
    MonthClaim &claim = connection.monthClaim();
    // When another copy holds the claim, closeMonth returns before any transaction is opened.
    if (!claim.claim(month))
        return MonthClosing::HeldElsewhere;
    // Declared before the transaction, so the transaction ends first and the claim is given up
    // after it, on every return and on an exception; DbError is caught because the lambda is
    // noexcept.
    const auto unclaim = qScopeGuard([&claim]() noexcept {
        try {
            claim.release();
        } catch (const DbError &) {
            // A lost connection has dropped the claim with it.
        }
    });
    Transaction transaction(connection);
    // The closed check and the figures are read inside the transaction that also writes the close.
    if (isMonthClosed(connection, month))
        return MonthClosing::AlreadyClosed;
    const MonthFigures figures = monthFigures(connection, month);
    // A month with no GZB rows is not closed, so a closed month always has rows.
    if (figures.rows == 0)
        return MonthClosing::NotSaved;
    runOnMonth(connection, QStringLiteral("insert into GZJZ (ny) values (:ny)"), month);
    AuditTrail::record(connection, {.month = month,
                                    .action = AuditTrail::Action::Close,
                                    .before = figures,
                                    .after = figures,
                                    .file = {},
                                    .sha256 = {},
                                    .reason = {}});
    transaction.commit();
    return MonthClosing::Closed;
}

MonthReopening reopenMonth(Connection &connection, const QString &month, const QString &reason) {
    // The reason is checked before any database access.
    if (reason.trimmed().isEmpty())
        return MonthReopening::NoReason;
    Transaction transaction(connection);
    if (!isMonthClosed(connection, month))
        return MonthReopening::NotClosed;
    runOnMonth(connection, QStringLiteral("delete from GZJZ where ny=:ny"), month);
    // The figures are read after the delete, which touches only GZJZ, so GZB's figures are the
    // same before and after.
    const MonthFigures figures = monthFigures(connection, month);
    AuditTrail::record(connection, {.month = month,
                                    .action = AuditTrail::Action::Reopen,
                                    .before = figures,
                                    .after = figures,
                                    .file = {},
                                    .sha256 = {},
                                    .reason = reason.trimmed()});
    transaction.commit();
    return MonthReopening::Reopened;
}
