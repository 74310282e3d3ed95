#include "unnamedfile.h"

#include "systemerror.h"

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace platform {

namespace {

// A file system that makes no unnamed files: a hidden name, given up as soon as it is made.
int openAndUnlink(const std::filesystem::path &folder) {
    std::string name = (folder / ".~XXXXXX").native();
    const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor >= 0)
        ::unlink(name.c_str());
    return descriptor;
}

} // namespace

OpenFile openUnnamedFile(const std::filesystem::path &folder, std::error_code &error) {
    int descriptor = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor < 0 && (errno == EOPNOTSUPP || errno == EISDIR))
        descriptor = openAndUnlink(folder);
    error = descriptor < 0 ? lastSystemError() : std::error_code();
    return OpenFile::adopt(descriptor);
}

} // namespace platform
