// The lines that one of the core's loggers writes while a `LogLines` lives, for a test that looks
// for a step's warnings. It starts by re-arming every once-only warning, so that the test sees the
// first occasion even when an earlier test met the same damage.
#pragma once

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/sinks/ostream_sink.h>

#include "qz_core/log.hpp"

namespace qz::testkit {

class LogLines {
public:
    explicit LogLines(const std::string& target)
        : log_(logger(target)), sink_(std::make_shared<spdlog::sinks::ostream_sink_mt>(text_)) {
        rearm_once_warnings();
        log_->sinks().push_back(sink_);
    }
    ~LogLines() {
        auto& sinks = log_->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::istringstream in(text_.str());
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    // How many of the lines hold `part`.
    std::size_t count(std::string_view part) const {
        const auto all = lines();
        return static_cast<std::size_t>(
            std::count_if(all.begin(), all.end(), [part](const std::string& l) { return l.find(part) != std::string::npos; }));
    }

private:
    std::ostringstream text_;
    std::shared_ptr<spdlog::logger> log_;
    std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink_;
};

}  // namespace qz::testkit
