// The operating system's calls as the program relies on them, on the system the tests run on:
// natively, and under wine64 for the Windows build (scripts/test-win32). Plain C++, so that
// the Windows build needs nothing but the compiler.

#include "durablereplacement.h"
#include "filelock.h"
#include "filesync.h"
#include "openfile.h"
#include "ownership.h"
#include "socketwait.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>
#if defined(_WIN32)
#include <winsock2.h>
using socklen_t = int;
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;
using namespace platform;
// Windows has a function of the same name.
using File = platform::OpenFile;

namespace {

// Counts failed checks over all tests; main compares it before and after each test to mark that
// test failed.
int failures = 0;

// Reports a false condition with its text, file and line, and returns the condition unchanged.
bool check(bool holds, const char *what, const std::string &where, int line) {
    if (!holds) {
        ++failures;
        std::cerr << "  FAILED " << where << ":" << line << ": " << what << "\n";
    }
    return holds;
}
#define CHECK(condition) check((condition), #condition, __FILE__, __LINE__)
// A case of a table: its name is said with a failure.
#define CHECK_CASE(name, condition)                                                                \
    check((condition), #condition, std::string(__FILE__) + " [" + (name) + "]", __LINE__)

// A folder of the test's own, removed with everything in it.
class Folder {
public:
    // A random number makes a clash between runs unlikely; create_directories throws on failure,
    // which main counts as a failed test.
    Folder() {
        std::random_device random;
        m_path = fs::temp_directory_path() / ("gz-platform-" + std::to_string(random()));
        fs::create_directories(m_path);
    }
    // Removal with an error code keeps the destructor from throwing; whatever cannot be removed
    // stays.
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

    const fs::path &path() const { return m_path; }
    fs::path operator/(const std::string &name) const { return m_path / name; }
    // Names come in the order the system lists them; the tests only compare lists of one name or
    // none.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const fs::directory_entry &entry : fs::directory_iterator(m_path))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    fs::path m_path;
};

void write(const fs::path &file, const std::string &contents) {
    // The unnamed stream is closed at the end of this statement, so the file is whole before the
    // next line opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
}

std::string read(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// When the file cannot be opened for reading and writing, the check fails and the closed file is
// still returned.
File opened(const fs::path &file) {
    std::error_code error;
    File open = File::open(file, File::Access::ReadWrite, error);
    CHECK(!error && open.isOpen());
    return open;
}

// Past the end of any file, as the program's own locks lie.
constexpr std::uint64_t farByte = (std::uint64_t(1) << 62) + 202612;

// Two openings of one file, as two copies of the program (or two connections of one) hold it.
void locksOfTwoOpeningsOfOneFile() {
    // Each case locks one byte from the first opening, then tries that byte from the second
    // without waiting; secondRefused says whether that must fail.
    struct Case {
        const char *name;
        LockKind first;
        LockKind second;
        bool secondRefused;
    };
    const Case cases[] = {
        {"shared beside shared", LockKind::Shared, LockKind::Shared, false},
        {"exclusive beside shared", LockKind::Shared, LockKind::Exclusive, true},
        {"shared beside exclusive", LockKind::Exclusive, LockKind::Shared, true},
        {"exclusive beside exclusive", LockKind::Exclusive, LockKind::Exclusive, true},
    };
    for (const Case &c : cases) {
        // Declared before the files, the folder is destroyed after them, so the files are closed
        // before it is removed.
        const Folder folder;
        write(folder / "GZDB.mdb", "payroll");
        const File first = opened(folder / "GZDB.mdb");
        const File second = opened(folder / "GZDB.mdb");
        CHECK_CASE(c.name, !lockByte(first, farByte, c.first, LockWait::DontWait));
        const std::error_code refused = lockByte(second, farByte, c.second, LockWait::DontWait);
        if (c.secondRefused)
            CHECK_CASE(c.name, refused == std::errc::resource_unavailable_try_again);
        else
            CHECK_CASE(c.name, !refused);
        // Another byte is another lock.
        CHECK_CASE(c.name, !lockByte(second, farByte + 1, c.second, LockWait::DontWait));
        // Once the first opening lets go, the lock refused before must now be given.
        CHECK_CASE(c.name, !unlockByte(first, farByte));
        if (c.secondRefused)
            CHECK_CASE(c.name, !lockByte(second, farByte, c.second, LockWait::DontWait));
        // 7 is the length of payroll: locks far past the end left the size alone.
        CHECK_CASE(c.name, fs::file_size(folder / "GZDB.mdb") == 7);
    }
}

// A lock goes with the opening that holds it: the next one gets it.
void lockGoesWithItsOpening() {
    const Folder folder;
    write(folder / "GZDB.mdb", "payroll");
    // The second opening outlives the inner block; the first closes at its end, and its lock with
    // it.
    const File second = opened(folder / "GZDB.mdb");
    {
        const File first = opened(folder / "GZDB.mdb");
        CHECK(!lockByte(first, farByte, LockKind::Exclusive, LockWait::DontWait));
        CHECK(lockByte(second, farByte, LockKind::Exclusive, LockWait::DontWait) ==
              std::errc::resource_unavailable_try_again);
    }
    // With Wait, a lock left behind would hang the test here rather than fail a check.
    CHECK(!lockByte(second, farByte, LockKind::Exclusive, LockWait::Wait));
}

void openingAMissingFileFails() {
    const Folder folder;
    std::error_code error;
    const File file = File::open(folder / "GZDB.mdb", File::Access::Read, error);
    CHECK(error == std::errc::no_such_file_or_directory);
    CHECK(!file.isOpen());
    // Nothing appeared in the folder: opening never creates the file.
    CHECK(folder.entries().empty());
}

// The name still names the opened file, or no longer once another file took it.
void openFileKnowsItsName() {
    const Folder folder;
    write(folder / "GZDB.mdb", "old");
    const File file = opened(folder / "GZDB.mdb");
    CHECK(file.isNamedBy(folder / "GZDB.mdb"));
    // Moved aside and made anew, as by a copy of the program that replaced it.
    fs::rename(folder / "GZDB.mdb", folder / "aside.mdb");
    write(folder / "GZDB.mdb", "new");
    // A name given to another file, or naming nothing, gives false.
    CHECK(!file.isNamedBy(folder / "GZDB.mdb"));
    CHECK(file.isNamedBy(folder / "aside.mdb"));
    CHECK(!file.isNamedBy(folder / "missing"));
}

void replacementTakesTheName() {
    struct Case {
        const char *name;
        bool targetThere;
    };
    // Once with an old file to replace and once without; either way only the final name remains.
    for (const Case &c : {Case{"in place of a file", true}, Case{"under a new name", false}}) {
        const Folder folder;
        if (c.targetThere)
            write(folder / "report.xlsx", "old");
        write(folder / ".report.xlsx.partial", "new");
        CHECK_CASE(c.name,
                   !replaceDurably(folder / ".report.xlsx.partial", folder / "report.xlsx"));
        CHECK_CASE(c.name, read(folder / "report.xlsx") == "new");
        // The partial name is gone: the file moved under the new name, not copied.
        CHECK_CASE(c.name, folder.entries() == std::vector<std::string>{"report.xlsx"});
    }
}

// A replacement that cannot be put in place leaves the file as it was, and what was written
// for the caller to remove.
void failedReplacementLeavesTheFile() {
    struct Case {
        const char *name;
        std::string written;
        std::string target;
    };
    // missing is never written, so syncFile fails before any rename; in the second case the rename
    // fails because the subfolder does not exist.
    const Case cases[] = {
        {"nothing written", "missing", "report.xlsx"},
        {"folder gone", ".partial", "gone/report.xlsx"},
    };
    for (const Case &c : cases) {
        const Folder folder;
        write(folder / "report.xlsx", "old");
        if (c.written != "missing")
            write(folder / c.written, "new");
        // Any error counts; which one is not checked.
        CHECK_CASE(c.name, bool(replaceDurably(folder / c.written, folder / c.target)));
        CHECK_CASE(c.name, read(folder / "report.xlsx") == "old");
        // The written file still stands when there was one, for the caller to remove.
        CHECK_CASE(c.name, fs::exists(folder / c.written) == (c.written != "missing"));
    }
}

void linkGivesASecondName() {
    const Folder folder;
    write(folder / "GZDB.mdb", "payroll");
    CHECK(!linkDurably(folder / "GZDB.mdb", folder / "backup.mdb"));
    CHECK(read(folder / "backup.mdb") == "payroll");
    // Both names lead to one file, not to a copy.
    CHECK(fs::equivalent(folder / "GZDB.mdb", folder / "backup.mdb"));
}

void linkNeverReplaces() {
    const Folder folder;
    write(folder / "GZDB.mdb", "payroll");
    write(folder / "backup.mdb", "earlier");
    // link refuses an existing name with EEXIST, which compares equal to std::errc::file_exists.
    CHECK(linkDurably(folder / "GZDB.mdb", folder / "backup.mdb") == std::errc::file_exists);
    CHECK(read(folder / "backup.mdb") == "earlier");
}

void syncs() {
    const Folder folder;
    write(folder / "GZDB.mdb", "payroll");
    CHECK(!syncFile(folder / "GZDB.mdb"));
    CHECK(!syncFolder(folder.path()));
    // The open inside syncFile fails on a missing file, and its errno comes back.
    CHECK(syncFile(folder / "missing") == std::errc::no_such_file_or_directory);
}

void ownershipIsCopied() {
    struct Case {
        const char *name;
        fs::perms reference;
    };
    // A set the group may write and a read-only set; the copy starts at owner read and write and
    // must end with the reference's bits.
    const Case cases[] = {
        {"shared with the group", fs::perms::owner_read | fs::perms::owner_write |
                                      fs::perms::group_read | fs::perms::group_write},
        {"read-only", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read},
    };
    for (const Case &c : cases) {
        const Folder folder;
        write(folder / "GZDB.mdb", "payroll");
        write(folder / "copy", "payroll");
        fs::permissions(folder / "GZDB.mdb", c.reference);
        fs::permissions(folder / "copy", fs::perms::owner_read | fs::perms::owner_write);
        // Both files were made by one process in one folder, so owner and group already match and
        // only the mode changes.
        CHECK_CASE(c.name, !copyOwnership(folder / "copy", folder / "GZDB.mdb"));
        CHECK_CASE(c.name, fs::status(folder / "copy").permissions() ==
                               fs::status(folder / "GZDB.mdb").permissions());
        // Both files are made writable again before the folder is removed; on Windows a read-only
        // file cannot be deleted.
        fs::permissions(folder / "GZDB.mdb", fs::perms::owner_all);
        fs::permissions(folder / "copy", fs::perms::owner_all);
    }
}

void replacingNeedsAWritableFile() {
    const Folder folder;
    write(folder / "GZDB.mdb", "payroll");
    CHECK(mayReplace(folder / "GZDB.mdb"));
    // Owner read alone leaves no write bit, so no one may write the file and it may not be
    // replaced.
    fs::permissions(folder / "GZDB.mdb", fs::perms::owner_read);
    CHECK(!mayReplace(folder / "GZDB.mdb"));
    // Made writable again before removal; a missing file fails its stat and gives false.
    fs::permissions(folder / "GZDB.mdb", fs::perms::owner_read | fs::perms::owner_write);
    CHECK(!mayReplace(folder / "missing"));
}

// Two ends of a connection over the loopback, as the server's client library holds one.
class SocketPair {
public:
    SocketPair() {
#if defined(_WIN32)
        // Windows sockets need WSAStartup before any other socket call.
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
#endif
        const auto listening = ::socket(AF_INET, SOCK_STREAM, 0);
        // A zeroed address has port 0, so bind lets the system pick a free port; getsockname then
        // reads that port back for connect.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        CHECK(::bind(listening, reinterpret_cast<sockaddr *>(&address), size) == 0);
        // A backlog of one suffices for the single connection accepted below.
        CHECK(::listen(listening, 1) == 0);
        CHECK(::getsockname(listening, reinterpret_cast<sockaddr *>(&address), &size) == 0);
        m_ours = ::socket(AF_INET, SOCK_STREAM, 0);
        CHECK(::connect(m_ours, reinterpret_cast<sockaddr *>(&address), size) == 0);
        m_theirs = ::accept(listening, nullptr, nullptr);
        // The listening socket is not needed once the one connection is accepted.
        closeSocket(listening);
    }
    ~SocketPair() {
        closeSocket(m_ours);
        closeSocket(m_theirs);
    }
    SocketPair(const SocketPair &) = delete;
    SocketPair &operator=(const SocketPair &) = delete;

    int ours() const {
        // waitForSocket and abandonSocket take an int, so ours is handed over as one.
        return int(m_ours);
    }
    bool send() const {
        // One byte from the far end, so that ours has something to read.
        return ::send(m_theirs, "x", 1, 0) == 1;
    }
    // What one end reads: nothing once the connection has ended (0, or an error).
    int receiveTheirs() const {
        return receive(m_theirs);
    }
    int receiveOurs() const {
        return receive(m_ours);
    }

private:
#if defined(_WIN32)
    using Socket = SOCKET;
    static void closeSocket(Socket socket) {
        closesocket(socket);
    }
#else
    using Socket = int;
    static void closeSocket(Socket socket) {
        ::close(socket);
    }
#endif
    static int receive(Socket socket) {
        char byte;
        // 1 when a byte came, 0 at the end of the connection, negative on an error.
        return int(::recv(socket, &byte, 1, 0));
    }

    Socket m_ours;
    Socket m_theirs;
};

void socketWaitEndsAtTheDeadline() {
    struct Case {
        const char *name;
        bool sent;
        bool forWriting;
        bool ready;
    };
    // A fresh connection's send buffer is empty, so room to write is there at once, while nothing
    // arrives unless sent.
    const Case cases[] = {
        {"nothing to read", false, false, false},
        {"an answer to read", true, false, true},
        {"room to write", false, true, true},
    };
    using namespace std::chrono;
    for (const Case &c : cases) {
        const SocketPair pair;
        if (c.sent)
            CHECK_CASE(c.name, pair.send());
        const auto start = steady_clock::now();
        // A short limit where the wait must time out keeps the test quick; a long one where it
        // must not keeps slow machines from failing the ready cases.
        const milliseconds limit = c.ready ? seconds(10) : milliseconds(200);
        CHECK_CASE(c.name, waitForSocket(pair.ours(), c.forWriting, start + limit) == c.ready);
        // The wait may not end early: false must come only after the whole limit.
        if (!c.ready)
            CHECK_CASE(c.name, steady_clock::now() - start >= limit);
    }
}

// Both ends read the end of the connection, at once: the library that owns ours then closes
// it.
void abandonedSocketEnds() {
    const SocketPair pair;
    // Shutting down both directions sends the end of the connection to theirs and ends reading on
    // ours.
    abandonSocket(pair.ours());
    CHECK(pair.receiveTheirs() == 0);
    // Ours may read 0 or an error, either of which means the connection ended.
    CHECK(pair.receiveOurs() <= 0);
}

} // namespace

int main() {
    const std::vector<std::pair<const char *, std::function<void()>>> tests = {
        {"locksOfTwoOpeningsOfOneFile", locksOfTwoOpeningsOfOneFile},
        {"lockGoesWithItsOpening", lockGoesWithItsOpening},
        {"openingAMissingFileFails", openingAMissingFileFails},
        {"openFileKnowsItsName", openFileKnowsItsName},
        {"replacementTakesTheName", replacementTakesTheName},
        {"failedReplacementLeavesTheFile", failedReplacementLeavesTheFile},
        {"linkGivesASecondName", linkGivesASecondName},
        {"linkNeverReplaces", linkNeverReplaces},
        {"syncs", syncs},
        {"ownershipIsCopied", ownershipIsCopied},
        {"replacingNeedsAWritableFile", replacingNeedsAWritableFile},
        {"socketWaitEndsAtTheDeadline", socketWaitEndsAtTheDeadline},
        {"abandonedSocketEnds", abandonedSocketEnds},
    };
    for (const auto &[name, test] : tests) {
        // Failures before this test, to tell whether any of its own checks failed.
        const int before = failures;
        try {
            test();
        } catch (const std::exception &thrown) {
            // A thrown exception, such as from a filesystem call, counts as one failure and the
            // next test still runs.
            ++failures;
            std::cerr << "  FAILED: threw " << thrown.what() << "\n";
        }
        std::cout << (failures == before ? "PASS   " : "FAIL!  ") << name << std::endl;
    }
    std::cout << "Totals: " << tests.size() << " tests, " << failures << " failed checks\n";
    // Exit status 1 when any check failed, 0 otherwise.
    return failures == 0 ? 0 : 1;
}
