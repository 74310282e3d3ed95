// Amounts at the edges: rounding to the fen, reading typed text, and values beyond 64 bits of
// ten-thousandths, which must be refused instead of wrapping around.
#include "currency.h"
#include "currencyprint.h"
#include "workspace.h"

#include <QTest>
#include <limits>

namespace {

// The two ends of the signed 64-bit range, in ten-thousandths of a yuan: as the rows below show,
// most reads as 922337203685477.5807 and least as -922337203685477.5808.
constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();

} // namespace

// QtTest runs each slot ending in _data first, to fill a table of named rows, then runs the slot
// of the same name once per row. QFETCH and QTEST read that row's columns by name.
class CurrencyTest : public QObject {
    Q_OBJECT
private slots:
    void toFixed2_data();
    void toFixed2();
    void fromText_data();
    void fromText();
    void outOfRangeIsAnError_data();
    void outOfRangeIsAnError();
    void times_data();
    void times();
    void rateRounding_data();
    void rateRounding();
    void hugeParameterIsAnError_data();
    void hugeParameterIsAnError();
};

// Units are ten-thousandths, so a fen is 100 units. fixed rounds to the fen, half away from zero:
// 10050 is 1.005, which becomes 1.01. -49 rounds to zero and must print without a minus sign.
// plain drops trailing zeros, so 120000 gives "12".
void CurrencyTest::toFixed2_data() {
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<QString>("plain");
    QTest::newRow("half a fen up") << qint64(10050) << "1.01"
                                   << "1.005";
    QTest::newRow("just below half a fen") << qint64(10049) << "1.00"
                                           << "1.0049";
    QTest::newRow("negative half a fen") << qint64(-10050) << "-1.01"
                                         << "-1.005";
    QTest::newRow("below a fen, no minus zero") << qint64(-49) << "0.00"
                                                << "-0.0049";
    QTest::newRow("whole") << qint64(120000) << "12.00"
                           << "12";
    // The ends of the range round down in magnitude (.5807 to .58, .5808 to .58), so rounding them
    // never has to go past the range.
    QTest::newRow("largest") << qint64(most) << "922337203685477.58"
                             << "922337203685477.5807";
    QTest::newRow("most negative") << qint64(least) << "-922337203685477.58"
                                   << "-922337203685477.5808";
}

void CurrencyTest::toFixed2() {
    QFETCH(qint64, units);
    const Currency amount = Currency::fromUnits(units);
    QTEST(amount.toFixed2(), "fixed");
    QTEST(amount.toPlainText(), "plain");
}

// The units column is only compared when reads is true; refused rows carry 0 as filler.
void CurrencyTest::fromText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<qint64>("units");
    // The literals are UTF-8, so they go through QString::fromUtf8 before being added to the row.
    const auto row = [](const char *name, const char *text, bool reads, qint64 units) {
        QTest::newRow(name) << QString::fromUtf8(text) << reads << units;
    };
    row("two decimals", "1234.56", true, 12345600);
    row("leading point", ".05", true, 500);
    row("trailing point", "7.", true, 70000);
    row("negative", "-0.3", true, -3000);
    // Up to four decimals are exact units; a fifth decimal is refused rather than rounded.
    row("four decimals", "0.0001", true, 1);
    row("five decimals", "0.00001", false, 0);
    row("largest", "922337203685477.5807", true, most);
    row("most negative", "-922337203685477.5808", true, least);
    // One unit past either end is refused instead of wrapping to the other end.
    row("one unit beyond the largest", "922337203685477.5808", false, 0);
    row("one unit beyond the most negative", "-922337203685477.5809", false, 0);
    row("far beyond", "100000000000000000000", false, 0);
    row("empty", "", false, 0);
    row("lone minus", "-", false, 0);
    row("lone point", ".", false, 0);
    // Only the bare form is read: grouping commas, a plus sign and a leading blank are each
    // refused.
    row("grouping", "1,000", false, 0);
    row("plus", "+1", false, 0);
    row("blank", " 1", false, 0);
}

void CurrencyTest::fromText() {
    QFETCH(QString, text);
    QFETCH(bool, reads);
    const std::optional<Currency> amount = Currency::fromText(text);
    QCOMPARE(amount.has_value(), reads);
    // The optional is only dereferenced when a value is expected, because amount-> on an empty
    // optional is undefined.
    if (reads)
        QTEST(qint64(amount->units()), "units");
}

