/*
 * Copies owner, group and mode bits with chown and chmod, trying each change and keeping the first
 * refusal, and judges from stat, access and group membership whether this user may replace a file.
 */
#include "ownership.h"

#include "systemerror.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

std::error_code statusOf(const std::filesystem::path &path, struct stat &status) {
    return ::stat(path.c_str(), &status) == 0 ? std::error_code() : lastSystemError();
}

bool isGroupMember(gid_t group) {
    if (::getegid() == group)
        return true;
    // The first call only counts the supplementary groups; a second call returning another count
    // gives false.
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    return ::getgroups(count, groups.data()) == count &&
           std::find(groups.begin(), groups.end(), group) != groups.end();
}

} // namespace

std::error_code copyOwnership(const std::filesystem::path &path,
                              const std::filesystem::path &reference) {
    struct stat wanted {};
    struct stat made {};
    if (const std::error_code error = statusOf(reference, wanted))
        return error;
    if (const std::error_code error = statusOf(path, made))
        return error;
    std::error_code refused;
    bool owned = made.st_uid == wanted.st_uid;
    if (!owned) {
        // One chown sets owner and group together; its refusal is kept and the group is tried
        // alone below.
        owned = ::chown(path.c_str(), wanted.st_uid, wanted.st_gid) == 0;
        if (!owned)
            refused = lastSystemError();
    }
    // Example: made 1000:1000, wanted 1000:50 gives owned true and grouped false, so chown with
    // uid -1 changes only the group.
    const bool grouped = (owned && made.st_uid != wanted.st_uid) || made.st_gid == wanted.st_gid;
    if (!grouped && ::chown(path.c_str(), uid_t(-1), wanted.st_gid) != 0 && !refused)
        refused = lastSystemError();
    // After the owner: a change of owner clears the set-id bits.
    if (::chmod(path.c_str(), wanted.st_mode & 07777) != 0)
        return lastSystemError();
    return refused;
}

bool mayReplace(const std::filesystem::path &target) {
    struct stat status {};
    // AT_EACCESS checks with the effective ids, the ones later renames and chowns run with.
    if (statusOf(target, status) || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return false;
    // A file nobody may write was made read-only on purpose; an administrator leaves it so too.
    if ((status.st_mode & 0222) == 0)
        return false;
    const uid_t user = ::geteuid();
    // Root may give any owner; anyone else must own the file and belong to its group for
    // copyOwnership to succeed on the new file.
    return user == 0 || (user == status.st_uid && isGroupMember(status.st_gid));
}

} // namespace platform
