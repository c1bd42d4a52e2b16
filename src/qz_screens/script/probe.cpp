/*
 * Carries the line protocol in two layers: a socket client that sends a command and waits for its
 * reply line, and pure functions that build or decode the text on either side of it. Replies carry
 * no tag linking them to a command, so a request reads one line before returning, and bytes
 * received past that line stay buffered for the next. Failures come back as ProbeError values
 * rather than exceptions. The dialog decoders run as a chain: words become entries, the entries
 * keep their reply order, and the choice of the top dialog depends on that order.
 */
#include "qz_screens/script/probe.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "qz_files/text.hpp"

namespace qz::script {
namespace {

fail::ProbeError gone(std::string_view why) { return fail::ProbeError{fmt::format("the game is gone: {}", why)}; }


// Invalid bytes become U+FFFD.
std::string lossy_utf8(std::string_view bytes) {
    // Commands may hold ISO 8859-1 bytes, which would make an error message invalid UTF-8. The
    // slow path validates the slice that each decoding step consumed, so only the bad parts are
    // replaced.
    if (valid_utf8(bytes)) return std::string(bytes);
    std::string out;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t start = pos;
        const char32_t c = next_utf8(bytes, pos);
        if (valid_utf8(bytes.substr(start, pos - start))) append_utf8(out, c);
        else append_utf8(out, 0xFFFD);
    }
    return out;
}

// The digit limit applies after one optional "+" is removed. Only the shift is checked against
// max, not the digit added after it, so max must be all one bits in whole hex digits, as 0xFFFF
// is.
std::optional<std::uint64_t> parse_hex(std::string_view text, std::size_t max_digits, std::uint64_t max) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.size() > max_digits) return std::nullopt;
    std::uint64_t value = 0;
    for (char ch : text) {
        std::uint64_t digit;
        if (ch >= '0' && ch <= '9') digit = static_cast<std::uint64_t>(ch - '0');
        else if (ch >= 'a' && ch <= 'f') digit = static_cast<std::uint64_t>(ch - 'a' + 10);
        else if (ch >= 'A' && ch <= 'F') digit = static_cast<std::uint64_t>(ch - 'A' + 10);
        else return std::nullopt;
        // Tested before shifting so that no high bits are lost: with max 0xFFFF, a value of 0x1000
        // is refused because a further digit would need 17 bits.
        if (value > (max >> 4)) return std::nullopt;
        value = (value << 4) | digit;
    }
    return value;
}

}  // namespace

std::optional<std::uint64_t> parse_hex_u64(std::string_view text) {
    while (text.starts_with("0x")) text.remove_prefix(2);
    // Leading zeros do not count against the width.
    std::string_view digits = text;
    bool plus = false;
    if (!digits.empty() && digits.front() == '+') {
        plus = true;
        digits.remove_prefix(1);
    }
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    if (plus && digits.empty()) return std::nullopt;
    return parse_hex(digits, 16, UINT64_MAX);
}

// Only the exact first word "ok" counts as success. Any other first word is dropped from the
// message: "err no window" in reply to "click 1 2" gives "click 1 2: no window".
ScriptResult<std::string> reply_text(std::string_view command, std::string_view line) {
    const std::string_view trimmed = trim_end(line);
    const std::size_t space = trimmed.find(' ');
    const std::string_view first = trimmed.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? std::string_view() : trimmed.substr(space + 1);
    if (first == "ok") return std::string(rest);
    return fail::ProbeError{fmt::format("{}: {}", lossy_utf8(command), rest)};
}

std::optional<ProbeDialog> parse_probe_dialog(std::string_view word, std::uint64_t stamp) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t colon = word.find(':', start);
        parts.push_back(word.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    if (parts.size() != 5) return std::nullopt;
    auto dialog = parse_u16(parts[0]);
    auto window = parse_hex_u64(parts[1]);
    auto flags = parse_hex_u64(parts[2]);
    auto owner = parse_hex_u64(parts[3]);
    if (!dialog || !window || !flags || !owner) return std::nullopt;
    // Entries without this bit vanish here, so they also no longer count as a listed owner when
    // the top dialog is chosen.
    if ((*flags & 0x10) == 0) return std::nullopt;
    return ProbeDialog{*dialog, *window, stamp, *owner, parts[4] == "1"};
}

std::vector<ProbeDialog> collect_probe_dialogs(const std::vector<std::string_view>& words, std::uint64_t stamp) {
    std::vector<ProbeDialog> list;
    for (const auto word : words) {
        if (auto entry = parse_probe_dialog(word, stamp)) list.push_back(*entry);
    }
    return list;
}

