#include "ofdmonthclaim.h"

#include "dberror.h"
#include "filelock.h"
#include "filemessages.h"
#include "nativepath.h"
#include "ofdlockbytes.h"

namespace {

// Whether the lock on the month's byte was set or cleared; false when another description
// holds it.
bool done(const std::error_code &error) {
    if (!error)
        return true;
    if (error == std::errc::resource_unavailable_try_again)
        return false;
    throw DbError(withDetail(QStringLiteral("无法锁定本月，其他操作员可能正在录入同一个月。"),
                             systemErrorText(error)));
}

std::uint64_t monthOffset(const QString &month) {
    bool ok = false;
    const qlonglong key = month.toLongLong(&ok);
    if (!ok || key < 0 || std::uint64_t(key) >= monthClaimsStart)
        throw DbError(QStringLiteral("“%1”不是月份。").arg(month));
    return monthClaimsStart + std::uint64_t(key);
}

} // namespace

OfdMonthClaim::OfdMonthClaim(QString databasePath) : m_databasePath(std::move(databasePath)) {}

const platform::OpenFile *OfdMonthClaim::file() {
    if (!m_opened) {
        // A write lock needs a description open for writing; never created: a missing file is
        // the engine's error, not an empty file to claim months in.
        std::error_code error;
        m_file = platform::OpenFile::open(nativePath(m_databasePath),
                                          platform::OpenFile::Access::ReadWrite, error);
        if (error && error != std::errc::permission_denied &&
            error != std::errc::read_only_file_system)
            throw DbError(withDetail(QStringLiteral("无法打开数据库文件，不能锁定本月。"),
                                     systemErrorText(error)));
        m_opened = true;
    }
    return m_file.isOpen() ? &m_file : nullptr;
}

bool OfdMonthClaim::claim(const QString &month) {
    if (month == m_held)
        return true;
    const std::uint64_t offset = monthOffset(month);
    release();
    const platform::OpenFile *database = file();
    if (database && !done(platform::lockByte(*database, offset, platform::LockKind::Exclusive,
                                             platform::LockWait::DontWait)))
        return false;
    m_held = month;
    return true;
}

void OfdMonthClaim::release() {
    if (m_held.isEmpty())
        return;
    if (m_file.isOpen())
        done(platform::unlockByte(m_file, monthOffset(m_held)));
    m_held.clear();
}
