// The payroll rules on their own, as tables: contributions of a clamped base, the withholding
// table's lines and their edges, and the cumulative withholding month by month.
#include "additionaldeductions.h"
#include "bonustax.h"
#include "contribution.h"
#include "currencyprint.h"
#include "datedsetting.h"
#include "inforce.h"
#include "percentage.h"
#include "taxlaw.h"
#include "withholding.h"
#include "yearswitches.h"

#include <QTest>

namespace {

// value() throws std::bad_optional_access if the text does not read, so a mistyped amount in the
// test data stops the test instead of passing as zero.
Currency yuan(const char *text) {
    return Currency::fromText(QString::fromLatin1(text)).value();
}

// The text is a number of percent, so "3" means 3 %.
Percentage percent(const char *text) {
    return Percentage::fromText(QString::fromLatin1(text)).value();
}

// The table in force since January 2019, and the one a law change might bring.
TaxLaw law() {
    TaxLaw law;
    const struct {
        const char *upTo, *rate, *quick;
    } lines[] = {{"36000", "3", "0"},       {"144000", "10", "2520"},  {"300000", "20", "16920"},
                 {"420000", "25", "31920"}, {"660000", "30", "52920"}, {"960000", "35", "85920"},
                 {nullptr, "45", "181920"}};
    TaxBrackets brackets;
    for (const auto &line : lines)
        brackets.push_back({line.upTo ? std::optional(yuan(line.upTo)) : std::nullopt,
                            percent(line.rate), yuan(line.quick)});
    // The brackets and the deduction take effect only from 201901. Earlier months have neither, as
    // lawInForceByMonth checks.
    law.brackets.setFrom("201901", brackets);
    law.monthlyDeductions.setFrom("201901", yuan("5000"));
    return law;
}

// The fields are positional, following the sum 12 × (30000 − 4500 − 5000 − 2000) in publishedYear:
// 30000 income, 4500 pre-tax deductions, 2000 special deductions, a zero fourth field and 5000
// basic deduction. That leaves 18500 taxable each month.
MonthOfPay publishedMonth() {
    return {yuan("30000"), yuan("4500"), yuan("2000"), Currency(), yuan("5000")};
}

} // namespace

// Every slot here is pure computation on values, with no database or window.
class TestPayroll : public QObject {
    Q_OBJECT
private slots:
    void rateText_data();
    void rateText();
    void contributionOfClampedBase_data();
    void contributionOfClampedBase();
    void taxOnCumulativeIncome_data();
    void taxOnCumulativeIncome();
    void valueInForceByMonth_data();
    void valueInForceByMonth();
    void lawInForceByMonth();
    void laterDeductionLeavesEarlierMonths();
    void settingInForceByMonth_data();
    void settingInForceByMonth();
    void publishedYear();
    void payDropRefundsNothing();
    void openingFiguresCount();
    void specialDeductionsWithinTheLaw_data();
    void specialDeductionsWithinTheLaw();
    void yearEndBonusTaxedApart_data();
    void yearEndBonusTaxedApart();
    void bonusJustOverAnEdge_data();
    void bonusJustOverAnEdge();
    void basicDeductionByTheYearsChoice_data();
    void basicDeductionByTheYearsChoice();
    void reliefLowersTheYearsTax_data();
    void reliefLowersTheYearsTax();
};

// units is the percent times 10000, so four decimals are the finest a rate can have; -1 marks a
// text that must be refused.
void TestPayroll::rateText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("units"); // -1: refused
    QTest::newRow("whole") << "8" << qint64(80000);
    QTest::newRow("half") << "0.5" << qint64(5000);
    QTest::newRow("four decimals") << "12.3456" << qint64(123456);
    QTest::newRow("blanks around") << " 2 " << qint64(20000);
    // A fifth decimal is refused, not rounded.
    QTest::newRow("five decimals") << "1.23456" << qint64(-1);
    QTest::newRow("negative") << "-1" << qint64(-1);
    QTest::newRow("percent sign") << "8%" << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
}

void TestPayroll::rateText() {
    QFETCH(QString, typed);
    QFETCH(qint64, units);
    const std::optional<Percentage> read = Percentage::fromText(typed);
    QCOMPARE(read.has_value(), units >= 0);
    if (read)
        QCOMPARE(read->units(), units);
}

