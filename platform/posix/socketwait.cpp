/*
 * Polls the one socket in a loop, recomputing the time left each pass, until it is ready, fails,
 * or the deadline passes; interruptions and capped timeouts only start another pass.
 */
#include "socketwait.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

namespace platform {

bool waitForSocket(int socket, bool forWriting, SocketDeadline deadline) {
    for (;;) {
        // Rounded up, so 0.4 ms left waits 1 ms rather than returning false early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        // POLLIN is always watched, so incoming data or a closed peer also ends a wait for
        // writing.
        pollfd watched{socket, short(POLLIN | (forWriting ? POLLOUT : 0)), 0};
        const int ready =
            ::poll(&watched, 1, int(std::min<std::chrono::milliseconds::rep>(left.count(), 60000)));
        if (ready > 0 || (ready < 0 && errno != EINTR))
            return true;
    }
}

void abandonSocket(int socket) {
    ::shutdown(socket, SHUT_RDWR);
}

} // namespace platform
