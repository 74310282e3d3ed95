#pragma once

#include "currency.h"
#include "query.h"

#include <optional>

// An amount a setting may lack (a floor, a cap, a line's limit), stored as null.

inline std::optional<Currency> optionalAmount(const Field &field) {
    if (field.isNull())
        return std::nullopt;
    return field.asCurrency();
}
