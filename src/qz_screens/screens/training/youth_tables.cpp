/*
 * Turns the league objects returned by youth_league into the texts, colours and column layouts of
 * the dialog. open() fixes the age group, fills groups_ with one entry per league and perhaps the
 * extra page, then shows entry 0; from then on the index of a chosen option is the index into
 * groups_. fill() looks the league up again on each choice, so the screen holds no results or
 * tables of its own. The row builders return tab-separated strings whose field counts must agree
 * with the tab stops that fill() sets.
 */
#include "qz_screens/screens/training/youth_tables.hpp"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/start/start.hpp"
#include "qz_screens/screens/training/youth.hpp"

namespace qz::screens::youth_tables {
namespace {

constexpr std::array<std::uint16_t, 1> kDialogs = {kDialog};

constexpr std::uint16_t kTitleText = 2759;
constexpr std::uint16_t kKindTexts = 4121;  // .. 4123
constexpr std::uint16_t kExtraItemText = 4120;
constexpr std::uint16_t kNotTakingPartText = 4124;
constexpr std::uint16_t kEntryTexts = 4125;
// Base of the closing line of the extra page: fill() adds the club's rank capped at 4, so rank 2
// reads text 4130 and rank 7 reads 4132.
constexpr std::uint16_t kOwnRankTexts = 4128;  // .. 4132
constexpr std::uint8_t kCandidate = youth_league::kCandidate;
// Indexed by the number of usable options minus one: a single league without the extra page takes
// 2067, three leagues with it take 2807.
constexpr std::array<std::uint16_t, 4> kBackgrounds = {2067, 2068, 2808, 2807};

// The results list: two matches a row.
constexpr std::array<float, 12> kResultStops = {0, 112, 230, 244, 264, 280, 300, 412, 530, 544, 562, 578};
// Entry k belongs to stop k, and a width of 0 selects the kLeft format in set_columns(). Six
// columns make up a match (home club, away club, two goals, two half-time goals), so entries 6 to
// 11 repeat 0 to 5 for the second match.
constexpr std::array<float, 12> kResultWidths = {0, 0, 13, 0, 15, 0, 0, 0, 13, 0, 15, 0};
// The table: rank, name, then overall, home and away (points, difference, goals for, ":", against).
constexpr std::array<float, 17> kTableStops = {2,   35,  190, 220, 253, 280, 285, 315, 345,
                                               378, 405, 410, 450, 480, 513, 540, 545};
// Two columns for rank and name, then three times the five fields of block_text(): 2 + 3 * 5 = 17.
constexpr std::array<float, 17> kTableWidths = {18, 0, 30, 30, 25, 0, 0, 30, 30, 25, 0, 0, 30, 30, 25, 0, 0};

constexpr std::uint8_t kLeft = 255;
constexpr std::uint8_t kRight = 2;

// The name of a club that exists; empty for any other.
std::string club_text(const Game& game, const World& world, int country, int club) {
    // The range tests come before the casts below; a country of 256 would otherwise wrap to 0 and
    // name a wrong club.
    if (country < 0 || country > 0xFF || club < 0 || club >= world.countries.club_count(country)) return {};
    // A number below the club count can still lack a team record, and such a club gets an empty
    // name too.
    if (lookups::country_team(world, static_cast<std::uint16_t>(country), static_cast<std::uint16_t>(club)) == nullptr) {
        return {};
    }
    return game.club_name(static_cast<std::uint8_t>(country), static_cast<std::int16_t>(club), &world);
}

// A club counts as human when its record has a non-zero extra slot; numbers out of range and clubs
// without a record give false.
bool human_club(const World& world, int country, int club) {
    if (country < 0 || country > 0xFFFF || club < 0 || club > 0xFFFF) return false;
    const Team* team = lookups::country_team(world, static_cast<std::uint16_t>(country), static_cast<std::uint16_t>(club));
    return team != nullptr && team->extra_slot() != 0;
}

template <std::size_t N>
void set_columns(widget::List& list, const std::array<float, N>& stops, const std::array<float, N>& widths) {
    list.tab_stops.assign(stops.begin(), stops.end());
    // The loop appends, so without this clear a second league choice would leave the old formats
    // in front of the new ones.
    list.column_formats.clear();
    for (std::size_t k = 0; k < N; ++k) {
        list.column_formats.emplace_back(widths[k] == 0 ? kLeft : kRight, widths[k]);
    }
}

// Drops the selection and scroll position along with the rows, since they could point past the end
// of a shorter new list. Tab stops and column formats stay, so each page has to set its own.
void clear_rows(widget::List& list) {
    list.items.clear();
    list.row_values.clear();
    list.row_colours.clear();
    list.row_pictures.clear();
    list.selected.reset();
    list.first_row = 0;
}

// Gives six tab-separated fields whether or not the match was played. A 3:1 after 2:0 ends in
// "\t3\t:1\t(2\t:0)", an unplayed match in four bare tabs, which keeps a following match in its
// columns. The flag played is an output.
std::string match_text(const Game& game, const World& world, int country, const youth_league::YouthLeague& league,
                       int matchday, std::pair<std::uint8_t, std::uint8_t> pair, bool& played) {
    const auto result = league.result(matchday, pair.first);
    played = result.has_value();
    const std::string score = result ? fmt::format("\t{}\t:{}\t({}\t:{})", result->home_goals, result->away_goals,
                                                   result->home_half_time, result->away_half_time)
                                     : std::string("\t\t\t\t");
    return fmt::format("{}\t- {}{}", club_text(game, world, country, league.club_at(pair.first)),
                       club_text(game, world, country, league.club_at(pair.second)), score);
}

std::string block_text(const youth_league::YouthLeagueRow& row) {
    return fmt::format("{}\t{}\t{}\t:\t{}", row.points, row.goals_for - row.goals_against, row.goals_for,
                       row.goals_against);
}

// Falls back to a static empty row, so the returned reference stays valid when the team is not
// found. Otherwise it points into rows and lives no longer than that vector.
const youth_league::YouthLeagueRow& row_of(const std::vector<youth_league::YouthLeagueRow>& rows, std::uint16_t team) {
    static const youth_league::YouthLeagueRow kNone{};
    const auto it = std::find_if(rows.begin(), rows.end(), [team](const auto& r) { return r.team == team; });
    return it == rows.end() ? kNone : *it;
}

}  // namespace

// Does nothing when the map has no dialog 430. Each call inserts both controls again and shifts
// the control indices, so a map should pass through once, before indices are taken from it.
void patch_dialog(rch::DialogMap& dialogs) {
    auto it = dialogs.find(kDialog);
    if (it == dialogs.end()) return;
    DialogTemplate& d = it->second;
    patches::insert_caption(d, kCaption, {});
    DialogControl picture;
    picture.kind.payload = rch::ControlKind::Static{};
    picture.rect = rch::Rect{0, 0, 640, 480};
    picture.id = kBackground;
    d.controls.insert(d.controls.begin(), std::move(picture));
}

std::optional<std::string> result_row(const Game& game, const World& world, int country, int club, int kind) {
    const auto entry = youth_league::youth_club_entry(world, country, club, kind);
    // The limit on rank also keeps the text id below to 4125 or 4126.
    if (!entry || entry->level != kCandidate || entry->rank > 1) return std::nullopt;
    const std::string name = country >= 0 && country <= 0xFF && club <= 0x7FFF
                                 ? game.club_name(static_cast<std::uint8_t>(country), static_cast<std::int16_t>(club), &world)
                                 : std::string();
    return fmt::format("{}\t{}", name, game.text(static_cast<std::uint16_t>(kEntryTexts + entry->rank)));
}

std::vector<std::string> result_rows(const Game& game, const World& world, int country,
                                     const youth_league::YouthLeague& league) {
    const int matchday = league.last_matchday();
    // Results are asked for by matchday counted from 1, pairings from 0: after matchday 5 the
    // pairs come from pairings(4). With nothing played the first pairings are shown.
    const auto pairs = league.pairings(matchday == 0 ? 0 : matchday - 1);
    std::vector<std::string> rows;
    for (std::size_t k = 0; k < pairs.size(); k += 2) {
        bool played = false;
        std::string row = match_text(game, world, country, league, matchday, pairs[k], played);
        row.push_back('\t');
        if (k + 1 < pairs.size()) {
            std::string second = match_text(game, world, country, league, matchday, pairs[k + 1], played);
            // Nothing follows the second match, so its four placeholder tabs are cut. The first
            // match must keep them, or the second would slide into its score columns. match_text()
            // adds four tabs in either case, so the size cannot drop below zero.
            if (!played) second.resize(second.size() - 4);
            row += second;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

TableRows table_rows(const Game& game, const World& world, int country, int group,
                     const youth_league::YouthLeague& league) {
    using youth_league::TableMode;
    // The overall standings set the order of the rows; home and away figures are joined by team
    // through row_of(), as their own orders can differ.
    const auto all = league.standings(TableMode::all);
    const auto home = league.standings(TableMode::home);
    const auto away = league.standings(TableMode::away);
    TableRows out;
    const std::size_t n = all.size();
    for (std::size_t k = 0; k < n; ++k) {
        const auto& row = all[k];
        const std::size_t rank = k + 1;
        out.items.push_back(fmt::format("{}.\t{}\t{}\t{}\t{}", rank, club_text(game, world, country, row.team),
                                        block_text(row), block_text(row_of(home, row.team)),
                                        block_text(row_of(away, row.team))));
        std::optional<Rgb> colour;
        // The first matching test wins, so a human club in a marked place keeps the colour of that
        // place. League 0 marks rank 1, the others ranks 1 to 3.
        if (group == 0 && rank == 1) {
            colour = kLeaderColour;
        } else if (group != 0 && rank <= 3) {
            // Marks the last three: with 18 clubs, ranks 16 to 18. Adding to rank instead of
            // subtracting from the unsigned n avoids a wrap in tiny leagues.
            colour = kTopColour;
        } else if (rank + 2 >= n) {
            colour = kBottomColour;
        } else if (human_club(world, country, row.team)) {
            colour = kHumanColour;
        }
        out.colours.push_back(colour);
    }
    return out;
}

std::span<const std::uint16_t> YouthTablesScreen::dialogs() const { return kDialogs; }

void YouthTablesScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const DialogTemplate& d = context.dialog_template;
    const auto* selection = std::get_if<args::Selection>(&args);
    if (selection == nullptr) return;
    // The cap keeps the caption text within 4121 to 4123.
    kind_ = std::min<std::uint64_t>(selection->value, 2);
    // Cleared before the early returns below, so without a team or world fill() rejects any later
    // choice.
    groups_.clear();
    const Game& game = context.game;
    view.set_text(d, kCaption,
                  fmt::format("{} - {}", game.text(kTitleText), game.text(static_cast<std::uint16_t>(kKindTexts + kind_))));

    const Team* team = screen::active_club_record(context);
    if (team == nullptr || !context.state.world || !context.state.game) return;
    const World& world = *context.state.world;
    const youth::YouthKey key = youth::youth_key(*team);
    std::size_t leagues = 1;
    // A club outside the main country keeps the single league, whatever its country number.
    if (team->country() == world.globals.main_country()) {
        const std::int16_t main = world.globals.main_country();
        if (main == 14 || main == 16) leagues = 3;
        else if (main == 20 || main == 28 || main == 63) leagues = 2;
    }
    for (std::size_t g = 0; g < leagues; ++g) groups_.push_back(Group{false, g});
    const auto entry = youth_league::youth_club_entry(world, key.country, key.club, static_cast<int>(kind_));
    const bool extra = entry && entry->level == kCandidate;
    // The extra page must come after the leagues: its index then equals leagues, the option whose
    // text is replaced below.
    if (extra) groups_.push_back(Group{true, 0});

    if (auto* options = screen::control_state<widget::Options>(d, view, kGroups)) {
        if (extra && options->texts.size() > leagues) options->texts[leagues] = game.text(kExtraItemText);
        options->disabled.assign(options->texts.size(), false);
        // Options without an entry in groups_ are disabled, not removed, so option i keeps
        // matching groups_[i].
        for (std::size_t i = groups_.size(); i < options->texts.size(); ++i) options->disabled[i] = true;
        options->selected = 0;
    }
    if (const auto at = screen::control_index(d, kBackground); at && *at < view.states.size()) {
        std::optional<Picture> picture;
        if (groups_.size() >= 1 && groups_.size() <= kBackgrounds.size()) {
            picture = Picture{source::Graphic{kBackgrounds[groups_.size() - 1]}, std::nullopt, false};
        }
        view.set_picture_at(*at, std::move(picture));
    }
    fill(context, view, 0);
}

void YouthTablesScreen::fill(ScreenContext& context, View& view, std::size_t item) const {
    const DialogTemplate& d = context.dialog_template;
    auto* results = screen::control_state<widget::List>(d, view, kResults);
    auto* table = screen::control_state<widget::List>(d, view, kTable);
    if (results == nullptr || table == nullptr) return;
    // Both lists are emptied before anything can fail, so an early return leaves an empty page
    // rather than the previous one.
    clear_rows(*results);
    clear_rows(*table);
    const Team* team = screen::active_club_record(context);
    if (item >= groups_.size() || team == nullptr || !context.state.world) return;
    const World& world = *context.state.world;
    const Game& game = context.game;
    const youth::YouthKey key = youth::youth_key(*team);
    const int kind = static_cast<int>(kind_);

    if (groups_[item].extra) {
        const auto entry = youth_league::youth_club_entry(world, key.country, key.club, kind);
        if (!entry) return;
        // This page uses the table alone, with the two fields of result_row(); the formats are
        // cleared because a league page may have left 17 of them.
        table->tab_stops = {0, 200};
        table->column_formats.clear();
        if (entry->processed != 0) {
            const int clubs = std::max<int>(0, world.countries.club_count(key.country));
            for (int c = 0; c < clubs; ++c) {
                if (auto row = result_row(game, world, key.country, c, kind)) table->items.push_back(std::move(*row));
            }
            table->items.push_back(game.text(static_cast<std::uint16_t>(kOwnRankTexts + std::min<int>(entry->rank, 4))));
        } else {
            table->items.push_back(game.text(kNotTakingPartText));
        }
        table->row_colours.assign(table->items.size(), std::nullopt);
        return;
    }

    const auto league = youth_league::youth_league(world, key.country, static_cast<int>(groups_[item].number), kind);
    if (!league) return;
    set_columns(*results, kResultStops, kResultWidths);
    set_columns(*table, kTableStops, kTableWidths);
    results->items = result_rows(game, world, key.country, *league);
    results->row_colours.assign(results->items.size(), std::nullopt);
    TableRows rows = table_rows(game, world, key.country, static_cast<int>(groups_[item].number), *league);
    table->items = std::move(rows.items);
    table->row_colours = std::move(rows.colours);
}

Transition YouthTablesScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (start::is_ok(d, event) || start::is_cancel(d, event)) return transition::Close{answer::Done{}};
    const auto* item = std::get_if<ev::Item>(&event);
    if (item != nullptr && item->control < d.controls.size() && d.controls[item->control].id == kGroups) {
        // The item number is passed on unchecked; fill() compares it with the size of groups_.
        fill(context, view, item->item);
    }
    return transition::Stay{};
}

}  // namespace qz::screens::youth_tables
