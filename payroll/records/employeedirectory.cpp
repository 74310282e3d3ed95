/*
 * Keeps employees in a list and indexes each one by its position, under its number, its
 * upper-cased document and its trimmed name. find consults one index, chosen by which text is
 * given, and returns a pointer into the list, so a later add may move what it points at.
 */
#include "employeedirectory.h"

void EmployeeDirectory::add(const Entry &entry) {
    const qsizetype at = m_entries.size();
    m_entries << entry;
    // A repeated number or document replaces the earlier position, while a name collects every
    // position that has it.
    m_byNumber.insert(entry.number, at);
    if (!entry.document.isEmpty())
        m_byDocument.insert(entry.document.toUpper(), at);
    m_byName[entry.name.trimmed()] << at;
}

EmployeeDirectory::Found EmployeeDirectory::find(const QString &number, const QString &document,
                                                 const QString &name) const {
    if (!number.isEmpty()) {
        bool ok = false;
        const qint64 key = number.toLongLong(&ok);
        // A number that does not parse matches nobody, the same as an unknown one.
        const auto at = ok ? m_byNumber.constFind(key) : m_byNumber.cend();
        return {at == m_byNumber.cend() ? nullptr : &m_entries[*at], false};
    }
    if (!document.isEmpty()) {
        const auto at = m_byDocument.constFind(document.toUpper());
        return {at == m_byDocument.cend() ? nullptr : &m_entries[*at], false};
    }
    const QList<qsizetype> named = m_byName.value(name.trimmed());
    if (named.size() == 1)
        return {&m_entries[named.first()], false};
    return {nullptr, named.size() > 1};
}
