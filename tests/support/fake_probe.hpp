// A probe on a loopback port for tests of the probe client and the runs against the classic
// game: answers each command line through the handler and records the commands.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace qz::testkit {

class FakeProbe {
public:
    // The handler's answer is sent as it is (it ends with its own "\n"); none sends nothing and
    // leaves the connection open; "<close>" closes the connection.
    using Handler = std::function<std::optional<std::string>(const std::string&)>;

    explicit FakeProbe(Handler handler);
    ~FakeProbe();
    FakeProbe(const FakeProbe&) = delete;
    FakeProbe& operator=(const FakeProbe&) = delete;

    std::uint16_t port() const { return port_; }
    std::vector<std::string> commands();

private:
    void serve();

    Handler handler_;
    int listener_ = -1;
    int connection_ = -1;
    std::uint16_t port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> commands_;
};

}  // namespace qz::testkit
