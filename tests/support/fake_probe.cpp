/*
 * Serves one TCP connection on a thread of its own. The constructor listens before it starts the
 * thread, so port() is valid once it returns. serve() cuts the received bytes into lines, records
 * each and sends the handler's reply.
 */
#include "support/fake_probe.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qz::testkit {

FakeProbe::FakeProbe(Handler handler) : handler_(std::move(handler)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0 here, so the system picks a free one and getsockname reads it back. If bind
    // or listen fails, port() remains 0.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(listener_, 1) == 0) {
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    thread_ = std::thread([this] { serve(); });
}

FakeProbe::~FakeProbe() {
    ::shutdown(listener_, SHUT_RDWR);
    {
        std::lock_guard lock(mutex_);
        if (connection_ >= 0) ::shutdown(connection_, SHUT_RDWR);
    }
    // Descriptors are closed after the join, so the thread cannot use a number that has been
    // reused.
    thread_.join();
    ::close(listener_);
    if (connection_ >= 0) ::close(connection_);
}

std::vector<std::string> FakeProbe::commands() {
    std::lock_guard lock(mutex_);
    return commands_;
}

void FakeProbe::serve() {
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) return;
    {
        std::lock_guard lock(mutex_);
        connection_ = connection;
    }
    // A recv may end in mid-line or bring several lines: "A\nB" yields command "A" and keeps "B"
    // for the next round.
    std::string pending;
    char buffer[512];
    while (true) {
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        pending.append(buffer, static_cast<std::size_t>(n));
        std::size_t newline;
        while ((newline = pending.find('\n')) != std::string::npos) {
            const std::string command = pending.substr(0, newline);
            pending.erase(0, newline + 1);
            {
                // The lock ends before the handler runs, so a handler may call commands().
                // Recording precedes the reply, so a client that has its answer finds the command
                // listed.
                std::lock_guard lock(mutex_);
                commands_.push_back(command);
            }
            auto reply = handler_(command);
            if (!reply) continue;
            if (*reply == "<close>") {
                ::shutdown(connection, SHUT_RDWR);
                return;
            }
            (void)::send(connection, reply->data(), reply->size(), MSG_NOSIGNAL);
        }
    }
}

}  // namespace qz::testkit
