/*
 * Reads and writes month keys as six-digit text. fromText checks the digits, the month and the
 * kept range. of turns a failed read into an exception, and monthCaption falls back to the text as
 * given.
 */
#include "monthkey.h"

std::optional<MonthKey> MonthKey::fromText(QStringView text) {
    if (text.size() != 6)
        return std::nullopt;
    int digits = 0;
    for (const QChar c : text) {
        if (c < QChar(u'0') || c > QChar(u'9'))
            return std::nullopt;
        digits = digits * 10 + (c.unicode() - u'0');
    }
    // The last two digits are the month and the first four the year: 202611 gives month 11 of
    // 2026, and 202613 is refused.
    const int month = digits % 100;
    if (month < 1 || month > 12)
        return std::nullopt;
    const MonthKey key(digits / 100, month);
    if (!key.isKept())
        return std::nullopt;
    return key;
}

MonthKey MonthKey::of(QStringView key) {
    if (const std::optional<MonthKey> read = fromText(key))
        return *read;
    throw std::invalid_argument("Not a kept month key: " + key.toString().toStdString());
}

QString MonthKey::text() const {
    return QStringLiteral("%1%2").arg(year(), 4, 10, QChar(u'0')).arg(month(), 2, 10, QChar(u'0'));
}

QString MonthKey::caption() const {
    return QStringLiteral("%1年%2月").arg(year()).arg(month());
}

QString monthCaption(const QString &key) {
    const std::optional<MonthKey> month = MonthKey::fromText(key);
    return month ? month->caption() : key;
}
