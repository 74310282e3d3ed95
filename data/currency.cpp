/*
 * Implements Currency as a signed 64-bit count of ten-thousandths of a yuan, with every conversion
 * and arithmetic step checked for range. Helpers in the anonymous namespace give overflow-checked
 * sums, differences and products and write a magnitude out as digits. The public methods build on
 * them and throw CurrencyRangeError when a result does not fit, while fromText returns nothing for
 * malformed or out-of-range text. Rounding to the fen works on the magnitude, so it goes half away
 * from zero for both signs.
 */
#include "currency.h"

#include <cmath>
#include <limits>

namespace {

using Units = std::int64_t;
using Magnitude = std::uint64_t;

// |units| without the overflow of negating the most negative value.
Magnitude magnitudeOf(Units units) {
    // Unsigned subtraction wraps, so the most negative value yields 2^63, which fits in Magnitude.
    return units < 0 ? Magnitude(0) - Magnitude(units) : Magnitude(units);
}

// Digits of a magnitude in ten-thousandths: whole yuan, then `decimals` digits of the fraction
// (only the leading ones, no rounding).
QString digits(Magnitude magnitude, int decimals) {
    QString text = QString::number(magnitude / Currency::unitsPerYuan);
    if (decimals > 0) {
        const QString fraction =
            QStringLiteral("%1").arg(magnitude % Currency::unitsPerYuan, 4, 10, QChar('0'));
        text += QChar('.') + fraction.left(decimals);
    }
    return text;
}

QString signedText(Units units, const QString &digits) {
    return units < 0 ? QStringLiteral("-") + digits : digits;
}

// Checked arithmetic on units, nothing for a result out of range, written out rather than left
// to a compiler's built-ins.
constexpr Units most = std::numeric_limits<Units>::max();
constexpr Units least = std::numeric_limits<Units>::min();

std::optional<Units> sumOf(Units a, Units b) {
    // With positive b the sum overflows when a exceeds most - b, otherwise it underflows when a is
    // below least - b; neither bound can overflow itself.
    if (b > 0 ? a > most - b : a < least - b)
        return std::nullopt;
    return a + b;
}

std::optional<Units> differenceOf(Units a, Units b) {
    // The mirror of sumOf: subtracting a negative b can pass most, subtracting a positive one can
    // pass least.
    if (b < 0 ? a > most + b : a < least + b)
        return std::nullopt;
    return a - b;
}

std::optional<Units> productOf(Units a, Units b) {
    // Multiplies in Wide and keeps the result only when toInt64 finds it within range.
    return (Wide(a) * Wide(b)).toInt64();
}

} // namespace

Currency Currency::fromDouble(double yuan) {
    // 2^63 is exact as a double; every double below it in magnitude fits in 64 bits.
    constexpr double limit = 9223372036854775808.0;
    // std::round takes halves away from zero: 1.23456 yuan is 12345.6 units and becomes 12346.
    const double units = std::round(yuan * double(unitsPerYuan));
    // Written as a negation so that NaN, which fails both comparisons, is rejected as well.
    if (!(units > -limit && units < limit))
        throw CurrencyRangeError(
            QStringLiteral("The amount %1 is out of range").arg(yuan, 0, 'g', 17));
    return Currency(Units(units));
}

Currency Currency::fromYuan(std::int64_t yuan) {
    const std::optional<Units> units = productOf(yuan, unitsPerYuan);
    if (!units)
        throw CurrencyRangeError(QStringLiteral("The amount %1 is out of range").arg(yuan));
    return Currency(*units);
}

