#pragma once

#include <filesystem>
#include <system_error>

namespace platform {

// Flushes to the disk what the system still holds in memory, so that a crash or a power cut
// right afterwards cannot undo it.

// A file's contents.
std::error_code syncFile(const std::filesystem::path &file);

// A folder's entries: a file's new name (after a rename or a link) stands only once its
// folder is flushed. Where the system flushes a rename with the rename itself, nothing.
std::error_code syncFolder(const std::filesystem::path &folder);

} // namespace platform
