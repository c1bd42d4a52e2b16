/*
 * Reads the text of a test script into statements and actions, and writes actions and failures
 * back as text for transcripts and messages. TestScript::parse goes line by line, splits off the
 * keyword and hands action lists to parse_actions, which calls Action::parse for each segment.
 * Below that sit small helpers for words, numbers and targets that return nullopt for bad input,
 * which TestScript::parse turns into a failure with the line number. Words are views into the text
 * they were split from, so that text must stay alive while they are in use.
 */
#include "qz_screens/script/script.hpp"

#include <fmt/format.h>

#include "qz_files/text.hpp"

namespace qz::script {
namespace {

// Unicode's White_Space property.
bool is_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The first white-space character at or after `from`: its byte position and the position after
// it; none when there is none.
std::optional<std::pair<std::size_t, std::size_t>> find_space(std::string_view text, std::size_t from = 0) {
    std::size_t pos = from;
    while (pos < text.size()) {
        const std::size_t start = pos;
        // next_utf8 moves `pos` past the character it reads, so `start` and `pos` bracket it, even
        // when a space takes several bytes.
        if (is_space(next_utf8(text, pos))) return std::pair{start, pos};
    }
    return std::nullopt;
}

// Reads decimal digits with an optional leading plus and refuses empty words, a lone sign, other
// characters and values above `max`. `max` must be at least 9, or the subtraction in the overflow
// test would wrap.
template <typename T>
std::optional<T> parse_unsigned(std::string_view word, std::uint64_t max) {
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    if (word.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char ch : word) {
        if (ch < '0' || ch > '9') return std::nullopt;
        const std::uint64_t digit = static_cast<std::uint64_t>(ch - '0');
        // Tests before multiplying, so `value` cannot overflow even with the 64-bit maximum. For
        // 65535, the value 6553 followed by 5 passes since (65535 - 5) / 10 is 6553, but followed
        // by 6 the bound is 6552 and the word is refused.
        if (value > (max - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return static_cast<T>(value);
}

// Works like parse_unsigned on the digits behind the sign, with a limit that depends on the sign,
// and applies the sign only at the end.
template <typename T>
std::optional<T> parse_signed(std::string_view word, std::int64_t min, std::int64_t max) {
    bool negative = false;
    if (!word.empty() && (word.front() == '+' || word.front() == '-')) {
        negative = word.front() == '-';
        word.remove_prefix(1);
    }
    if (word.empty()) return std::nullopt;
    // The magnitude may reach |min|, one more than max.
    const std::uint64_t limit = negative ? static_cast<std::uint64_t>(-(min + 1)) + 1 : static_cast<std::uint64_t>(max);
    std::uint64_t value = 0;
    for (char ch : word) {
        if (ch < '0' || ch > '9') return std::nullopt;
        const std::uint64_t digit = static_cast<std::uint64_t>(ch - '0');
        if (value > (limit - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    if (!negative) return static_cast<T>(value);
    // Two's complement negation in unsigned arithmetic, then back.
    return static_cast<T>(static_cast<std::int64_t>(~value + 1));
}

std::optional<Action> make(ActionKind kind) { return Action{std::move(kind)}; }

// Takes the words after "drag" and reads two targets one after the other, the second from what the
// first left over. "5 item 2 9" drags item 2 of control 5 to control 9, and "5 off" drags control
// 5 to no target. Words left after the second target refuse the action.
std::optional<Action> parse_drag(const std::vector<std::string_view>& rest) {
    auto from = parse_target(rest);
    if (!from) return std::nullopt;
    const auto& left = from->second;
    if (left.size() == 1 && left[0] == "off") return make(act::Drag{from->first, std::nullopt});
    auto to = parse_target(left);
    if (!to || !to->second.empty()) return std::nullopt;
    return make(act::Drag{from->first, to->first});
}

// Quotes text for the transcript so that it stays on one line and its control characters are
// visible. The text is decoded by code point, so other characters are written back as UTF-8.
std::string script_quoted(std::string_view text) {
    std::string out = "\"";
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = next_utf8(text, pos);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case 0: out += "\\0"; break;
            default:
                if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
                    out += fmt::format("\\u{{{:x}}}", static_cast<std::uint32_t>(c));
                } else {
                    append_utf8(out, c);
                }
        }
    }
    out += '"';
    return out;
}

std::string point_text(const Point& p) { return fmt::format("({}, {})", p.x, p.y); }

std::string target_text(const ActionTarget& target) {
    if (const auto* c = std::get_if<target::Control>(&target)) return fmt::format("Control({})", c->id);
    if (const auto* r = std::get_if<target::Row>(&target)) return fmt::format("Row({}, {})", r->id, r->row);
    // Control and Row are ruled out above, so std::get must find an Item here; it throws if
    // another target type is added without a branch.
    const auto& i = std::get<target::Item>(target);
    return fmt::format("Item({}, {})", i.id, i.item);
}

// The actions of a line: segments between ";" (empty ones count, and are no action).
std::optional<std::vector<Action>> parse_actions(std::string_view text) {
    std::vector<Action> actions;
    std::size_t start = 0;
    while (true) {
        // The split comes before any action is parsed, so a semicolon ends an action even within
        // the text of `type`.
        const std::size_t semicolon = text.find(';', start);
        const std::string_view segment =
            trim(text.substr(start, semicolon == std::string_view::npos ? std::string_view::npos : semicolon - start));
        auto action = Action::parse(segment);
        // One bad segment refuses the whole line. That includes an empty one, so "ok;" fails, and
        // a list that is returned has at least one action.
        if (!action) return std::nullopt;
        actions.push_back(std::move(*action));
        if (semicolon == std::string_view::npos) break;
        start = semicolon + 1;
    }
    return actions;
}

}  // namespace

std::uint16_t target_id(const ActionTarget& target) {
    // Compiles only as long as each target type has an `id` member.
    return std::visit([](const auto& t) { return t.id; }, target);
}

namespace act {
bool operator==(const Dbl& a, const Dbl& b) {
    // Compares the inner actions by content, since comparing the shared pointers would only tell
    // whether they are the same object. A null inner equals only another null.
    if (!a.inner || !b.inner) return a.inner == b.inner;
    return *a.inner == *b.inner;
}
}  // namespace act

// Cuts at any run of white space, so there are no empty words, and blank text gives an empty list.
// The words point into `text`; Action::parse relies on that to work out where a word ends in the
// line.
std::vector<std::string_view> split_words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    std::size_t word_start = 0;
    bool in_word = false;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const bool space = is_space(next_utf8(text, pos));
        if (space && in_word) {
            words.push_back(text.substr(word_start, start - word_start));
            in_word = false;
        } else if (!space && !in_word) {
            word_start = start;
            in_word = true;
        }
    }
    // A word that runs up to the end of the text has no space behind it to close it, so it is
    // added here.
    if (in_word) words.push_back(text.substr(word_start));
    return words;
}

std::string_view trim(std::string_view text) {
    std::size_t pos = 0;
    // The text's size serves as the mark for "no character found yet", since a real character
    // starts before it. `end` moves behind each character that is not a space, so spaces within
    // the text are kept.
    std::size_t first = text.size();
    std::size_t end = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        if (!is_space(next_utf8(text, pos))) {
            if (first == text.size()) first = start;
            end = pos;
        }
    }
    if (first == text.size()) return {};
    return text.substr(first, end - first);
}

std::string_view trim_end(std::string_view text) {
    std::size_t pos = 0;
    std::size_t end = 0;
    while (pos < text.size()) {
        // Scans forward, as UTF-8 is decoded from the front, and remembers the end of the last
        // character that is not a space. Leading spaces stay, and blank text gives an empty view.
        if (!is_space(next_utf8(text, pos))) end = pos;
    }
    return text.substr(0, end);
}

std::optional<std::uint64_t> parse_u64(std::string_view word) {
    return parse_unsigned<std::uint64_t>(word, UINT64_MAX);
}
std::optional<std::uint16_t> parse_u16(std::string_view word) { return parse_unsigned<std::uint16_t>(word, UINT16_MAX); }
std::optional<std::int64_t> parse_i64(std::string_view word) {
    return parse_signed<std::int64_t>(word, INT64_MIN, INT64_MAX);
}
std::optional<std::int32_t> parse_i32(std::string_view word) {
    return parse_signed<std::int32_t>(word, INT32_MIN, INT32_MAX);
}
std::optional<std::int16_t> parse_i16(std::string_view word) {
    return parse_signed<std::int16_t>(word, INT16_MIN, INT16_MAX);
}

std::optional<Point> parse_point(std::string_view x, std::string_view y) {
    auto px = parse_i16(x);
    auto py = parse_i16(y);
    // Both coordinates must fit 16 bits with sign, so negative positions are accepted but 40000 is
    // refused.
    if (!px || !py) return std::nullopt;
    return Point{*px, *py};
}

// Reads one target from the front and returns the words it did not use, so the caller decides
// whether more may follow. "12 row 3 off" gives Row{12, 3} and leaves "off", while "12 off" gives
// Control{12} and leaves "off" too.
std::optional<std::pair<ActionTarget, std::vector<std::string_view>>> parse_target(
    const std::vector<std::string_view>& words) {
    if (words.empty()) return std::nullopt;
    auto id = parse_u16(words[0]);
    if (!id) return std::nullopt;
    // Once "row" or "item" is followed by another word, that word must be a number; there is no
    // falling back to the bare control. With nothing behind it, "row" is left over as an unused
    // word.
    if (words.size() >= 3 && (words[1] == "row" || words[1] == "item")) {
        auto n = parse_u64(words[2]);
        if (!n) return std::nullopt;
        std::vector<std::string_view> left(words.begin() + 3, words.end());
        if (words[1] == "row") return std::pair{ActionTarget{target::Row{*id, *n}}, std::move(left)};
        return std::pair{ActionTarget{target::Item{*id, *n}}, std::move(left)};
    }
    return std::pair{ActionTarget{target::Control{*id}}, std::vector<std::string_view>(words.begin() + 1, words.end())};
}

// Sorts first by the number of words and then by the first word, for the forms of fixed length.
// The forms of open length, `dbl`, `type`, `drag` and `rclick`, come last. Keywords must be in
// lower case, and a known keyword with the wrong number of words ends at the final nullopt.
std::optional<Action> Action::parse(std::string_view text) {
    const auto w = split_words(text);
    if (w.empty()) return std::nullopt;
    const std::string_view key = w[0];
    const std::size_t n = w.size();

    if (key == "ok" || key == "cancel" || key == "wait") {
        if (n != 1) return std::nullopt;
        if (key == "ok") return make(act::Ok{});
        if (key == "cancel") return make(act::Cancel{});
        return make(act::Wait{});
    }
    // The count of words tells the forms of `click` apart: "click 5" is taken here, "click bar 2"
    // with three words and "click at 10 20" with four.
    if (n == 2 && (key == "press" || key == "click")) {
        auto id = parse_u16(w[1]);
        if (!id) return std::nullopt;
        if (key == "press") return make(act::Press{*id});
        return make(act::Click{*id});
    }
    if (n == 3) {
        if (key == "row") {
            auto id = parse_u16(w[1]);
            auto row = parse_u64(w[2]);
            if (!id || !row) return std::nullopt;
            return make(act::Row{*id, *row});
        }
        if (key == "spin") {
            auto id = parse_u16(w[1]);
            if (!id || (w[2] != "up" && w[2] != "down")) return std::nullopt;
            return make(act::Spin{*id, w[2] == "up"});
        }
        if (key == "click" && w[1] == "bar") {
            auto part = parse_u64(w[2]);
            if (!part) return std::nullopt;
            return make(act::Bar{*part});
        }
        if (key == "slide") {
            auto id = parse_u16(w[1]);
            auto value = parse_i32(w[2]);
            if (!id || !value) return std::nullopt;
            return make(act::Slide{*id, *value});
        }
        if (key == "choose") {
            auto id = parse_u16(w[1]);
            auto item = parse_u64(w[2]);
            if (!id || !item) return std::nullopt;
            return make(act::Choose{*id, *item});
        }
        if (key == "random") {
            auto a = parse_i64(w[1]);
            auto b = parse_i64(w[2]);
            if (!a || !b) return std::nullopt;
            return make(act::Random{*a, *b});
        }
    }
    if (n == 4) {
        if (key == "cell") {
            auto id = parse_u16(w[1]);
            auto row = parse_u64(w[2]);
            auto column = parse_u64(w[3]);
            if (!id || !row || !column) return std::nullopt;
            return make(act::Cell{*id, *row, *column});
        }
        if ((key == "click" || key == "point") && w[1] == "at") {
            auto at = parse_point(w[2], w[3]);
            if (!at) return std::nullopt;
            if (key == "click") return make(act::ClickAt{*at});
            return make(act::PointAt{*at});
        }
    }
    // The pixel form has to come before the general `drag` below, which would try to read "at" as
    // a control id and refuse the line.
    if (n == 7 && key == "drag" && w[1] == "at" && w[4] == "to") {
        auto from = parse_point(w[2], w[3]);
        auto to = parse_point(w[5], w[6]);
        if (!from || !to) return std::nullopt;
        return make(act::DragAt{*from, *to});
    }

    if (key == "dbl" && n >= 2) {
        // The words are joined again with single spaces, so runs of spaces in an inner `type`
        // shrink to one. The joined string is only local, but the parsed action keeps its own copy
        // of any text.
        std::string joined;
        for (std::size_t k = 1; k < n; ++k) {
            if (k > 1) joined += ' ';
            joined += w[k];
        }
        auto inner = Action::parse(joined);
        if (!inner) return std::nullopt;
        return make(act::Dbl{std::make_shared<const Action>(std::move(*inner))});
    }
    if (key == "type" && n >= 2) {
        auto id = parse_u16(w[1]);
        if (!id) return std::nullopt;
        // Everything after the one white-space character behind the id, inner spaces kept.
        const std::size_t id_end = static_cast<std::size_t>(w[1].data() - text.data()) + w[1].size();
        std::string typed;
        // Skips a single space only, so with two spaces after the id the text starts with one. If
        // nothing follows the id, the text is empty, and typing it just clears the control.
        if (auto space = find_space(text, id_end)) typed = std::string(text.substr(space->second));
        return make(act::Type{*id, std::move(typed)});
    }
    if (key == "drag" && n >= 2) {
        return parse_drag(std::vector<std::string_view>(w.begin() + 1, w.end()));
    }
    if (key == "rclick" && n >= 2) {
        auto target = parse_target(std::vector<std::string_view>(w.begin() + 1, w.end()));
        // Only one target is allowed here, so leftover words refuse the action.
        if (!target || !target->second.empty()) return std::nullopt;
        return make(act::RightClick{target->first});
    }
    return std::nullopt;
}

// Gives the form that ScriptRunner writes into its transcript, which is not the script's own
// syntax: "press 5" comes out as "Press(5)". The result cannot be fed back to Action::parse.
std::string action_text(const Action& action) {
    return std::visit(
        [](const auto& a) -> std::string {
            using T = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<T, act::Ok>) return "Ok";
            else if constexpr (std::is_same_v<T, act::Cancel>) return "Cancel";
            else if constexpr (std::is_same_v<T, act::Press>) return fmt::format("Press({})", a.id);
            else if constexpr (std::is_same_v<T, act::Click>) return fmt::format("Click({})", a.id);
            else if constexpr (std::is_same_v<T, act::Bar>) return fmt::format("Bar({})", a.part);
            else if constexpr (std::is_same_v<T, act::Choose>) return fmt::format("Choose({}, {})", a.id, a.item);
            else if constexpr (std::is_same_v<T, act::Row>) return fmt::format("Row({}, {})", a.id, a.row);
            else if constexpr (std::is_same_v<T, act::Cell>) {
                return fmt::format("Cell({}, {}, {})", a.id, a.row, a.column);
            } else if constexpr (std::is_same_v<T, act::Type>) {
                return fmt::format("Type({}, {})", a.id, script_quoted(a.text));
            } else if constexpr (std::is_same_v<T, act::Spin>) {
                return fmt::format("Spin({}, {})", a.id, a.up ? "true" : "false");
            } else if constexpr (std::is_same_v<T, act::Slide>) {
                return fmt::format("Slide({}, {})", a.id, a.value);
            } else if constexpr (std::is_same_v<T, act::Drag>) {
                // The destination is optional and is shown as such, so a drag of control 5 to
                // nowhere reads "Drag(Control(5), None)".
                return fmt::format("Drag({}, {})", target_text(a.from),
                                   a.to ? "Some(" + target_text(*a.to) + ")" : std::string("None"));
            } else if constexpr (std::is_same_v<T, act::DragAt>) {
                return fmt::format("DragAt({}, {})", point_text(a.from), point_text(a.to));
            } else if constexpr (std::is_same_v<T, act::ClickAt>) {
                return fmt::format("ClickAt({})", point_text(a.at));
            } else if constexpr (std::is_same_v<T, act::PointAt>) {
                return fmt::format("PointAt({})", point_text(a.at));
            } else if constexpr (std::is_same_v<T, act::RightClick>) {
                return fmt::format("RightClick({})", target_text(a.target));
            } else if constexpr (std::is_same_v<T, act::Dbl>) {
                // Calls itself for the inner action, and a missing one leaves the brackets empty.
                return fmt::format("Dbl({})", a.inner ? action_text(*a.inner) : std::string());
            } else if constexpr (std::is_same_v<T, act::Wait>) {
                return "Wait";
            } else {
                // With this check a new action type stops the build here until it has its own
                // text, instead of being printed as Random.
                static_assert(std::is_same_v<T, act::Random>);
                return fmt::format("Random({}, {})", a.a, a.b);
            }
        },
        action.kind);
}

