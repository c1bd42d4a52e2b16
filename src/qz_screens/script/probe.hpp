// The client side of the probe: a small TCP server beside the running classic game that answers
// one text line for every command line. Through it we ask which classic dialogs are open, read
// and write words of the classic game's memory, and send clicks, drags, keys and text to the
// classic game's window. Every reply begins with "ok" when the command was carried out.
//
// Only 127.0.0.1 is ever contacted. A reply line is bounded in length, and a command that holds
// a control character is refused before it is sent, so neither a reply nor typed text can slip
// an extra protocol line into the conversation.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qz_screens/script/script.hpp"
#include "qz_screens/script/tcp.hpp"

namespace qz::script {

// Every time-out and pause of a run against the classic game, in one place; tests shorten them.
struct ClassicTimings {
    std::chrono::milliseconds read_timeout{60'000};  // one reply line
    std::chrono::milliseconds poll{100};             // between two looks at the dialog on top
    std::chrono::milliseconds settle{600};           // unchanged this long: the screen has settled
    std::chrono::milliseconds limit{300'000};        // settling, and a Wait action
    std::chrono::milliseconds pause{300};            // after an action
};

inline constexpr std::uint16_t kDefaultProbePort = 47300;
// The reader's buffer, and the longest reply line taken.
inline constexpr std::size_t kProbeBuffer = 8192;
inline constexpr std::size_t kMaxReplyLine = 65536;

// The classic game's day counter and its random generator's two state words.
inline constexpr std::uint32_t kClassicDayAddress = 0xb5cbd4;
inline constexpr std::uint32_t kClassicRandomA = 0x89dcc0;
inline constexpr std::uint32_t kClassicRandomB = 0x89dcc4;

class Probe {
public:
    static ScriptResult<Probe> connect(std::uint16_t port, const ClassicTimings& timings = {});

    // Sends one command (bytes, not necessarily UTF-8) and returns the reply text after "ok".
    ScriptResult<std::string> request(std::string_view command);

private:
    Probe(tcp::Socket writer, tcp::Socket reader) : writer_(std::move(writer)), reader_(std::move(reader)) {}
    // One line without its "\n"; none at the end of the stream.
    ScriptResult<std::optional<std::string>> read_line();

    tcp::Socket writer_;
    tcp::Socket reader_;
    std::vector<std::uint8_t> buffer_ = std::vector<std::uint8_t>(kProbeBuffer);
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

// One entry of the reply to "dialogs".
struct ProbeDialog {
    std::uint16_t dialog = 0;
    std::uint64_t window = 0;
    std::uint64_t stamp = 0;
    std::uint64_t owner = 0;
    bool marked = false;
    friend bool operator==(const ProbeDialog&, const ProbeDialog&) = default;
};

// The classic dialog on top; a change of any field is a new screen.
struct ClassicScreen {
    std::uint64_t window = 0;
    std::uint64_t stamp = 0;
    std::uint16_t dialog = 0;
    friend bool operator==(const ClassicScreen&, const ClassicScreen&) = default;
};

// The pure parts of the conversation, for the client and its tests.

// The reply text after "ok" of a reply line (its "\n" removed), or the failure "{command}: {rest}".
ScriptResult<std::string> reply_text(std::string_view command, std::string_view line);
// "dialog:window:flags:owner:marked"; none when malformed or when the flags lack 0x10.
std::optional<ProbeDialog> parse_probe_dialog(std::string_view word, std::uint64_t stamp);
std::vector<ProbeDialog> collect_probe_dialogs(const std::vector<std::string_view>& words, std::uint64_t stamp);
// The dialog on top of a "dialogs" reply text; none when there is none.
std::optional<ClassicScreen> top_of_dialogs_reply(std::string_view text);
// The day counter from a "peek" reply of its two bytes.
ScriptResult<std::uint16_t> day_of_reply(std::string_view text);
// The bytes of a "text " command: ISO 8859-1, "?" for what it cannot hold; control characters
// are left out.
std::string probe_text_bytes(std::string_view text);
// A point coordinate as the probe takes it: truncated, saturated to i32, NaN as 0.
std::int32_t probe_coordinate(float v);
// The probe's port: `QZPROBE_PORT` as a decimal u16 (optional "+"), 47300 otherwise.
std::uint16_t probe_port_from(const char* value);

std::optional<std::uint64_t> parse_hex_u64(std::string_view text);

}  // namespace qz::script
