/*
 * Fills the two pre-match dialogs, 358 for league matches and 201 for cup matches, and closes them
 * on a button click. An open function asks next_fixture for the own club and its opponent, puts
 * the two in display order, and hands them to fill_league_texts and fill_pictures, which write
 * names, form, results, crests, strengths and crowd into the view. Dialog 201 also accepts a
 * league match and then uses the same two helpers. prematch_patch_dialogs adds controls that the
 * open functions later address by id, so it has to run on the dialog map before a screen is
 * opened. Data is read from the world, the game state and the base data, and many steps fall back
 * to a dash or an empty text when one of these is absent.
 */
#include "qz_screens/screens/squad/prematch.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "qz_core/cycle/season.hpp"
#include "qz_core/finances/presale.hpp"
#include "qz_core/finances/stadium.hpp"
#include "qz_core/matches/autolineup_fill.hpp"
#include "qz_core/matches/club_overview.hpp"
#include "qz_core/matches/queries.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/history.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/finances/format.hpp"

namespace qz::screens {
namespace {

using screen::control_state;
using screen::replace_first;

constexpr std::array<std::uint16_t, 1> kLeagueDialogs = {358};
constexpr std::array<std::uint16_t, 1> kCupDialogs = {201};

constexpr std::uint8_t kLeagueKind = 2;
constexpr std::uint8_t kNationalCupKind = 3;

constexpr std::uint16_t kLeagueTitleText = 1852;
constexpr std::uint16_t kMatchDayText = 1529;
constexpr std::uint8_t kBonusCountryFile = 11;
// Country files 6 to 10 have no map: this is the inclusive start of the gap and kBonusCountryFile,
// 11, is its exclusive end.
constexpr std::uint8_t kFirstMapless = 6;
constexpr std::uint8_t kAutomaticLineupMode = 6;
constexpr std::int32_t kDefaultLineStrength = 340;

constexpr Rgba4 kOwnDot{255, 0, 0, 255};
constexpr Rgba4 kOpponentDot{0, 255, 0, 255};

const std::string& prematch_text(const ScreenContext& context, std::uint16_t id) { return context.game.text(id); }

// The first club of dialog 358 is the own club unless the venue word, read signed, is 1 or more;
// the one of dialog 201 is the own club only for the venue word 0.
std::pair<const Team*, const Team*> league_sides(const PrematchFixture& f) {
    // The cast matters for words with the top bit set: 0xFFFF reads as -1 here and puts the own
    // club first, while cup_sides compares the raw word and would put the opponent first.
    if (static_cast<std::int16_t>(f.own->next_match_info()) < 1) return {f.own, f.opponent};
    return {f.opponent, f.own};
}
std::pair<const Team*, const Team*> cup_sides(const PrematchFixture& f) {
    if (f.own->next_match_info() == 0) return {f.own, f.opponent};
    return {f.opponent, f.own};
}

// An empty picture is stored as well and so clears the control; a control the dialog does not have
// is skipped.
void set_static_picture(const DialogTemplate& d, View& view, std::uint16_t id, std::optional<Picture> picture) {
    if (auto* s = control_state<widget::Static>(d, view, id)) s->picture = std::move(picture);
}

// Gives no picture when base data is not loaded, the club's country has no nation index, or no
// crest path is found. A missing world is passed on as a null pointer and does not stop the lookup
// here.
std::optional<Picture> crest_of(const ScreenContext& context, const Team& team) {
    const BaseData* base = context.game.base().get();
    if (base == nullptr) return std::nullopt;
    const auto nation = base->nation_index(team.country());
    if (!nation) return std::nullopt;
    const World* world = context.state.world ? &*context.state.world : nullptr;
    auto path = season::crest_bitmap_path(*base, base->rules.nation_crest_names, world, *nation, team.club_number());
    if (!path) return std::nullopt;
    return Picture{source::File{std::move(*path)}, std::nullopt, true};
}

// Short form of the year after the given one, for the second half of a season title. 2004 gives
// "05", but 1999 gives "2000", since a bare "00" is avoided at the turn of a century.
std::string season_label(std::uint16_t year) {
    const std::uint32_t next = std::uint32_t{year} + 1;
    if (next % 100 != 0) return fmt::format("{:02}", next % 100);
    return std::to_string(next);
}

// The stored line strengths, each 340 when zero, summed and divided by 10.
std::int32_t stored_strength(const Team& team) {
    // Four 16-bit strengths are packed into one word, lowest bits first. Stored values of 400, 0,
    // 380 and 360 count as 400 + 340 + 380 + 360 = 1480 and give 148; a team with nothing stored
    // gives 1360 / 10 = 136.
    const std::uint64_t packed = team.area_strengths();
    std::int32_t sum = 0;
    for (int i = 0; i < 4; ++i) {
        const auto v = static_cast<std::int32_t>((packed >> (16 * i)) & 0xFFFF);
        sum += v == 0 ? kDefaultLineStrength : v;
    }
    return sum / 10;
}

// Computes the strength from an actual lineup, on the same divided-by-10 scale as stored_strength,
// so that the two can stand side by side in the strengths text.
std::int32_t strength_sum(const LineupRules& rules, const ClubOverview& overview) {
    const TeamStrength s = lineup::team_strength(rules, overview.lineup, overview.squad, overview.squad_values);
    // Adding as unsigned makes an overflow wrap instead of being undefined. The total is turned
    // back to signed before the division, so a total of -25 would give -2 and not a huge number.
    const std::uint32_t sum = static_cast<std::uint32_t>(s.keeper) + static_cast<std::uint32_t>(s.defence) +
                              static_cast<std::uint32_t>(s.midfield) + static_cast<std::uint32_t>(s.attack);
    return static_cast<std::int32_t>(sum) / 10;
}

// The kind selects the source of the name: the world's country data for 3, 5 and 7, numbered game
// texts for the rest. Kinds 4 and 11 also depend on the own club's country. League kind 2 has no
// case and would give an empty name, which is why the caller deals with it first.
std::string competition_name(const ScreenContext& context, const World& world, const Team& own, std::uint8_t kind) {
    const std::uint8_t country = own.country();
    switch (kind) {
        case 3: return lookups::slot_country_name(world, country).value_or(std::string{});
        case 4: return prematch_text(context, country == 14 ? 3610 : 1854);
        case 5: return world.countries.texts()[0];
        case 6: return prematch_text(context, 1862);
        case 7: return world.countries.texts()[1];
        case 8: return prematch_text(context, 1872);
        case 9: return prematch_text(context, 1855);
        case 10: return prematch_text(context, 1857);
        case 11: return prematch_text(context, country == 59 ? 4295 : 2209);
        case 12: return prematch_text(context, 3508);
        case 13: return prematch_text(context, 3510);
        case 14: return prematch_text(context, 3511);
        case 15: return prematch_text(context, 3512);
        default: return {};
    }
}

// Maps a round number to a text id, or to nothing when the competition shows no round. The
// exceptions must come before the table: kind 4 in round 5 gives 3616 where the table holds 1868,
// and kind 5 in round 2 gives 1871 instead of 1866. Kinds 9 and 10 use one text whatever the
// round.
std::optional<std::uint16_t> round_text(std::uint8_t kind, std::uint8_t round) {
    constexpr std::array<std::uint16_t, 8> kRounds = {1864, 1865, 1866, 4296, 1867, 1868, 1869, 1870};
    if (kind == 4 && round == 5) return 3616;
    if (kind == 5 && round == 2) return 1871;
    if (kind == 9 || kind == 10) return 1870;
    if (kind == 11 || kind == 13) return std::nullopt;
    // The bound check keeps rounds of 8 and above from reading past the table; they get no text.
    if (round < kRounds.size()) return kRounds[round];
    return std::nullopt;
}

}  // namespace

// Returns the own club and its opponent only if the match day lies within the pre-match week of
// the current season day. An opponent country of 0 means that no match is set. The result holds
// pointers to team records and copies neither team.
std::optional<PrematchFixture> next_fixture(const ScreenContext& context) {
    const Team* own = screen::active_club_record(context);
    if (own == nullptr || own->next_opponent_country() == 0) return std::nullopt;
    // This dereference relies on a club record being found only while a world is loaded.
    const World& world = *context.state.world;
    if (!qz::calendar::within_prematch_week(own->next_match_day(), world.globals.season_day())) return std::nullopt;
    const Team* opponent = lookups::country_team(world, own->next_opponent_country(),
                                                 static_cast<std::uint16_t>(own->next_opponent_club()));
    if (opponent == nullptr) return std::nullopt;
    return PrematchFixture{own, opponent};
}

// False without an active club. With a club but no fixture from next_fixture the answer is true;
// once there is a fixture, the match kind decides.
bool match_within_week(const ScreenContext& context) {
    const Team* own = screen::active_club_record(context);
    if (own == nullptr) return false;
    if (!next_fixture(context)) return true;
    switch (own->next_match_kind()) {
        case 2: case 3: case 8: case 9: case 10: case 11: case 13: return true;
        default: return false;
    }
}

// Dialogs absent from the map are skipped. The additions to 358 are not checked for duplicates, so
// a second run on the same map would append the three controls again.
void prematch_patch_dialogs(rch::DialogMap& dialogs) {
    if (auto it = dialogs.find(201); it != dialogs.end()) {
        patches::insert_caption(it->second, prematch::kCaption, it->second.title);
    }
    if (auto it = dialogs.find(358); it != dialogs.end()) {
        auto appended = [&](rch::ControlKind::Payload payload, std::uint16_t id, rch::Rect rect) {
            DialogControl c;
            c.kind.payload = std::move(payload);
            c.id = id;
            c.rect = rect;
            // Appending at the end leaves the positions of the existing controls unchanged, which
            // matters because clicks identify a control by its index in this list.
            it->second.controls.push_back(std::move(c));
        };
        // The map and the dots share one rectangle, so positions computed for the dots fit the
        // picture; keep both rectangles equal when moving either.
        appended(rch::ControlKind::Static{}, prematch::kMap, {13, 199, 313, 418});
        appended(rch::ControlKind::Paint{}, prematch::kDots, {13, 199, 313, 418});
        appended(rch::ControlKind::Text{}, prematch::kCountryName, {35, 400, 235, 416});
    }
}

// Leaves the view untouched unless the next fixture is a league match. The texts come first
// because that step also returns the league block and the matchday count that the pairing rows
// need.
void prematch_league_open(ScreenContext& context, View& view) {
    const auto fixture = next_fixture(context);
    if (!fixture || fixture->own->next_match_kind() != kLeagueKind) return;
    const DialogTemplate& d = context.dialog_template;
    const World& world = *context.state.world;
    const Team& own = *fixture->own;
    const auto [first, second] = league_sides(*fixture);

    const auto [block, played] = prematch::fill_league_texts(context, view, own, *first, *second);
    // The first club's stat_892 is the base to which the presold tickets are added for the crowd
    // figure.
    prematch::fill_pictures(context, view, own, *first, *second, first->stat_892());

    if (block) {
        if (auto* list = control_state<widget::List>(d, view, prematch::kPairings)) {
            // Clearing first keeps rows from piling up when the list already has content.
            list->items.clear();
            for (const LeagueFixture& f : block->next_matchday_fixtures()) {
                // Places are shown only after at least one matchday has been played.
                list->items.push_back(prematch::pairing_row(world, own.country(), *block, f.home, f.away, played != 0));
            }
            // One stop for each of the three columns in a pairing row: home club, dash and away
            // club.
            list->tab_stops = {0, 150, 158};
        }
    }

    const std::uint8_t file = world.countries.country_file(own.country());
    // For files 6 to 10 the dots and the country name are skipped along with the map.
    if (file >= kFirstMapless && file < kBonusCountryFile) return;
    std::optional<Picture> map;
    if (file == kBonusCountryFile) map = Picture{source::Graphic{prematch::kMapPictures[0]}, std::nullopt, false};
    // A file inside the table takes its own picture, replacing the choice made for file 11 if the
    // table reaches that far. A file that gets no picture still gets its dots and country name.
    if (file < prematch::kMapPictures.size()) {
        map = Picture{source::Graphic{prematch::kMapPictures[file]}, std::nullopt, false};
    }
    if (map) set_static_picture(d, view, prematch::kMap, std::move(map));

    if (auto* paint = control_state<widget::Paint>(d, view, prematch::kDots)) {
        paint->fills.clear();
        auto dot = [&](const Team& team, Rgba4 colour) {
            // Both coordinates are read as signed 16-bit values straight from the team record, at
            // offsets 750 and 752.
            const std::int32_t x = team.get_at<records::I16>(750, "prematch dots");
            const std::int32_t y = team.get_at<records::I16>(752, "prematch dots");
            // Scales record coordinates to the map control: x 440 becomes 300 and y 320 becomes
            // 218. Multiplying before dividing keeps the precision, since 15 / 22 alone would be 0
            // in integers.
            paint->fills.push_back(widget::PaintFill{x * 15 / 22, y * 109 / 160, 3, 3, colour});
        };
        dot(own, kOwnDot);
        dot(*fixture->opponent, kOpponentDot);
    }
    const BaseData* base = context.game.base().get();
    view.set_text(d, prematch::kCountryName, base != nullptr ? std::string(base->nation_name(own.country())) : "");
}

// The caption is set before the fixture check, so the dialog has its title even when there is no
// match to show.
void prematch_cup_open(ScreenContext& context, View& view) {
    const DialogTemplate& d = context.dialog_template;
    view.set_text(d, prematch::kCaption, d.title);
    const auto fixture = next_fixture(context);
    if (!fixture) return;
    const World& world = *context.state.world;
    const Team& own = *fixture->own;
    const auto [first, second] = cup_sides(*fixture);
    const std::uint8_t kind = own.next_match_kind();
    // A league match in this dialog gets the league texts and pictures but no pairings, map or
    // dots, and its club order still comes from cup_sides.
    if (kind == kLeagueKind) {
        prematch::fill_league_texts(context, view, own, *first, *second);
        prematch::fill_pictures(context, view, own, *first, *second, first->stat_892());
        return;
    }
    const std::string name = competition_name(context, world, own, kind);
    const auto round = round_text(kind, own.next_match_flag());
    const std::string round_name = round ? prematch_text(context, *round) : std::string{};
    // Joins name and round as "name - round", and drops the dash when the kind or round has no
    // text.
    view.set_text(d, prematch::kCompetition, round_name.empty() ? name : fmt::format("{} - {}", name, round_name));
    view.set_text(d, prematch::kMatchDay, "");
    view.set_text(d, prematch::kFirstName, first->name());
    view.set_text(d, prematch::kFirstForm, " ");
    view.set_text(d, prematch::kFirstPlace, " ");
    view.set_text(d, prematch::kSecondName, second->name());
    view.set_text(d, prematch::kSecondForm, " ");
    view.set_text(d, prematch::kSecondPlace, " ");

    // Only kind 3 with base data loaded and a value found replaces the dash; the other kinds keep
    // it.
    std::string cup_result = "-";
    if (kind == kNationalCupKind && context.game.base()) {
        const BaseData& base = *context.game.base();
        if (const auto pair = qz::stadium::club_competition_value(world, own, *fixture->opponent,
                                                              base.rules.market_tables.tickets.cup_rounds,
                                                              base.calendar)) {
            cup_result = fmt::format("{}:{}", (*pair)[0], (*pair)[1]);
        }
    }
    view.set_text(d, prematch::kLeagueMeeting, cup_result);
    view.set_text(d, prematch::kTableMeeting, "-");
    view.set_text(d, prematch::kHeadToHead, "-");
    // With a base of 0 the crowd figure consists of the presold tickets alone.
    prematch::fill_pictures(context, view, own, *first, *second, 0);
}

// Shared by both screens. The clicked index is checked against the template before use, and the
// control must be a button, so a control of another type with id 1 or 2 does not close the dialog.
Transition prematch_event(ScreenContext& context, View&, const UiEvent& event) {
    const auto* click = std::get_if<ev::Click>(&event);
    if (click == nullptr || click->control >= context.dialog_template.controls.size()) return transition::Stay{};
    const DialogControl& control = context.dialog_template.controls[click->control];
    const auto* button = std::get_if<rch::ControlKind::Button>(&control.kind.payload);
    if (button == nullptr) return transition::Stay{};
    const bool closes = button->picture == 1272 || button->picture == 1260 || control.id == 1 || control.id == 2;
    if (!closes) return transition::Stay{};
    return transition::Close{answer::Done{}};
}

namespace prematch {

// Writes the texts common to a league match in either dialog and returns the block with its
// matchdays played, sparing the caller a second lookup. Without a world nothing is written.
// Without a block the league name is empty and the count is 0.
std::pair<std::optional<LeagueBlock>, int> fill_league_texts(ScreenContext& context, View& view, const Team& own,
                                                             const Team& first, const Team& second) {
    if (!context.state.world) return {std::nullopt, 0};
    const World& world = *context.state.world;
    const DialogTemplate& d = context.dialog_template;
    const auto block = league_blocks::league_block(world, own.country(), own.league());

    const std::uint16_t year = world.globals.season_year();
    std::string title = prematch_text(context, kLeagueTitleText);
    // Each call consumes the first placeholder still left, so the order must be league name, year,
    // short next year. Season year 2004 fills the last two with "2004" and "05".
    title = replace_first(std::move(title), "%s", block ? block->name() : std::string{});
    title = replace_first(std::move(title), "%s", std::to_string(year));
    title = replace_first(std::move(title), "%s", season_label(year));
    view.set_text(d, kCompetition, std::move(title));

    const int played = block ? block->matchdays_played() : 0;
    // The coming matchday is one more than those played: after 4 it shows 5, and without a block
    // it shows 1.
    std::string match_day = replace_first(prematch_text(context, kMatchDayText), "%d", std::to_string(played + 1));
    view.set_text(d, kMatchDay, replace_first(std::move(match_day), "%s", "."));

    auto club_texts = [&](const Team& team, std::uint16_t name_id, std::uint16_t form_id, std::uint16_t place_id) {
        view.set_text(d, name_id, team.name());
        const auto form = league_blocks::recent_form(world, team);
        view.set_text(d, form_id, form ? form->letters : std::string{});
        const std::uint8_t place = team.state_274();
        // Place 0 means no place and gives an empty text; place 3 gives "(3.)".
        view.set_text(d, place_id, place != 0 ? fmt::format("({})", fmt::format("{}.", place)) : std::string{});
    };
    club_texts(first, kFirstName, kFirstForm, kFirstPlace);
    club_texts(second, kSecondName, kSecondForm, kSecondPlace);

    // Used when no base data is loaded. It is a named local because the reference below must stay
    // valid for the calls that follow.
    const CalendarTemplate empty_calendar;
    const CalendarTemplate& calendar = context.game.base() ? context.game.base()->calendar : empty_calendar;
    // The result is packed in bytes: the lowest is 1 when there is a result, and the next two are
    // the figures in display order. For example, 0x00020301 is shown as 3:2, while a lowest byte
    // other than 1 gives a dash.
    const std::uint32_t preview = matches::fixture_preview(world, calendar, first, second);
    view.set_text(d, kLeagueMeeting,
                  (preview & 0xFF) == 1 ? fmt::format("{}:{}", (preview >> 8) & 0xFF, (preview >> 16) & 0xFF) : "-");
    const history::Comparison table = history::compare_clubs(world, first, second, 0, false);
    view.set_text(d, kTableMeeting, table.found ? fmt::format("{}:{}", table.a_goals, table.b_goals) : "-");
    const league_blocks::Record record = history::home_record_against(world, calendar, first, second);
    view.set_text(d, kHeadToHead, fmt::format("{}:{}:{}", record.wins, record.draws, record.losses));
    return {block, played};
}

// Sets crests, strengths and crowd for both dialogs. The presale entry is looked up by first club,
// second club and the own club's match day, so the clubs must be passed in display order.
void fill_pictures(ScreenContext& context, View& view, const Team& own, const Team& first, const Team& second,
                   std::int32_t crowd_base) {
    if (!context.state.world) return;
    const World& world = *context.state.world;
    const DialogTemplate& d = context.dialog_template;
    set_static_picture(d, view, kFirstCrest, crest_of(context, first));
    set_static_picture(d, view, kSecondCrest, crest_of(context, second));
    view.set_text(d, kStrengths, fmt::format("{} : {}", lineup_strength(context, first), lineup_strength(context, second)));
    const auto entry = presale::entry_for_match(world, first.country(), first.club_number(), second.country(),
                                                second.club_number(), own.next_match_day());
    // Base 12000 with 3500 sold gives 15500; the unsigned addition wraps on overflow instead of
    // being undefined.
    const auto crowd = static_cast<std::int32_t>(static_cast<std::uint32_t>(crowd_base) +
                                                 static_cast<std::uint32_t>(entry ? entry->sold : 0));
    // The dash depends on the presale entry alone: without one, even a nonzero base is not shown.
    view.set_text(d, kCrowd, entry ? finances::group_thousands(crowd) : std::string("-"));
}

// Prefers a strength computed from a lineup and falls back to the stored line strengths whenever
// base data, game state, nation, world or overview is missing, so there is a number in each case.
std::int32_t lineup_strength(const ScreenContext& context, const Team& team) {
    const BaseData* base = context.game.base().get();
    if (base == nullptr || !context.state.game) return stored_strength(team);
    const auto nation = base->nation_index(team.country());
    if (!nation) return stored_strength(team);
    const GameState& game = *context.state.game;
    const ClubKey key{*nation, team.club_number()};
    const LineupRules& rules = base->rules.lineup;

    const HumanManager* human = screen::current_club_human(context.state);
    // The current manager's club is handled first and uses that manager's own overview, with no
    // automatic fill.
    if (human != nullptr && human->country == key.first && human->club == key.second) {
        const ClubOverview* own = screen::own_club_overview(std::as_const(context.state));
        return own != nullptr ? strength_sum(rules, *own) : stored_strength(team);
    }
    if (!context.state.world) return stored_strength(team);
    auto overview = players::club_overview_at(*context.state.world, *base, key.first, key.second);
    if (!overview) return stored_strength(team);
    const bool managed = std::any_of(game.humans.begin(), game.humans.end(), [&](const HumanManager& h) {
        return h.has_club == 1 && h.country == key.first && h.club == key.second;
    });
    // Only clubs without a human manager get an automatic lineup; filling a managed club would
    // rate a lineup its manager did not choose.
    if (!managed) autolineup::fill(rules, *overview, kAutomaticLineupMode);
    return strength_sum(rules, *overview);
}

// Builds one tab-separated list row from two block slots, such as "A (1.)", "-" and "B (4.)" in
// three columns.
std::string pairing_row(const World& world, std::uint8_t country, const LeagueBlock& block, int home_slot,
                        int away_slot, bool with_places) {
    auto side = [&](int slot) -> std::pair<std::string, int> {
        const std::uint16_t number = block.team_at(slot);
        // A number with the top bit set, such as 0xFFFF, marks a slot without a club and is not
        // looked up. Such a slot, or a club that is not found, yields an empty name and place 0.
        const Team* team = static_cast<std::int16_t>(number) < 0 ? nullptr : lookups::country_team(world, country, number);
        if (team == nullptr) return {std::string{}, 0};
        return {team->name(), team->state_274()};
    };
    const auto [home, home_place] = side(home_slot);
    const auto [away, away_place] = side(away_slot);
    if (with_places) return fmt::format("{} ({}.)\t-\t{} ({}.)", home, home_place, away, away_place);
    return fmt::format("{}\t-\t{}", home, away);
}

// The span points into a constant with static storage, so it stays valid after the call.
std::span<const std::uint16_t> LeagueScreen::dialogs() const { return kLeagueDialogs; }
void LeagueScreen::open(ScreenContext& context, View& view, const DialogArgs&) { prematch_league_open(context, view); }
Transition LeagueScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    return prematch_event(context, view, event);
}

std::span<const std::uint16_t> CupScreen::dialogs() const { return kCupDialogs; }
void CupScreen::open(ScreenContext& context, View& view, const DialogArgs&) { prematch_cup_open(context, view); }
Transition CupScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    return prematch_event(context, view, event);
}

}  // namespace prematch
}  // namespace qz::screens
