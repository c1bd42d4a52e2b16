/*
 * Wraps a POSIX descriptor in a move-only owner and turns failed system calls into error results
 * carrying the errno text. A connection starts in `connect_loopback`; reads and writes then block
 * on it, retrying when a signal interrupts them. Handles made by `duplicate` share one underlying
 * socket, so a read time-out set through one holds for both.
 */
#include "qz_screens/script/tcp.hpp"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

namespace qz::tcp {

std::string os_error(int number) { return fmt::format("{} (os error {})", std::strerror(number), number); }

Socket& Socket::operator=(Socket&& other) noexcept {
    if (this != &other) {
        // Frees the descriptor held so far; without the self check above, assigning a socket to
        // itself would close its own connection.
        close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void Socket::close() {
    if (fd_ >= 0) ::close(fd_);
    // The -1 makes a second call, or the destructor after it, do nothing.
    fd_ = -1;
}

Result<Socket> Socket::connect_loopback(std::uint16_t port) {
    Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.is_open()) return io_error(os_error(errno));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int rc;
    do {
        rc = ::connect(socket.fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) return io_error(os_error(errno));
    return socket;
}

Result<void> Socket::set_read_timeout(std::chrono::milliseconds timeout) {
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(timeout.count() / 1000);
    // The remainder goes in as microseconds: 1500 ms gives 1 s and 500000 us. A zero time-out
    // means waiting without limit.
    tv.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
    if (::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) != 0) return io_error(os_error(errno));
    return {};
}

Result<Socket> Socket::duplicate() const {
    const int fd = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return io_error(os_error(errno));
    return Socket(fd);
}

Result<void> Socket::write_all(std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return io_error(os_error(errno));
        }
        // `send` may take only part: after 300 of 1000 bytes, the next round sends 700 from offset
        // 300.
        done += static_cast<std::size_t>(n);
    }
    return {};
}

Result<std::size_t> Socket::read_some(std::span<std::uint8_t> buffer) {
    while (true) {
        const ssize_t n = ::recv(fd_, buffer.data(), buffer.size(), 0);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno == EINTR) continue;
        // An expired read time-out ends here too, as EAGAIN.
        return io_error(os_error(errno));
    }
}

}  // namespace qz::tcp
