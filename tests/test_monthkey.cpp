// Month keys: reading "yyyymm" texts and the months typed as "2026年11月", stepping across
// year ends, and the months the program keeps (200501 to 210012).
#include "monthkey.h"
#include "monthtext.h"

#include <QTest>

// Each _data slot feeds rows to the slot of the same name without the suffix.
class MonthKeyTest : public QObject {
    Q_OBJECT
private slots:
    void fromText_data();
    void fromText();
    void stepping_data();
    void stepping();
    void keptRange_data();
    void keptRange();
    void orderIsTextOrder();
    void typedMonth_data();
    void typedMonth();
    void keptYear_data();
    void keptYear();
};

// caption is the month as the windows name it, with no leading zero on the month. It is empty for
// texts that do not read.
void MonthKeyTest::fromText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<QString>("caption");
    // The texts are UTF-8 literals, some of them with Chinese characters, so they are converted
    // with fromUtf8.
    const auto row = [](const char *name, const char *text, bool reads, const char *caption) {
        QTest::newRow(name) << QString::fromUtf8(text) << reads << QString::fromUtf8(caption);
    };
    row("first kept", "200501", true, "2005年1月");
    row("last kept", "210012", true, "2100年12月");
    row("November", "202611", true, "2026年11月");
    // Both of these are well-formed months just outside the kept range 200501 to 210012, and both
    // are refused.
    row("before the first", "200412", false, "");
    row("after the last", "210101", false, "");
    row("month 00", "202600", false, "");
    row("month 13", "202613", false, "");
    row("five digits", "20261", false, "");
    row("seven digits", "2026111", false, "");
    // Together these rows require exactly six ASCII digits: no sign, no blank at either end, no
    // full-width digits and no letters.
    row("empty", "", false, "");
    row("letter inside the range", "20a501", false, "");
    row("minus", "2026-1", false, "");
    row("plus", "+20261", false, "");
    row("blank", " 20261", false, "");
    row("trailing blank", "20261 ", false, "");
    row("full-width digits", "２０２６１１", false, "");
    // fromText takes only the six-digit form; the typed caption form is read by monthKeyOf.
    row("caption", "2026年11月", false, "");
}

// A key read back gives the same text, and anything else is refused by both ways in; the
// windows show a refused text as it is.
void MonthKeyTest::fromText() {
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(QString, caption);
    const std::optional<MonthKey> key = MonthKey::fromText(text);
    QCOMPARE(key.has_value(), reads);
    // monthCaption returns a text that does not read unchanged, instead of an empty or substitute
    // caption.
    QCOMPARE(monthCaption(text), reads ? caption : text);
    if (!reads) {
        // of is the throwing counterpart of fromText: it throws std::invalid_argument for every
        // text that fromText refuses.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, MonthKey::of(text));
        return;
    }
    // These round trips tie together the text, the caption, the throwing constructor and the
    // (year, month) constructor.
    QCOMPARE(key->text(), text);
    QCOMPARE(key->caption(), caption);
    QCOMPARE(MonthKey::of(text), *key);
    QCOMPARE(MonthKey(key->year(), key->month()), *key);
}

// Each row names the month, its next and previous months, and the first and last month of its
// year.
void MonthKeyTest::stepping_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("yearStart");
    QTest::addColumn<QString>("yearEnd");
    const auto row = [](const char *month, const char *next, const char *previous,
                        const char *start, const char *end) {
        QTest::newRow(month) << month << next << previous << start << end;
    };
    row("202601", "202602", "202512", "202601", "202612");
    row("202612", "202701", "202611", "202601", "202612");
    row("202607", "202608", "202606", "202601", "202612");
    // Stepping back from the first kept month gives 200412, and stepping forward from the last
    // gives 210101. Arithmetic is not held to the kept range.
    row("200501", "200502", "200412", "200501", "200512");
    row("210012", "210101", "210011", "210001", "210012");
}

void MonthKeyTest::stepping() {
    QFETCH(QString, month);
    const MonthKey key = MonthKey::of(month);
    QTEST(key.next().text(), "next");
    QTEST(key.previous().text(), "previous");
    QTEST(key.yearStart().text(), "yearStart");
    QTEST(key.yearEnd().text(), "yearEnd");
    // next and previous undo each other, even across a year end such as 202612 to 202701.
    QCOMPARE(key.next().previous(), key);
    QCOMPARE(key.monthsUntil(key.next()), 1);
    QCOMPARE(key.next().monthsUntil(key), -1);
    // For example 202607: from yearStart 202601 to 202607 is 6 months, which is month 7 minus 1.
    QCOMPARE(key.yearStart().monthsUntil(key), key.month() - 1);
    // Adding or subtracting 12 months keeps the month and moves the year. For 210012 the result
    // 211012 lies outside the kept range but is still computed.
    QCOMPARE(key.plusMonths(12).text(), MonthKey(key.year() + 1, key.month()).text());
    QCOMPARE(key.plusMonths(-12).text(), MonthKey(key.year() - 1, key.month()).text());
}

