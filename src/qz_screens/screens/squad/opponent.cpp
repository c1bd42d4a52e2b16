/*
 * Fills the three reports on an opponent from the base data and the world, without changing
 * either. The patch step has to come before opening, because it adds the caption control that
 * opening writes to. Opening looks up the control ids of the shown dialog in one table, sets crest
 * and name, and goes on to the stadium or the full report if a world and the club's team are
 * there. The helpers turn one figure each into game text by picking a text id and filling its
 * placeholders.
 */
#include "qz_screens/screens/squad/opponent.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "qz_core/cycle/season.hpp"
#include "qz_core/finances/finances.hpp"
#include "qz_core/finances/tickets.hpp"
#include "qz_core/matches/queries.hpp"
#include "qz_core/world/coach_report.hpp"
#include "qz_core/world/european_status.hpp"
#include "qz_core/world/history.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/squad/squad.hpp"

namespace qz::screens::opponent {
namespace {

using screen::replace_first;

constexpr std::array<std::uint16_t, 3> kOpponentDialogs = {81, 82, 83};

constexpr std::uint16_t kStadiumText = 1462;
constexpr std::uint16_t kAttendanceText = 1463;
constexpr std::uint16_t kNameLine = 1770;
constexpr std::uint16_t kHistoryList = 5248;
constexpr std::uint16_t kUnknownManagerText = 1996;

struct CountTexts {
    std::uint16_t zero, one, many;
};
// The fields stand in the order zero, one, many, so one win takes text 1454 and three wins take
// 1453. The ids of the three sets do not run in the same order, so they cannot be computed from a
// first id.
constexpr CountTexts kWins{1459, 1454, 1453};
constexpr CountTexts kDraws{1460, 1455, 1456};
constexpr CountTexts kLosses{1461, 1457, 1458};

// The result points into the constant table, so it stays valid and nobody owns it; null means that
// the dialog is none of the three.
const ReportControls* controls_of(std::uint16_t dialog) {
    for (const ReportControls& c : kReportControls) {
        if (c.dialog == dialog) return &c;
    }
    return nullptr;
}

std::string counted(const Game& game, std::int64_t n, const CountTexts& t) { return count_text(game, n, t.zero, t.one, t.many); }

// The control ids must come in the order wins, draws, losses, matching the three counts.
void set_record(const Game& game, View& view, const DialogTemplate& d, std::array<std::uint16_t, 3> ids,
                std::int64_t wins, std::int64_t draws, std::int64_t losses) {
    view.set_text(d, ids[0], counted(game, wins, kWins));
    view.set_text(d, ids[1], counted(game, draws, kDraws));
    view.set_text(d, ids[2], counted(game, losses, kLosses));
}

// The substitute text stands in for a missing line only; a line that is present but empty is shown
// empty.
std::string person_line(const Game& game, const std::optional<std::string>& line) {
    return line ? *line : game.text(kUnknownManagerText);
}

// Values 0 to 5 map to the texts 1040 to 1045; anything higher gets the fixed wording below
// instead of an unrelated text.
std::string board_text(const Game& game, std::uint8_t board) {
    if (board <= 5) return game.text(static_cast<std::uint16_t>(1040 + board));
    return "Vorstand???";
}

// Each limit belongs to the band above it: -5,000,000 gives 1480, -1 gives 1481, 0 gives 1482 and
// 5,000,000 gives 1484. The tests rely on running from the lowest limit upwards.
std::uint16_t assets_text(std::int64_t a) {
    if (a < -5'000'000) return 1479;
    if (a < -2'000'000) return 1480;
    if (a < 0) return 1481;
    if (a < 2'000'000) return 1482;
    if (a < 5'000'000) return 1483;
    return 1484;
}

std::string place_text(const Game& game, std::uint8_t place) {
    // The ending has its own text up to place 24; beyond that the last digit decides. The texts
    // lie in two blocks: place 3 uses 1062, place 12 uses 1532, and place 27 becomes 7 and uses
    // 1066.
    const std::uint32_t p = place <= 24 ? place : place % 10;
    const auto suffix = static_cast<std::uint16_t>(p <= 9 ? 1059 + p : 1520 + p);
    std::string text = replace_first(game.text(1058), "%1", std::to_string(place));
    return replace_first(std::move(text), "%2", game.text(suffix));
}

// Unlike the win, draw and loss counts, the texts for zero and one are used as they stand, without
// filling a placeholder.
std::string points_text(const Game& game, std::int64_t points) {
    if (points == 0) return game.text(1464);
    if (points == 1) return game.text(1465);
    return replace_first(game.text(1466), "%1", std::to_string(points));
}

// Zero matches take the general text too, with "0" filled in.
std::string matchdays_text(const Game& game, std::int64_t played) {
    if (played == 1) return game.text(1468);
    return replace_first(game.text(1469), "%1", std::to_string(played));
}

void fill_standing(const Game& game, const World& world, const Team& team, View& view, const DialogTemplate& d) {
    const auto form = league_blocks::recent_form(world, team);
    const BaseData* base = game.base().get();
    // The records below need the calendar of the base data. Without it or without a form all seven
    // lines are emptied, so that no wording of the dialog file remains.
    if (!form || base == nullptr) {
        for (const std::uint16_t id : {1829, 1832, 1833, 1834, 1835, 1836, 1837}) view.set_text(d, id, {});
        return;
    }
    // Builds "place (points,matchdays)"; the form letters follow in a second pair of brackets,
    // which is left out when there are none.
    std::string line = fmt::format("{} ({},{})", place_text(game, form->place), points_text(game, form->figure),
                                   matchdays_text(game, form->played));
    if (!form->letters.empty()) line = fmt::format("{} ({}: {})", line, game.text(1478), form->letters);
    view.set_text(d, 1829, std::move(line));
    const auto home = league_blocks::home_away_record(world, base->calendar, team, true);
    set_record(game, view, d, {1832, 1833, 1834}, home.wins, home.draws, home.losses);
    const auto away = league_blocks::home_away_record(world, base->calendar, team, false);
    set_record(game, view, d, {1835, 1836, 1837}, away.wins, away.draws, away.losses);
}

// The visitor must return a string for each state of the cup. The last branch takes whatever state
// is not named above it, so a new state would land there and need both a round text and an
// opponent.
std::string cup_text(const Game& game, const World& world, const Team& team) {
    return std::visit(
        [&](const auto& s) -> std::string {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, matches::cup_status::NotDrawn>) {
                return game.text(1517);
            } else if constexpr (std::is_same_v<T, matches::cup_status::Out>) {
                return game.text(1518);
            } else if constexpr (std::is_same_v<T, matches::cup_status::Through>) {
                return game.text(1525);
            } else if constexpr (std::is_same_v<T, matches::cup_status::Lost>) {
                return game.text(1526);
            } else {
                // Both placeholders are "%s", so the order counts: the first call uses up the
                // first one for the round, and the second call then finds the one for the
                // opponent.
                std::string text = replace_first(game.text(1527), "%s", game.text(s.round_text));
                return replace_first(std::move(text), "%s", s.opponent);
            }
        },
        matches::opponent_report_lines(world, team));
}

std::string european_text(const Game& game, const World& world, const Team& team) {
    const EuropeanStatus s = european_status::european_status(world, team);
    if (s.kind == EuropeanStatus::Kind::None) return game.text(2488);
    const auto names = world.countries.texts();
    // Competition 1 takes the second name; any other value takes the first.
    const std::string& competition = names[s.competition == 1 ? 1 : 0];
    if (s.kind == EuropeanStatus::Kind::Out) {
        // Two texts are nested here: the competition's name goes into 2494 or 2492, and that
        // result goes into the status text.
        const std::string named = replace_first(game.text(s.competition == 1 ? 2494 : 2492), "%s", competition);
        return replace_first(game.text(s.text), "%s", named);
    }
    // A club still involved gets the name followed by the status text, and the opponent in
    // brackets if he is known.
    std::string line = fmt::format("{} {}", competition, game.text(s.text));
    if (s.opponent_known) {
        line = fmt::format("{} ({})", line,
                           game.club_name(s.opponent_country, static_cast<std::int16_t>(s.opponent_club), &world));
    }
    return line;
}

// The same average as the ticket calculation shows for the club, so both screens agree.
std::string attendance_text(const Game& game, const Team& team) {
    const auto average = tickets::recent_gate_average(team);
    if (!average) return {};
    // The cast cuts off any fraction instead of rounding. Without an average the function has
    // already returned an empty text, which clears the line.
    return replace_first(game.text(kAttendanceText), "%1", std::to_string(static_cast<std::int64_t>(*average)));
}

// The own club plays each opponent twice at home when its league has a second cycle.
bool two_legs(const World& world, const Team& own) {
    // The block is tested first because the last condition reads through it. If any condition
    // fails, the list of meetings leaves its second-match columns blank.
    const auto block = league_blocks::league_block(world, own.country(), own.league());
    return block && world.globals.is_active_country(own.country()) && block->has_second_cycle();
}

}  // namespace

