#include "unnamedfile.h"

#include "systemerror.h"

#include <atomic>
#include <string>
#include <windows.h>

namespace platform {

// Windows makes no file without a name: a hidden one of its own, that no other opening may
// share and that the system removes with the last handle, even when the program dies.
OpenFile openUnnamedFile(const std::filesystem::path &folder, std::error_code &error) {
    static std::atomic<unsigned> made{0};
    for (;;) {
        const std::wstring name = L".~" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(made++) + L".tmp";
        const HANDLE handle = CreateFileW(
            (folder / name).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
            CREATE_NEW,
            FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        error = handle == INVALID_HANDLE_VALUE ? lastSystemError() : std::error_code();
        if (error != std::errc::file_exists)
            return OpenFile::adopt(handle);
    }
}

} // namespace platform
