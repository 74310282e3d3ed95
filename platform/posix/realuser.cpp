/*
 * Looks up the real user id, not the effective one, with the reentrant password lookup.
 */
#include "realuser.h"

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace platform {

std::string realUserName() {
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when there is no fixed limit; 16384 bytes are used then.
    std::vector<char> buffer(suggested > 0 ? std::size_t(suggested) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    return found->pw_name;
}

} // namespace platform