void patch_dialogs(rch::DialogMap& dialogs) {
    for (const ReportControls& c : kReportControls) {
        auto it = dialogs.find(c.dialog);
        // A dialog absent from the map is passed over, so the others still get their caption.
        if (it == dialogs.end()) continue;
        patches::insert_caption(it->second, kCaptionId, it->second.title);
    }
}

std::vector<std::string> history_rows(const World& world, const Team& a, const Team& b, std::int32_t season_year,
                                      bool two_legs) {
    // Adding 100 and taking the remainder again keeps the result within 0 to 99 even for a
    // negative year.
    const auto two_digits = [](std::int64_t v) { return ((v % 100) + 100) % 100; };
    const auto result = [&](const Team& home, const Team& away, int back, bool second, const char* none) {
        const history::Comparison c = history::compare_clubs(world, home, away, back, second);
        return c.found ? fmt::format("{}:{}", c.a_goals, c.b_goals) : std::string(none);
    };
    std::vector<std::string> rows;
    for (int i = 0; i < 10; ++i) {
        // Row i lies i seasons back. With a season year of 1, row 0 reads "00/01", as 100 and 101
        // leave 0 and 1; row 2 has y = -1 and reads "98/99".
        const std::int64_t y = std::int64_t{season_year} - i;
        const std::string label = fmt::format("{:02}/{:02}", two_digits(y + 99), two_digits(y + 100));
        const std::string r1 = result(a, b, i, false, "-");
        const std::string r2 = two_legs ? result(a, b, i, true, "") : std::string();
        const std::string r3 = result(b, a, i, false, "-");
        const std::string r4 = two_legs ? result(b, a, i, true, "") : std::string();
        // The row has six cells in every case. An unplayed second match is an empty cell, not a
        // missing one, since otherwise the second label would slip into another column.
        rows.push_back(fmt::format("{}\t{}\t{}\t{}\t{}\t{}", label, r1, r2, label, r3, r4));
    }
    return rows;
}

