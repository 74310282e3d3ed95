#pragma once

#include <cerrno>
#include <system_error>

namespace platform {

// What the system said of the last call that failed.
inline std::error_code lastSystemError() {
    return {errno, std::system_category()};
}

} // namespace platform
