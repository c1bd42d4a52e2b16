/*
 * Fills the hub's squad list in two passes that share one index, the player's place in the squad.
 * The first pass gathers sort keys, extra values and world records per player, and
 * squadlist::build turns these and a reduced overview into an order of squad indices. The second
 * pass walks that order and writes one row per entry, looking its data up again by squad index. A
 * player's status comes from his contract view through squad_status and then feeds the row colour,
 * the status cell and the status picture, each with its own precedence. The list widget is reused,
 * so what the previous fill left is cleared or overwritten.
 */
#include "qz_screens/screens/office/squad_list.hpp"

#include <algorithm>
#include <charconv>
#include <type_traits>

#include "qz_core/players/value_rules.hpp"
#include "qz_core/season/squadlist.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/club_overview.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/world.hpp"
#include "qz_files/text.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/screen_helpers.hpp"

namespace qz::screens::hub {
namespace {

constexpr std::uint16_t kOtherAbsenceText = 3609;
constexpr std::uint16_t kSpecialFlagText = 1028;
constexpr std::uint16_t kSpecialFlagBit = 0x4000;
constexpr std::uint16_t kPictureFlagBit = 0x10;
// Highest person link that player_category rates by abilities; from 17001 on the category is 1.
constexpr std::size_t kLastRatedSlot = 17000;

// The (x, alignment, width) of each column of the two layouts.
struct SquadColumn {
    float x;
    std::uint8_t align;
    float width;
};
// One entry per cell that fill_squad_list appends in mode 0, in the same order: name, main
// position, other positions, strength, base strength, trend, condition, place strength, shirt,
// age, status. A cell added or moved there needs the same change here, or the cells after it land
// on the wrong stops.
constexpr std::array<SquadColumn, 11> kModeZeroColumns{{{0, 255, 0},
                                                        {105, 1, 30},
                                                        {136, 1, 40},
                                                        {225, 1, 20},
                                                        {245, 2, 18},
                                                        {264, 0, 7},
                                                        {270, 2, 25},
                                                        {295, 2, 25},
                                                        {322, 2, 20},
                                                        {355, 1, 20},
                                                        {385, 255, 0}}};
// One entry per cell of the mode 1 row, nine in both places. The category picture is not a cell:
// it has its own x of 358, between the stops at 320 and 385.
constexpr std::array<SquadColumn, 9> kModeOneColumns{{{0, 255, 0},
                                                      {105, 1, 30},
                                                      {140, 1, 30},
                                                      {180, 2, 30},
                                                      {225, 2, 20},
                                                      {253, 2, 25},
                                                      {285, 2, 20},
                                                      {320, 2, 20},
                                                      {385, 1, 30}}};

// The span refers to tables with static storage, so it stays valid after the call. A mode other
// than 1 gets the eleven columns.
std::span<const SquadColumn> columns_of(std::uint8_t mode) {
    if (mode == 1) return kModeOneColumns;
    return kModeZeroColumns;
}

// Room for three ability pictures, placed between the mode 0 stops at 136 and 225.
constexpr std::array<float, 3> kAbilityPictureX{180, 196, 212};
constexpr float kStatusPictureX = 403;
constexpr float kCategoryPictureX = 358;

// Sort keys are built as Windows-1252 bytes, one per character, while the names here are UTF-8: a
// two-byte é becomes the single byte 0xE9.
std::string cp1252_key(std::string_view text) {
    // Plain ASCII is the same in both encodings.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return std::string(text);
    }
    const std::vector<std::uint8_t> bytes = encode_windows_1252(text);
    return std::string(bytes.begin(), bytes.end());
}

// The row cells are appended piece by piece into strings that keep their buffers from one
// rebuild to the next: the hub rebuilds its list after every change of the line-up.
void append_number(std::string& out, std::int64_t value) {
    // The longest std::int64_t takes 19 digits and a sign, so 24 characters suffice and the error
    // code of to_chars is not looked at.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// A value in tenths with one decimal ("{:.1f}" of value / 10).
void append_tenths(std::string& out, std::int64_t value) {
    // Negating in unsigned arithmetic also works for the lowest std::int64_t, where -value would
    // overflow. The sign is written on its own, because the whole part alone would lose it: -5
    // becomes "-0.5".
    const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    if (value < 0) out += '-';
    append_number(out, static_cast<std::int64_t>(magnitude / 10));
    out += '.';
    out += static_cast<char>('0' + magnitude % 10);
}

// Joins the cells with tabs. An empty string still gets its tab, so the cells after it keep their
// columns.
template <typename... Cells>
void append_cells(std::string& out, const Cells&... cells) {
    bool first = true;
    const auto one = [&](const auto& cell) {
        if (!first) out += '\t';
        first = false;
        // Integral cells of every width go out as numbers: a std::uint8_t of 7 becomes "7" and not
        // a control character. A plain char would come out as its code too, so pass single
        // characters as strings.
        if constexpr (std::is_integral_v<std::decay_t<decltype(cell)>>) {
            append_number(out, static_cast<std::int64_t>(cell));
        } else {
            out += cell;
        }
    };
    (one(cells), ...);
}

std::string tenths(std::int64_t value) {
    std::string out;
    append_tenths(out, value);
    return out;
}

// A world player's record for a contract view's player link; none without a world or past it.
const Player* world_player(const World* world, const PlayerContractView* contract) {
    if (world == nullptr || contract == nullptr) return nullptr;
    const std::size_t id = contract->person_link;
    // Link 0 counts as no player, and the upper check keeps a link beyond the records from
    // indexing past the end. The result points into world->players and must not outlive that
    // storage.
    if (id == 0 || id >= world->players.size()) return nullptr;
    return &world->players[id];
}

// What squadlist::build reads of the overview, in its own terms.
squadlist::Overview order_input(const ClubOverview& overview) {
    squadlist::Overview o;
    o.rows.reserve(overview.squad.size());
    // Rows are pushed in squad order, so row i describes overview.squad[i] and the indices that
    // squadlist::build returns can be used on the overview directly.
    for (std::size_t i = 0; i < overview.squad.size(); ++i) {
        const SquadEntry& e = overview.squad[i];
        squadlist::SquadRow r;
        // The identifier is cut into its low 16 bits and the 16 above them: 0x00050003 gives
        // ability_a 3 and ability_b 5. word_510 is cut into bytes the same way, low byte first.
        r.ability_a = static_cast<std::uint16_t>(e.identifier);
        r.ability_b = static_cast<std::uint16_t>(e.identifier >> 16);
        r.birth = e.birth_date;
        r.strength = e.strength;
        r.position = e.position_class;
        r.alternative_1 = static_cast<std::uint8_t>(e.word_510);
        r.alternative_2 = static_cast<std::uint8_t>(e.word_510 >> 8);
        r.shirt = e.shirt_number;
        // The contract views may be fewer than the players; a player past their end gets 0.
        r.byte_589 = i < overview.squad_contracts.size() ? overview.squad_contracts[i].byte_589 : 0;
        o.rows.push_back(r);
    }
    for (std::size_t k = 0; k < 11; ++k) o.lineup[k] = overview.lineup.places[k];
    for (std::size_t k = 0; k < 7; ++k) o.bench[k] = overview.lineup.substitutes[k];
    o.summaries.reserve(overview.squad_values.size());
    for (const LineupPlayer& v : overview.squad_values) {
        o.summaries.push_back(squadlist::Summary{static_cast<std::int16_t>(v.first_value),
                                                 {static_cast<std::int16_t>(v.partial_values[0]),
                                                  static_cast<std::int16_t>(v.partial_values[1]),
                                                  static_cast<std::int16_t>(v.partial_values[2])},
                                                 static_cast<std::uint8_t>(v.condition),
                                                 static_cast<std::int8_t>(v.skill),
                                                 v.flag_a != 0});
    }
    o.contracts.reserve(overview.squad_contracts.size());
    for (const PlayerContractView& c : overview.squad_contracts) {
        o.contracts.push_back(squadlist::ContractView{c.days_until_442, c.byte_521});
    }
    return o;
}

}  // namespace

// Other shares the final return with values outside the enumeration. Without a default case, a
// compiler that warns about unhandled enumerators can point here when one is added.
rch::Rgb row_colour_value(SquadRowColour colour) {
    switch (colour) {
        case SquadRowColour::Unavailable: return {255, 0, 0};
        case SquadRowColour::Starter: return {0, 0, 0};
        case SquadRowColour::Substitute: return {10, 10, 250};
        case SquadRowColour::Other: break;
    }
    return {69, 147, 11};
}

std::size_t squad_scroll(std::size_t old_scroll, std::size_t rows, std::size_t visible) {
    // The comparison comes before the subtraction because both counts are unsigned: 10 rows with
    // 15 visible would wrap to a huge limit instead of 0. With 20 rows, 15 visible and an old
    // position of 12 the result is 5.
    return std::min(old_scroll, rows > visible ? rows - visible : 0);
}

bool is_unavailable(const std::optional<SquadStatus>& status) {
    if (!status) return false;
    const SquadStatus& s = *status;
    // Up to 6 away days leave a player available, while a single day out or other day does not.
    // The suspension byte is tested whole, so its open flag alone is enough. The last clause
    // catches an expired contract, since squad_status sets state to 1 and state_days to the years
    // left.
    return s.days_out > 0 || s.suspension != 0 || s.away_days > 6 || s.other_days > 0 ||
           (s.state == 1 && s.state_days <= 0 && !s.registered);
}

SquadRowColour row_colour(const std::optional<SquadStatus>& status, bool starter, bool substitute) {
    // Tested before the line-up, so a starter who is unavailable shows in red and not in black.
    if (is_unavailable(status)) return SquadRowColour::Unavailable;
    if (starter) return SquadRowColour::Starter;
    if (substitute) return SquadRowColour::Substitute;
    return SquadRowColour::Other;
}

std::string status_text(const Game& game, const std::optional<SquadStatus>& status) {
    if (!status) return {};
    const SquadStatus& s = *status;
    if (s.days_out > 0) {
        if (s.days_out_open) return "?";
        // Days out are rounded up to weeks: 7 days give 1 and 8 give 2. The sum is made in 64 bits
        // so that adding 6 cannot overflow.
        return std::to_string((static_cast<std::int64_t>(s.days_out) + 6) / 7);
    }
    // Away days are rounded down to weeks: 13 give 1, and fewer than 7 give an empty cell although
    // status_picture still yields a picture. Either way the suspension below is not reached.
    if (s.away_days > 0) return s.away_days < 7 ? std::string() : std::to_string(s.away_days / 7);
    // The count is in the low six bits: 0x03 gives "3", while 0x83 gives "?" because bit 7 marks
    // it as open.
    if ((s.suspension & 0x3F) != 0) return (s.suspension & 0x80) != 0 ? "?" : std::to_string(s.suspension & 0x3F);
    if (s.other_days > 0) {
        std::string text = game.text(kOtherAbsenceText);
        // The first "%d" is replaced; a text without one is shown as it is.
        if (const auto at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(s.other_days));
        return text;
    }
    return {};
}

// A first chain picks a candidate picture and whether to show it; later steps may replace it or
// return another at once. Candidates in base count from 1 and lose 1 at the end, while the early
// returns are already indices from 0, so a new number must follow the scheme of its place. A
// player with 10 days out and nothing else gets base 12, index 11 and so picture 2311.
std::optional<std::uint8_t> status_picture(std::uint16_t dialog, const std::optional<SquadStatus>& status,
                                           bool flag_318_bit4) {
    const bool in_429 = dialog == 429;
    // A missing status becomes a default one. Its state, other_days and kind are 0, so the later
    // steps leave the choice of the first chain alone.
    const SquadStatus s = status.value_or(SquadStatus{});
    const bool kind_flag = (s.kind & 0x10) != 0;
    if (status && kind_flag && s.other_days > 0) return 5;

    int base = 0;
    bool show = false;
    if (!status) {
        if (!in_429) return std::nullopt;
        base = 15;
        show = flag_318_bit4;
    } else if (s.days_out > 0) {
        base = 12;
        show = true;
    } else if (s.suspension != 0) {
        base = 3;
        show = true;
    } else if (s.away_days > 6) {
        base = 1;
        show = true;
    } else if (s.away_days >= 1) {
        base = 5;
        show = true;
    } else if (in_429) {
        // mark_b wins when both marks are set. With neither, the player's flag alone shows base
        // 15.
        base = s.mark_b ? 10 : s.mark_a ? 11 : 15;
        show = s.mark_a || s.mark_b || flag_318_bit4;
    } else {
        base = s.mark_b ? 10 : 11;
        show = s.mark_a || s.mark_b;
    }

    // Step 1 decides whether the kind code (step 2) or the flag (step 3) has the last word.
    bool step_two = true;
    // With state 1 and no time left, nonzero other_days end in index 6 without a look at the kind
    // code.
    if (s.state == 1 && s.state_days <= 0) {
        if (s.other_days == 0 && s.registered) {
            step_two = false;
        } else if (s.other_days == 0) {
            return 6;
        }
    }
    // Nonzero other_days override the first chain: a player with days out as well and kind 0x05
    // gets index 12, where the days out alone would have given 11.
    if (step_two && s.other_days != 0) {
        switch (s.kind & 0x0F) {
            case 7: return 13;
            case 5: return 12;
            case 2: return 7;
            default: return 6;
        }
    }
    // The kind flag replaces the candidate and forces it to show, as index 4 in dialog 429 and 5
    // elsewhere.
    if (kind_flag) {
        base = in_429 ? 5 : 6;
        show = true;
    }
    if (!show) return std::nullopt;
    return static_cast<std::uint8_t>(base - 1);
}

SquadStatus squad_status(const PlayerContractView& contract) {
    SquadStatus s;
    // The contract comes as a present value, as the previous base strength does: a player
    // whose contract has run out (no years left) is not available, unless he is registered.
    s.state = 1;
    s.state_days = contract.contract_years_left;
    s.days_out = contract.days_until_460;
    s.days_out_open = contract.bit_590_7;
    s.away_days = contract.days_until_442;
    s.other_days = contract.days_until_452;
    // Copied whole: status_text splits it into count and open flag, while is_unavailable and
    // status_picture just ask whether it is zero.
    s.suspension = contract.byte_521;
    s.kind = contract.bits_587;
    s.mark_a = contract.bit_593_5;
    s.mark_b = contract.bit_593_4;
    return s;
}

std::string squad_player_name(const SquadEntry& player) {
    if (player.other_name.empty()) return player.name;
    // The first character, not the first byte: names are UTF-8 here.
    std::size_t end = 0;
    // Moves end past the first character, so a two-byte É is copied complete; cutting after one
    // byte would leave broken UTF-8.
    next_utf8(player.other_name, end);
    std::string name;
    name.reserve(player.name.size() + end + 3);
    name += player.name;
    name += ", ";
    name.append(player.other_name, 0, end);
    name += '.';
    return name;
}

std::string other_positions_text(const Game& game, const SquadEntry& player) {
    const auto second = static_cast<std::uint8_t>(player.word_510);
    const auto third = static_cast<std::uint8_t>(player.word_510 >> 8);
    // A second position of 0 hides the third as well. A word_510 of 0x0302 gives second 2 and
    // third 3, joined by the slash below.
    if (second == 0) return " ";
    if (third == 0) return position_text(game, second);
    std::string text = position_text(game, second);
    text += '/';
    text += position_text(game, third);
    return text;
}

std::string trend_sign(std::optional<std::int32_t> previous, std::int32_t current) {
    // Both tests fail without a previous value, so a player without a contract view reads as
    // unchanged.
    if (previous && *previous > current) return "-";
    if (previous && *previous < current) return "+";
    return " ";
}

// The first three abilities must add up to at least 270, or the result is 3 whatever the others
// are. After that the sum of all seven decides: below 670 gives 2, from 670 to 700 gives 1, above
// 700 gives 0. Seven abilities of 100 lead to s = 100 and t = 200, which is still 1.
std::uint8_t player_category(std::size_t slot, const std::array<std::int32_t, 7>& e) {
    if (slot > kLastRatedSlot) return 1;
    const std::int64_t s = std::int64_t{e[0]} + e[1] + e[2] - 200;
    if (s < 70) return 3;
    const std::int64_t t = s + e[3] + e[4] + e[5] + e[6] - 300;
    if (t < 170) return 2;
    if (t <= 200) return 1;
    return 0;
}

std::vector<float> squad_tab_stops(std::uint8_t mode) {
    std::vector<float> stops;
    for (const SquadColumn& c : columns_of(mode)) stops.push_back(c.x);
    return stops;
}

// Reads the same table as squad_tab_stops, so stops and formats match in number and order.
std::vector<ColumnFormat> squad_column_formats(std::uint8_t mode) {
    std::vector<ColumnFormat> formats;
    for (const SquadColumn& c : columns_of(mode)) formats.emplace_back(c.align, c.width);
    return formats;
}

void fill_squad_list(View& view, const DialogTemplate& d, const Game& game, const GameState& game_state,
                     const ClubOverview& overview, const World* world, const HubViewState& state) {
    const auto index = screen::control_index(d, kSquadListId);
    if (!index || *index >= view.states.size()) return;
    auto* list = view.states[*index].as<widget::List>();
    if (list == nullptr) return;
    // Null without base data; mode 0 rows then show a place strength of "0.0" and no ability
    // pictures.
    const LineupRules* rules = game.base() ? &game.base()->rules.lineup : nullptr;
    const Date today = qz::calendar::current_date(game_state);
    const bool in_429 = view.dialog == 429;
    const std::uint8_t mode = state.page == 1 ? 1 : 0;
    const std::size_t players = overview.squad.size();

    // The sort keys and the extras, one per player.
    std::vector<squadlist::TextRow> keys(players);
    std::vector<squadlist::ValueRow> values(players);
    // Kept for the second pass, which then needs no new lookup; null marks a player without a
    // world record.
    std::vector<const Player*> records(players, nullptr);
    for (std::size_t i = 0; i < players; ++i) {
        const SquadEntry& e = overview.squad[i];
        const PlayerContractView* contract = i < overview.squad_contracts.size() ? &overview.squad_contracts[i] : nullptr;
        const Player* record = world_player(world, contract);
        records[i] = record;
        squadlist::TextRow& key = keys[i];
        key.second = cp1252_key(e.name);
        key.third = cp1252_key(e.other_name);
        if (record != nullptr) {
            key.flag = record->status_word() < 0;
            const std::size_t single = record->single_name_ref();
            // Set just for a player whose status word is negative and whose reference lies inside
            // the name table; otherwise key.first stays empty. world cannot be null here, since
            // world_player gives no record without it.
            if (key.flag && single < world->names.size()) key.first = cp1252_key(world->names[single]);
        }
        squadlist::ValueRow& v = values[i];
        if (contract != nullptr && game.base()) {
            v.a = cp1252_key(game.base()->nation_name(contract->nationality));
            v.b = v.a;
        }
        // These stand for a player without a world record; the mark of 100 shows as "10.0" in mode
        // 1.
        std::int32_t mark = 100;
        std::int32_t category = 1;
        std::int32_t goals = 0;
        if (record != nullptr) {
            mark = record->season_average();
            category = player_category(contract->person_link, record->effective_abilities());
            // Just the low byte counts, so the number stays within 0 to 255.
            goals = static_cast<std::int32_t>(record->season_goals() & 0xFF);
        }
        // The order is fixed: the mode 1 row reads mark, value, goals and category back as n[0] to
        // n[3].
        v.n = {mark, contract != nullptr ? contract->value_563 : 0, goals, category};
    }

    // Both choices are capped at 1000 before the cast, so a large 64-bit value cannot turn into a
    // negative or unrelated int.
    const squadlist::SortSetting setting{static_cast<int>(std::min<std::uint64_t>(state.selected, 1000)),
                                         static_cast<int>(std::min<std::uint64_t>(state.counter, 1000)), mode,
                                         state.variant};
    const std::vector<std::size_t> order =
        squadlist::build(order_input(overview), keys, values, today, setting);

    const auto& control = d.controls[*index];
    list->selected.reset();
    // Needs the old first_row and the new row count together, so it must run before anything else
    // changes first_row.
    list->first_row = squad_scroll(list->first_row, order.size(), view::visible_rows(control));
    list->tab_stops = squad_tab_stops(mode);
    list->column_formats = squad_column_formats(mode);
    // Kept item strings are reused for their buffers.
    list->items.resize(order.size());
    list->row_tips.resize(order.size());
    list->row_pictures.resize(order.size());
    // Colours and row values are appended in the loop, so leftovers would shift them against the
    // rows. Items, tips and pictures are written by index instead, and the loop empties or resets
    // each one itself.
    list->row_colours.clear();
    list->row_values.clear();
    list->marked.clear();
    list->full_width_rows.clear();
    list->bars.clear();

    for (std::size_t r = 0; r < order.size(); ++r) {
        const std::size_t p = order[r];
        std::string& item = list->items[r];
        item.clear();
        const SquadEntry& e = overview.squad[p];
        const LineupPlayer& lp = lineup::values_at(overview.squad_values, p);
        const PlayerContractView* contract = p < overview.squad_contracts.size() ? &overview.squad_contracts[p] : nullptr;
        const Player* record = records[p];
        // Stays empty without a contract view, which makes the player count as available.
        std::optional<SquadStatus> status;
        if (contract != nullptr) {
            status = squad_status(*contract);
        }
        const bool starter = overview.lineup.is_starter(p);
        const bool substitute = overview.lineup.is_substitute(p);
        const rch::Rgb colour = row_colour_value(row_colour(status, starter, substitute));
        list->row_colours.push_back(Rgb{colour.red, colour.green, colour.blue});
        list->row_values.push_back(p);
        std::optional<TipContent>& tip = list->row_tips[r];
        if (!in_429 && game.base()) {
            if (!tip) tip.emplace();
            // Must come before the ability pictures of mode 0, which take tip->icons as filled
            // here.
            fill_player_tip(*tip, game, e, lp, e.position_class);
        } else {
            tip.reset();
        }
        std::vector<std::pair<float, std::uint16_t>>& pictures = list->row_pictures[r];
        pictures.clear();
        const std::string name = squad_player_name(e);
        const std::string main = position_text(game, e.position_class);
        if (mode == 1) {
            const std::string nation =
                contract != nullptr && game.base() ? std::string(game.base()->nation_name(contract->nationality)) : "";
            const bool special = record != nullptr && (record->flags_318() & kSpecialFlagBit) != 0;
            const auto& n = values[p].n;
            append_cells(item, name, main, nation, tenths(n[0]), lineup::strength_part_a(lp),
                         lineup::strength_part_b(lp), n[1], n[2],
                         special ? game.text(kSpecialFlagText) : std::string());
            // The category indexes a table of four, and a negative one would wrap to a huge index
            // in the cast.
            if (n[3] >= 0 && n[3] < 4) {
                pictures.emplace_back(kCategoryPictureX, kCategoryPictures[static_cast<std::size_t>(n[3])]);
            }
        } else {
            const std::int32_t base_strength = lineup::base_strength(lp);
            const std::optional<std::int32_t> previous =
                contract != nullptr ? std::optional<std::int32_t>(static_cast<std::int32_t>(contract->value_813))
                                    : std::nullopt;
            const std::int32_t place =
                rules != nullptr ? lineup::place_strength(*rules, e, lp, e.position_class) : 0;
            append_cells(item, name, main, other_positions_text(game, e), e.strength, base_strength,
                         trend_sign(previous, base_strength), lp.condition, tenths(place), e.shirt_number,
                         age_on(e.birth_date, today), status_text(game, status));
            if (rules != nullptr) {
                // The tip, when there is one, holds the same ability pictures.
                const std::vector<std::uint16_t> abilities = tip ? tip->icons : lineup::ability_text_ids(*rules, e);
                // Stops at the shorter of the two lists, so a fourth ability gets no picture.
                for (std::size_t k = 0; k < abilities.size() && k < kAbilityPictureX.size(); ++k) {
                    pictures.emplace_back(kAbilityPictureX[k], abilities[k]);
                }
            }
            const bool flag_bit = record != nullptr && (record->flags_318() & kPictureFlagBit) != 0;
            // status_picture returns at most 14, which lies inside the sixteen entries of
            // kStatusPictures.
            if (const auto picture = status_picture(view.dialog, status, flag_bit)) {
                pictures.emplace_back(kStatusPictureX, kStatusPictures[*picture]);
            }
        }
    }
}

}  // namespace qz::screens::hub