std::string count_text(const Game& game, std::int64_t n, std::uint16_t zero, std::uint16_t one, std::uint16_t many) {
    if (n == 0) return game.text(zero);
    if (n == 1) return replace_first(game.text(one), "%1", "1");
    return replace_first(game.text(many), "%1", std::to_string(n));
}

// Returns the control id along with the text so that a caller can pass both on to the view; both
// dialogs with a stadium line use it this way.
std::pair<std::uint16_t, std::string> stadium_line(const Game& game, const World& world, const Team& team,
                                                   std::uint16_t control) {
    const StadiumSummary* stadium = lookups::club_stadium(world, team.country(), team.club_number());
    if (stadium == nullptr) return {control, {}};
    std::string text = replace_first(game.text(kStadiumText), "%1", stadium->name);
    return {control, replace_first(std::move(text), "%2", std::to_string(stadium->capacity))};
}

void fill_report(const Game& game, const World& world, const Team& opponent, const Team* own, View& view,
                 const DialogTemplate& d) {
    view.set_text(d, 1844, board_text(game, opponent.report_259()));

    const coach_report::CoachReport persons = coach_report::coach_report(world, opponent);
    view.set_text(d, 1846, person_line(game, persons.line_1));
    view.set_text(d, 1845, person_line(game, persons.line_2));
    // Value 0 gives text 1485, 1 and 2 give 1486, and higher ones 1487. Without the flag the
    // control is not touched.
    if (persons.flag) {
        const std::uint8_t r = persons.value;
        view.set_text(d, 1847, game.text(r == 0 ? 1485 : r <= 2 ? 1486 : 1487));
    }

    view.set_text(d, 1848, game.text(assets_text(qz::finances::assets(opponent, world.globals.finance_figures()))));
    fill_standing(game, world, opponent, view, d);
    view.set_text(d, 1830, cup_text(game, world, opponent));
    view.set_text(d, 1831, european_text(game, world, opponent));

    const BaseData* base = game.base().get();
    // Both the own team and the calendar are needed for the direct record, so it is skipped as a
    // whole if either is missing.
    if (own != nullptr && base != nullptr) {
        const auto theirs = history::home_record_against(world, base->calendar, opponent, *own);
        set_record(game, view, d, {1838, 1839, 1840}, theirs.wins, theirs.draws, theirs.losses);
        // The own club's home matches seen from the opponent: its wins are their losses.
        const auto ours = history::home_record_against(world, base->calendar, *own, opponent);
        set_record(game, view, d, {1841, 1842, 1843}, ours.losses, ours.draws, ours.wins);
    }

    view.set_text(d, 1826, attendance_text(game, opponent));
    const auto counts = history::club_history_counts(world, opponent);
    view.set_text(d, 1849, std::to_string(counts[0]));
    view.set_text(d, 1850, std::to_string(counts[1]));
    view.set_text(d, 1851, std::to_string(counts[2]));
    view.set_text(d, 1852, std::to_string(counts[3]));
    view.set_text(d, 1853, std::to_string(counts[3]));

    if (const auto at = screen::control_index(d, kNameLine)) {
        // The pattern is read from the dialog template, not from the view, so its "%s" is still
        // there when the report is filled again.
        view.set_text_at(*at, replace_first(d.controls[*at].text, "%s", opponent.name()));
    }

    if (own != nullptr) {
        if (auto* list = screen::control_state<widget::List>(d, view, kHistoryList)) {
            list->items = history_rows(world, *own, opponent, world.globals.season_year(), two_legs(world, *own));
        }
    }
}

