/*
 * Writes a report under a hidden temporary name beside its target and renames it into place on
 * commit, throwing ExportError on any failure.
 */
#include "exportfile.h"

#include "filemessages.h"
#include "filereplacement.h"

#include <QDir>
#include <QFileInfo>

ExportFile::ExportFile(const QString &path)
    : m_path(path), m_partial(QFileInfo(path).absolutePath() + QStringLiteral("/.") +
                              QFileInfo(path).fileName() + QStringLiteral(".XXXXXX")) {
    // Throwing here means no ExportFile exists without an open partial file.
    if (!m_partial.open())
        fail(m_partial.errorString());
    // A saved report is an ordinary file, readable by others like any the operator makes.
    m_partial.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                             QFile::ReadOther);
}

void ExportFile::check() const {
    if (m_partial.error() != QFileDevice::NoError)
        fail(m_partial.errorString());
}

void ExportFile::commit() {
    // Unless written by name, by a writer that has closed it.
    if (m_partial.isOpen()) {
        if (!m_partial.flush())
            fail(m_partial.errorString());
        // A failed earlier write stays in error() even after a successful flush.
        check();
        m_partial.close();
    }
    if (const std::error_code error =
            putInPlace(m_partial.fileName(), QFileInfo(m_path).absoluteFilePath()))
        fail(systemErrorText(error));
    // Reached only after a successful putInPlace; on failure, fail has thrown and the destructor
    // removes the partial file.
    m_partial.setAutoRemove(false);
}

void ExportFile::fail(const QString &reason) const {
    throw ExportError(QStringLiteral("%1: %2")
                          .arg(QDir::toNativeSeparators(m_path),
                               withDetail(QStringLiteral("文件没有保存。"), reason))
                          .toStdString());
}
