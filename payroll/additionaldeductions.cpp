#include "additionaldeductions.h"

#include "lawcalendar.h"
#include "monthkey.h"

#include <algorithm>

namespace {

const QString children = QStringLiteral("子女教育");
const QString infants = QStringLiteral("3岁以下婴幼儿照护");
const QString elders = QStringLiteral("赡养老人");
const QString education = QStringLiteral("继续教育");
const QString loan = QStringLiteral("住房贷款利息");
const QString rent = QStringLiteral("住房租金");
const QString pension = QStringLiteral("个人养老金");

// The standards in force in `month`; none before the law had special additional deductions.
const DeductionStandards *standardsIn(const QString &month) {
    return deductionStandards().in(month);
}

// The standards of the latest change of law, which the dialogs offer.
const DeductionStandards &latestStandards() {
    return deductionStandards().latest()->value;
}

// Whether the standards set a limit for `kind`; a kind the law had no standard for yet is
// taken as typed, like a kind without a fixed standard.
bool limited(const QString &kind, const DeductionStandards *standards) {
    if (!standards)
        return false;
    if (kind == infants)
        return standards->perInfant.has_value();
    if (kind == pension)
        return standards->pensionYear.has_value();
    return true;
}

// A month not after `through` (empty: no end).
bool notAfter(const QString &month, const QString &through) {
    return through.isEmpty() || month <= through;
}

bool overlap(const SpecialDeduction &a, const SpecialDeduction &b) {
    return notAfter(a.fromMonth, b.throughMonth) && notAfter(b.fromMonth, a.throughMonth);
}

// The certificate year's lump of continuing education: the certificate's amount in one month.
bool certificateLump(const SpecialDeduction &deduction) {
    const DeductionStandards *standards = standardsIn(deduction.fromMonth);
    return deduction.kind == education && standards &&
           deduction.monthly == standards->certificate &&
           deduction.throughMonth == deduction.fromMonth;
}

// The total of `kind` in `month` over all lines, the certificate's lump aside.
Currency totalIn(const std::vector<SpecialDeduction> &deductions, const QString &kind,
                 const QString &month) {
    Currency total;
    for (const SpecialDeduction &deduction : deductions)
        if (deduction.kind == kind && deduction.runsIn(month) && !certificateLump(deduction))
            total += deduction.monthly;
    return total;
}

// The total of `kind` over the twelve months of `year`.
Currency yearTotal(const std::vector<SpecialDeduction> &deductions, const QString &kind, int year) {
    Currency total;
    for (int month = 1; month <= 12; ++month)
        total += totalIn(deductions, kind, MonthKey(year, month).text());
    return total;
}

// The months whose law a line answers to: its first, and each later change of law it runs into.
QStringList lawMonthsOf(const SpecialDeduction &deduction) {
    QStringList months = {deduction.fromMonth};
    for (const Dated<DeductionStandards> &row : deductionStandards())
        if (row.fromMonth > deduction.fromMonth && deduction.runsIn(row.fromMonth))
            months << row.fromMonth;
    return months;
}

// "1500.00元、1100.00元或800.00元".
QString amountsText(const std::vector<Currency> &amounts) {
    QString text;
    for (std::size_t i = 0; i < amounts.size(); ++i)
        text += (i == 0                    ? ""
                 : i + 1 == amounts.size() ? "或"
                                           : "、") +
                amounts[i].toFixed2() + "元";
    return text;
}

QString perLineFault(const SpecialDeduction &d, const DeductionStandards &law) {
    if (d.kind == children || d.kind == infants) {
        const Currency most = d.kind == children ? law.perChild : *law.perInfant;
        return d.monthly > most ? d.kind + QStringLiteral("每个子女每月最多%1元；另一个子女请另"
                                                          "起一行，从其开始的月份填起！")
                                               .arg(most.toFixed2())
                                : QString();
    }
    if (d.kind == elders)
        return d.monthly > law.eldersOnlyChild ||
                       (d.monthly > law.eldersShare && d.monthly != law.eldersOnlyChild)
                   ? QStringLiteral("赡养老人每月：独生子女%1元，非独生子女分摊每人最多%2元！")
                         .arg(law.eldersOnlyChild.toFixed2(), law.eldersShare.toFixed2())
                   : QString();
    if (d.kind == loan)
        return d.monthly > law.loan
                   ? QStringLiteral("住房贷款利息每月最多%1元！").arg(law.loan.toFixed2())
                   : QString();
    if (d.kind == rent)
        return std::find(law.rents.begin(), law.rents.end(), d.monthly) == law.rents.end()
                   ? "住房租金每月按所在城市为" + amountsText(law.rents) + "！"
                   : QString();
    if (d.kind == education)
        return d.monthly > law.education && !certificateLump(d)
                   ? QStringLiteral("继续教育：学历教育每月最多%1元；职业资格证书在取得当年的"
                                    "一个月扣除%2元（起始与终止为同一月份）！")
                         .arg(law.education.toFixed2(), law.certificate.toFixed2())
                   : QString();
    return QString();
}

// The first way `deductions` go beyond the law in `month`, by their totals of a kind.
QString totalFault(const std::vector<SpecialDeduction> &deductions, const QString &month,
                   const DeductionStandards &law) {
    if (totalIn(deductions, elders, month) > law.eldersOnlyChild)
        return QStringLiteral("赡养老人合计每月最多%1元！").arg(law.eldersOnlyChild.toFixed2());
    if (totalIn(deductions, loan, month) > law.loan)
        return QStringLiteral("住房贷款利息合计每月最多%1元！").arg(law.loan.toFixed2());
    if (totalIn(deductions, rent, month) > law.rents.front())
        return QStringLiteral("住房租金合计每月最多%1元！").arg(law.rents.front().toFixed2());
    if (totalIn(deductions, education, month) > law.education)
        return QStringLiteral("继续教育（学历教育）合计每月最多%1元！")
            .arg(law.education.toFixed2());
    return QString();
}

} // namespace

