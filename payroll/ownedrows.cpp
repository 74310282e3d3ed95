/*
 * Reads and replaces the rows of a table that belong to one owner, with the table, owner column
 * and other columns given at construction. open selects the owner first and then the columns in
 * their given order. replace deletes all of the owner's rows and inserts the new ones, binding
 * each StoredValue by the type it holds.
 */
#include "ownedrows.h"

#include "query.h"

namespace {

// Joins the call operators of the lambdas given, so std::visit picks the one that matches the held
// type.
template <typename... Kinds> struct Binder : Kinds... { using Kinds::operator()...; };

// A monostate binds nothing; replace writes null into the statement for it instead.
void bind(Parameter &parameter, const StoredValue &value) {
    std::visit(Binder{[](std::monostate) {}, [&](const QString &text) { parameter.setText(text); },
                      [&](qint64 number) { parameter.setInteger(number); },
                      [&](bool yes) { parameter.setBoolean(yes); },
                      [&](Currency amount) { parameter.setCurrency(amount); }},
               value);
}

} // namespace

OwnedRows::OwnedRows(QString table, QString ownerColumn, QStringList columns, QString order)
    : m_table(std::move(table)), m_owner(std::move(ownerColumn)), m_columns(std::move(columns)),
      m_order(std::move(order)) {}

// Closes and clears `query` first, so one query can be opened again for another owner.
void OwnedRows::open(Query &query, std::optional<qint64> owner) const {
    query.close();
    query.clearSql();
    query.addLine(
        QStringLiteral("select %1, %2 from %3").arg(m_owner, m_columns.join(", "), m_table));
    if (owner)
        query.addLine(QStringLiteral("where %1=:%1").arg(m_owner));
    query.addLine("order by " + m_owner + (m_order.isEmpty() ? QString() : ", " + m_order));
    if (owner)
        query.param(m_owner).setInteger(*owner);
    query.open();
}

void OwnedRows::replace(Connection &connection, const StoredValue &owner,
                        const std::vector<StoredRow> &rows) const {
    Query store(connection);
    store.addLine(QStringLiteral("delete from %1 where %2=:%2").arg(m_table, m_owner));
    bind(store.param(m_owner), owner);
    store.execSql();
    for (const StoredRow &row : rows) {
        // A column without a value is written as null rather than bound.
        QStringList places;
        // The statement is rebuilt for each row, since which columns are null differs from row to
        // row. Each row needs a value for every column, as at() throws on a short row.
        for (int i = 0; i < m_columns.size(); ++i)
            places << (std::holds_alternative<std::monostate>(row.at(std::size_t(i)))
                           ? QStringLiteral("null")
                           : ':' + m_columns.at(i));
        store.close();
        store.clearSql();
        store.addLine(
            QStringLiteral("insert into %1 (%2,%3)").arg(m_table, m_owner, m_columns.join(',')));
        store.addLine(QStringLiteral("values (:%1,%2)").arg(m_owner, places.join(',')));
        bind(store.param(m_owner), owner);
        for (int i = 0; i < m_columns.size(); ++i)
            if (!std::holds_alternative<std::monostate>(row.at(std::size_t(i))))
                bind(store.param(m_columns.at(i)), row.at(std::size_t(i)));
        store.execSql();
    }
}
