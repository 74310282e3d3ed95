/*
 * Fills a database with a made-up organisation of a requested size. parseSyntheticSize reads the
 * size from "EMPLOYEES,ITEMS,MONTHS" and checks its limits. fillSyntheticData then inserts 20
 * departments, the employees, and the items split between earnings and deductions. It adds one pay
 * row per employee for each of the MONTHS months before the current one. Each insert statement is
 * loaded once and run again with new parameters, all inside one transaction with a WriteBatch that
 * is finished before the commit.
 */
#include "syntheticdata.h"

#include "connection.h"
#include "currency.h"
#include "monthkey.h"
#include "query.h"
#include "salarycolumns.h"
#include "setuperror.h"
#include "transaction.h"
#include "writebatch.h"

namespace DatabaseSetup {
namespace {

constexpr int departmentCount = 20;

int earningCount(const SyntheticSize &size) {
    // Earnings get the larger half: 5 items give 3 earnings and 2 deductions, and 1 item gives 1
    // earning and no deduction.
    return (size.items + 1) / 2;
}

void statement(Query &query, const QString &sql) {
    query.clearSql();
    query.addLine(sql);
}

void insertReferenceData(Query &query, const SyntheticSize &size) {
    // The statement is loaded once outside the loop, and only the parameter changes between runs.
    statement(query, QStringLiteral("insert into BMZD (mc) values (:mc)"));
    for (int department = 1; department <= departmentCount; ++department) {
        query.param(QStringLiteral("mc")).setText(QStringLiteral("部门%1").arg(department));
        query.execSql();
    }
    statement(query, QStringLiteral("insert into YGZD (xm,xb,csrq,gzrq,bmh,zw,zt) values "
                                    "(:xm,:xb,'1980- 1- 1','2000- 1- 1',:bmh,'职员','1')"));
    for (int employee = 1; employee <= size.employees; ++employee) {
        query.param(QStringLiteral("xm")).setText(QStringLiteral("职工%1").arg(employee));
        query.param(QStringLiteral("xb"))
            .setText(employee % 2 ? QStringLiteral("男") : QStringLiteral("女"));
        // Employee 1 goes to department 2, and employee 20 goes to department 1.
        query.param(QStringLiteral("bmh")).setInteger(employee % departmentCount + 1);
        query.execSql();
    }
    statement(query, QStringLiteral("insert into GZXMZD (mc,S_JC,S_FK) values (:mc,:S_JC,:S_FK)"));
    for (int item = 1; item <= size.items; ++item) {
        query.param(QStringLiteral("mc")).setText(QStringLiteral("项目%1").arg(item));
        // Odd-numbered items are carried.
        query.param(QStringLiteral("S_JC")).setBoolean(item % 2 == 1);
        query.param(QStringLiteral("S_FK"))
            .setText(item <= earningCount(size) ? SalaryColumns::earning
                                                : SalaryColumns::deduction);
        query.execSql();
    }
}

QStringList amountColumns(const SyntheticSize &size) {
    QStringList columns;
    for (int slot = 1; slot <= earningCount(size); ++slot)
        columns << SalaryColumns::itemColumn(SalaryColumns::Kind::Earning, slot);
    for (int slot = 1; slot <= size.items - earningCount(size); ++slot)
        columns << SalaryColumns::itemColumn(SalaryColumns::Kind::Deduction, slot);
    return columns;
}

void insertMonths(Query &query, const SyntheticSize &size, QDate today) {
    const QStringList columns = amountColumns(size);
    // For columns a and b the template reads "(...,a,b) values (...,:a,:b)". The join supplies
    // every colon but the first, which is in the text.
    statement(query, QStringLiteral("insert into GZB (ny,ygh,xm,xb,csrq,gzrq,bmmc,zw,zt,%1) "
                                    "values (:ny,:ygh,:xm,:xb,'1980- 1- 1','2000- 1- 1',:bmmc,"
                                    "'职员','1',:%2)")
                         .arg(columns.join(QChar(',')), columns.join(QStringLiteral(",:"))));
    const MonthKey thisMonth(today.year(), today.month());
    // Counting back down makes the months run oldest first. Today 2026-12-10 with 3 months gives
    // 2026-09, 2026-10 and 2026-11, and 0 months inserts no pay rows.
    for (int back = size.months; back >= 1; --back) {
        query.param(QStringLiteral("ny")).setText(thisMonth.plusMonths(-back).text());
        for (int employee = 1; employee <= size.employees; ++employee) {
            query.param(QStringLiteral("ygh")).setInteger(employee);
            query.param(QStringLiteral("xm")).setText(QStringLiteral("职工%1").arg(employee));
            query.param(QStringLiteral("xb"))
                .setText(employee % 2 ? QStringLiteral("男") : QStringLiteral("女"));
            query.param(QStringLiteral("bmmc"))
                .setText(QStringLiteral("部门%1").arg(employee % departmentCount + 1));
            for (int i = 0; i < columns.size(); ++i) {
                // Varied, repeatable amounts in whole fen.
                const qint64 fen = 10000 + (employee * 37 + back * 11 + i * 101) % 500000;
                query.param(columns.at(i))
                    .setCurrency(Currency::fromUnits(Currency::unitsPerYuan / 100).times(fen));
            }
            query.execSql();
        }
    }
}

} // namespace

SyntheticSize parseSyntheticSize(const QString &text) {
    const QStringList parts = text.split(QChar(','));
    // fail always throws, so no code after a call to it runs.
    const auto fail = [&text] {
        throw SetupError(QStringLiteral("\"%1\" is not EMPLOYEES,ITEMS,MONTHS with at least one "
                                        "employee, 1 to %2 items and no negative months")
                             .arg(text)
                             .arg(2 * SalaryColumns::itemsPerKind)
                             .toStdString());
    };
    // Exactly three comma-separated parts are required, so "10,5" fails.
    if (parts.size() != 3)
        fail();
    int numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            fail();
    }
    const SyntheticSize size{numbers[0], numbers[1], numbers[2]};
    // At most 2 × itemsPerKind items keeps the rounded-up earning count within itemsPerKind, so
    // every item has a column.
    if (size.employees < 1 || size.items < 1 || size.items > 2 * SalaryColumns::itemsPerKind ||
        size.months < 0)
        fail();
    return size;
}

void fillSyntheticData(Connection &connection, const SyntheticSize &size, QDate today) {
    Query query(connection);
    Transaction transaction(connection);
    // The batch is finished before the transaction commits.
    WriteBatch batch(connection);
    insertReferenceData(query, size);
    insertMonths(query, size, today);
    batch.finish();
    transaction.commit();
}

} // namespace DatabaseSetup
