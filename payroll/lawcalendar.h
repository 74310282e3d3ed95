#pragma once

#include "currency.h"
#include "inforce.h"

#include <optional>
#include <vector>

// The law's figures that no window keeps, each as a row from the month the law set it: a change
// of law is a row added here, and a month before it keeps the figures of its own time. What the
// clerk keeps current (the withholding tables, the monthly deduction, the year-end bonus's
// table and its last month) is dated the same way in the database, where the item dialog
// writes it.

// The monthly standards of the special additional deductions. A kind without one (none), and
// every kind before the first row, had no standard of the law to be held to.
struct DeductionStandards {
    Currency perChild;                   // 子女教育, each child
    std::optional<Currency> perInfant;   // 3岁以下婴幼儿照护, each child
    Currency eldersOnlyChild;            // 赡养老人 of an only child
    Currency eldersShare;                // 赡养老人: the most each of several children takes
    Currency loan;                       // 住房贷款利息
    std::vector<Currency> rents;         // 住房租金 by the size of the city, the largest first
    Currency education;                  // 继续教育: a month of a degree course
    Currency certificate;                // 继续教育: a certificate, once in the year it is won
    std::optional<Currency> pensionYear; // 个人养老金, a year
};

const InForce<DeductionStandards> &deductionStandards();

// The most a previous year's pay at the employer may have been (with pay every month) for a
// year's basic deductions to be taken whole from January; in force by the January of that year.
const InForce<Currency> &wholeYearDeductionCeiling();
