#pragma once

#include "openfile.h"

#include <filesystem>
#include <system_error>

namespace platform {

// A new, empty file in `folder`, open for reading and writing, readable by its owner alone
// and gone with its last opening: a crash leaves nothing behind. Where the system can make a
// file without a name it has none at all; elsewhere its name is hidden and given up at once,
// or (on Windows) it is removed when closed.
OpenFile openUnnamedFile(const std::filesystem::path &folder, std::error_code &error);

} // namespace platform
