#include "taxlaw.h"

std::vector<TaxBracket> TaxLaw::bracketsFor(const QString &month) const {
    return brackets.valueIn(month);
}

Currency TaxLaw::monthlyDeductionFor(const QString &month) const {
    return monthlyDeductions.valueIn(month);
}

Currency cumulativeTax(Currency taxableIncome, const std::vector<TaxBracket> &brackets) {
    if (taxableIncome <= Currency() || brackets.empty())
        return {};
    // A table whose top line has a limit taxes what lies above it at that line's rate.
    const TaxBracket *line = &brackets.back();
    for (const TaxBracket &bracket : brackets)
        if (!bracket.upTo || taxableIncome <= *bracket.upTo) {
            line = &bracket;
            break;
        }
    // income × rate units / (100 % × units per percent) − quick deduction, exact to the fen.
    const Wide scale = Percentage::whole().units();
    return Currency::fenHalfAwayFromZero(Wide(taxableIncome.units()) * line->rate.units() -
                                             Wide(line->quickDeduction.units()) * scale,
                                         scale);
}