std::vector<Currency> standardAmounts(const QString &kind) {
    const DeductionStandards &law = latestStandards();
    if (kind == children)
        return {law.perChild};
    if (kind == infants && law.perInfant)
        return {*law.perInfant};
    if (kind == elders)
        return {law.eldersOnlyChild, law.eldersShare};
    if (kind == loan)
        return {law.loan};
    if (kind == rent)
        return law.rents;
    if (kind == education)
        return {law.education, law.certificate};
    if (kind == pension && law.pensionYear)
        return {Currency::fromUnits(law.pensionYear->units() / 12)};
    return {};
}

QString standardText(const QString &kind) {
    const DeductionStandards &law = latestStandards();
    if (kind == children || (kind == infants && law.perInfant))
        return QStringLiteral("每个子女每月%1元，每个子女一行")
            .arg((kind == children ? law.perChild : *law.perInfant).toFixed2());
    if (kind == elders)
        return QStringLiteral("独生子女每月%1元；非独生子女分摊，每人每月最多%2元")
            .arg(law.eldersOnlyChild.toFixed2(), law.eldersShare.toFixed2());
    if (kind == loan)
        return QStringLiteral("每月%1元，不与住房租金同时扣除").arg(law.loan.toFixed2());
    if (kind == rent)
        return "按城市每月" + amountsText(law.rents) + "，不与住房贷款利息同时扣除";
    if (kind == education)
        return QStringLiteral("学历教育每月%1元；职业资格证书取得当年一次%2元（起止同一月份）")
            .arg(law.education.toFixed2(), law.certificate.toFixed2());
    if (kind == pension && law.pensionYear)
        return QStringLiteral("每年最多%1元").arg(law.pensionYear->toFixed2());
    return QString();
}

QString specialDeductionFault(const std::vector<SpecialDeduction> &deductions) {
    for (const SpecialDeduction &deduction : deductions)
        for (const QString &month : lawMonthsOf(deduction))
            if (const DeductionStandards *law = standardsIn(month); limited(deduction.kind, law)) {
                if (const QString fault = perLineFault(deduction, *law); !fault.isEmpty())
                    return fault;
            }
    // Several lines of one kind may overlap (two parents' shares never, two children always):
    // the most the kind takes in a month is reached in a month some line starts, or where the
    // law lowers a figure.
    QStringList months;
    for (const SpecialDeduction &deduction : deductions)
        months << lawMonthsOf(deduction);
    for (const QString &month : months)
        if (const DeductionStandards *law = standardsIn(month))
            if (const QString fault = totalFault(deductions, month, *law); !fault.isEmpty())
                return fault;
    for (const SpecialDeduction &a : deductions)
        for (const SpecialDeduction &b : deductions) {
            if (a.kind == loan && b.kind == rent && overlap(a, b))
                return "住房贷款利息和住房租金不能在同一月份扣除！";
            if (certificateLump(a) && certificateLump(b) && &a != &b &&
                MonthKey::of(a.fromMonth).year() == MonthKey::of(b.fromMonth).year())
                return "继续教育的职业资格证书一年只能扣除一次" +
                       standardsIn(a.fromMonth)->certificate.toFixed2() + "元！";
        }
    // A line without an end runs through the whole of the year after its start.
    for (const SpecialDeduction &line : deductions) {
        if (line.kind != pension)
            continue;
        const int first = MonthKey::of(line.fromMonth).year();
        const int last =
            line.throughMonth.isEmpty() ? first + 1 : MonthKey::of(line.throughMonth).year();
        for (int year = first; year <= last; ++year) {
            const DeductionStandards *law = standardsIn(MonthKey(year, 12).text());
            if (const Currency total = yearTotal(deductions, pension, year);
                law && law->pensionYear && total > *law->pensionYear)
                return QStringLiteral("个人养老金每年最多%1元，%2年合计%3元！")
                    .arg(law->pensionYear->toFixed2())
                    .arg(year)
                    .arg(total.toFixed2());
        }
    }
    return QString();
}
