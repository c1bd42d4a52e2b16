/*
 * Carries out the hub's line-up actions and works out the report on the next opponent. Toggles,
 * automatic choices and formations change the current human's ClubOverview, and the view is then
 * rebuilt from the shared state; switching pages touches just HubViewState and the view. Stored
 * formations and the office variant go into the HumanManager and also into the Manager record when
 * there is one. The functions check for the human, overview or base data they need and leave the
 * state alone when it is missing.
 */
#include "qz_screens/screens/office/hub_lineup.hpp"

#include <algorithm>
#include <ctime>

#include "qz_core/cycle/season.hpp"
#include "qz_core/log.hpp"
#include "qz_core/matches/autolineup_fill.hpp"
#include "qz_core/players/refit.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/world_reads.hpp"
#include "qz_files/fatal.hpp"
#include "qz_screens/host/screen_helpers.hpp"

namespace qz::screens::hub {
namespace {

constexpr std::uint16_t kLineupPageButton = 2571;
constexpr std::uint16_t kLineupFirstPanel = 5514;
constexpr std::uint16_t kLineupSecondPanel = 5515;
constexpr std::uint64_t kOpponentRange = 63;

using screen::current_human;
using screen::current_manager;

// After a change of the line-up the game state must still be there: the shared state is locked
// for the whole call, so its loss is a fault, not a state to handle.
void rebuild_after_change(ScreenContext& context, View& view, const HubViewState& view_state, bool keep) {
    if (!context.state.game) fatal("the season");
    rebuild_view(context, view, view_state, keep);
}

}  // namespace

std::optional<std::array<PitchPoint, 11>> preset_points(const Formation& formation) {
    // A preset holds eleven x and y pairs of two bytes each, 44 bytes in all; a shorter one has no
    // usable points.
    if (formation.settings.size() < 44) return std::nullopt;
    std::array<PitchPoint, 11> points{};
    const auto word = [&](std::size_t at) {
        // The low byte comes first, and the cast to a signed word is what restores negative
        // coordinates: the bytes F6 FF give -10.
        return static_cast<std::int16_t>(formation.settings[at] | (formation.settings[at + 1] << 8));
    };
    // Place k starts at byte 4k, so the last place, 10, reads bytes 40 to 43.
    for (std::size_t k = 0; k < 11; ++k) points[k] = PitchPoint{word(4 * k), word(4 * k + 2)};
    return points;
}

ClubOverview* active_overview(SharedState& state) { return screen::own_club_overview(state); }

const ClubOverview* active_overview(const SharedState& state) { return screen::own_club_overview(state); }

void toggle_player(ScreenContext& context, View& view, const HubViewState& view_state, std::uint64_t slot) {
    ClubOverview* overview = active_overview(context.state);
    const BaseData* base = context.game.base().get();
    if (overview == nullptr || base == nullptr) return;
    // The change must come before the rebuild, which is told nothing of the slot and sees just the
    // context and the view state.
    refit::toggle_player(base->rules.lineup, *overview, slot);
    rebuild_after_change(context, view, view_state, false);
}

void auto_substitutes(ScreenContext& context, View& view, const HubViewState& view_state) {
    ClubOverview* overview = active_overview(context.state);
    const BaseData* base = context.game.base().get();
    if (overview == nullptr || base == nullptr) return;
    autolineup::context(base->rules.lineup, *overview);
    rebuild_after_change(context, view, view_state, false);
}

bool auto_lineup(ScreenContext& context, View& view, const HubViewState& view_state, std::uint32_t type) {
    ClubOverview* overview = active_overview(context.state);
    const BaseData* base = context.game.base().get();
    if (overview == nullptr || base == nullptr) return false;
    const Date today = qz::calendar::current_date(*context.state.game);
    const bool known = autolineup::for_human(base->rules.lineup, *overview, type, today);
    // False means the type was not known; the view is then left as it was.
    if (known) rebuild_after_change(context, view, view_state, false);
    return known;
}

void apply_formation(ScreenContext& context, View& view, std::uint64_t preset, const HubViewState& view_state) {
    const HumanManager* human = current_human(context.state);
    ClubOverview* overview = active_overview(context.state);
    if (human == nullptr || overview == nullptr || preset >= human->formations.size()) return;
    // The preset is decoded before anything is written, so one that is too short leaves both the
    // coordinates and formation_index as they were.
    const auto points = preset_points(human->formations[preset]);
    if (!points) return;
    overview->lineup.coordinates = *points;
    // store_formation writes the coordinates back to the preset named here, so the two must change
    // together.
    overview->formation_index = preset;
    rebuild_after_change(context, view, view_state, false);
}

// The reverse of preset_points: the current coordinates go into the preset that formation_index
// names. An index past the human's formations stores nothing.
void store_formation(SharedState& state) {
    HumanManager* human = current_human(state);
    const ClubOverview* overview = active_overview(state);
    if (human == nullptr || overview == nullptr || overview->formation_index >= human->formations.size()) return;
    const std::size_t preset = static_cast<std::size_t>(overview->formation_index);
    std::vector<std::uint8_t>& bytes = human->formations[preset].settings;
    // The settings are grown when too short but never cut; bytes from 44 on keep their values.
    if (bytes.size() < 44) bytes.resize(44, 0);
    // The words are built once and used twice, as bytes for the human's preset and as they are for
    // the Manager record, so both hold the same formation.
    records::U16s<22> words{};
    for (std::size_t k = 0; k < 11; ++k) {
        const PitchPoint& p = overview->lineup.coordinates[k];
        // The cast keeps the bit pattern of a negative value: -10 becomes 65526, which
        // preset_points reads back as -10.
        words[2 * k] = static_cast<std::uint16_t>(p.x);
        words[2 * k + 1] = static_cast<std::uint16_t>(p.y);
    }
    for (std::size_t w = 0; w < words.size(); ++w) {
        bytes[2 * w] = static_cast<std::uint8_t>(words[w] & 0xFF);
        bytes[2 * w + 1] = static_cast<std::uint8_t>(words[w] >> 8);
    }
    if (Manager* manager = current_manager(state)) manager->set_calendar_entry(static_cast<int>(preset), words);
}

void toggle_page(ScreenContext& context, View& view, HubViewState& view_state) {
    // Any page value other than 0 counts as 1, which keeps the index into saved at 0 or 1.
    const std::size_t from = view_state.page == 0 ? 0 : 1;
    // The selection must be saved before it is replaced. Leaving page 0 with selection 4 puts 4
    // into saved[0] and takes up whatever saved[1] holds; the next switch brings the 4 back.
    view_state.saved[from] = view_state.selected;
    view_state.page = static_cast<std::uint8_t>(1 - from);
    view_state.selected = view_state.saved[1 - from];

    const DialogTemplate& d = context.dialog_template;
    // Sets the new selection on both panels, the hidden one included. A panel the dialog lacks is
    // skipped.
    const auto show = [&](std::uint16_t id, bool hidden) {
        const auto at = screen::control_index(d, id);
        if (!at || *at >= view.states.size()) return;
        view.states[*at].hidden = hidden;
        if (auto* options = view.states[*at].as<widget::Options>()) {
            options->selected = static_cast<std::int64_t>(view_state.selected);
        }
    };
    show(kLineupFirstPanel, view_state.page == 1);
    show(kLineupSecondPanel, view_state.page == 0);

    // The page button is a state button whose picture list has one picture per page.
    if (auto* button = screen::control_state<widget::Button>(d, view, kLineupPageButton)) {
        button->picture_index = view_state.page;
    }
    // Comes last, when page, selection and panels already agree.
    refresh(context, view, view_state);
}

void set_variant(const Game& game, SharedState& state, bool from_147) {
    HumanManager* human = current_human(state);
    if (human == nullptr) return;
    const std::uint8_t value = from_147 ? 1 : 0;
    human->office_alt = value;
    // The strength is worked out anew just on arrival from 147; otherwise cached_strength keeps
    // its last value. Without an overview or base data the variant is still stored.
    if (value != 0) {
        if (ClubOverview* overview = active_overview(state); overview != nullptr && game.base()) {
            overview->cached_strength = lineup::team_strength(game.base()->rules.lineup, overview->lineup,
                                                              overview->squad, overview->squad_values);
        }
    }
    if (Manager* manager = current_manager(state)) manager->set_low_option_bits(value);
}

// Returns no date instead of a doubtful one: a failed clock, a failed conversion or a field out of
// range all end in an empty result, which record_career_end handles.
std::optional<Date> local_today() {
    const std::time_t seconds = std::time(nullptr);
    if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return std::nullopt;
    if (local.tm_mon < 0 || local.tm_mon > 11 || local.tm_mday < 1 || local.tm_mday > 31) return std::nullopt;
    // tm_year counts from 1900 and tm_mon from 0, so 99 and 11 stand for December 1999.
    const long year = static_cast<long>(local.tm_year) + 1900;
    // The upper limit keeps the year within 15 bits, so the packed date in record_career_end stays
    // clear of the sign bit.
    if (year < 0 || year > 0x7FFF) return std::nullopt;
    return Date{static_cast<std::int32_t>(year), static_cast<std::uint8_t>(local.tm_mon + 1),
                static_cast<std::uint8_t>(local.tm_mday)};
}

void record_career_end(SharedState& state, const LocalDate& today) {
    if (!state.game) return;
    const std::uint64_t human = state.game->current_human;
    // There is one entry per human: a second call for the same human keeps the first date.
    const bool listed = std::any_of(state.career_ends.begin(), state.career_ends.end(),
                                    [&](const auto& entry) { return entry.first == human; });
    if (listed) return;
    // An empty today is allowed and is treated like a clock without a date.
    std::optional<Date> date = today ? today() : std::nullopt;
    if (!date) {
        // Ending the program over a clock it cannot read would lose the game; the game's own
        // date stands in for it.
        date = qz::calendar::current_date(*state.game);
        logger("qz_screens::screens::hub")
            ->warn("the computer's clock gives no date: the career ends on the game's date");
    }
    // Day in the low byte, month in the next, year in the upper half, the layout packed_date_text
    // reads: 5 March 2001 becomes 0x07D10305.
    const std::uint32_t packed = static_cast<std::uint32_t>(date->day) | (static_cast<std::uint32_t>(date->month) << 8) |
                                 (static_cast<std::uint32_t>(date->year) << 16);
    state.career_ends.emplace_back(human, static_cast<std::int32_t>(packed));
}

bool has_manager_slot(const SharedState& state) {
    if (!state.world || !state.game) return false;
    return world_reads::human_slot(*state.world, state.game->current_human).has_value();
}

std::uint16_t opponent_report_dialog(const Game& game, const SharedState& state, std::uint64_t country,
                                     std::uint64_t club) {
    const Team* team = screen::base_club_team(game, state.world ? &*state.world : nullptr, country, club);
    // An unknown club gets the same dialog as the classes other than 0 and 1.
    if (team == nullptr) return 81;
    switch (lookups::club_data_class(*state.world, screen::base_country(game, country)->nation_id, team->league())) {
        case 0: return 83;
        case 1: return 82;
        default: return 81;
    }
}

std::optional<OpponentReport> next_opponent_report(const Game& game, const SharedState& state) {
    const HumanManager* human = current_human(state);
    const BaseData* base = game.base().get();
    if (human == nullptr || human->has_club == 0 || base == nullptr) return std::nullopt;
    const GameState& running = *state.game;
    const auto fixture = season::next_fixture_from_today(running, *base, base->calendar,
                                                         static_cast<std::size_t>(human->country), human->club);
    // The end of the range does not count: on day 100 a fixture on day 162 is reported and one on
    // day 163 is not.
    if (!fixture || fixture->day >= running.day + kOpponentRange) return std::nullopt;
    const ClubKey own{human->country, human->club};
    // The human's club may be on either side. The keys compare country and club number together,
    // so an equal number abroad is not taken for the own club.
    const ClubKey opponent = fixture->home == own ? fixture->away : fixture->home;
    // opponent_report_dialog reads the nation of this country without testing for null, so a
    // country missing from the base data has to be turned away first.
    if (screen::base_country(game, opponent.first) == nullptr) return std::nullopt;
    return OpponentReport{opponent_report_dialog(game, state, opponent.first, opponent.second), opponent.first,
                          opponent.second};
}

}  // namespace qz::screens::hub
