#pragma once

#include <cstdint>
#include <optional>

// A signed integer of 128 bits in two's complement, held as two 64-bit halves so that no
// compiler's own 128-bit type is needed. Products of an amount and a rate need more than 64
// bits before they are rounded; a product of two 64-bit values, or the difference of two such
// products, is exact here. Only what money computed with a rate uses.
class Wide {
public:
    // Implicit, as a built-in integer widens.
    constexpr Wide(std::int64_t value)
        : m_high(value < 0 ? ~std::uint64_t(0) : 0), m_low(std::uint64_t(value)) {}

    friend Wide operator*(Wide a, Wide b);
    friend Wide operator-(Wide a, Wide b);

    // This divided by `divisor` (> 0) and rounded to the nearest whole, half away from zero.
    Wide dividedHalfAwayFromZero(Wide divisor) const;
    // The value when it fits in 64 bits; nothing when it does not.
    std::optional<std::int64_t> toInt64() const;

private:
    constexpr Wide(std::uint64_t high, std::uint64_t low) : m_high(high), m_low(low) {}
    bool isNegative() const { return (m_high >> 63) != 0; }
    Wide negated() const;

    std::uint64_t m_high;
    std::uint64_t m_low;
};
