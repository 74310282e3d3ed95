/*
 * Reads a saved month's net pay for the bank. savedMonths lists the months stored in GZB.
 * readBankBatch joins the month's rows with each employee's account details and sorts each
 * employee into the payable list or into the lists of those left out. BankBatch::total sums only
 * the payable list.
 */
#include "bankpayments.h"

#include "query.h"
#include "salarycolumns.h"

Currency BankBatch::total() const {
    Currency total;
    for (const BankPayment &payment : payable)
        total += payment.amount;
    return total;
}

QStringList savedMonths(Connection &connection) {
    Query months(connection);
    months.addLine("select distinct ny from GZB order by ny desc");
    months.open();
    QStringList found;
    for (; !months.eof(); months.next())
        found << months.field("ny").asString();
    return found;
}

BankBatch readBankBatch(Connection &connection, const QString &month) {
    Query rows(connection);
    rows.addLine("select g.ygh,g.xm,z.yhzh,z.khyh,z.zjhm,z.sjhm,");
    // The select's last column comes from SalaryColumns::rowTotalLines and is read back below by
    // the name SalaryColumns::netPay.
    rows.addLine(SalaryColumns::rowTotalLines().last());
    // The left join keeps an employee with no YGZJ row; that employee's account reads empty, so
    // they land in withoutAccount.
    rows.addLine("from GZB g left join YGZJ z on z.ygh=g.ygh");
    rows.addLine("where g.ny=:ny order by g.ygh");
    rows.param("ny").setText(month);
    rows.open();
    BankBatch batch;
    batch.month = month;
    for (; !rows.eof(); rows.next()) {
        const BankPayment payment{rows.field("ygh").asInteger(),
                                  rows.field("xm").asString(),
                                  rows.field("yhzh").asString().trimmed(),
                                  rows.field("khyh").asString(),
                                  rows.field("zjhm").asString(),
                                  rows.field("sjhm").asString(),
                                  rows.field(SalaryColumns::netPay).asCurrency().roundedToFen()};
        // The two lists of those left out can overlap: an employee with no account and zero pay
        // goes into both. The amount is rounded to the fen before the sign test, so pay that
        // rounds to nothing counts as not positive.
        const bool hasAccount = !payment.account.isEmpty();
        const bool positive = payment.amount > Currency();
        if (!hasAccount)
            batch.withoutAccount.push_back(payment);
        if (!positive)
            batch.notPositive.push_back(payment);
        if (hasAccount && positive)
            batch.payable.push_back(payment);
    }
    return batch;
}
