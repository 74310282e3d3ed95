#include "changedmeanwhile.h"

#include "query.h"

void RowAsRead::read(const Query &list, const QStringList &textColumns,
                     const QStringList &integerColumns) {
    m_texts.clear();
    m_integers.clear();
    for (const QString &column : textColumns)
        m_texts.append({column, list.field(column).asString()});
    for (const QString &column : integerColumns)
        m_integers.append({column, list.field(column).asInteger()});
}

// coalesce() also drops a column's collation, so the texts compare exactly, as typed.
QString RowAsRead::condition() const {
    QString condition;
    for (const auto &[column, value] : m_texts)
        condition += QStringLiteral(" and coalesce(%1,'')=:was_%1").arg(column);
    for (const auto &[column, value] : m_integers)
        condition += QStringLiteral(" and coalesce(%1,0)=:was_%1").arg(column);
    return condition;
}

void RowAsRead::bind(Query &guard) const {
    for (const auto &[column, value] : m_texts)
        guard.param(QStringLiteral("was_") + column).setText(value);
    for (const auto &[column, value] : m_integers)
        guard.param(QStringLiteral("was_") + column).setInteger(value);
}

bool changedMeanwhile(const Query &guard) {
    return guard.rowsAffected() == 0;
}

// Setting the key to itself changes nothing stored, yet is a write: on a server it takes the
// row's lock, on a file the file's.
bool rowGoneMeanwhile(Connection &connection, const QString &table, qint64 key) {
    Query guard(connection);
    guard.addLine(QStringLiteral("update %1 set bh=bh where bh=:bh").arg(table));
    guard.param("bh").setInteger(key);
    guard.execSql();
    return changedMeanwhile(guard);
}