std::span<const std::uint16_t> OpponentScreen::dialogs() const { return kOpponentDialogs; }

void OpponentScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const auto* club = std::get_if<args::Club>(&args);
    // Arguments of another kind leave the view as it was.
    if (club == nullptr) return;
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    const BaseData* base = game.base().get();
    const World* world = context.state.world ? &*context.state.world : nullptr;
    view.set_text(d, kCaptionId, d.title);

    // The name comes from the base data and so does not need a running world; a club that is not
    // found gets an empty name.
    std::string name = screen::base_club_name(game, club->country, club->club).value_or(std::string());

    const ReportControls* controls = controls_of(view.dialog);
    if (controls == nullptr) return;
    if (const auto crest = screen::control_index(d, controls->crest); crest && *crest < view.states.size()) {
        // A club without a crest shows none, not the picture the dialog file has there.
        std::optional<Picture> picture;
        // The club number is narrowed to 16 bits below; without this check 65536 would turn into
        // club 0 and show a wrong crest.
        if (base != nullptr && club->club <= 0xFFFF) {
            if (auto path = season::crest_bitmap_path(*base, base->rules.nation_crest_names, world,
                                                      static_cast<std::size_t>(club->country),
                                                      static_cast<std::uint16_t>(club->club))) {
                picture = Picture{source::File{std::move(*path)}, std::nullopt, true};
            }
        }
        // Assigned even when no path was found, since the empty value is what removes the
        // template's picture.
        if (auto* state = view.states[*crest].as<widget::Static>()) state->picture = std::move(picture);
    }
    view.set_text(d, controls->name, std::move(name));

    // Crest and name are already set at this point, so they appear without a world too; all that
    // follows reads the team record.
    if (world == nullptr || base == nullptr) return;
    const Team* team = screen::base_club_team(*base, *world, club->country, club->club);
    if (team == nullptr) return;
    // Dialog 81 matches neither branch and is finished with crest and name. Dialog 82 adds the
    // stadium, and the report dialog adds it after the full report.
    if (controls->dialog == 82) {
        auto [id, text] = stadium_line(game, *world, *team, controls->stadium);
        view.set_text(d, id, std::move(text));
    } else if (controls->report) {
        const Team* own = nullptr;
        const HumanManager* human = screen::current_human(context.state);
        // A manager without a club leaves the own team null, and the report then leaves out the
        // comparison with it.
        if (human != nullptr && human->has_club != 0) {
            own = screen::base_club_team(*base, *world, human->country, human->club);
        }
        fill_report(game, *world, *team, own, view, d);
        auto [id, text] = stadium_line(game, *world, *team, controls->stadium);
        view.set_text(d, id, std::move(text));
    }
}

Transition OpponentScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    if (squad::is_ok_click(context.dialog_template, event)) return transition::Close{answer::Done{}};
    return transition::Stay{};
}

}  // namespace qz::screens::opponent