// expected is rate × base, with the base first raised to the floor or lowered to the cap and the
// result rounded to the fen. An empty floor or cap means no limit on that side.
void TestPayroll::contributionOfClampedBase_data() {
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("floor");
    QTest::addColumn<QString>("cap");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("expected");
    // 12345.67 × 8 % = 987.6536, rounded to 987.65.
    QTest::newRow("within") << "8"
                            << "4000"
                            << "20000"
                            << "12345.67"
                            << "987.65";
    // The base 30000 is lowered to the cap of 20000, so 20000 × 8 % = 1600.00.
    QTest::newRow("capped") << "8"
                            << "4000"
                            << "20000"
                            << "30000"
                            << "1600.00";
    // The base 1000 is raised to the floor of 4000, so 4000 × 2 % = 80.00.
    QTest::newRow("raised to floor") << "2"
                                     << "4000"
                                     << "20000"
                                     << "1000"
                                     << "80.00";
    QTest::newRow("no limits") << "12"
                               << ""
                               << ""
                               << "30000"
                               << "3600.00";
    // 10000 × 0.1234 % = 12.34; all four decimals of the rate count.
    QTest::newRow("four-decimal rate") << "0.1234"
                                       << ""
                                       << ""
                                       << "10000"
                                       << "12.34";
    // 101 × 0.5 % = 0.505, exactly half a fen, which rounds up to 0.51.
    QTest::newRow("at half a fen") << "0.5"
                                   << ""
                                   << ""
                                   << "101"
                                   << "0.51";
    // 100.99 × 0.5 % = 0.50495, below half a fen, which rounds down to 0.50.
    QTest::newRow("below half a fen") << "0.5"
                                      << ""
                                      << ""
                                      << "100.99"
                                      << "0.50";
}

void TestPayroll::contributionOfClampedBase() {
    QFETCH(QString, rate);
    QFETCH(QString, floor);
    QFETCH(QString, cap);
    QFETCH(QString, base);
    QFETCH(QString, expected);
    // An empty column becomes an empty optional, meaning no floor or cap. The base column is never
    // empty, so the dereference below is always of a value.
    const auto amount = [](const QString &text) -> std::optional<Currency> {
        return text.isEmpty() ? std::nullopt : Currency::fromText(text);
    };
    const ContributionRule rule{Percentage::fromText(rate).value(), amount(floor), amount(cap)};
    QCOMPARE(contribution(rule, *amount(base)).toFixed2(), expected);
}

// tax is income × rate − quick deduction, using the line whose bound the income does not exceed;
// income of zero or below gives no tax.
void TestPayroll::taxOnCumulativeIncome_data() {
    QTest::addColumn<QString>("income");
    QTest::addColumn<QString>("tax");
    QTest::newRow("negative") << "-100"
                              << "0.00";
    QTest::newRow("zero") << "0"
                          << "0.00";
    // 18500 × 3 % = 555.
    QTest::newRow("first line") << "18500"
                                << "555.00";
    QTest::newRow("first line's top") << "36000"
                                      << "1080.00";
    // 36000.01 × 10 % − 2520 = 1080.001, which rounds to 1080.00. The quick deductions make
    // neighbouring lines meet at each edge, so one fen more does not make the tax jump.
    QTest::newRow("a fen above") << "36000.01"
                                 << "1080.00";
    // 37000 × 10 % − 2520 = 1180.
    QTest::newRow("second line") << "37000"
                                 << "1180.00";
    QTest::newRow("second line's top") << "144000"
                                       << "11880.00";
    // 144000.01 × 20 % − 16920 = 11880.002, which equals the top of the line below after rounding.
    QTest::newRow("third line") << "144000.01"
                                << "11880.00";
    // 420000 × 25 % − 31920 = 73080.
    QTest::newRow("fourth line's top") << "420000"
                                       << "73080.00";
    // 1000000 × 45 % − 181920 = 268080, on the open-ended line.
    QTest::newRow("top line") << "1000000"
                              << "268080.00";
    // 100.17 × 3 % = 3.0051, which rounds to 3.01.
    QTest::newRow("rounded to the fen") << "100.17"
                                        << "3.01";
}

void TestPayroll::taxOnCumulativeIncome() {
    QFETCH(QString, income);
    QFETCH(QString, tax);
    QCOMPARE(cumulativeTax(*Currency::fromText(income), law().bracketsFor("202601")).toFixed2(),
             tax);
}

