#pragma once

#include "currency.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

class Connection;
class Query;

// What one column of a row to store holds: nothing (null), a text, a number, a yes/no or an
// amount.
using StoredValue = std::variant<std::monostate, QString, qint64, bool, Currency>;
using StoredRow = std::vector<StoredValue>; // in the order of the table's columns

template <typename Value> StoredValue orNull(const std::optional<Value> &value) {
    return value ? StoredValue(*value) : StoredValue();
}

// The rows of a table that belong to one owner (an employee's bases and their changes, special
// deductions, year choices and tax relief; an item's method and rate changes; the lines of the
// law from one month): read for every owner or for one, and replaced as a whole when the
// owner's setting is stored.
class OwnedRows {
public:
    // `ownerColumn` names the owner (ygh, xmbh), `columns` the others read and stored, `order`
    // what orders one owner's rows (its last term the table's key; empty when the owner is
    // the key).
    OwnedRows(QString table, QString ownerColumn, QStringList columns, QString order = {});

    // Opens `query` on the rows of every owner (or of `owner`), by owner and then `order`.
    void open(Query &query, std::optional<qint64> owner) const;

    // Replaces `owner`'s rows (an employee's or item's number, the month of a law) by `rows`.
    // The caller holds the transaction.
    void replace(Connection &connection, const StoredValue &owner,
                 const std::vector<StoredRow> &rows) const;

private:
    QString m_table;
    QString m_owner;
    QStringList m_columns;
    QString m_order;
};