// Turns each kind of failure into one line of text without a line end. Dialog numbers are printed
// as stored in the failure; ScriptRunner stores the script's numbers there, so a calendar dialog
// shows as 2.
std::string failure_text(const ScriptFailure& failure) {
    return std::visit(
        [](const auto& f) -> std::string {
            using T = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<T, fail::Parse>) return fmt::format("line {}: {}", f.line, f.message);
            else if constexpr (std::is_same_v<T, fail::NoActions>) {
                return fmt::format("dialog {} waits, and the script has no actions for it", f.dialog);
            } else if constexpr (std::is_same_v<T, fail::NoControl>) {
                return fmt::format("dialog {} has no control {}", f.dialog, f.control);
            } else if constexpr (std::is_same_v<T, fail::Stuck>) {
                return fmt::format("dialog {} did not move on", f.dialog);
            } else if constexpr (std::is_same_v<T, fail::Gone>) {
                return fmt::format("dialog {} was gone before its actions were done", f.dialog);
            } else if constexpr (std::is_same_v<T, fail::GameEnded>) {
                return "the game ended first";
            } else if constexpr (std::is_same_v<T, fail::NoSeason>) {
                return "there is no season to count days in";
            } else if constexpr (std::is_same_v<T, fail::ProbeError>) {
                return fmt::format("the probe: {}", f.text);
            } else {
                static_assert(std::is_same_v<T, fail::NotDrivable>);
                return fmt::format("dialog {}: the original cannot be driven to {} yet", f.dialog, f.what);
            }
        },
        failure);
}

