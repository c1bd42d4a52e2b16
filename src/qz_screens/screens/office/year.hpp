// The year planner dialog (348): one month of the season at a time, a list row per day with what
// is planned or scheduled on it, and four symbols that the manager drags onto a day to book an
// entry there (two kinds of planner entry with a chosen type, a training camp, a friendly). The
// entries belong to the year planner of the active human's club.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/world/small_records.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::year {

inline constexpr std::uint16_t kDialog = 348;
inline constexpr std::uint16_t kCaption = 9931;
inline constexpr std::uint16_t kMonths = 4776;
inline constexpr std::uint16_t kDays = 4459;
inline constexpr std::uint16_t kSymbolA = 5133;       // planner kind 8 with a type of table A
inline constexpr std::uint16_t kSymbolB = 5135;       // planner kind 7 with a type of table B
inline constexpr std::uint16_t kSymbolCamp = 5038;    // a training camp (dialog 488)
inline constexpr std::uint16_t kSymbolFriendly = 5137;  // a friendly (dialog 72)
inline constexpr std::uint16_t kSpinA = 5134;
inline constexpr std::uint16_t kSpinB = 5136;
inline constexpr std::uint64_t kOwnButton = 6;

inline constexpr std::uint8_t kKindCamp = 1;
inline constexpr std::uint8_t kKindFriendly = 5;
inline constexpr std::uint8_t kKindB = 7;
inline constexpr std::uint8_t kKindA = 8;

// Entries can be booked up to the day before this one.
inline constexpr std::int64_t kLastBookableDay = 336;

// Dialog 348: removes the OK button, inserts the caption 9931 (empty) and appends the navigation
// bar. `bar`: the x positions of the navigation-bar buttons.
void patch_dialog(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar);

// The year planner of the active human's club; none without a running game, a club with a Team
// record, or a planner slot for it.
Planner* active_planner(ScreenContext& context);
// The planner operations on that planner; nothing (false) without it.
void book(ScreenContext& context, std::int64_t day, std::uint8_t kind, std::uint16_t value);
void unbook(ScreenContext& context, std::int64_t day);
// Moves the end of the block before `day` to `day` when that is allowed; true when it moved.
bool is_free(ScreenContext& context, std::int64_t day, std::int64_t anchor_day);

// The heads of the entries of `count` days from `start` (zeros without a planner).
std::vector<std::uint64_t> collect_entry_heads(const Planner* planner, std::int64_t start, std::size_t count);

// The two texts a list row shows for a day's entry.
std::pair<std::string, std::string> entry_texts(const Game& game, const World* world, const Planner::Entry& entry);
// The competition of a match entry, by bits 24..30 of its calendar word.
std::string competition_text(const Game& game, const World* world, std::uint32_t word);

// The type lists the symbols offer: table B's values by month, table A's by the club's youth flag
// and the season's half-week counter.
std::vector<std::uint64_t> types_b(std::int32_t month);
std::vector<std::uint64_t> types_a(bool youth_flag, std::uint16_t half_week);

class YearPlanner final : public DialogScreen {
public:
    struct State {
        bool pending_camp = false;
        std::uint64_t pending_day = 0;
        std::vector<std::uint64_t> kinds_a;
        std::vector<std::uint64_t> kinds_b;
        std::int64_t first_day = 0;  // of the shown month's 1st; negative before the season
        std::uint64_t choice_a = 0;
        std::uint64_t choice_b = 0;
        std::int32_t month = 0;
        bool navigating = false;
        bool refresh_on_return = false;
    };

    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    // List 4459 for the shown month.
    void fill_days(ScreenContext& context, View& view);
    // The type lists, the spin boxes, then `show_types`.
    void refresh_types(ScreenContext& context, View& view);
    // The captions of the symbols 5133 and 5135.
    void show_types(ScreenContext& context, View& view);

    const State& state() const { return state_; }

private:
    Transition drop(ScreenContext& context, View& view, const ev::Drop& drop);
    Transition remove_or_extend(ScreenContext& context, View& view, const ev::RowCell& row);

    State state_;
};

}  // namespace qz::screens::year