// The first word is the stamp shared by all entries; if it does not parse, it counts as 0 and is
// still skipped.
std::optional<ClassicScreen> top_of_dialogs_reply(std::string_view text) {
    const auto words = split_words(text);
    std::uint64_t stamp = 0;
    if (!words.empty()) stamp = parse_u64(words[0]).value_or(0);
    const auto list = collect_probe_dialogs(
        words.empty() ? std::vector<std::string_view>{} : std::vector<std::string_view>(words.begin() + 1, words.end()),
        stamp);

    const auto is_window = [&](std::uint64_t handle) {
        return std::any_of(list.begin(), list.end(), [&](const ProbeDialog& d) { return d.window == handle; });
    };
    std::optional<std::size_t> taken;
    // Searches from the end for an entry that is marked or whose owner is not listed. With
    // 100:A:10:1:0 followed by 101:B:10:A:0, dialog 101 is passed over because its owner A is
    // listed, and 100 is taken; were 101 marked, it would win.
    for (std::size_t k = list.size(); k-- > 0;) {
        if (list[k].marked || !is_window(list[k].owner)) {
            taken = k;
            break;
        }
    }
    if (!taken) return std::nullopt;
    ProbeDialog top = list[*taken];
    if (top.dialog == 214) {
        // The classic game shows a child window of dialog 214 over it; the child is on top.
        for (std::size_t k = list.size(); k-- > 0;) {
            if (list[k].owner == top.window) {
                top = list[k];
                break;
            }
        }
    }
    return ClassicScreen{top.window, top.stamp, top.dialog};
}

ScriptResult<std::uint16_t> day_of_reply(std::string_view text) {
    auto value = parse_hex(text, 4, 0xFFFF);
    if (!value) return fail::ProbeError{fmt::format("not a day: {}", text)};
    const auto v = static_cast<std::uint16_t>(*value);
    // The reply shows the two bytes in memory order, low byte first: "2c01" parses as 0x2C01 and
    // swaps to 0x012C, day 300. The cast drops the bits that the left shift pushes above 16.
    return static_cast<std::uint16_t>((v >> 8) | (v << 8));
}

std::string probe_text_bytes(std::string_view text) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = next_utf8(text, pos);
        if (c < 0x20 || c == 0x7F) continue;
        // Codes 128 to 159 are control codes in ISO 8859-1, so they become "?" too, while "é" is
        // sent as the single byte 0xE9.
        if (c < 128 || (c >= 160 && c <= 255)) out.push_back(static_cast<char>(static_cast<unsigned char>(c)));
        else out.push_back('?');
    }
    return out;
}

std::int32_t probe_coordinate(float v) {
    if (std::isnan(v)) return 0;
    // Converting an out-of-range float to an integer is undefined behaviour, hence the tests
    // before the cast. The bound is 2^31 because a float cannot hold INT32_MAX exactly.
    if (v >= 2147483648.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<std::int32_t>(v);
}

std::uint16_t probe_port_from(const char* value) {
    if (!value) return kDefaultProbePort;
    return parse_u16(value).value_or(kDefaultProbePort);
}

ScriptResult<Probe> Probe::connect(std::uint16_t port, const ClassicTimings& timings) {
    auto socket = tcp::Socket::connect_loopback(port);
    if (!socket) return fail::ProbeError{fmt::format("cannot connect on port {}: {}", port, socket.error().message)};
    if (auto set = socket->set_read_timeout(timings.read_timeout); !set) return gone(set.error().message);
    auto reader = socket->duplicate();
    if (!reader) return gone(reader.error().message);
    return Probe(std::move(*socket), std::move(*reader));
}

// The unread bytes are those from begin_ up to end_. Each pass takes them up to a newline, or
// takes them all and refills the buffer. An empty line yields an empty string, distinct from the
// none that marks the end of the stream.
ScriptResult<std::optional<std::string>> Probe::read_line() {
    std::string line;
    while (true) {
        const auto* from = buffer_.data() + begin_;
        const auto* to = buffer_.data() + end_;
        const auto* newline = std::find(from, to, std::uint8_t{'\n'});
        line.append(reinterpret_cast<const char*>(from), static_cast<std::size_t>(newline - from));
        if (newline != to) {
            begin_ += static_cast<std::size_t>(newline - from) + 1;
            break;
        }
        begin_ = end_ = 0;
        // Checked before each further read, so a stream without newlines cannot grow the string
        // without bound.
        if (line.size() > kMaxReplyLine) return gone(fmt::format("a reply line longer than {} bytes", kMaxReplyLine));
        auto n = reader_.read_some(buffer_);
        if (!n) return gone(n.error().message);
        if (*n == 0) {
            if (line.empty()) return std::optional<std::string>();
            break;  // the last line of the stream, without its "\n"
        }
        end_ = *n;
    }
    // The last piece can still cross the limit: 65530 bytes collected plus 20 before the newline
    // make 65550.
    if (line.size() > kMaxReplyLine) return gone(fmt::format("a reply line longer than {} bytes", kMaxReplyLine));
    if (!valid_utf8(line)) return gone("stream did not contain valid UTF-8");
    return std::optional<std::string>(std::move(line));
}

ScriptResult<std::string> Probe::request(std::string_view command) {
    // A control character would end the command early or start another one.
    if (std::any_of(command.begin(), command.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; })) {
        return fail::ProbeError{fmt::format("a command with a control character: {}", lossy_utf8(command))};
    }
    std::vector<std::uint8_t> bytes(command.begin(), command.end());
    bytes.push_back('\n');
    if (!writer_.is_open()) return fail::ProbeError{"the game is gone"};
    if (auto written = writer_.write_all(bytes); !written) return gone(written.error().message);
    auto line = read_line();
    if (!line) return line.failure();
    if (!line.value()) return fail::ProbeError{"the game is gone"};
    return reply_text(command, *line.value());
}

}  // namespace qz::script
