#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class Connection;
class Query;

// A write that replaces what a clerk read stores nothing when another clerk, or another copy of
// the program, has changed or deleted it since it was read, instead of overwriting that change
// unseen: it was changed meanwhile.
//
// Every such write is guarded by one statement on the row what was read belongs to (the
// department, the employee, the item, the profile). Its where clause holds the row's key and,
// when the write is to that row alone, the row's columns as read (RowAsRead): when it changes no
// row, the row is gone or no longer as read. The statement also holds the row until the
// transaction ends, so what was read beyond the row (its lines in other tables, what is
// computed from them) is compared after it: a second clerk writing the same data waits at the
// statement and then compares with what the first one stored. A guarding statement never runs
// in a WriteBatch, where no statement tells what it changed.

// A row's own columns as read. Values compare exactly as read: a null as empty text or 0,
// letters in their case.
class RowAsRead {
public:
    // Takes the current row of `list`: text columns as text, integer columns as integers.
    void read(const Query &list, const QStringList &textColumns,
              const QStringList &integerColumns = {});

    // " and coalesce(mc,'')=:was_mc": the line that ends the guarding statement's where clause.
    QString condition() const;
    void bind(Query &guard) const;

private:
    QList<std::pair<QString, QString>> m_texts;
    QList<std::pair<QString, qint64>> m_integers;
};

// After the guarding statement of a write to one row, its where clause ended by a RowAsRead's
// condition: true, and nothing written, when the row was changed meanwhile.
bool changedMeanwhile(const Query &guard);

// In a transaction, before writing what belongs to row `key` of `table` (keyed by bh): holds
// that row until the transaction ends; true, and nothing to be written, when it is gone.
bool rowGoneMeanwhile(Connection &connection, const QString &table, qint64 key);

// In a transaction, before writing what belongs to row `key` of `table` and was read as
// `asRead`: true, and nothing to be written, when the row is gone or what `readNow()` reads now
// is no longer what was read.
template <typename Value, typename ReadNow>
bool changedMeanwhile(Connection &connection, const QString &table, qint64 key, const Value &asRead,
                      ReadNow readNow) {
    return rowGoneMeanwhile(connection, table, key) || !(readNow() == asRead);
}
