/*
 * Gives the name of the user the process runs as, in UTF-8. It is empty when the call fails or
 * returns no name.
 */
#include "realuser.h"

#include <windows.h>

namespace platform {

std::string realUserName() {
    wchar_t name[257]{};
    DWORD size = DWORD(std::size(name));
    if (!GetUserNameW(name, &size) || size <= 1)
        return {};
    // The size GetUserNameW returns counts the terminating null, which is left out of the
    // conversion.
    const int length = int(size - 1);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, name, length, nullptr, 0, nullptr, nullptr);
    std::string said(std::size_t(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, name, length, said.data(), bytes, nullptr, nullptr);
    return said;
}

} // namespace platform
