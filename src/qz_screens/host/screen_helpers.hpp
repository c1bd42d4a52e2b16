// Small functions that many screens share: the records of the club the current human manages,
// the list writer by control id, the set of overlay dialogs, and list-building steps that several
// screens run over their data. Each is a free function over the values it is given.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/finances/grounds.hpp"
#include "qz_core/finances/stock.hpp"
#include "qz_core/players/value_rules.hpp"
#include "qz_core/statistics/entries.hpp"
#include "qz_core/world/date.hpp"
#include "qz_core/world/player_view.hpp"
#include "qz_screens/host/screen.hpp"
#include "qz_screens/screens/save.hpp"

namespace qz::screen {

// The index of the first control with the id in the dialog's template; none when it has none.
std::optional<std::size_t> control_index(const DialogTemplate& dialog_template, std::uint16_t id);
// The state of the first control with the id when it exists in the view and has the kind T.
template <typename T>
T* control_state(const DialogTemplate& dialog_template, View& view, std::uint16_t id) {
    const auto i = control_index(dialog_template, id);
    return i && *i < view.states.size() ? view.states[*i].as<T>() : nullptr;
}
template <typename T>
const T* control_state(const DialogTemplate& dialog_template, const View& view, std::uint16_t id) {
    const auto i = control_index(dialog_template, id);
    return i && *i < view.states.size() ? view.states[*i].as<T>() : nullptr;
}

// The payload that spin boxes, sliders and faders share, when the state is one of them.
inline const widget::Range* range_of(const ControlState& state) {
    if (const auto* spin = state.as<widget::Spin>()) return spin;
    if (const auto* slider = state.as<widget::Slider>()) return slider;
    if (const auto* fader = state.as<widget::Fader>()) return fader;
    return nullptr;
}
inline widget::Range* range_of(ControlState& state) {
    return const_cast<widget::Range*>(range_of(std::as_const(state)));
}
// The same for the control at `index` of the view; none past its states.
inline const widget::Range* range_of(const View& view, std::size_t index) {
    return index < view.states.size() ? range_of(view.states[index]) : nullptr;
}
inline widget::Range* range_of(View& view, std::size_t index) {
    return index < view.states.size() ? range_of(view.states[index]) : nullptr;
}
// The same for the first control with the id.
inline const widget::Range* range_of(const DialogTemplate& dialog_template, const View& view, std::uint16_t id) {
    const auto i = control_index(dialog_template, id);
    return i && *i < view.states.size() ? range_of(view.states[*i]) : nullptr;
}
inline widget::Range* range_of(const DialogTemplate& dialog_template, View& view, std::uint16_t id) {
    const auto i = control_index(dialog_template, id);
    return i && *i < view.states.size() ? range_of(view.states[*i]) : nullptr;
}

// The frames of the up-and-down animation of the question, youth, contact and player dialogs:
// 1745 up to 1753 and back down to 1746, so that the loop never shows an end twice in a row.
inline constexpr std::array<std::uint16_t, 16> kUpAndDownFrames = {1745, 1746, 1747, 1748, 1749, 1750, 1751, 1752,
                                                                   1753, 1752, 1751, 1750, 1749, 1748, 1747, 1746};

// The text with its first occurrence of `what` replaced by `with`; as it was without one.
std::string replace_first(std::string text, std::string_view what, std::string_view with);
// The text with every occurrence of `what` (not empty) replaced by `with`, left to right; the
// replacements are not searched again.
std::string replace_all(std::string text, std::string_view what, std::string_view with);

// The running game's current human manager; none without a running game or when the current
// index lies outside its humans list.
const HumanManager* current_human(const GameState& game);
const HumanManager* current_human(const SharedState& state);
HumanManager* current_human(SharedState& state);
// The current human while he manages a club; none between jobs.
const HumanManager* current_club_human(const SharedState& state);
// That club's overview in the game state; none between jobs or before the overview is made.
ClubOverview* own_club_overview(SharedState& state);
const ClubOverview* own_club_overview(const SharedState& state);
// The Manager record of the current human's manager slot; none without a world and a running
// game, or when the slot is not among the world's manager records.
const Manager* current_manager(const SharedState& state);
Manager* current_manager(SharedState& state);

// The base data's entry of a country; none past the country list or for an empty entry.
const CountryData* base_country(const Game& game, std::uint64_t country);
const CountryData* base_country(const BaseData& base, std::uint64_t country);
// The name of club `club` of that country as the base data holds it; none where it holds no such
// club (a club past its list, an empty or missing country, no base data).
std::optional<std::string> base_club_name(const Game& game, std::uint64_t country, std::uint64_t club);
// The world's Team record of that club, found by the country's nation id and the club number;
// none without a world, without the country in the base data, for a club past 65535 or without
// the record.
const Team* base_club_team(const Game& game, const World* world, std::uint64_t country, std::uint64_t club);
const Team* base_club_team(const BaseData& base, const World& world, std::uint64_t country, std::uint64_t club);
Team* base_club_team_mut(const BaseData& base, World& world, std::uint64_t country, std::uint64_t club);

// The Team record of the current human's club; none without a running game, without a current
// human with a club, without the club's country in the base data, or without the record.
const Team* active_club_record(const ScreenContext& context);
const Team* active_club_record(const Game& game, const SharedState& state);
// The same record for changing: looked up again by the record's own country and club number.
Team* active_club_record_mut(ScreenContext& context);

// What the value of a player's contract depends on, from his view and his record: his age on
// `today` (0 without a birth date), the view's strength and position, and whether the line-up
// entry of his position (0-10) holds him (eleven player references, compared with his person
// link).
ValuationInput contract_valuation_input(const PlayerView& view, const Player& player,
                                        std::span<const std::uint16_t> lineup, const Date& today);
// The contract value of `years` years starting in today's month, by the base data's value rules.
std::uint64_t player_contract_value(const Game& game, const PlayerView& view, const Player& player,
                                    std::span<const std::uint16_t> lineup, std::int32_t years, const Date& today);

// Fills the first control with the id when it is a list: the items, a copy of the tab stops, the
// first row at the top and item 0 selected (no selection without items). Column formats and the
// other list fields stay. Nothing changes when that control is no list or no control has the id.
void set_list_items(View& view, const DialogTemplate& dialog_template, std::uint16_t control_id,
                    std::vector<std::string> items, std::span<const float> tab_stops);

// The dialogs drawn over the picture of the screen below: 381, 483 and 504.
bool is_overlay_dialog(std::uint16_t dialog);

// One 12-byte entry of the statistics screen's topic table.
using StatisticsEntry = std::array<std::uint8_t, 12>;

// The positions of the entries that apply (`statistics::topic_applies` with the context and the
// value); the entries are numbered from `start` on (the first given entry has position `start`).
std::vector<std::size_t> applicable_statistics_entries(std::span<const StatisticsEntry> entries,
                                                       const statistics::TopicContext& context,
                                                       std::int16_t value, std::size_t start);

// The classic texts of every id from `first` to `last`, both included, in order (empty for
// missing ids); none when `last` is below `first`.
std::vector<std::string> text_range(const Game& game, std::uint16_t first, std::uint16_t last);

// For every word and every bit b below `bit_count` set in it: the classic text ids[b] (empty
// when missing, and for a bit without an id).
std::vector<std::string> bit_texts(std::span<const std::uint16_t> words, std::size_t bit_count,
                                   std::span<const std::uint16_t> ids, const Game& game);

// One row per grounds item the record holds (count above 0), in table order: the item's text, the
// count and the money text of count x price, tab-separated.
std::vector<std::string> grounds_item_rows(std::span<const std::uint8_t> grounds_record, const Game& game);
// The same from the counts of the items (by table position) and the item table.
std::vector<std::string> grounds_item_rows(std::span<const std::int32_t> counts,
                                           std::span<const grounds::GroundsItem> items, const Game& game);

// One row of the honours market-records page.
struct MarketRecordRow {
    std::string cells;        // tab-separated
    std::size_t position = 0;  // the entry's position among all entries
    std::uint32_t grade = 0;
    friend bool operator==(const MarketRecordRow&, const MarketRecordRow&) = default;
};

// The grade table of the market-records page: thresholds and the grades paired with them.
struct MarketGrades {
    std::vector<float> thresholds;
    std::vector<std::uint32_t> values;
};

// The rows of the share list, over the shares as the share block gives them (in block order):
// those of the wanted group (`Share::marker_is_one`), each with the share's cells, its index
// and the grade of its weekly change.
std::vector<MarketRecordRow> market_record_rows(std::span<const Share> shares, bool group, const MarketGrades& grades);

// The saved games of a folder with their header data, in listing order: files whose extension
// reads "qtx" in any case and whose header can be read. Entries the listing cannot give and
// unreadable saves are left out; a missing folder gives none.
std::vector<screens::save::SaveEntry> saved_game_entries(const std::filesystem::path& folder);
// Every entry of a folder whose file name ends with `extension` (in any case), in listing order.
std::vector<std::filesystem::directory_entry> saved_game_entries(const std::filesystem::path& folder,
                                                                 std::string_view extension);

}  // namespace qz::screen