// Rows given in any order, one a month: a month takes the latest row whose start is not after
// it, and has nothing before the first.
void TestPayroll::valueInForceByMonth_data() {
    QTest::addColumn<QStringList>("rows"); // "month=value" in the order given
    QTest::addColumn<QString>("month");
    QTest::addColumn<int>("inForce"); // -1: none
    const QStringList law = {"202607=110", "202601=100", "202701=120"};
    QTest::newRow("no rows") << QStringList() << "202601" << -1;
    QTest::newRow("before the first start") << law << "202512" << -1;
    QTest::newRow("on the first start") << law << "202601" << 100;
    QTest::newRow("between rows") << law << "202606" << 100;
    QTest::newRow("on a later start") << law << "202607" << 110;
    QTest::newRow("December before a January start") << law << "202612" << 110;
    QTest::newRow("the January it starts") << law << "202701" << 120;
    QTest::newRow("long after the last") << law << "210012" << 120;
    // A second row for 202607 replaces the first, so 202608 takes 115 and not 110.
    QTest::newRow("a month given again") << law + QStringList{"202607=115"} << "202608" << 115;
    QTest::newRow("from before every month") << QStringList{"=90", "202601=100"} << "200501" << 90;
}

void TestPayroll::valueInForceByMonth() {
    QFETCH(QStringList, rows);
    QFETCH(QString, month);
    QFETCH(int, inForce);
    std::vector<Dated<int>> given;
    for (const QString &row : rows)
        given.push_back({row.section('=', 0, 0), row.section('=', 1).toInt()});
    const InForce<int> values(given);
    // in returns a null pointer when no row is in force, and valueIn returns the given fallback
    // instead; the two must agree.
    const int *found = values.in(month);
    QCOMPARE(found ? *found : -1, inForce);
    QCOMPARE(values.valueIn(month, -1), inForce);
    // Whatever order the rows were given in, the stored rows are strictly ascending by month, so a
    // repeated month leaves a single row.
    for (std::size_t i = 1; i < values.rows().size(); ++i)
        QVERIFY(values.rows()[i - 1].fromMonth < values.rows()[i].fromMonth);
}

// A higher monthly deduction from July: the first half of the published year keeps its tax,
// and July withholds less.
void TestPayroll::laterDeductionLeavesEarlierMonths() {
    TaxLaw changed = law();
    changed.monthlyDeductions.setFrom("202607", yuan("6000"));
    const char *expected[] = {"555.00",  "625.00",  "1850.00", "1850.00", "1850.00", "1850.00",
                              "1750.00", "1950.00", "3500.00", "3500.00", "3500.00", "3500.00"};
    YearToDate year;
    for (int month = 1; month <= 12; ++month) {
        // The month is zero-padded to two digits, so month 7 gives "202607".
        const QString key = QStringLiteral("2026%1").arg(month, 2, 10, QChar('0'));
        MonthOfPay pay = publishedMonth();
        // The deduction comes from the law for each month: 5000 through June and 6000 from July,
        // so July's taxable pay is 17500.
        pay.basicDeduction = changed.monthlyDeductionFor(key);
        // monthTax reads the year so far before this month, so year.add must follow it. In July:
        // through June, 111000 gives 8580 withheld; 128500 × 10 % − 2520 = 10330, and 10330 − 8580
        // = 1750.
        const Currency tax = monthTax(year, pay, changed.bracketsFor(key));
        QCOMPARE(tax.toFixed2(), QString::fromLatin1(expected[month - 1]));
        year.add(pay, tax);
    }
    // 12 × (30000 − 4500 − 2000) − 6 × 5000 − 6 × 6000 = 216000
    QCOMPARE(year.taxWithheld, cumulativeTax(yuan("216000"), changed.bracketsFor("202612")));
}

