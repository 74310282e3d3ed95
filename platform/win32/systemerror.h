#pragma once

#include <system_error>

namespace platform {

// Windows' own error codes (GetLastError), said in the system's words and compared with the
// portable conditions (std::errc) where one means the same.
const std::error_category &windowsCategory();

// What the system said of the last call that failed.
std::error_code lastSystemError();

} // namespace platform