// Each conversion or sum either gives the exact amount or throws; none wraps around.
void CurrencyTest::outOfRangeIsAnError_data() {
    // Each row stores a function instead of a Currency, so that the throw happens inside
    // QVERIFY_THROWS_EXCEPTION and not while the table is being built.
    QTest::addColumn<std::function<Currency()>>("convert");
    const auto row = [](const char *name, std::function<Currency()> convert) {
        QTest::newRow(name) << std::move(convert);
    };
    // 1e15 yuan is 1e19 units, above most (about 9.22e18).
    row("1e15 yuan", [] { return Currency::fromDouble(1e15); });
    row("-1e15 yuan", [] { return Currency::fromDouble(-1e15); });
    row("infinity", [] { return Currency::fromDouble(std::numeric_limits<double>::infinity()); });
    row("not a number", [] { return Currency::fromDouble(std::nan("")); });
    // most / 1000 whole yuan is 9223372036854775; times 10000 units per yuan, that is about
    // 9.2e19, far beyond most.
    row("whole yuan beyond the range", [] { return Currency::fromYuan(most / 1000); });
    row("sum", [] { return Currency::fromUnits(most) + Currency::fromUnits(1); });
    row("difference", [] { return Currency::fromUnits(least) - Currency::fromUnits(1); });
    // most - 1 plus 2 overshoots by one, which checks that += refuses just as + does.
    row("accumulated", [] {
        Currency total = Currency::fromUnits(most - 1);
        total += Currency::fromUnits(2);
        return total;
    });
}

void CurrencyTest::outOfRangeIsAnError() {
    QFETCH(std::function<Currency()>, convert);
    // The row fails if convert() returns normally or throws any other type.
    QVERIFY_THROWS_EXCEPTION(CurrencyRangeError, convert());
}

// A count times an amount is exact or refused, at both ends of the range and for either sign.
void CurrencyTest::times_data() {
    QTest::addColumn<qint64>("units");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<qint64>("product");
    const auto row = [](const char *name, qint64 units, qint64 count, bool fits, qint64 product) {
        QTest::newRow(name) << units << count << fits << product;
    };
    row("twelve months of 5000.00", 50000000, 12, true, 600000000);
    row("none", most, 0, true, 0);
    row("once", least, 1, true, least);
    row("negative count", 123, -3, true, -369);
    row("largest turned", most, -1, true, -most);
    // The range is lopsided: most × -1 fits as -most, but least × -1 would be 2^63, one more than
    // most.
    row("most negative turned", least, -1, false, 0);
    // most / 2 is 4611686018427387903, and twice that is most - 1. One unit more gives 2^63, which
    // does not fit.
    row("half the largest twice", most / 2, 2, true, most - 1);
    row("just over half the largest twice", most / 2 + 1, 2, false, 0);
    // least / 2 is exactly -2^62, so twice that is least itself. One unit lower gives least - 2,
    // which does not fit.
    row("half the most negative twice", least / 2, 2, true, least);
    row("just under half the most negative twice", least / 2 - 1, 2, false, 0);
    row("a unit the largest count of times", 1, most, true, most);
    row("a count beyond 32 bits", 10000, qint64(1) << 32, true, qint64(10000) << 32);
    // 2^32 × 2^30 is 2^62 and fits. With 2^31 as the count, the positive product 2^63 overflows,
    // while the negative one is exactly least.
    row("both beyond 30 bits", qint64(1) << 32, qint64(1) << 30, true, qint64(1) << 62);
    row("both beyond 30 bits, to 2^63", qint64(1) << 32, qint64(1) << 31, false, 0);
    row("both beyond 30 bits, to -2^63", -(qint64(1) << 32), qint64(1) << 31, true, least);
}

void CurrencyTest::times() {
    QFETCH(qint64, units);
    QFETCH(qint64, count);
    QFETCH(bool, fits);
    const Currency amount = Currency::fromUnits(units);
    if (!fits) {
        QVERIFY_THROWS_EXCEPTION(CurrencyRangeError, amount.times(count));
        return;
    }
    QTEST(qint64(amount.times(count).units()), "product");
}

