/*
 * Fills the hub's controls from the running game and keeps no state of its own: what it works out
 * goes into the View it is given. `rebuild_view` finds the own club's overview and hands it to
 * `build_view`, which draws the places (markers in dialog 429, tips otherwise), then the squad
 * list, then the club panel. The line-up holds indices into `overview.squad`, and `placed_player`
 * resolves them, so an empty place and an index beyond the squad look the same. Tips for places
 * and substitutes share `lineup_player_row`, and the own and the opponent's strengths share
 * `write_strengths`.
 */
#include "qz_screens/screens/office/hub_view.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "qz_core/cycle/season.hpp"
#include "qz_core/cycle/season_start.hpp"
#include "qz_core/matches/club_overview.hpp"
#include "qz_core/matches/cohesion.hpp"
#include "qz_core/matches/duties.hpp"
#include "qz_core/matches/lineup_arrange.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/club_overview.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_screens/classic/canvas.hpp"
#include "qz_screens/host/decimals.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/office/office.hpp"
#include "qz_screens/screens/office/squad_list.hpp"

namespace qz::screens::hub {
namespace {

// A player's card shows at most this many ability pictures.
constexpr std::size_t kCardPictures = 3;

// Places and substitutes have consecutive control ids, so a loop reaches one by adding its number:
// the eleven places are 2510 to 2520, the seven substitutes 2521 to 2527.
constexpr std::uint16_t kHubViewFirstPlace = 2510;
constexpr std::uint16_t kHubViewFirstSubstitute = 2521;
constexpr std::size_t kPlaces = 11;
constexpr std::size_t kSubstitutes = 7;
constexpr std::uint16_t kOccupiedPlaces = 5277;
constexpr std::uint16_t kOwnLine = 2547;
constexpr std::uint16_t kOpponentLine = 2548;
constexpr std::uint16_t kCohesion = 2556;
// The order is the one `write_strengths` fills: keeper, defence, midfield, attack, total, average.
// That is why 2555 stands before 2553; sorting the ids would swap the total and the average on the
// screen. The opponent's ids follow the same pattern.
constexpr std::array<std::uint16_t, 6> kOwnStrengths{2549, 2550, 2551, 2552, 2555, 2553};
constexpr std::array<std::uint16_t, 6> kOpponentStrengths{2561, 2562, 2563, 2564, 2567, 2565};
// A match this many days ahead or more is not shown as the next one.
constexpr std::uint64_t kNextMatchHorizon = 63;
// The place kind whose colour asks whether any of the player's positions counts for it.
constexpr std::uint8_t kFreePlaceKind = 17;

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kSecondPosition{30, 110, 255};
constexpr Rgb kMisplaced{255, 0, 0};

std::string tenths_text(std::int64_t value) { return decimals::tenths_text(value); }

// A club without a name in the base data gives an empty string, so the callers can print the
// result without a check of their own.
std::string club_name_of(const Game& game, std::uint64_t country, std::uint64_t club) {
    return screen::base_club_name(game, country, club).value_or(std::string());
}

// Returns nullptr for an empty place and for an index past the end of the squad. A non-null result
// therefore also proves that `*slot` may be read, which the callers rely on when they fetch the
// line-up values. The pointer leads into `overview.squad` and is valid only as long as that vector
// is unchanged.
const SquadEntry* placed_player(const ClubOverview& overview, const std::optional<std::uint64_t>& slot) {
    if (!slot || *slot >= overview.squad.size()) return nullptr;
    return &overview.squad[*slot];
}

// Zones 1, 2-5 and 6-9 have a picture each; 0 and everything from 10 up fall through to 2770.
std::uint16_t pitch_picture(std::uint8_t zone) {
    if (zone == 1) return 2773;
    if (zone >= 2 && zone <= 5) return 2772;
    if (zone >= 6 && zone <= 9) return 2771;
    return 2770;
}

// A position beyond the table counts as false, so any byte unpacked from a player's position word
// can be asked about.
bool class_is_ten(const LineupRules& rules, std::uint8_t position) {
    return position < rules.class_is_ten.size() && rules.class_is_ten[position];
}

// The colour of an occupied marker of dialog 429: how well the player fits the place.
Rgb marker_colour(const LineupRules& rules, const SquadEntry& player, std::uint8_t c) {
    // `c` is the kind of the place and `g` the class that the rules assign to it. The main
    // position may match either one, the other two positions only `g`.
    const std::uint8_t g = lineup::class_of_kind(rules, c);
    const std::uint8_t main = player.position_class;
    // Both further positions are packed into one word, the second in the low byte and the third in
    // the high byte: 0x0A04 gives second 4 and third 10.
    const auto second = static_cast<std::uint8_t>(player.word_510);
    const auto third = static_cast<std::uint8_t>(player.word_510 >> 8);
    // For the free kind one fitting position out of the three is enough for white. A player who
    // has none is not red yet: he still goes through the ordinary comparisons below.
    if (c == kFreePlaceKind &&
        (main == kFreePlaceKind || class_is_ten(rules, main) || class_is_ten(rules, second) || class_is_ten(rules, third))) {
        return kWhite;
    }
    if (main == c || main == g) return kWhite;
    // The third position earns the same colour as the second; the marker does not tell them apart.
    if (second == g || third == g) return kSecondPosition;
    // The club overview keeps no colour flag of its own for a player: a misplaced one is red.
    return kMisplaced;
}

void fill_pitch_markers(View& view, const DialogTemplate& d, const Game& game, const LineupRules& rules,
                        const ClubOverview& overview) {
    std::size_t occupied = 0;
    for (std::size_t k = 0; k < kPlaces; ++k) {
        const auto index = screen::control_index(d, static_cast<std::uint16_t>(kHubViewFirstPlace + k));
        // The index is used on `view.states` directly below, so it must be checked against the
        // size as well as for presence.
        if (!index || *index >= view.states.size()) continue;
        const PitchPoint point = overview.lineup.coordinates[k];
        widget::ImageLabel label;
        label.graphic = pitch_picture(lineup::zone_value_at(rules, point.x, point.y));
        const auto [x, y] = marker_position(point.x, point.y);
        label.position = {static_cast<float>(x), static_cast<float>(y)};
        // An empty place shows one blank.
        const SquadEntry* player = placed_player(overview, overview.lineup.places[k]);
        label.label = player != nullptr ? std::to_string(player->shirt_number) : std::string(1, ' ');
        label.colour = kWhite;
        if (player != nullptr) {
            // Counted only after the control was found, so the count line covers the places that
            // have a marker in this dialog, not the whole line-up.
            ++occupied;
            label.colour = marker_colour(rules, *player, lineup::position_at(rules, point.x, point.y));
        }
        view.states[*index].widget = widget::Image{std::move(label)};
    }
    view.set_text(d, kOccupiedPlaces, occupied_places_text(game, occupied));
}

void fill_place_tips(View& view, const DialogTemplate& d, const Game& game, const LineupRules& rules,
                     const ClubOverview& overview, bool keep) {
    // Worked out once for all eleven places together; entry k belongs to place k of the line-up,
    // in the same order as the controls.
    const std::array<std::uint8_t, 11> duties =
        qz::duties::duty_of_places(overview.squad, overview.duty_lists, overview.lineup.places);
    for (std::size_t k = 0; k < kPlaces; ++k) {
        const auto index = screen::control_index(d, static_cast<std::uint16_t>(kHubViewFirstPlace + k));
        if (!index || *index >= view.states.size()) continue;
        const PitchPoint point = overview.lineup.coordinates[k];
        const std::uint8_t c = lineup::position_at(rules, point.x, point.y);
        std::optional<std::uint16_t> duty;
        TipContent tip;
        if (const SquadEntry* player = placed_player(overview, overview.lineup.places[k])) {
            const std::uint64_t slot = *overview.lineup.places[k];
            tip = lineup_player_row(game, *player, lineup::values_at(overview.squad_values, slot), c);
            if (duties[k] != qz::duties::kNoDuty) duty = lineup::position_group_text_id(rules, duties[k]);
        } else {
            const auto& names = rules.first_place_kind_words;
            // An empty place is titled with the word for its kind. A kind outside the table falls
            // back to text 0.
            tip.title = game.text(static_cast<std::uint16_t>(c < names.size() ? names[c] : 0));
        }
        // Placement and duty must be set after the player's row was made: `fill_player_tip` resets
        // both, and the assignment above replaces the whole tip.
        tip.placement = std::pair<float, float>{static_cast<float>(point.x) + 14.0f, static_cast<float>(point.y) + 22.0f};
        tip.extra_icon = duty;
        auto* state = view.states[*index].as<widget::Tip>();
        // With `keep`, a tip that already has content gets only its duty renewed, and the one just
        // built is dropped. A control without content still falls through and receives the full
        // tip, so a first build with `keep` set leaves no place blank.
        if (keep && state != nullptr && state->content) {
            state->content->extra_icon = duty;
            continue;
        }
        view.set_tip_at(*index, std::move(tip));
    }
}

void fill_substitute_tips(View& view, const DialogTemplate& d, const Game& game, const ClubOverview& overview) {
    for (std::size_t j = 0; j < kSubstitutes; ++j) {
        const auto index = screen::control_index(d, static_cast<std::uint16_t>(kHubViewFirstSubstitute + j));
        if (!index) continue;
        TipContent tip;
        if (const SquadEntry* player = placed_player(overview, overview.lineup.substitutes[j])) {
            const std::uint64_t slot = *overview.lineup.substitutes[j];
            // A substitute has no point on the pitch, so he is rated for his own main position.
            tip = lineup_player_row(game, *player, lineup::values_at(overview.squad_values, slot),
                                    player->position_class);
        }
        // Runs for an empty seat too: the blank tip replaces that of a player who sat there
        // before.
        view.set_tip_at(*index, std::move(tip));
    }
}

// The opponent's club entry: the world's when it has one, else one made from the base club with
// the first formation. Without line-up values every player counts with the default row.
std::optional<ClubOverview> opponent_overview(const Game& game, const World* world, const ClubKey& club) {
    const BaseData* base = game.base().get();
    if (base == nullptr) return std::nullopt;
    if (world != nullptr) {
        if (auto found = players::club_overview_at(*world, *base, club.first, club.second)) return found;
    }
    const CountryData* entry = screen::base_country(game, club.first);
    // The club number is checked against the country's list because it is used as an index right
    // after.
    if (entry == nullptr || club.second >= entry->clubs.size()) return std::nullopt;
    ClubOverview o;
    o.squad = squad_entries(entry->clubs[club.second]);
    // The arrangement works on the squad just built, as its places are indices into that same
    // squad.
    o.lineup = lineup::arrange_by_formation(base->rules.lineup, o.squad, 0);
    return o;
}

void write_strengths(View& view, const DialogTemplate& d, const LineupRules& rules, const ClubOverview& overview,
                     std::span<const std::uint16_t, 6> ids, bool use_frozen) {
    // The stored strength is taken only if the caller allows it and the overview has one;
    // otherwise it is computed from the current line-up.
    const TeamStrength s = use_frozen && overview.cached_strength
                               ? *overview.cached_strength
                               : lineup::team_strength(rules, overview.lineup, overview.squad, overview.squad_values);
    // The first operand of the total is widened to 64 bits, so the whole sum is calculated in that
    // width.
    const std::array<std::int64_t, 5> values{s.keeper, s.defence, s.midfield, s.attack,
                                             std::int64_t{s.keeper} + s.defence + s.midfield + s.attack};
    for (std::size_t i = 0; i < values.size(); ++i) {
        view.set_text(d, ids[i], tenths_text(values[i]));
    }
    // The sixth text is averaged from the current line-up even when the other five come from the
    // stored strength.
    view.set_text(d, ids[5], collect_strengths(overview));
}

void clear_opponent(View& view, const DialogTemplate& d) {
    for (const std::uint16_t id : kOpponentStrengths) view.set_text(d, id, {});
    view.set_text(d, kOpponentLine, {});
}

void fill_club_panel(View& view, const DialogTemplate& d, const Game& game, const GameState& game_state,
                     const ClubOverview& overview, const World* world, const LineupRules& rules,
                     const HumanManager& human) {
    view.set_text(d, kCohesion, tenths_text(cohesion::compute(rules, overview, qz::calendar::current_date(game_state))));

    // Dialog 429 shows the strength frozen at the switch; 147 always the line-up's own.
    write_strengths(view, d, rules, overview, kOwnStrengths, view.dialog == 429);

    const std::string own_name = club_name_of(game, human.country, human.club);
    const BaseData* base = game.base().get();
    std::optional<Fixture> fixture;
    if (base != nullptr && human.country < base->data_files.countries.size()) {
        fixture = season::next_fixture_from_today(game_state, *base, base->calendar, human.country, human.club);
    }
    // The limit itself is excluded: on day 100 a match on day 162 is shown, one on day 163 is not.
    // In that case the opponent's controls are emptied, since they may still hold an earlier
    // opponent.
    if (!fixture || fixture->day >= game_state.day + kNextMatchHorizon) {
        view.set_text(d, kOwnLine, own_name);
        clear_opponent(view, d);
        return;
    }
    const ClubKey own{human.country, human.club};
    // Whichever side is not the own club is the opponent, and the two lines get opposite home
    // flags.
    const bool home = fixture->home == own;
    const ClubKey& other = home ? fixture->away : fixture->home;
    view.set_text(d, kOwnLine, office::fixture_side_text(game, own_name, home, 0));
    view.set_text(d, kOpponentLine, office::fixture_side_text(game, club_name_of(game, other.first, other.second), !home, 0));
    if (const auto opponent = opponent_overview(game, world, other)) {
        fill_strengths(view, d, rules, *opponent, kOpponentStrengths);
    } else {
        // The opponent's name stays visible without an overview; only his strengths are blanked,
        // so that none of another club remain.
        for (const std::uint16_t id : kOpponentStrengths) view.set_text(d, id, {});
    }
}


}  // namespace

// Every field set here is overwritten or reset, so a tip that was used for another player can be
// passed in again. Without base data the name and main position remain, with no strength, no
// pictures and a rating of 0.
void fill_player_tip(TipContent& tip, const Game& game, const SquadEntry& player, const LineupPlayer& values,
                     std::uint8_t place_kind) {
    tip.title = squad_player_name(player);
    tip.text = position_text(game, player.position_class);
    tip.sub_text.clear();
    tip.icons.clear();
    tip.placement.reset();
    tip.mark.reset();
    tip.extra_icon.reset();
    tip.rating = 0;
    tip.card = true;
    if (const BaseData* base = game.base().get()) {
        const LineupRules& rules = base->rules.lineup;
        tip.sub_text = tenths_text(lineup::place_strength(rules, player, values, place_kind));
        tip.icons = lineup::ability_text_ids(rules, player);
        // Only the first three ids are kept, in the order the rules deliver them.
        if (tip.icons.size() > kCardPictures) tip.icons.resize(kCardPictures);
        tip.rating = lineup::suitability(rules, player, place_kind);
    }
}

TipContent lineup_player_row(const Game& game, const SquadEntry& player, const LineupPlayer& values,
                             std::uint8_t place_kind) {
    TipContent tip;
    fill_player_tip(tip, game, player, values, place_kind);
    return tip;
}

std::string collect_strengths(const ClubOverview& overview) {
    std::int64_t sum = 0;
    std::int64_t count = 0;
    for (const auto& slot : overview.lineup.places) {
        if (placed_player(overview, slot) == nullptr) continue;
        sum += lineup::base_strength(lineup::values_at(overview.squad_values, *slot));
        ++count;
    }
    // Returning here also avoids dividing by zero. Otherwise the average runs over the players
    // found, not over eleven places: strengths 7, 8 and 8 give 23 / 3, shown as "7.7".
    if (count == 0) return {};
    return fmt::format("{:.1f}", static_cast<double>(sum) / static_cast<double>(count));
}

void fill_strengths(View& view, const DialogTemplate& d, const LineupRules& rules, const ClubOverview& overview,
                    std::span<const std::uint16_t, 6> ids) {
    // Allows the stored strength regardless of the dialog, unlike the own club's panel, which uses
    // it only in 429.
    write_strengths(view, d, rules, overview, ids, true);
}

// `keep` has no effect on 429's markers, which are redrawn on each call. The squad list is filled
// even without base data, while the places and the club panel need the rules from it.
void build_view(View& view, const DialogTemplate& d, const Game& game, const GameState& game_state,
                const ClubOverview& overview, const World* world, bool keep, const HubViewState& state) {
    const BaseData* base = game.base().get();
    if (base != nullptr) {
        const LineupRules& rules = base->rules.lineup;
        if (view.dialog == 429) {
            fill_pitch_markers(view, d, game, rules, overview);
        } else {
            fill_place_tips(view, d, game, rules, overview, keep);
            if (!keep) fill_substitute_tips(view, d, game, overview);
        }
    }
    fill_squad_list(view, d, game, game_state, overview, world, state);
    const HumanManager* human = screen::current_human(game_state);
    if (base == nullptr || human == nullptr || human->has_club == 0) return;
    fill_club_panel(view, d, game, game_state, overview, world, base->rules.lineup, *human);
}

bool rebuild_view(ScreenContext& context, View& view, const HubViewState& state, bool keep) {
    if (!context.state.game) return false;
    const GameState& game_state = *context.state.game;
    const ClubOverview* own = screen::own_club_overview(std::as_const(context.state));
    if (own == nullptr) return false;
    // The world is optional: with a null pointer the opponent is made up from the base club
    // instead.
    const World* world = context.state.world ? &*context.state.world : nullptr;
    build_view(view, context.dialog_template, context.game, game_state, *own, world, keep, state);
    return true;
}

bool refresh(ScreenContext& context, View& view, const HubViewState& state) {
    return rebuild_view(context, view, state, true);
}

std::pair<std::int32_t, std::int32_t> marker_position(std::int16_t x, std::int16_t y) {
    // For example, the point (100, 50) gives 100 / 2.8 = 35.7, cut to 35, and so the marker (500,
    // 80).
    return {classic::whole(static_cast<double>(x) / 2.8) + 465, static_cast<std::int32_t>(y) + 30};
}

std::string occupied_places_text(const Game& game, std::size_t occupied) {
    if (occupied == 0) return game.text(4686);
    if (occupied == 1) return game.text(4687);
    return screen::replace_first(game.text(4688), "%d", std::to_string(occupied));
}

std::vector<std::uint8_t> player_menu_entries(std::uint16_t dialog, const GameState* game) {
    // Day 13 leaves 6 when divided by 7, so `Talk` is missing; on day 14 it is back. In dialog 429
    // the list is always Info, Blank, Bonus, Fine.
    const bool talk = dialog == 147 && (game == nullptr || game->day % 7 != 6);
    std::vector<std::uint8_t> entries;
    for (HubEntryKind kind : {HubEntryKind::Info, HubEntryKind::Talk, HubEntryKind::Blank, HubEntryKind::Bonus,
                              HubEntryKind::Fine}) {
        if (kind == HubEntryKind::Talk && !talk) continue;
        entries.push_back(static_cast<std::uint8_t>(kind));
    }
    return entries;
}

}  // namespace qz::screens::hub
