// The few TCP client operations the probe client needs, over plain POSIX sockets: a connection
// to 127.0.0.1 (and nowhere else), a read time-out, a second handle of the same connection, and
// complete writes and single reads. Errors are the operating system's texts.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "qz_files/result.hpp"

namespace qz::tcp {

// One open socket handle; closed when it goes.
class Socket {
public:
    Socket() = default;
    explicit Socket(int fd) : fd_(fd) {}
    Socket(Socket&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Socket& operator=(Socket&& other) noexcept;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket() { close(); }

    // A connection to 127.0.0.1 on the port.
    static Result<Socket> connect_loopback(std::uint16_t port);

    // Reads that wait longer than this fail.
    Result<void> set_read_timeout(std::chrono::milliseconds timeout);
    // Another handle of the same connection.
    Result<Socket> duplicate() const;
    // Writes every byte (never raises SIGPIPE).
    Result<void> write_all(std::span<const std::uint8_t> bytes);
    // At most `buffer.size()` bytes; 0 at the end of the stream.
    Result<std::size_t> read_some(std::span<std::uint8_t> buffer);

    bool is_open() const { return fd_ >= 0; }
    void close();

private:
    int fd_ = -1;
};

// The text of an operating-system error number, as "text (os error n)".
std::string os_error(int number);

}  // namespace qz::tcp
