#pragma once

#include <QString>
#include <algorithm>
#include <utility>
#include <vector>

// A dated row: what holds from `fromMonth` (a month key) until the next row starts.
template <typename Value> struct Dated {
    QString fromMonth;
    Value value;
    bool operator==(const Dated &) const = default;
};

// Everything the law or the organisation changes from a month on is kept as dated rows, and a
// month is always answered the same way: by the latest row whose start is not after it. A new
// row is added from its own month, so what was in force for a month already stored stays.
template <typename Value> class InForce {
public:
    InForce() = default;
    // Rows in any order; of two rows of one month the later given holds.
    explicit InForce(const std::vector<Dated<Value>> &rows) {
        for (const Dated<Value> &row : rows)
            setFrom(row.fromMonth, row.value);
    }

    // The value in force in `month`; none before the first row starts. A row from the empty
    // month holds from before every month.
    const Value *in(const QString &month) const {
        const auto after = std::upper_bound(
            m_rows.begin(), m_rows.end(), month,
            [](const QString &key, const Dated<Value> &row) { return key < row.fromMonth; });
        return after == m_rows.begin() ? nullptr : &std::prev(after)->value;
    }

    // The value in force in `month`, or `otherwise` before the first row.
    Value valueIn(const QString &month, Value otherwise = Value()) const {
        const Value *found = in(month);
        return found ? *found : std::move(otherwise);
    }

    // The row in force from the latest start on; none without rows.
    const Dated<Value> *latest() const { return m_rows.empty() ? nullptr : &m_rows.back(); }

    // Sets the value from `month` on, replacing a row of that same month.
    void setFrom(const QString &month, Value value) {
        const auto at = std::lower_bound(
            m_rows.begin(), m_rows.end(), month,
            [](const Dated<Value> &row, const QString &key) { return row.fromMonth < key; });
        if (at != m_rows.end() && at->fromMonth == month)
            at->value = std::move(value);
        else
            m_rows.insert(at, {month, std::move(value)});
    }

    // The rows in rising order of month, one a month.
    const std::vector<Dated<Value>> &rows() const { return m_rows; }
    bool empty() const { return m_rows.empty(); }
    auto begin() const { return m_rows.begin(); }
    auto end() const { return m_rows.end(); }

    bool operator==(const InForce &) const = default;

private:
    std::vector<Dated<Value>> m_rows;
};
