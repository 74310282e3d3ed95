#pragma once

#include <stdexcept>

namespace DatabaseSetup {

// The set-up could not make what it was asked for; the text says what and why.
class SetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace DatabaseSetup