// A new row dated later takes over from its month; before the first date nothing is taxed.
void TestPayroll::lawInForceByMonth() {
    TaxLaw changed = law();
    changed.monthlyDeductions.setFrom("202707", yuan("6000"));
    // The new table is a single open-ended line at 5 % with no quick deduction.
    changed.brackets.setFrom("202707", {{std::nullopt, percent("5"), Currency()}});
    QCOMPARE(changed.monthlyDeductionFor("202706"), yuan("5000"));
    QCOMPARE(changed.monthlyDeductionFor("202707"), yuan("6000"));
    QCOMPARE(changed.monthlyDeductionFor("201812"), Currency());
    // Under the old table, 100000 × 10 % − 2520 = 7480.
    QCOMPARE(cumulativeTax(yuan("100000"), changed.bracketsFor("202706")), yuan("7480"));
    QCOMPARE(cumulativeTax(yuan("100000"), changed.bracketsFor("202707")), yuan("5000"));
    // Before 201901 there are no brackets, so no income is taxed.
    QCOMPARE(cumulativeTax(yuan("100000"), changed.bracketsFor("201812")), Currency());
}

// Changes set in any order, one a month: each month takes the latest not after it.
void TestPayroll::settingInForceByMonth_data() {
    QTest::addColumn<QStringList>("set"); // "month=value" in the order set; no month: initial
    QTest::addColumn<QString>("month");
    QTest::addColumn<int>("inForce");
    QTest::addColumn<int>("latest");
    const QStringList raises = {"=100", "202607=110", "202601=105"};
    // With only the initial value, every month and latest give 100.
    QTest::newRow("initial only") << QStringList{"=100"} << "202612" << 100 << 100;
    QTest::newRow("before the first change") << raises << "202512" << 100 << 110;
    QTest::newRow("in the month of a change") << raises << "202601" << 105 << 110;
    QTest::newRow("between changes") << raises << "202606" << 105 << 110;
    QTest::newRow("after the last") << raises << "202701" << 110 << 110;
    QTest::newRow("a month set again")
        << raises + QStringList{"202607=120"} << "202608" << 120 << 120;
    // Setting the initial value again replaces it, but latest still follows the latest-dated
    // change.
    QTest::newRow("initial set again") << raises + QStringList{"=90"} << "202512" << 90 << 110;
}

void TestPayroll::settingInForceByMonth() {
    QFETCH(QStringList, set);
    DatedSetting<int> setting;
    for (const QString &change : set)
        setting.setFrom(change.section('=', 0, 0), change.section('=', 1).toInt());
    QFETCH(QString, month);
    QTEST(setting.in(month), "inForce");
    QTEST(setting.latest(), "latest");
}

// The tax administration's example: the year's tax equals the annual computation.
void TestPayroll::publishedYear() {
    const char *expected[] = {"555.00",  "625.00",  "1850.00", "1850.00", "1850.00", "1850.00",
                              "1850.00", "2250.00", "3700.00", "3700.00", "3700.00", "3700.00"};
    const std::vector<TaxBracket> brackets = law().bracketsFor("202601");
    YearToDate year;
    // The tax for each month is computed on the year so far, then added, so each month withholds
    // only what its cumulative tax exceeds the total withheld before.
    for (const char *monthTaxText : expected) {
        const Currency tax = monthTax(year, publishedMonth(), brackets);
        QCOMPARE(tax.toFixed2(), QString::fromLatin1(monthTaxText));
        year.add(publishedMonth(), tax);
    }
    QCOMPARE(year.taxWithheld, yuan("27480"));
    QCOMPARE(year.taxWithheld,
             cumulativeTax(yuan("222000"), brackets)); // 12 × (30000 − 4500 − 5000 − 2000)
}

// Cumulative tax below what was withheld: nothing this month, and no refund.
void TestPayroll::payDropRefundsNothing() {
    const std::vector<TaxBracket> brackets = law().bracketsFor("202601");
    YearToDate year;
    MonthOfPay high = publishedMonth();
    high.taxableIncome = yuan("100000");
    year.add(high, monthTax(year, high, brackets));
    QCOMPARE(year.taxWithheld, yuan("6330")); // 88500 × 10 % − 2520
    // A month with no income still counts its 2000 special and 5000 basic deductions. The
    // cumulative taxable falls to 81500, whose tax of 5630 is below the 6330 already withheld.
    MonthOfPay none{Currency(), Currency(), yuan("2000"), Currency(), yuan("5000")};
    // The shortfall of 700 is not paid back as a negative tax.
    QCOMPARE(monthTax(year, none, brackets), Currency());
    year.add(none, Currency());
    // Withholding resumes only with what the cumulative tax exceeds the tax withheld.
    QCOMPARE(monthTax(year, publishedMonth(), brackets), yuan("1150")); // 7480 − 6330
}

