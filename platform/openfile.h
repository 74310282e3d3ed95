#pragma once

#include <filesystem>
#include <system_error>

namespace platform {

#if defined(_WIN32)
using NativeHandle = void *;
#else
using NativeHandle = int;
#endif

// An existing file held open, closed with the object. Its locks (see filelock.h) belong to
// this opening of the file alone: another opening, in this process or another, is kept out by
// them, and they go when the object is closed or the process ends, however it ends.
class OpenFile {
public:
    enum class Access { Read, ReadWrite };

    OpenFile() = default;
    // Never creates the file: a missing one is an error.
    static OpenFile open(const std::filesystem::path &path, Access access, std::error_code &error);
    // Takes over `handle`, one the system opened; an invalid one gives a closed file.
    static OpenFile adopt(NativeHandle handle) { return OpenFile(handle); }
    ~OpenFile();
    OpenFile(OpenFile &&other) noexcept;
    OpenFile &operator=(OpenFile &&other) noexcept;
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;

    bool isOpen() const;
    // Whether `path` names this very file still: not when the name was given to another file
    // or removed since it was opened.
    bool isNamedBy(const std::filesystem::path &path) const;
    NativeHandle handle() const { return m_handle; }

private:
    explicit OpenFile(NativeHandle handle) : m_handle(handle) {}
    void close();

#if defined(_WIN32)
    NativeHandle m_handle = reinterpret_cast<NativeHandle>(-1);
#else
    NativeHandle m_handle = -1;
#endif
};

} // namespace platform
