/*
 * Taxes a one-off bonus by the table in force for its month: bracketsFor finds the table, bonusTax
 * scales each line's limit by twelve before cumulativeTax, and bonusEdgeBelow compares what is
 * kept after tax on either side of an edge.
 */
#include "bonustax.h"

std::vector<TaxBracket> BonusLaw::bracketsFor(const QString &month) const {
    const BonusTable *inForce = tables.in(month);
    // A table past its last month has lapsed, so later months get no brackets even though it is
    // the latest dated table.
    if (!inForce || (!inForce->lastMonth.isEmpty() && inForce->lastMonth < month))
        return {};
    return inForce->brackets;
}

Currency bonusTax(Currency bonus, const std::vector<TaxBracket> &brackets) {
    // bonus ÷ 12 ≤ limit, compared as bonus ≤ 12 × limit to stay exact.
    std::vector<TaxBracket> twelveTimes = brackets;
    for (TaxBracket &line : twelveTimes)
        if (line.upTo)
            line.upTo = line.upTo->times(12);
    return cumulativeTax(bonus, twelveTimes);
}

std::optional<Currency> bonusEdgeBelow(Currency bonus, const std::vector<TaxBracket> &brackets) {
    std::optional<Currency> edge;
    for (const TaxBracket &line : brackets)
        if (line.upTo && line.upTo->times(12) < bonus)
            edge = line.upTo->times(12);
    if (!edge || bonus - bonusTax(bonus, brackets) >= *edge - bonusTax(*edge, brackets))
        return std::nullopt;
    return edge;
}