// Figures carried in from before the program was used count like months of the year.
void TestPayroll::openingFiguresCount() {
    // The opening figures are six months of publishedMonth: 6 × 30000, 6 × 4500, 6 × 2000 and 6 ×
    // 5000.
    const std::vector<TaxBracket> brackets = law().bracketsFor("202601");
    YearToDate opening;
    opening.taxableIncome = yuan("180000");
    opening.preTaxDeductions = yuan("27000");
    opening.specialDeductions = yuan("12000");
    opening.basicDeductions = yuan("30000");
    opening.taxWithheld = yuan("8580"); // the first six months of the published example
    opening.months = 6;
    // July then has 7 × 18500 = 129500, taxed at 10430, minus the 8580 withheld gives 1850, as in
    // publishedYear.
    QCOMPARE(monthTax(opening, publishedMonth(), brackets), yuan("1850"));
    // Without them July would look like a January.
    QCOMPARE(monthTax(YearToDate(), publishedMonth(), brackets), yuan("555"));
    // Other deductions lower the income like special ones.
    MonthOfPay withOther = publishedMonth();
    withOther.otherDeductions = yuan("500");
    // 18500 − 500 = 18000 taxable, and 18000 × 3 % = 540.
    QCOMPARE(monthTax(YearToDate(), withOther, brackets), yuan("540"));
}

