// The test-script language: a small line-based text that says how to play the game headlessly —
// which actions to perform whenever a classic dialog waits for the user, how long to let the game
// run, and which seed its random numbers start from. The same parsed script plays on our own
// screen host (`script::runner`) and against the running classic game through the probe
// (`script::original`).
//
//     seed 42
//     # the start menu: load a saved game
//     once 9 press 101
//     on 2 wait
//     until dialog 147
//
// Only blank lines, comment lines (first non-blank character "#") and surrounding white space are
// tolerated; keywords are lower case, numbers plain decimals, and one bad line stops the parse
// before anything runs.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace qz::script {

// What a drag or a right click addresses: a control, a row of it or an item of it.
namespace target {
struct Control {
    std::uint16_t id = 0;
    friend bool operator==(const Control&, const Control&) = default;
};
struct Row {
    std::uint16_t id = 0;
    std::uint64_t row = 0;
    friend bool operator==(const Row&, const Row&) = default;
};
struct Item {
    std::uint16_t id = 0;
    std::uint64_t item = 0;
    friend bool operator==(const Item&, const Item&) = default;
};
}  // namespace target

using ActionTarget = std::variant<target::Control, target::Row, target::Item>;

std::uint16_t target_id(const ActionTarget& target);

struct Point {
    std::int16_t x = 0;
    std::int16_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Action;

// The variants in the order of their numeric tags 0..18.
namespace act {
struct Ok {
    friend bool operator==(const Ok&, const Ok&) = default;
};
struct Cancel {
    friend bool operator==(const Cancel&, const Cancel&) = default;
};
struct Press {
    std::uint16_t id = 0;
    friend bool operator==(const Press&, const Press&) = default;
};
struct Click {
    std::uint16_t id = 0;
    friend bool operator==(const Click&, const Click&) = default;
};
struct Bar {
    std::uint64_t part = 0;
    friend bool operator==(const Bar&, const Bar&) = default;
};
struct Choose {
    std::uint16_t id = 0;
    std::uint64_t item = 0;
    friend bool operator==(const Choose&, const Choose&) = default;
};
struct Row {
    std::uint16_t id = 0;
    std::uint64_t row = 0;
    friend bool operator==(const Row&, const Row&) = default;
};
struct Cell {
    std::uint16_t id = 0;
    std::uint64_t row = 0;
    std::uint64_t column = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};
struct Type {
    std::uint16_t id = 0;
    std::string text;
    friend bool operator==(const Type&, const Type&) = default;
};
struct Spin {
    std::uint16_t id = 0;
    bool up = false;
    friend bool operator==(const Spin&, const Spin&) = default;
};
struct Slide {
    std::uint16_t id = 0;
    std::int32_t value = 0;
    friend bool operator==(const Slide&, const Slide&) = default;
};
struct Drag {
    ActionTarget from;
    std::optional<ActionTarget> to;  // none: dragged off
    friend bool operator==(const Drag&, const Drag&) = default;
};
struct DragAt {
    Point from;
    Point to;
    friend bool operator==(const DragAt&, const DragAt&) = default;
};
struct ClickAt {
    Point at;
    friend bool operator==(const ClickAt&, const ClickAt&) = default;
};
struct PointAt {
    Point at;
    friend bool operator==(const PointAt&, const PointAt&) = default;
};
struct RightClick {
    ActionTarget target;
    friend bool operator==(const RightClick&, const RightClick&) = default;
};
// The same action twice in quick succession. The inner action never changes once parsed, so
// copies share it.
struct Dbl {
    std::shared_ptr<const Action> inner;
    friend bool operator==(const Dbl& a, const Dbl& b);
};
struct Wait {
    friend bool operator==(const Wait&, const Wait&) = default;
};
struct Random {
    std::int64_t a = 0;
    std::int64_t b = 0;
    friend bool operator==(const Random&, const Random&) = default;
};
}  // namespace act

using ActionKind = std::variant<act::Ok, act::Cancel, act::Press, act::Click, act::Bar, act::Choose, act::Row,
                                act::Cell, act::Type, act::Spin, act::Slide, act::Drag, act::DragAt, act::ClickAt,
                                act::PointAt, act::RightClick, act::Dbl, act::Wait, act::Random>;

struct Action {
    ActionKind kind;

    // One action from a trimmed segment of a line; none when the segment is no action.
    static std::optional<Action> parse(std::string_view text);

