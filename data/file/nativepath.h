#pragma once

#include <QFile>
#include <QString>
#include <filesystem>

// A file's name as the system's calls take it (see platform/): the bytes Qt itself would give
// the system, or its wide characters on Windows.
inline std::filesystem::path nativePath(const QString &path) {
#if defined(Q_OS_WIN)
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}