// Arithmetic may step outside the months kept; such a month still has its text, and is not
// kept, as a key read from that text would not be.
void MonthKeyTest::keptRange_data() {
    // Each row gives a year and month and the text that MonthKey must produce; kept says whether
    // the month lies in the kept range.
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("kept");
    QTest::newRow("December before the first") << 2004 << 12 << "200412" << false;
    QTest::newRow("first") << 2005 << 1 << "200501" << true;
    QTest::newRow("last") << 2100 << 12 << "210012" << true;
    QTest::newRow("January after the last") << 2101 << 1 << "210101" << false;
    // The year is zero-padded to four digits, so year 201 and month 1 give "020101", which is
    // outside the range.
    QTest::newRow("year of three digits") << 201 << 1 << "020101" << false;
}

void MonthKeyTest::keptRange() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(bool, kept);
    const MonthKey key(year, month);
    QTEST(key.text(), "text");
    QCOMPARE(key.isKept(), kept);
    // fromText accepts exactly the texts of kept months, so isKept and fromText agree on every
    // row.
    QCOMPARE(MonthKey::fromText(key.text()).has_value(), kept);
}

// Keys are compared in the database as text: the order of the type must be the same.
void MonthKeyTest::orderIsTextOrder() {
    // The list is in ascending order and includes year ends and the range bounds. Every ordered
    // pair, including each key with itself, is compared.
    const QList<MonthKey> months = {{2005, 1},  {2005, 12}, {2006, 1}, {2026, 9},
                                    {2026, 10}, {2099, 12}, {2100, 1}, {2100, 12}};
    for (const MonthKey &a : months)
        for (const MonthKey &b : months) {
            QCOMPARE(a < b, a.text() < b.text());
            QCOMPARE(a == b, a.text() == b.text());
            // monthsUntil is positive exactly when a comes before b, zero for equal keys and
            // negative otherwise.
            QCOMPARE(a.monthsUntil(b) > 0, a < b);
        }
    // 2005 to 2100 is 96 years, so 1152 kept months; the first and last are 1151 months apart.
    QCOMPARE(MonthKey(2005, 1).monthsUntil({2100, 12}), 96 * 12 - 1);
}

// key is the six-digit key, or the typed text unchanged when it names no kept month.
void MonthKeyTest::typedMonth_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("key");
    const auto row = [](const char *typed, const char *key) {
        QTest::newRow(typed) << QString::fromUtf8(typed) << QString::fromUtf8(key);
    };
    row("2026年11月", "202611");
    row("2019年1月", "201901");
    // A month may have a leading zero, but never three digits, as "2026年011月" below shows.
    row("2019年01月", "201901");
    // Blanks around the typed text are dropped, and text that is already a key passes through
    // unchanged.
    row(" 2026年1月 ", "202601");
    row("201901", "201901");
    row("2026年13月", "2026年13月");
    row("2026年0月", "2026年0月");
    row("2026年011月", "2026年011月");
    row("2026年+1月", "2026年+1月");
    row("2004年12月", "2004年12月");
    row("2101年1月", "2101年1月");
    row("-201年1月", "-201年1月");
    // Without the final 月 the text is not read as a month.
    row("2026年11", "2026年11");
}

// What the clerk typed becomes a key only when it names a kept month; else it stays as typed,
// for the window to refuse and show.
void MonthKeyTest::typedMonth() {
    QFETCH(QString, typed);
    QTEST(monthKeyOf(typed), "key");
}

// A kept year is four ASCII digits from 2005 to 2100. Shorter, longer-valued, lettered and empty
// texts are refused.
void MonthKeyTest::keptYear_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("kept");
    QTest::newRow("first") << "2005" << true;
    QTest::newRow("last") << "2100" << true;
    QTest::newRow("before") << "2004" << false;
    QTest::newRow("after") << "2101" << false;
    QTest::newRow("letters") << "20a6" << false;
    QTest::newRow("short") << "205" << false;
    QTest::newRow("empty") << "" << false;
}

void MonthKeyTest::keptYear() {
    QFETCH(QString, typed);
    QTEST(isKeptYear(typed), "kept");
}

QTEST_MAIN(MonthKeyTest)
#include "test_monthkey.moc"