// Lines as "kind amount from through" separated by ';' (through "-": still running); the
// message is the start of the refusal, empty when the law allows them.
void TestPayroll::specialDeductionsWithinTheLaw_data() {
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("message");
    // Two lines of 2000 for the same kind are accepted together; the limit applies to each line as
    // one child.
    QTest::newRow("second child from July") << "子女教育 2000 202601 -;子女教育 2000 202607 -"
                                            << "";
    QTest::newRow("two children in one line") << "子女教育 4000 202601 -"
                                              << "子女教育每个子女每月最多2000.00元";
    QTest::newRow("infant care per child") << "3岁以下婴幼儿照护 2000.01 202601 -"
                                           << "3岁以下婴幼儿照护每个子女";
    QTest::newRow("elders: only child") << "赡养老人 3000 202601 -"
                                        << "";
    QTest::newRow("elders: shared") << "赡养老人 1500 202601 -"
                                    << "";
    // 2000 for elders is refused, while 1500 and 3000 are accepted.
    QTest::newRow("elders: share above half") << "赡养老人 2000 202601 -"
                                              << "赡养老人每月：独生子女3000.00元";
    QTest::newRow("elders: 5000") << "赡养老人 5000 202601 -"
                                  << "赡养老人每月：独生子女3000.00元";
    // From 202606 to 202612 the two lines overlap, giving 4500 a month.
    QTest::newRow("elders: two lines at once")
        << "赡养老人 3000 202601 -;赡养老人 1500 202606 202612"
        << "赡养老人合计每月最多3000.00元";
    // The same two amounts in months that do not overlap are accepted.
    QTest::newRow("elders: one after the other")
        << "赡养老人 1500 202601 202605;赡养老人 3000 202606 -"
        << "";
    QTest::newRow("loan above the standard") << "住房贷款利息 1200 202601 -"
                                             << "住房贷款利息每月最多1000.00元";
    QTest::newRow("rent of another city") << "住房租金 1200 202601 -"
                                          << "住房租金每月按所在城市";
    QTest::newRow("rent of a small city") << "住房租金 800 202601 -"
                                          << "";
    // Loan and rent overlap from 202606 to 202608. The next two rows show that loan and rent in
    // separate months are accepted.
    QTest::newRow("loan and rent together")
        << "住房贷款利息 1000 202601 -;住房租金 1500 202606 202608"
        << "住房贷款利息和住房租金不能在同一月份扣除";
    QTest::newRow("rent until the loan starts")
        << "住房租金 1500 202601 202605;住房贷款利息 1000 202606 -"
        << "";
    QTest::newRow("rent after the loan ended")
        << "住房贷款利息 1000 202001 202512;住房租金 1100 202601 -"
        << "";
    QTest::newRow("education monthly") << "继续教育 400 202601 202712"
                                       << "";
    // 3600 confined to one month is read as a one-off certificate and may sit beside a monthly
    // 400.
    QTest::newRow("certificate once") << "继续教育 3600 202609 202609;继续教育 400 202601 -"
                                      << "";
    // Spread over two months, 3600 is judged as monthly education against 400.
    QTest::newRow("certificate over months") << "继续教育 3600 202609 202610"
                                             << "继续教育：学历教育每月最多400.00元";
    QTest::newRow("two certificates a year")
        << "继续教育 3600 202603 202603;继续教育 3600 202609 202609"
        << "继续教育的职业资格证书一年只能扣除一次";
    QTest::newRow("pension 1000 a month") << "个人养老金 1000 202601 -"
                                          << "";
    // 12000 in a single month fits the yearly limit just as 12 × 1000 does.
    QTest::newRow("pension 12000 once") << "个人养老金 12000 202612 202612"
                                        << "";
    // 12000 + 500 falls in 2026, and the refusal quotes the year and its total.
    QTest::newRow("pension beyond the year's")
        << "个人养老金 12000 202612 202612;个人养老金 500 202601 202601"
        << "个人养老金每年最多12000.00元，2026年合计12500.00元";
    // Limits follow the month: the same 2000 is refused in 2022, with a 1000 limit, and accepted
    // from 2023.
    QTest::newRow("child at 2023's standard in 2022") << "子女教育 2000 202201 202212"
                                                      << "子女教育每个子女每月最多1000.00元";
    QTest::newRow("child at 2022's standard in 2022") << "子女教育 1000 202201 202212"
                                                      << "";
    QTest::newRow("child at 2023's standard from 2023") << "子女教育 2000 202301 -"
                                                        << "";
    // The line covers 202212, which is still under the 1000 limit, so it is refused although it
    // runs on into later years.
    QTest::newRow("a line running into the raise") << "子女教育 2000 202212 -"
                                                   << "子女教育每个子女每月最多1000.00元";
    QTest::newRow("elders: 2019's share") << "赡养老人 1500 201906 202012"
                                          << "赡养老人每月：独生子女2000.00元";
    // The two 2022 lines overlap only up to a total of 2000, and the third starts after both end.
    QTest::newRow("elders: two shares at once before 2023")
        << "赡养老人 1000 202201 202212;赡养老人 1000 202206 202212;赡养老人 1000 202301 -"
        << "";
    // In 202212 three lines of 1000 are in force, 3000 against the 2000 total of that time.
    QTest::newRow("elders: three shares before the raise")
        << "赡养老人 1000 202201 -;赡养老人 1000 202206 -;赡养老人 1000 202212 202212"
        << "赡养老人合计每月最多2000.00元";
    // Starting 202107, the line covers months under the 1000 limit, though 2000 is allowed in
    // 2026.
    QTest::newRow("infants held to their first standard")
        << "3岁以下婴幼儿照护 1500 202107 -"
        << "3岁以下婴幼儿照护每个子女每月最多1000.00元";
    // Here 13000 in 202112 is accepted, while 12500 in 2026 is refused, so the yearly limit is not
    // applied in 2021.
    QTest::newRow("pension before its yearly standard")
        << "个人养老金 12000 202112 202112;个人养老金 1000 202112 202112"
        << "";
    QTest::newRow("rent held to the standard where it starts") << "住房租金 1200 201812 201901"
                                                               << "住房租金每月按所在城市";
    // 2026 holds six months, 9000 in all, which is within the limit. 2027 is the first year with
    // 12 months, 18000 in all, so that is the year named.
    QTest::newRow("pension running on") << "个人养老金 1500 202607 -"
                                        << "个人养老金每年最多12000.00元，2027年合计18000.00元";
}

void TestPayroll::specialDeductionsWithinTheLaw() {
    QFETCH(QString, lines);
    QFETCH(QString, message);
    std::vector<SpecialDeduction> deductions;
    // Each line splits on single blanks into kind, amount, first month and last month; "-" becomes
    // an empty last month.
    for (const QString &line : lines.split(';')) {
        const QStringList parts = line.split(' ');
        deductions.push_back({parts[0], *Currency::fromText(parts[1]), parts[2],
                              parts[3] == "-" ? QString() : parts[3]});
    }
    const QString fault = specialDeductionFault(deductions);
    // A valid set must give an empty fault. Otherwise only the start of the fault is compared,
    // because the full text goes on with figures.
    QVERIFY2(message.isEmpty() ? fault.isEmpty() : fault.startsWith(message), qPrintable(fault));
}

