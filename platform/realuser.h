#pragma once

#include <string>

namespace platform {

// The name the system gives the user the program runs as, in UTF-8, whatever the
// environment says; empty when the system knows no name for them.
std::string realUserName();

} // namespace platform
