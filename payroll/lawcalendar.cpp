#include "lawcalendar.h"

namespace {

Currency yuan(int amount) {
    return Currency::fromYuan(amount);
}

} // namespace

const InForce<DeductionStandards> &deductionStandards() {
    static const InForce<DeductionStandards> standards({
        // The special additional deductions as they began with the cumulative withholding.
        {"201901",
         {yuan(1000),
          std::nullopt,
          yuan(2000),
          yuan(1000),
          yuan(1000),
          {yuan(1500), yuan(1100), yuan(800)},
          yuan(400),
          yuan(3600),
          std::nullopt}},
        // The care of infants under three, and the private pension, from 2022.
        {"202201",
         {yuan(1000),
          yuan(1000),
          yuan(2000),
          yuan(1000),
          yuan(1000),
          {yuan(1500), yuan(1100), yuan(800)},
          yuan(400),
          yuan(3600),
          yuan(12000)}},
        // Children, infants and elders raised from 2023.
        {"202301",
         {yuan(2000),
          yuan(2000),
          yuan(3000),
          yuan(1500),
          yuan(1000),
          {yuan(1500), yuan(1100), yuan(800)},
          yuan(400),
          yuan(3600),
          yuan(12000)}},
    });
    return standards;
}

const InForce<Currency> &wholeYearDeductionCeiling() {
    static const InForce<Currency> ceiling({{"202101", yuan(60000)}});
    return ceiling;
}