// The monthly table for a bonus paid from January 2019 through December 2027.
BonusLaw bonusLaw() {
    // The bounds are monthly figures, but bonusTax is given the whole bonus. The rows below fit a
    // bonus divided by 12 choosing the line, with the whole bonus then taxed at that rate minus
    // one quick deduction.
    BonusLaw law;
    const struct {
        const char *upTo, *rate, *quick;
    } lines[] = {{"3000", "3", "0"},      {"12000", "10", "210"},  {"25000", "20", "1410"},
                 {"35000", "25", "2660"}, {"55000", "30", "4410"}, {"80000", "35", "7160"},
                 {nullptr, "45", "15160"}};
    // The table is in force from 201901 until its end month 202712 inclusive.
    BonusTable table{{}, "202712"};
    for (const auto &line : lines)
        table.brackets.push_back({line.upTo ? std::optional(yuan(line.upTo)) : std::nullopt,
                                  percent(line.rate), yuan(line.quick)});
    law.tables.setFrom("201901", table);
    return law;
}

void TestPayroll::yearEndBonusTaxedApart_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("bonus");
    QTest::addColumn<QString>("tax"); // empty: the law taxes no bonus apart that month
    // 20000 / 12 ≈ 1666.67 falls in the first line, so 20000 × 3 % = 600.
    QTest::newRow("20000 in March") << "202603"
                                    << "20000"
                                    << "600.00";
    QTest::newRow("at the first edge") << "202612"
                                       << "36000"
                                       << "1080.00";
    // 36001 / 12 just exceeds 3000, so 36001 × 10 % − 210 = 3390.10. That is 2310.10 more tax for
    // one more yuan.
    QTest::newRow("a yuan over it") << "202612"
                                    << "36001"
                                    << "3390.10";
    QTest::newRow("second line's top") << "202612"
                                       << "144000"
                                       << "14190.00";
    // 1000000 / 12 exceeds 80000, so 1000000 × 45 % − 15160 = 434840.
    QTest::newRow("top line") << "202612"
                              << "1000000"
                              << "434840.00";
    QTest::newRow("the law's last month") << "202712"
                                          << "20000"
                                          << "600.00";
    QTest::newRow("after the law") << "202801"
                                   << "20000"
                                   << "";
    QTest::newRow("before the law") << "201812"
                                    << "20000"
                                    << "";
}

void TestPayroll::yearEndBonusTaxedApart() {
    QFETCH(QString, month);
    QFETCH(QString, bonus);
    QFETCH(QString, tax);
    const std::vector<TaxBracket> brackets = bonusLaw().bracketsFor(month);
    // bracketsFor is empty exactly in the months with no bonus table, and those rows have an empty
    // tax.
    QCOMPARE(brackets.empty(), tax.isEmpty());
    if (!brackets.empty())
        QCOMPARE(bonusTax(*Currency::fromText(bonus), brackets).toFixed2(), tax);
}

// Above an edge the whole bonus moves to the higher rate: until the bonus has grown enough,
// it keeps less after tax than the edge itself.
void TestPayroll::bonusJustOverAnEdge_data() {
    // edge is the bonus edge just below, as returned by bonusEdgeBelow; it is 12 times a line's
    // monthly bound.
    QTest::addColumn<QString>("bonus");
    QTest::addColumn<QString>("edge"); // empty: no warning
    QTest::newRow("at the edge") << "36000"
                                 << "";
    QTest::newRow("a yuan over") << "36001"
                                 << "36000.00";
    // At 38566.67 the tax is 38566.67 × 10 % − 210 = 3646.67, leaving 34920.00, as much as 36000 −
    // 1080 leaves.
    QTest::newRow("where it keeps as much") << "38566.67"
                                            << "";
    // At 38566.66 the tax rounds to 3646.67, leaving 34919.99, still less than the edge keeps.
    QTest::newRow("a fen short of that") << "38566.66"
                                         << "36000.00";
    // 300001 / 12 passes the 25000 line into 25 %, so the edge is 300000.
    QTest::newRow("over the third edge") << "300001"
                                         << "300000.00";
    QTest::newRow("first line") << "20000"
                                << "";
}