// Money computed with a rate, as a contribution (amount × rate ÷ 100 %) or the tax of a
// bracket (income × rate − quick deduction × 100 %, ÷ 100 %): exact beyond 64 bits until it is
// rounded to the fen, half away from zero, and refused only when the rounded amount does not fit.
void CurrencyTest::rateRounding_data() {
    // Each row computes (amount × rate − subtracted × scale) ÷ scale in Wide and rounds the result
    // to the fen. With scale 1 and rate 1, this rounds the amount itself.
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<qint64>("rate");
    QTest::addColumn<qint64>("subtracted");
    QTest::addColumn<qint64>("scale");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<qint64>("units");
    const auto row = [](const char *name, qint64 amount, qint64 rate, qint64 subtracted,
                        qint64 scale, bool fits, qint64 units) {
        QTest::newRow(name) << amount << rate << subtracted << scale << fits << units;
    };
    constexpr qint64 whole = 1000000; // 100 % in ten-thousandths of a percent
    // 100000000 × 30000 ÷ 1000000 gives 3000000 units, which is 300.00 yuan.
    row("3 % of 10000.00", 100000000, 30000, 0, whole, true, 3000000);
    row("half a fen up", 10050, 1, 0, 1, true, 10100);
    row("negative half a fen", -10050, 1, 0, 1, true, -10100);
    row("below half a fen", 10049, 1, 0, 1, true, 10000);
    row("negative below half a fen", -10049, 1, 0, 1, true, -10000);
    // 12345678901 × 123456 − 98765 × 1000000 is 1524049369401856. Divided by 1000000, that is
    // 1524049369.4 units. The 69.4 left over within the fen is at least 50, so it rounds up to
    // 1524049400. With a negative amount the quick deduction still subtracts, giving
    // -1524246899.4, which rounds away from zero to -1524246900.
    row("odd digits", 12345678901, 123456, 98765, whole, true, 1524049400);
    row("odd digits, negative", -12345678901, 123456, 98765, whole, true, -1524246900);
    // most ends in ...5807, which drops 7 units down to the fen. least ends in ...5808, which
    // gains 8 units toward zero.
    row("largest at 100 %", most, whole, 0, whole, true, most - 7);
    row("most negative at 100 %", least, whole, 0, whole, true, least + 8);
    // Before rounding this is least - 1 (...5809). It is accepted because only the rounded value
    // (least + 8) has to fit.
    row("below the most negative before rounding", least, whole, 1, whole, true, least + 8);
    // 0 − least × 1 is 2^63, which is most + 1 (...5808). It rounds to ...58, which is most - 7.
    row("beyond the largest before rounding", 1, 0, least, 1, true, most - 7);
    // 5e18 × 450000 is about 2.25e24, well past 64 bits. After the deduction and the division it
    // is 2.25e18 − 1.8192e9 = 2249999998180800000, which fits.
    row("bracket beyond 64 bits", 5000000000000000000, 450000, 1819200000, whole, true,
        2249999998180800000);
    // 3 × 2^62 overflows 64 bits before the division. Halved, it is 6917529027641081856, and the
    // 56 left over rounds up to ...1900.
    row("a half scale", qint64(1) << 62, 3, 0, 2, true, 6917529027641081900);
    row("largest at 200 %", most, 2 * whole, 0, whole, false, 0);
    row("most negative at 200 %", least, 2 * whole, 0, whole, false, 0);
}

void CurrencyTest::rateRounding() {
    QFETCH(qint64, amount);
    QFETCH(qint64, rate);
    QFETCH(qint64, subtracted);
    QFETCH(qint64, scale);
    QFETCH(bool, fits);
    // The call is wrapped in a lambda so that the throwing case can be evaluated inside
    // QVERIFY_THROWS_EXCEPTION.
    const auto rounded = [&] {
        // Widening amount and subtracted before multiplying is what keeps the products and the
        // difference from overflowing before the division.
        return Currency::fenHalfAwayFromZero(Wide(amount) * rate - Wide(subtracted) * scale, scale);
    };
    if (!fits) {
        QVERIFY_THROWS_EXCEPTION(CurrencyRangeError, rounded());
        return;
    }
    QTEST(qint64(rounded().units()), "units");
}

// An amount parameter too large for its column is refused before anything is written.
void CurrencyTest::hugeParameterIsAnError_data() {
    // Each row sets the :f1 parameter a different way. The expectations below require each of them
    // to be refused at execSql.
    QTest::addColumn<std::function<void(Parameter &)>>("set");
    QTest::newRow("floating") << std::function<void(Parameter &)>(
        [](Parameter &p) { p.setFloat(1e15); });
    QTest::newRow("integer") << std::function<void(Parameter &)>(
        [](Parameter &p) { p.setInteger(most / 100); });
    QTest::newRow("text") << std::function<void(Parameter &)>(
        [](Parameter &p) { p.setText(QStringLiteral("1e300")); });
}

void CurrencyTest::hugeParameterIsAnError() {
    QFETCH(std::function<void(Parameter &)>, set);
    Workspace workspace;
    DM->AQUP.clearSql();
    DM->AQUP.addLine(QStringLiteral("insert into GZB (ny,ygh,f1) values ('202612',1,:f1)"));
    set(DM->AQUP.param(QStringLiteral("f1")));
    // The count that follows must be 0, showing that the refused statement left no row in GZB.
    QVERIFY_THROWS_EXCEPTION(CurrencyRangeError, DM->AQUP.execSql());
    openLines(DM->AQ1, {"select count(*) as n from GZB"});
    QCOMPARE(DM->AQ1.field(QStringLiteral("n")).asInteger(), 0);
}

QTEST_MAIN(CurrencyTest)
#include "test_currency.moc"
