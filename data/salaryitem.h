#pragma once

#include "salarycolumns.h"

#include <QList>
#include <QString>

class Connection;

// A salary item as GZXMZD holds it, with the column its amounts have in every salary row.
struct SalaryItem {
    qint64 number = 0; // bh
    QString name;      // mc
    SalaryColumns::Kind kind = SalaryColumns::Kind::Earning;
    int slot = 0;             // its rank among the items of its kind by number, from 1
    bool carriedOver = false; // S_JC: its amount carries into a new month

    bool isDeduction() const { return kind == SalaryColumns::Kind::Deduction; }
    QString column() const { return SalaryColumns::itemColumn(kind, slot); }
};

// Every salary item, the earnings by number and then the deductions by number. Throws DbError
// naming the items of neither kind, should a database hold any (itemkinds.h).
QList<SalaryItem> readSalaryItems(Connection &connection);
