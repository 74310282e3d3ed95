#pragma once

#include "inforce.h"

#include <QString>
#include <vector>

// A setting the organisation changes from a month on: its value from the first, then each
// change as a row of its own, so that what was in force for a stored month stays as it was.
template <typename Value> struct DatedSetting {
    Value initial;          // in force before the first change
    InForce<Value> changes; // one a month

    // The value in force in `month`: the latest change not after it, else the initial one.
    const Value &in(const QString &month) const {
        const Value *changed = changes.in(month);
        return changed ? *changed : initial;
    }

    // The value in force from the latest change on.
    const Value &latest() const {
        const Dated<Value> *last = changes.latest();
        return last ? last->value : initial;
    }

    // The month the latest change starts; empty without changes.
    QString latestFrom() const {
        const Dated<Value> *last = changes.latest();
        return last ? last->fromMonth : QString();
    }

    // Sets the value from `month` on (empty: the initial one), replacing a change of that
    // same month.
    void setFrom(const QString &month, const Value &value) {
        if (month.isEmpty())
            initial = value;
        else
            changes.setFrom(month, value);
    }

    // Every row as the dialogs list it: the initial one from the empty month, then the changes.
    std::vector<Dated<Value>> rows() const {
        std::vector<Dated<Value>> all = {{QString(), initial}};
        all.insert(all.end(), changes.begin(), changes.end());
        return all;
    }

    bool operator==(const DatedSetting &) const = default;
};
