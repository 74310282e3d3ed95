/*
 * Parses a number stored as text into a sign, at most fifteen significant digits and a power of
 * ten, and turns that form into an exact currency amount, whole-number text or a calendar date.
 * parse normalizes so that equal values give equal digits: leading zeros are dropped, trailing
 * zeros move into the exponent and zero carries no sign. The converters work on digits and
 * exponent alone, with no floating point.
 */
#include "sheetcell.h"

#include <limits>

namespace {

constexpr int significantDigits = 15;

// "1299" + 1 in the last place: "1300"; "999" becomes "1000" (the caller adjusts the exponent).
QString incremented(QString digits) {
    // The carry runs left over nines; all nines turn into zeros and a leading 1 is added, one
    // digit longer.
    for (qsizetype at = digits.size() - 1; at >= 0; --at) {
        if (digits[at] != u'9') {
            digits[at] = QChar(digits[at].unicode() + 1);
            return digits;
        }
        digits[at] = u'0';
    }
    return u'1' + digits;
}

} // namespace

std::optional<SheetNumber> SheetNumber::parse(QStringView text) {
    text = text.trimmed();
    SheetNumber number;
    qsizetype at = 0;
    // One sign is allowed; '+' leaves the number positive.
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        number.negative = text[at++] == u'-';
    QString digits;
    digits.reserve(text.size());
    int exponent = 0;
    bool point = false;
    bool anyDigit = false;
    for (; at < text.size(); ++at) {
        const QChar c = text[at];
        // isDigit also accepts digits of other scripts; the code-point check keeps only ASCII 0–9.
        if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            anyDigit = true;
            // Each digit after the point lowers the exponent: "12.34" becomes digits "1234",
            // exponent -2.
            if (point)
                --exponent;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // "", "." and "-" have no digit and are refused.
    if (!anyDigit)
        return std::nullopt;
    if (at < text.size()) {
        if (text[at] != u'e' && text[at] != u'E')
            return std::nullopt;
        bool ok = false;
        // The rest must be a whole integer, sign allowed: "1e" or "1e5x" is refused; the ±400
        // bound keeps the exponent arithmetic small.
        const int written = text.mid(at + 1).toInt(&ok);
        if (!ok || written > 400 || written < -400)
            return std::nullopt;
        exponent += written;
    }
    // Leading zeros carry nothing.
    qsizetype first = 0;
    // Stops one short of the end, so "000" keeps a single "0".
    while (first < digits.size() - 1 && digits[first] == u'0')
        ++first;
    digits = digits.mid(first);
    if (digits.size() > significantDigits) {
        // Rounds half up on the sixteenth digit: "1234567890123456" becomes "123456789012346" with
        // exponent 1.
        const bool up = digits[significantDigits] >= u'5';
        exponent += int(digits.size() - significantDigits);
        digits.truncate(significantDigits);
        if (up) {
            const QString rounded = incremented(digits);
            // Fifteen nines round to sixteen digits "1000…0"; keeping fifteen of them moves one
            // more power into the exponent.
            if (rounded.size() > digits.size()) {
                ++exponent;
                digits = rounded.left(significantDigits);
            } else {
                digits = rounded;
            }
        }
    }
    // "1200" becomes digits "12", exponent 2.
    while (digits.size() > 1 && digits.endsWith(u'0')) {
        digits.chop(1);
        ++exponent;
    }
    // "-0.00" ends as digits "0" with exponent -2; zero is reset to exponent 0 and no sign.
    if (digits == u"0") {
        exponent = 0;
        number.negative = false;
    }
    number.digits = digits;
    number.exponent = exponent;
    return number;
}

std::optional<Currency> SheetNumber::toCurrency() const {
    // Currency counts in ten-thousandths, as the +4 shift below shows, so more than four decimals
    // cannot be held exactly.
    if (decimals() > 4)
        return std::nullopt;
    // digits × 10^(exponent + 4) units; 15 digits fit, the scaling may not.
    std::int64_t units = digits.toLongLong();
    // "12.34" is digits 1234, exponent -2, shifted twice to 123400 units; the check before each
    // multiplication stops overflow.
    for (int shift = exponent + 4; shift > 0; --shift) {
        if (units > std::numeric_limits<std::int64_t>::max() / 10)
            return std::nullopt;
        units *= 10;
    }
    return Currency::fromUnits(negative ? -units : units);
}

std::optional<QString> SheetNumber::wholeText() const {
    // Digits carry no trailing zeros, so a negative exponent means a fraction remains: "1.5" is
    // refused.
    if (exponent < 0)
        return std::nullopt;
    return (negative ? QStringLiteral("-") : QString()) + digits + QString(exponent, u'0');
}

std::optional<QDate> sheetSerialDate(const SheetNumber &serial, bool system1904) {
    // An exponent above 6 means at least ten million days, about 27,000 years, past year 9999 in
    // either system.
    if (serial.negative || serial.exponent > 6)
        return std::nullopt;
    // The whole days: the digits before the point.
    const qsizetype whole = serial.digits.size() + serial.exponent;
    const qint64 days =
        whole <= 0
            ? 0
            : (serial.digits.left(whole) + QString(qMax(0, serial.exponent), u'0')).toLongLong();
    QDate date;
    if (system1904) {
        // In the 1904 system serial 0 is 1 January 1904 and no day is skipped.
        date = QDate(1904, 1, 1).addDays(days);
    } else {
        if (days < 1 || days == 60)
            return std::nullopt; // day 0 and the 29th of February 1900 are no calendar days
        // Serial 1 is 31 December 1899 plus one day; from 61 on, counting from the 30th absorbs
        // the skipped serial 60, so 61 is 1 March 1900.
        date = QDate(1899, 12, days < 60 ? 31 : 30).addDays(days);
    }
    // Year 9999 is the last accepted.
    if (!date.isValid() || date.year() > 9999)
        return std::nullopt;
    return date;
}
