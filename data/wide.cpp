#include "wide.h"

namespace {

using Half = std::uint64_t;

// An unsigned 128-bit magnitude, for the long division.
struct Unsigned {
    Half high = 0;
    Half low = 0;

    bool operator>=(const Unsigned &other) const {
        return high != other.high ? high > other.high : low >= other.low;
    }
    Unsigned operator-(const Unsigned &other) const {
        return {high - other.high - (low < other.low ? 1 : 0), low - other.low};
    }
    Unsigned operator+(const Unsigned &other) const {
        const Half sum = low + other.low;
        return {high + other.high + (sum < low ? 1 : 0), sum};
    }
    Unsigned halved() const { return {high >> 1, (low >> 1) | (high << 63)}; }
    Unsigned doubledWith(bool bit) const { return {(high << 1) | (low >> 63), (low << 1) | bit}; }
    bool bit(int i) const { return ((i >= 64 ? high >> (i - 64) : low >> i) & 1) != 0; }
};

// Shift and subtract, one bit of the quotient at a time; a quotient of two values that fit in
// 64 bits, as nearly all amounts times rates do, is the machine's own division.
Unsigned quotient(Unsigned dividend, Unsigned divisor) {
    if (dividend.high == 0 && divisor.high == 0)
        return {0, dividend.low / divisor.low};
    Unsigned result;
    Unsigned remainder;
    for (int i = 127; i >= 0; --i) {
        remainder = remainder.doubledWith(dividend.bit(i));
        const bool fits = remainder >= divisor;
        if (fits)
            remainder = remainder - divisor;
        result = result.doubledWith(fits);
    }
    return result;
}

// The full product of two halves, from four products of 32-bit quarters.
Unsigned product(Half a, Half b) {
    constexpr Half quarter = 0xffffffff;
    const Half lowLow = (a & quarter) * (b & quarter);
    const Half lowHigh = (a & quarter) * (b >> 32);
    const Half highLow = (a >> 32) * (b & quarter);
    const Half highHigh = (a >> 32) * (b >> 32);
    const Half middle = (lowLow >> 32) + (lowHigh & quarter) + (highLow & quarter);
    return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & quarter)};
}

} // namespace

// Two's complement: the low 128 bits of the product are the same signed or not.
Wide operator*(Wide a, Wide b) {
    const Unsigned low = product(a.m_low, b.m_low);
    return {low.high + a.m_low * b.m_high + a.m_high * b.m_low, low.low};
}

Wide operator-(Wide a, Wide b) {
    return {a.m_high - b.m_high - (a.m_low < b.m_low ? 1 : 0), a.m_low - b.m_low};
}

Wide Wide::negated() const {
    return Wide(0) - *this;
}

Wide Wide::dividedHalfAwayFromZero(Wide divisor) const {
    const Wide magnitude = isNegative() ? negated() : *this;
    const Unsigned over{divisor.m_high, divisor.m_low};
    const Unsigned whole =
        quotient(Unsigned{magnitude.m_high, magnitude.m_low} + over.halved(), over);
    const Wide rounded(whole.high, whole.low);
    return isNegative() ? rounded.negated() : rounded;
}

std::optional<std::int64_t> Wide::toInt64() const {
    // Fits when the high half is only the low half's sign extended.
    const Half extension = (m_low >> 63) != 0 ? ~Half(0) : 0;
    if (m_high != extension)
        return std::nullopt;
    return std::int64_t(m_low);
}
