#include "resultset.h"

#include "amountcolumns.h"
#include "dberror.h"
#include "utf8text.h"

ResultSet::ResultSet(const QStringList &columnNames) {
    for (const QString &quoted : columnNames) {
        // As the names always read: without the quotes a statement may put around them.
        const QString name = QString(quoted).remove(QChar('"'));
        m_amount.push_back(::isAmountColumn(name));
        // The first of two equal names wins, as a lookup by name finds the leftmost column.
        if (!m_index.contains(name.toLower()))
            m_index.insert(name.toLower(), int(m_names.size()));
        m_names << name;
    }
}

void ResultSet::reserve(std::size_t cells, qsizetype textUnits) {
    m_values.reserve(cells);
    m_kinds.reserve(cells);
    m_texts.reserve(std::size_t(textUnits));
}

void ResultSet::finish() {
    m_values.shrink_to_fit();
    m_kinds.shrink_to_fit();
    m_texts.shrink_to_fit();
}

// Decodes straight into the shared buffer: no text of its own for any cell.
void ResultSet::appendText(const char *utf8, int bytes) {
    const std::size_t offset = m_texts.size();
    // UTF-8 never takes fewer bytes than UTF-16 takes units.
    if (offset + std::size_t(bytes) > std::size_t(UINT32_MAX))
        throw DbError(QStringLiteral("The result is too large to hold."));
    m_texts.resize(offset + std::size_t(bytes));
    const qsizetype units = decodeUtf8(utf8, bytes, m_texts.data() + offset);
    m_texts.resize(offset + std::size_t(units));
    append(Kind::Text, TextSpan{std::uint32_t(offset), std::uint32_t(units)});
}

QStringView ResultSet::text(int row, int column) const {
    const TextSpan span = value<TextSpan>(row, column);
    return QStringView(m_texts.data() + span.offset, qsizetype(span.length));
}