    template <typename T> const T* as() const { return std::get_if<T>(&kind); }
    friend bool operator==(const Action&, const Action&) = default;
};

// The text form the transcripts show: "Ok", "Press(7)", "Drag(Control(5), Some(Row(7, 2)))".
std::string action_text(const Action& action);

// The goal of an until statement.
namespace until {
struct Dialog {
    std::uint16_t dialog = 0;
    friend bool operator==(const Dialog&, const Dialog&) = default;
};
struct Day {
    std::uint64_t day = 0;
    friend bool operator==(const Day&, const Day&) = default;
};
struct End {
    friend bool operator==(const End&, const End&) = default;
};
}  // namespace until

using Until = std::variant<until::Dialog, until::Day, until::End>;

namespace stmt {
// Standing actions for every appearance of the dialog.
struct On {
    std::uint16_t dialog = 0;
    std::vector<Action> actions;
    friend bool operator==(const On&, const On&) = default;
};
// Actions for one appearance of the dialog.
struct Once {
    std::uint16_t dialog = 0;
    std::vector<Action> actions;
    friend bool operator==(const Once&, const Once&) = default;
};
// Actions on whatever dialog waits now.
struct Now {
    std::vector<Action> actions;
    friend bool operator==(const Now&, const Now&) = default;
};
struct Repeat {
    std::uint64_t days = 0;
    friend bool operator==(const Repeat&, const Repeat&) = default;
};
}  // namespace stmt

using StatementKind = std::variant<stmt::On, stmt::Once, stmt::Now, Until, stmt::Repeat>;

struct Statement {
    std::size_t line = 0;  // 1-based; blank and comment lines count
    StatementKind kind;
    friend bool operator==(const Statement&, const Statement&) = default;
};

// The one failure type of a script run; `failure_text` gives its display text.
namespace fail {
struct Parse {
    std::size_t line = 0;
    std::string message;
    friend bool operator==(const Parse&, const Parse&) = default;
};
struct NoActions {
    std::uint16_t dialog = 0;
    friend bool operator==(const NoActions&, const NoActions&) = default;
};
struct NoControl {
    std::uint16_t dialog = 0;
    std::uint16_t control = 0;
    friend bool operator==(const NoControl&, const NoControl&) = default;
};
struct Stuck {
    std::uint16_t dialog = 0;
    friend bool operator==(const Stuck&, const Stuck&) = default;
};
struct Gone {
    std::uint16_t dialog = 0;
    friend bool operator==(const Gone&, const Gone&) = default;
};
struct GameEnded {
    friend bool operator==(const GameEnded&, const GameEnded&) = default;
};
struct NoSeason {
    friend bool operator==(const NoSeason&, const NoSeason&) = default;
};
struct ProbeError {
    std::string text;
    friend bool operator==(const ProbeError&, const ProbeError&) = default;
};
struct NotDrivable {
    std::uint16_t dialog = 0;
    std::string what;
    friend bool operator==(const NotDrivable&, const NotDrivable&) = default;
};
}  // namespace fail

using ScriptFailure = std::variant<fail::Parse, fail::NoActions, fail::NoControl, fail::Stuck, fail::Gone,
                                   fail::GameEnded, fail::NoSeason, fail::ProbeError, fail::NotDrivable>;

std::string failure_text(const ScriptFailure& failure);

// A value or the failure that stopped it.
template <typename T>
class ScriptResult {
public:
    ScriptResult(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    template <typename F>
        requires std::is_constructible_v<ScriptFailure, F&&> && (!std::is_same_v<std::remove_cvref_t<F>, T>)
    ScriptResult(F&& failure) : state_(std::in_place_index<1>, ScriptFailure(std::forward<F>(failure))) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(state_); }
    const T& value() const { return std::get<0>(state_); }
    const ScriptFailure& failure() const { return std::get<1>(state_); }

private:
    std::variant<T, ScriptFailure> state_;
};

// Success, or the failure that ended the run.
using Outcome = std::optional<ScriptFailure>;

struct TestScript {
    std::vector<Statement> statements;
    std::uint64_t seed = 1;  // the last seed line wins

    // Stops at the first bad line with a `Parse` failure.
    static ScriptResult<TestScript> parse(std::string_view text);
};

// Parts of the parser, for the parser's own tests and the runners.

// The words of a text split at Unicode white space, empty segments dropped.
std::vector<std::string_view> split_words(std::string_view text);
// The text without Unicode white space at either end.
std::string_view trim(std::string_view text);
// The text without Unicode white space at its end.
std::string_view trim_end(std::string_view text);

// A target read from the front of the words, and the words it left over.
std::optional<std::pair<ActionTarget, std::vector<std::string_view>>> parse_target(
    const std::vector<std::string_view>& words);
std::optional<Point> parse_point(std::string_view x, std::string_view y);

// Plain decimals of their type: an optional "+" (and "-" for the signed ones), then digits only.
std::optional<std::uint64_t> parse_u64(std::string_view word);
std::optional<std::uint16_t> parse_u16(std::string_view word);
std::optional<std::int64_t> parse_i64(std::string_view word);
std::optional<std::int32_t> parse_i32(std::string_view word);
std::optional<std::int16_t> parse_i16(std::string_view word);

}  // namespace qz::script
