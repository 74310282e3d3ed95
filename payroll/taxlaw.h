#pragma once

#include "currency.h"
#include "inforce.h"
#include "percentage.h"

#include <QString>
#include <optional>
#include <vector>

// The law of cumulative withholding as dated data: a change of law is a new set of rows from
// the month it starts, not a new program.

// One line of the withholding table: income up to `upTo` (the top line has no limit) is taxed
// at `rate` less `quickDeduction`.
struct TaxBracket {
    std::optional<Currency> upTo;
    Percentage rate;
    Currency quickDeduction;
    bool operator==(const TaxBracket &) const = default;
};

// A withholding table: its lines in rising order of limit.
using TaxBrackets = std::vector<TaxBracket>;

struct TaxLaw {
    InForce<TaxBrackets> brackets;
    InForce<Currency> monthlyDeductions;

    // The brackets and the monthly deduction in force in `month`; empty or zero before the
    // first date.
    std::vector<TaxBracket> bracketsFor(const QString &month) const;
    Currency monthlyDeductionFor(const QString &month) const;
};

// The tax due on a cumulative taxable income: income × rate − quick deduction of the line the
// income falls in, to the fen; 0 when the income is not positive.
Currency cumulativeTax(Currency taxableIncome, const std::vector<TaxBracket> &brackets);
