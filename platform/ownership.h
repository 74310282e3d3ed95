#pragma once

#include <filesystem>
#include <system_error>

namespace platform {

// Who may use a file. In a folder several users share, a file put in place of another must
// stay as open to each of them as the one it replaces.

// Gives the file or folder at `path` the owner, group and permissions of `reference`, as far
// as the user may: the system lets only an administrator give a file away, and its owner give
// it to a group of their own; what it refuses is left as the user made it, and its error is
// the one given. On Windows, where a file takes the rules of its folder when made, the
// read-only mark alone.
std::error_code copyOwnership(const std::filesystem::path &path,
                              const std::filesystem::path &reference);

// Whether this user may put a new file in place of `target`: one they may write, that someone
// may write (a file nobody may write is read-only on purpose), and whose owner and group they
// may give a new file.
bool mayReplace(const std::filesystem::path &target);

} // namespace platform