void TestPayroll::bonusJustOverAnEdge() {
    QFETCH(QString, bonus);
    QFETCH(QString, edge);
    // The bonus edge is looked up in 202612, when the table is in force.
    const std::optional<Currency> found =
        bonusEdgeBelow(*Currency::fromText(bonus), bonusLaw().bracketsFor("202612"));
    QCOMPARE(found ? found->toFixed2() : QString(), edge);
}

void TestPayroll::basicDeductionByTheYearsChoice_data() {
    QTest::addColumn<QString>("choice"); // none, whole year, since January
    QTest::addColumn<QString>("month");
    // before is the basic deduction the year has already taken, in yuan.
    QTest::addColumn<QString>("before"); // the year's basic deductions so far
    QTest::addColumn<QString>("deduction");
    // With neither choice, each month takes the plain 5000.
    QTest::newRow("none") << "none"
                          << "202607"
                          << "0"
                          << "5000.00";
    // With the whole-year choice, the result is 12 × 5000 minus what was already taken: 60000 at
    // the first pay, whatever its month, and 0 afterwards.
    QTest::newRow("whole year in January") << "whole year"
                                           << "202601"
                                           << "0"
                                           << "60000.00";
    QTest::newRow("whole year after January") << "whole year"
                                              << "202602"
                                              << "60000"
                                              << "0.00";
    QTest::newRow("whole year from a later first pay") << "whole year"
                                                       << "202603"
                                                       << "0"
                                                       << "60000.00";
    // Since January, the result is the months up to this one times 5000, minus what was taken: 7 ×
    // 5000 − 0 = 35000 in July, and 8 × 5000 − 35000 = 5000 in August.
    QTest::newRow("first pay in July") << "since January"
                                       << "202607"
                                       << "0"
                                       << "35000.00";
    QTest::newRow("the month after") << "since January"
                                     << "202608"
                                     << "35000"
                                     << "5000.00";
    // 2 × 5000 − 60000 is negative, and the deduction stops at 0.00.
    QTest::newRow("more than the months") << "since January"
                                          << "202602"
                                          << "60000"
                                          << "0.00";
}

void TestPayroll::basicDeductionByTheYearsChoice() {
    QFETCH(QString, choice);
    QFETCH(QString, month);
    QFETCH(QString, before);
    QFETCH(QString, deduction);
    // The first switch is false in every row; only the two choices under test vary.
    const YearSwitches switches{false, choice == "whole year", choice == "since January"};
    YearToDate year;
    year.basicDeductions = *Currency::fromText(before);
    QCOMPARE(basicDeductionIn(switches, year, month, yuan("5000")).toFixed2(), deduction);
}

// Relief lowers the year's tax from its month on; more than a month's tax is carried on.
void TestPayroll::reliefLowersTheYearsTax_data() {
    // month is the month, 1 to 4, that gets the relief, relief is its amount, and taxes lists the
    // four months' withholding separated by blanks.
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("relief");
    QTest::addColumn<QString>("taxes"); // January to April
    QTest::newRow("none") << 1 << "0"
                          << "555.00 625.00 1850.00 1850.00";
    // The relief takes 100 off March only; April withholds its usual 1850 again, because the
    // relief lowered both the cumulative tax and the amount withheld.
    QTest::newRow("100 in March") << 3 << "100"
                                  << "555.00 625.00 1750.00 1850.00";
    // 1000 exceeds January's 555, so January withholds 0 and the remaining 445 lowers February:
    // 625 − 445 = 180.
    QTest::newRow("more than a month's") << 1 << "1000"
                                         << "0.00 180.00 1850.00 1850.00";
}

void TestPayroll::reliefLowersTheYearsTax() {
    QFETCH(int, month);
    QFETCH(QString, relief);
    const std::vector<TaxBracket> brackets = law().bracketsFor("202601");
    YearToDate year;
    QStringList taxes;
    for (int m = 1; m <= 4; ++m) {
        MonthOfPay pay = publishedMonth();
        // The relief is set only in the chosen month; every other month is the plain
        // publishedMonth.
        if (m == month)
            pay.taxRelief = *Currency::fromText(relief);
        const Currency tax = monthTax(year, pay, brackets);
        taxes << tax.toFixed2();
        year.add(pay, tax);
    }
    QTEST(taxes.join(' '), "taxes");
}

// This test needs no widgets, unlike the other two files, which start a full application with
// QTEST_MAIN.
QTEST_GUILESS_MAIN(TestPayroll)
#include "test_payroll.moc"
