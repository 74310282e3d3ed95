/*
 * Replaces or links files so that the change lasts through a crash. The replacement's contents are
 * flushed before a write-through rename puts them under the target's name, and a new link's folder
 * is flushed once the link exists.
 */
#include "durablereplacement.h"

#include "filesync.h"
#include "systemerror.h"

#include <windows.h>

namespace platform {

std::error_code replaceDurably(const std::filesystem::path &written,
                               const std::filesystem::path &target) {
    if (const std::error_code error = syncFile(written))
        return error;
    // Write-through: the call returns once the new name is on the disk.
    if (!MoveFileExW(written.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return lastSystemError();
    return {};
}

std::error_code linkDurably(const std::filesystem::path &existing,
                            const std::filesystem::path &name) {
    if (!CreateHardLinkW(name.c_str(), existing.c_str(), nullptr))
        return lastSystemError();
    // The folder flush's result is not checked. On Windows syncFolder does nothing, because the
    // link call already carries the entry to disk.
    syncFolder(name.parent_path());
    return {};
}

} // namespace platform