std::optional<Currency> Currency::fromText(QStringView text) {
    const bool negative = text.startsWith(QChar('-'));
    if (negative)
        text = text.mid(1);
    const qsizetype point = text.indexOf(QChar('.'));
    const QStringView whole = point < 0 ? text : text.left(point);
    const QStringView fraction = point < 0 ? QStringView() : text.mid(point + 1);
    // Rejects an empty amount, a lone point and more than four fraction digits; either side of the
    // point may be empty, so ".5" and "5." both read.
    if ((whole.isEmpty() && fraction.isEmpty()) || fraction.size() > 4)
        return std::nullopt;
    // Accumulated negatively, so that the most negative amount reads too.
    Units units = 0;
    const auto addDigit = [&units](QChar digit) {
        if (digit < QChar('0') || digit > QChar('9'))
            return false;
        const std::optional<Units> shifted = productOf(units, 10);
        const std::optional<Units> added =
            shifted ? differenceOf(*shifted, digit.unicode() - '0') : std::nullopt;
        if (added)
            units = *added;
        return added.has_value();
    };
    for (const QChar digit : whole)
        if (!addDigit(digit))
            return std::nullopt;
    // The fraction is padded with zeros to four digits, so "2.5" reads as 25000 units.
    for (qsizetype i = 0; i < 4; ++i)
        if (!addDigit(i < fraction.size() ? fraction[i] : QChar('0')))
            return std::nullopt;
    if (negative)
        return Currency(units);
    // Negative accumulation can reach least, whose negation does not fit, so that amount is
    // accepted only with a minus sign.
    if (units == least)
        return std::nullopt;
    return Currency(-units);
}

Currency Currency::roundedToFen() const {
    constexpr Magnitude perFen = unitsPerYuan / 100;
    // The two last digits of the extremes are below the half, so rounding never leaves the
    // range.
    const Magnitude fen = (magnitudeOf(m_units) + perFen / 2) / perFen * perFen;
    return Currency(m_units < 0 ? Units(Magnitude(0) - fen) : Units(fen));
}

Currency Currency::fenHalfAwayFromZero(Wide scaledUnits, Wide scale) {
    constexpr Units perFen = unitsPerYuan / 100;
    // Divides by scale times 100 so that the quotient counts fen, then multiplies back to units;
    // the range is checked on that final product.
    const Wide fen = scaledUnits.dividedHalfAwayFromZero(scale * perFen);
    const std::optional<Units> units = (fen * perFen).toInt64();
    if (!units)
        throw CurrencyRangeError(QStringLiteral("A computed amount is out of range"));
    return Currency(*units);
}

QString Currency::toFixed2() const {
    // Rounded first, so 1.235 shows as 1.24 and not as a truncated 1.23.
    const Currency rounded = roundedToFen();
    return signedText(rounded.m_units, digits(magnitudeOf(rounded.m_units), 2));
}

QString Currency::toPlainText() const {
    const Magnitude magnitude = magnitudeOf(m_units);
    QString text = digits(magnitude, 4);
    // Trailing zeros and then a bare point are dropped: 12000 units shows as 1.2 and 10000 as 1.
    while (text.endsWith(QChar('0')))
        text.chop(1);
    if (text.endsWith(QChar('.')))
        text.chop(1);
    return signedText(m_units, text);
}

// The error text shows both operands with toPlainText, in yuan with up to four decimals.
Currency Currency::operator+(Currency other) const {
    const std::optional<Units> units = sumOf(m_units, other.m_units);
    if (!units)
        throw CurrencyRangeError(QStringLiteral("The sum of %1 and %2 is out of range")
                                     .arg(toPlainText(), other.toPlainText()));
    return Currency(*units);
}

Currency Currency::operator-(Currency other) const {
    const std::optional<Units> units = differenceOf(m_units, other.m_units);
    if (!units)
        throw CurrencyRangeError(QStringLiteral("The difference of %1 and %2 is out of range")
                                     .arg(toPlainText(), other.toPlainText()));
    return Currency(*units);
}

// A count that would carry the product past 64 bits throws rather than wrapping.
Currency Currency::times(std::int64_t count) const {
    const std::optional<Units> units = productOf(m_units, count);
    if (!units)
        throw CurrencyRangeError(
            QStringLiteral("%1 times %2 is out of range").arg(toPlainText()).arg(count));
    return Currency(*units);
}
