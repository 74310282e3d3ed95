/*
 * Owns one Windows file handle, where INVALID_HANDLE_VALUE means none. open makes the handle, a
 * move hands it over and leaves the source empty, and close or the destructor releases it once.
 * Every opening lets others read, write and delete the file. isNamedBy tells whether a path still
 * leads to the file behind the held handle by comparing volume serial numbers and file indexes.
 */
#include "openfile.h"

#include "systemerror.h"

#include <utility>
#include <windows.h>

namespace platform {

namespace {

// Others may read, write, rename and remove the file while it is open, as on other systems.
constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool identify(HANDLE handle, BY_HANDLE_FILE_INFORMATION &identity) {
    return GetFileInformationByHandle(handle, &identity) != 0;
}

} // namespace

OpenFile OpenFile::open(const std::filesystem::path &path, Access access, std::error_code &error) {
    const DWORD wanted = access == Access::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    const HANDLE handle = CreateFileW(path.c_str(), wanted, shareAll, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    // On failure the invalid handle is still adopted, so the caller gets a closed OpenFile
    // together with the error.
    error = handle == INVALID_HANDLE_VALUE ? lastSystemError() : std::error_code();
    return adopt(handle);
}

OpenFile::~OpenFile() {
    close();
}

OpenFile::OpenFile(OpenFile &&other) noexcept
    : m_handle(std::exchange(other.m_handle, INVALID_HANDLE_VALUE)) {}

OpenFile &OpenFile::operator=(OpenFile &&other) noexcept {
    if (this != &other) {
        close();
        m_handle = std::exchange(other.m_handle, INVALID_HANDLE_VALUE);
    }
    return *this;
}

bool OpenFile::isOpen() const {
    return m_handle != INVALID_HANDLE_VALUE;
}

bool OpenFile::isNamedBy(const std::filesystem::path &path) const {
    // Access 0 only reads attributes, and backup semantics lets the path name a folder as well as
    // a file.
    const HANDLE named = CreateFileW(path.c_str(), 0, shareAll, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (named == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    // If either information query fails, the answer is false.
    const bool same = identify(named, first) && identify(m_handle, second) &&
                      first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
                      first.nFileIndexHigh == second.nFileIndexHigh &&
                      first.nFileIndexLow == second.nFileIndexLow;
    CloseHandle(named);
    return same;
}

void OpenFile::close() {
    if (isOpen())
        CloseHandle(std::exchange(m_handle, INVALID_HANDLE_VALUE));
}

} // namespace platform
