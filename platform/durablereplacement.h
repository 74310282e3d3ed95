#pragma once

#include <filesystem>
#include <system_error>

namespace platform {

// Names given so that a crash or a power cut at any moment leaves under the name either what
// was there or the new file, whole, and never the new name lost once it was given.

// Puts the complete, closed file `written` under the name `target` of the same folder, in
// place of any file of that name: flushes `written` to the disk, renames it over `target` in
// one step, and flushes the folder. On failure `target` is as it was and `written` is still
// there, the caller's to remove. A failed flush of the folder is not one: the new file is in
// place, and a crash in the next moments could only bring back the old one, which is whole
// too.
std::error_code replaceDurably(const std::filesystem::path &written,
                               const std::filesystem::path &target);

// Gives the file `existing` the second name `name` in the same disk, never in place of a file
// (std::errc::file_exists then), and flushes the folder of `name`.
std::error_code linkDurably(const std::filesystem::path &existing,
                            const std::filesystem::path &name);

} // namespace platform
