/*
 * Flushes the written file's contents before the rename, so the name never points at data still
 * only in memory; rename replaces the target in one step, and the folder flush is what makes the
 * new name last.
 */
#include "durablereplacement.h"

#include "filesync.h"
#include "systemerror.h"

#include <cstdio>
#include <unistd.h>

namespace platform {

std::error_code replaceDurably(const std::filesystem::path &written,
                               const std::filesystem::path &target) {
    if (const std::error_code error = syncFile(written))
        return error;
    if (std::rename(written.c_str(), target.c_str()) != 0)
        return lastSystemError();
    syncFolder(target.parent_path());
    return {};
}

std::error_code linkDurably(const std::filesystem::path &existing,
                            const std::filesystem::path &name) {
    // link refuses a name that already exists with EEXIST, which callers see as
    // std::errc::file_exists; the folder flush's own result is not returned.
    if (::link(existing.c_str(), name.c_str()) != 0)
        return lastSystemError();
    syncFolder(name.parent_path());
    return {};
}

} // namespace platform
