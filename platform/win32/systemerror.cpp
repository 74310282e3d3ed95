/*
 * Wraps GetLastError codes in std::error_code values with a category of their own. Messages come
 * from the system, and default conditions let a few Windows codes compare equal to std::errc
 * values. The category is one function-local static, so codes made anywhere share it and compare
 * by its identity.
 */
#include "systemerror.h"

#include <string>
#include <windows.h>

namespace platform {

namespace {

class WindowsCategory : public std::error_category {
public:
    const char *name() const noexcept override { return "windows"; }

    // In the system's language and the program's 8-bit code page, as the C library's
    // messages are.
    std::string message(int code) const override {
        char *text = nullptr;
        const DWORD length =
            FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                               FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, DWORD(code), 0, reinterpret_cast<char *>(&text), 0, nullptr);
        // When the system has no text, code 42 reads "error 42".
        std::string said = length > 0 ? std::string(text, length) : "error " + std::to_string(code);
        LocalFree(text);
        // System messages end in a line break, so trailing CR, LF and blanks are stripped.
        while (!said.empty() && (said.back() == '\n' || said.back() == '\r' || said.back() == ' '))
            said.pop_back();
        return said;
    }

    std::error_condition default_error_condition(int code) const noexcept override {
        switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return std::errc::no_such_file_or_directory;
        case ERROR_ACCESS_DENIED:
        // A file held open without sharing counts as refused permission, the same as denied
        // access.
        case ERROR_SHARING_VIOLATION:
            return std::errc::permission_denied;
        case ERROR_WRITE_PROTECT:
            return std::errc::read_only_file_system;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return std::errc::file_exists;
        case ERROR_LOCK_VIOLATION:
            return std::errc::resource_unavailable_try_again;
        case ERROR_NOT_SAME_DEVICE:
            return std::errc::cross_device_link;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return std::errc::no_space_on_device;
        default:
            // An unlisted code stays a condition of this category and equals only the same Windows
            // code.
            return {code, *this};
        }
    }
};

} // namespace

const std::error_category &windowsCategory() {
    static const WindowsCategory category;
    return category;
}

std::error_code lastSystemError() {
    return {int(GetLastError()), windowsCategory()};
}

} // namespace platform
