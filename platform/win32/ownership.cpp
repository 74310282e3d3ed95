/*
 * Copies a reference file's read-only attribute onto another file. It also judges whether a target
 * may be replaced: not when it is missing, read-only or cannot be opened for writing.
 */
#include "ownership.h"

#include "systemerror.h"

#include <windows.h>

namespace platform {

std::error_code copyOwnership(const std::filesystem::path &path,
                              const std::filesystem::path &reference) {
    const DWORD wanted = GetFileAttributesW(reference.c_str());
    const DWORD made = GetFileAttributesW(path.c_str());
    if (wanted == INVALID_FILE_ATTRIBUTES || made == INVALID_FILE_ATTRIBUTES)
        return lastSystemError();
    // Only the read-only bit comes from the reference, and every other attribute of path stays.
    // For example, made 0x20 with a read-only reference gives 0x21.
    const DWORD readOnly =
        (made & ~DWORD(FILE_ATTRIBUTE_READONLY)) | (wanted & FILE_ATTRIBUTE_READONLY);
    // The attributes are set only when they differ, so an unchanged file is never touched.
    if (readOnly != made && !SetFileAttributesW(path.c_str(), readOnly))
        return lastSystemError();
    return {};
}

// A read-only file was made so on purpose; one the user may not open for writing is not
// theirs to replace.
bool mayReplace(const std::filesystem::path &target) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return false;
    const HANDLE handle = CreateFileW(target.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(handle);
    return true;
}

} // namespace platform