// Goes through the text line by line and stops at the first bad line, so a caller gets either the
// complete script or one failure. Nothing is performed here; each statement just keeps the number
// of its line.
ScriptResult<TestScript> TestScript::parse(std::string_view text) {
    TestScript script;
    std::size_t number = 0;
    std::size_t start = 0;
    bool more = true;
    while (more) {
        // Counted before blank lines and comments are skipped, so the numbers start at 1 and agree
        // with what an editor shows.
        ++number;
        const std::size_t newline = text.find('\n', start);
        std::string_view raw = text.substr(start, newline == std::string_view::npos ? std::string_view::npos
                                                                                      : newline - start);
        more = newline != std::string_view::npos;
        // A final newline leaves `start` at the end of the text, which substr allows. The empty
        // line read from there is skipped like any other.
        start = more ? newline + 1 : text.size();
        if (more && !raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

        const std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        // Adds the trimmed line to the reason, so the message shows what was refused as well as
        // where.
        auto failed = [&](std::string_view reason) {
            return fail::Parse{number, fmt::format("{}: {}", reason, line)};
        };

        std::string_view keyword = line;
        std::string_view rest;
        // A line of a single word has no space, so all of it is the keyword and `rest` stays
        // empty. "on 5 ok; cancel" splits into "on" and "5 ok; cancel".
        if (auto space = find_space(line)) {
            keyword = line.substr(0, space->first);
            rest = trim(line.substr(space->second));
        }

        if (keyword == "seed") {
            auto seed = parse_u64(rest);
            if (!seed) return failed("not a seed");
            // The seed is a setting of the whole script and no statement, so its place among the
            // lines does not matter, and the last one given counts.
            script.seed = *seed;
        } else if (keyword == "on" || keyword == "once") {
            auto space = find_space(rest);
            // Something must follow the dialog number, so "on 5" alone is reported as having no
            // actions before the number itself is looked at.
            if (rest.empty() || !space) return failed("no actions");
            auto dialog = parse_u16(rest.substr(0, space->first));
            if (!dialog) return failed("not a dialog");
            auto actions = parse_actions(rest.substr(space->second));
            if (!actions) return failed("not an action");
            if (keyword == "on") script.statements.push_back({number, stmt::On{*dialog, std::move(*actions)}});
            else script.statements.push_back({number, stmt::Once{*dialog, std::move(*actions)}});
        } else if (keyword == "now") {
            // `now` names no dialog, so all of `rest` is actions. An empty `rest` is parsed as one
            // empty action and refused.
            auto actions = parse_actions(rest);
            if (!actions) return failed("not an action");
            script.statements.push_back({number, stmt::Now{std::move(*actions)}});
        } else if (keyword == "until") {
            const auto words = split_words(rest);
            // The number of words is part of the test, so "until end now" or "until day" without a
            // number ends in the last branch.
            if (words.size() == 1 && words[0] == "end") {
                script.statements.push_back({number, Until{until::End{}}});
            } else if (words.size() == 2 && words[0] == "day") {
                auto day = parse_u64(words[1]);
                if (!day) return failed("not a day");
                script.statements.push_back({number, Until{until::Day{*day}}});
            } else if (words.size() == 2 && words[0] == "dialog") {
                auto dialog = parse_u16(words[1]);
                if (!dialog) return failed("not a dialog");
                script.statements.push_back({number, Until{until::Dialog{*dialog}}});
            } else {
                return failed("until what");
            }
        } else if (keyword == "repeat") {
            const auto words = split_words(rest);
            // The size is tested first because words[1] is read right after it. Both "day" and
            // "days" are accepted, whatever the number.
            if (words.size() < 2 || (words[1] != "day" && words[1] != "days")) return failed("repeat how many days");
            auto days = parse_u64(words[0]);
            if (!days) return failed("not a number of days");
            script.statements.push_back({number, stmt::Repeat{*days}});
        } else {
            return failed("no such line");
        }
    }
    return script;
}

}  // namespace qz::script
