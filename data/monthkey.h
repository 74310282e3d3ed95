#pragma once

#include <QString>
#include <QStringView>
#include <compare>
#include <optional>
#include <stdexcept>

// A month as the program stores it: the key "yyyymm", fixed width, so that text order is time
// order and a range of months is two bound keys. Arithmetic on months is done here and only
// here, never on the digits of a key or in SQL.
class MonthKey {
public:
    // Month 1 to 12; any year of four digits.
    constexpr MonthKey(int year, int month) : m_index(year * 12 + month - 1) {}

    // The months the program keeps: January 2005 to December 2100, the range of its year
    // boxes. A key outside them would be stored where no window reaches it.
    static constexpr MonthKey firstKept() { return {2005, 1}; }
    static constexpr MonthKey lastKept() { return {2100, 12}; }

    // A key the clerk typed or a file held: six digits "yyyymm", a month from 01 to 12, among
    // the months kept. Nothing for any other text.
    static std::optional<MonthKey> fromText(QStringView text);
    // A key the program made or already checked; another text is a fault in the program and
    // throws std::invalid_argument.
    static MonthKey of(QStringView key);

    constexpr int year() const { return m_index / 12; }
    constexpr int month() const { return m_index % 12 + 1; }
    constexpr bool isKept() const { return firstKept() <= *this && *this <= lastKept(); }

    constexpr MonthKey plusMonths(int count) const { return MonthKey(m_index + count); }
    constexpr MonthKey next() const { return plusMonths(1); }
    constexpr MonthKey previous() const { return plusMonths(-1); }
    // How many months lie from this one to `later`: 0 for the same month, negative before it.
    constexpr int monthsUntil(MonthKey later) const { return later.m_index - m_index; }
    constexpr MonthKey yearStart() const { return {year(), 1}; }
    constexpr MonthKey yearEnd() const { return {year(), 12}; }

    // "202611", as stored.
    QString text() const;
    // "2026年11月", as the windows show a month.
    QString caption() const;

    constexpr auto operator<=>(const MonthKey &) const = default;

private:
    constexpr explicit MonthKey(int index) : m_index(index) {}
    // Months since January of year 0.
    int m_index;
};

// A month key as the windows show it: "201901" is "2019年1月". Anything else, such as a text
// the clerk is still typing, as it is.
QString monthCaption(const QString &key);
