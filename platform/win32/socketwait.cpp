#include "socketwait.h"

#include <algorithm>
#include <winsock2.h>

namespace platform {

// The client library gives its socket as an int; Windows' own handle fits in it.
bool waitForSocket(int socket, bool forWriting, SocketDeadline deadline) {
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        WSAPOLLFD watched{SOCKET(socket), short(POLLRDNORM | (forWriting ? POLLWRNORM : 0)), 0};
        const int ready = WSAPoll(
            &watched, 1, int(std::min<std::chrono::milliseconds::rep>(left.count(), 60000)));
        if (ready != 0)
            return true;
    }
}

void abandonSocket(int socket) {
    shutdown(SOCKET(socket), SD_BOTH);
}

} // namespace platform
