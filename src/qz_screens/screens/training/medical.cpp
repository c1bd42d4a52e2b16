/*
 * Runs two medical dialogs: a department list of squad members who are injured or carry a remark,
 * and a short report on the outcome of one treatment. A row joins two sources by squad index: the
 * club overview gives the person link and the days left, and the world's player record gives the
 * flag word, the kind of injury and its start. MedicalScreen::open must run first, because it
 * saves the list's tab stops that each later fill puts back. The filled list keeps the squad index
 * of each row in row_values, and event() goes back through it to find the person clicked. A click
 * in the plan column changes the player record and refills the list, while OK writes the effect of
 * the plan into the days left.
 */
#include "qz_screens/screens/training/medical.hpp"

#include <algorithm>
#include <array>
#include <numeric>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "qz_core/cycle/season.hpp"
#include "qz_core/season/medical.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/office/hub_lineup.hpp"
#include "qz_screens/screens/start/start.hpp"

namespace qz::screens::medical {
namespace {

constexpr std::array<std::uint16_t, 1> kDepartmentDialogs = {kDepartmentDialog};
constexpr std::array<std::uint16_t, 1> kReportDialogs = {kReportDialog};

constexpr std::uint16_t kMessage = 380;
constexpr std::uint16_t kPlanner = 412;
constexpr std::uint8_t kPlannerEntryKind = 11;

constexpr std::uint16_t kCaptionText = 2516;
constexpr std::uint16_t kReportHeading = 1716;
constexpr std::uint16_t kNobodyText = 2116;
constexpr std::uint16_t kLongInjuredText = 1028;
constexpr std::uint16_t kShortInjuredText = 1029;
constexpr std::uint16_t kNoFixtureLateText = 1706;
constexpr std::uint16_t kNoFixtureText = 1705;
constexpr std::uint16_t kOwnManagerText = 1717;
constexpr std::uint16_t kManagerRowText = 1718;
constexpr std::uint16_t kNotPlanDayText = 3132;
constexpr std::array<std::uint16_t, 3> kRemarkTexts = {4449, 4450, 4451};

// Person links from here up stand for managers, with a human's own link being this number plus his
// slot: slot 2 gives 17003. row_click relies on this to tell managers from players.
constexpr std::uint16_t kFirstManagerId = 17001;
constexpr std::uint16_t kRemarkFrom = 8192;  // any of bits 13..15 of the word at 504
constexpr std::uint16_t kOnPlanBit = 0x1000;
constexpr std::uint16_t kPlannedBit = 0x0800;
constexpr std::uint16_t kPlannedIconFrom = 0x4000;
constexpr std::uint64_t kLastFixtureDay = 359;

// Indexed directly by the outcome number, so the order of the entries matters; outcome_text picks
// between this table and the next by its flag.
constexpr std::array<std::uint16_t, 4> kOutcomesWithout = {1712, 1713, 1714, 1715};
constexpr std::array<std::uint16_t, 5> kOutcomesWith = {1707, 1708, 1709, 1710, 1711};

// Id 0 means nobody and gives null, as does a missing world or an id past the player table. The
// pointer leads into the world's own vector, so it holds only as long as that vector is not
// resized.
const Player* medical_player(const World* world, std::uint16_t id) {
    return world != nullptr && id != 0 && id < world->players.size() ? &world->players[id] : nullptr;
}

// The contract list may be shorter than the squad; a row without a contract entry counts as having
// no injury days, and player_of gives it the link 0.
std::int32_t days_left_of(const ClubOverview& club, std::size_t k) {
    return k < club.squad_contracts.size() ? club.squad_contracts[k].days_until_442 : 0;
}

std::uint16_t player_of(const ClubOverview& club, std::size_t k) {
    return k < club.squad_contracts.size() ? club.squad_contracts[k].person_link : 0;
}

// The squad rows with injury days left, most days first, equal days in squad order.
std::vector<std::size_t> injured_rows(std::span<const std::int32_t> days_left) {
    // The result holds indices into the squad, not player ids, so callers can look up every
    // parallel list with them. Any non-zero value counts, and a negative one would sort to the
    // end.
    std::vector<std::size_t> rows;
    for (std::size_t k = 0; k < days_left.size(); ++k) {
        if (days_left[k] != 0) rows.push_back(k);
    }
    // The sort has to be stable, since the comparison looks at the days alone and leaves ties to
    // the order in which the rows were pushed.
    std::stable_sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) { return days_left[a] > days_left[b]; });
    return rows;
}

// Sized by the squad rather than by the contracts, so that each index in the result is a valid
// squad row.
std::vector<std::int32_t> squad_days_left(const ClubOverview& club) {
    std::vector<std::int32_t> days(club.squad.size());
    for (std::size_t k = 0; k < days.size(); ++k) days[k] = days_left_of(club, k);
    return days;
}

// The kind indexes a table of text ids in the base data; without base data or with a kind past the
// table the name is empty.
std::string injury_name(const Game& game, std::uint8_t kind) {
    const BaseData* base = game.base().get();
    if (base == nullptr) return {};
    const auto& names = base->rules.screen_texts.ids_8a8758;
    return kind < names.size() ? game.text(names[kind]) : std::string();
}

// The opponent of the club's next league match from `day` on, or why there is none.
std::string next_match_text(const ScreenContext& context, std::uint64_t day) {
    const Game& game = context.game;
    const BaseData* base = game.base().get();
    const HumanManager* human = screen::current_human(context.state);
    std::optional<Fixture> fixture;
    if (base != nullptr && human != nullptr && context.state.game && human->country < base->data_files.countries.size()) {
        fixture = season::next_fixture(*context.state.game, *base, base->calendar, human->country, human->club, day);
    }
    // The reason depends on the day searched from, not on today. With today 350 and 12 days left
    // the search starts at day 362, which is past 359, so the late text is chosen; from day 359 or
    // earlier it is the other one.
    if (!fixture) return game.text(day > kLastFixtureDay ? kNoFixtureLateText : kNoFixtureText);
    const ClubKey own{human->country, human->club};
    const ClubKey other = fixture->home == own ? fixture->away : fixture->home;
    return screen::base_club_name(game, other.first, other.second).value_or(std::string());
}

// `k` must be a valid squad row, as the identity is read without a check; a missing contract entry
// leaves the view's default contract.
PlayerView squad_view(const ClubOverview& club, std::size_t k) {
    PlayerView view;
    view.identity = club.squad[k];
    view.summary = lineup::values_at(club.squad_values, k);
    if (k < club.squad_contracts.size()) view.contract = club.squad_contracts[k];
    return view;
}

Transition medical_message(DialogArgs args) { return transition::Open{CycleRequest{kMessage, std::move(args)}}; }

}  // namespace

// A dialog map without this dialog is left as it is.
void patch_dialog_151(rch::DialogMap& dialogs) {
    auto it = dialogs.find(kDepartmentDialog);
    if (it != dialogs.end()) patches::insert_caption(it->second, kDepartmentCaption, {});
}

void patch_dialog_210(rch::DialogMap& dialogs) {
    auto it = dialogs.find(kReportDialog);
    if (it != dialogs.end()) patches::insert_caption(it->second, kReportCaption, {});
}

// Injured rows come first, then the uninjured ones whose word has one of the bits 13 to 15, in
// squad order. With days {0, 5, 0, 9} and words {0x2000, 0, 0x0800, 0} the result is {3, 1, 0}:
// row 2 stays out because 0x0800 is below 0x2000. Rows past the end of `remark_words` count as
// having no remark.
std::vector<std::size_t> department_order(std::span<const std::int32_t> days_left,
                                          std::span<const std::uint16_t> remark_words) {
    std::vector<std::size_t> rows = injured_rows(days_left);
    for (std::size_t k = 0; k < days_left.size(); ++k) {
        if (days_left[k] == 0 && k < remark_words.size() && remark_words[k] >= kRemarkFrom) rows.push_back(k);
    }
    return rows;
}

// A start of 0 means that none is recorded. A start later than today is taken to lie before the
// turn of the season, so 364 days are added: began 300 and today 10 give 10 - 300 + 364 = 74. The
// sum is done in signed numbers because the plain difference is negative there.
std::string days_since_injury(std::uint16_t began, std::uint64_t today) {
    if (began == 0) return "-";
    const auto t = static_cast<std::int64_t>(today);
    const std::int64_t days = t - began + (began > t ? 364 : 0);
    return std::to_string(days);
}

// Flag 0 with outcome 2 gives 1714, any other flag with outcome 4 gives 1711. An outcome past its
// table gives 0, which the report screen turns into an empty line.
std::uint16_t outcome_text(std::uint8_t flag, std::uint8_t outcome) {
    if (flag == 0) return outcome < kOutcomesWithout.size() ? kOutcomesWithout[outcome] : 0;
    return outcome < kOutcomesWith.size() ? kOutcomesWith[outcome] : 0;
}

// Dialog 151 ---------------------------------------------------------------------------------

std::span<const std::uint16_t> MedicalScreen::dialogs() const { return kDepartmentDialogs; }

// Prepares the player list, fills it, and then builds the separate list of treatment remarks. That
// second list needs a club and a world; without them it keeps what it had.
void MedicalScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    if (context.state.game) view.set_text(d, kDepartmentCaption, hub::caption_text(game, context.state, game.text(kCaptionText)));
    stops_.clear();
    if (auto* list = screen::control_state<widget::List>(d, view, kPlayerList)) {
        list->cell_targets = true;
        // Saved before the first fill, because fill() overwrites the list's tab stops when there
        // is nobody to show.
        stops_ = list->tab_stops;
    }
    view.enable_all_targets(d);
    fill(context, view);

    const ClubOverview* club = context.state.game ? hub::active_overview(context.state) : nullptr;
    auto* remarks = screen::control_state<widget::List>(d, view, kRemarkList);
    if (club == nullptr || remarks == nullptr || !context.state.world) return;
    const World& world = *context.state.world;
    std::vector<std::string> rows;
    for (const std::size_t k : injured_rows(squad_days_left(*club))) {
        const std::uint16_t id = player_of(*club, k);
        // Links above 17000, the managers among them, get no treatment line.
        const Player* p = id <= 17000 ? medical_player(&world, id) : nullptr;
        if (p == nullptr) continue;
        const auto [shown, text] = ::qz::medical::treatment_text(*p, ::qz::medical::is_long_injured(*p));
        if (!shown) continue;
        rows.push_back(fmt::format("{} {}", lookups::player_name(world, id).value_or(std::string()), game.text(text)));
    }
    remarks->items = std::move(rows);
    remarks->row_values.clear();
    remarks->selected.reset();
}

// Rebuilds the player list from the current state, on opening and after each plan change. It
// changes only the view; without a list control or an active club it does nothing.
void MedicalScreen::fill(ScreenContext& context, View& view) const {
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    auto* list = screen::control_state<widget::List>(d, view, kPlayerList);
    const ClubOverview* club = context.state.game ? hub::active_overview(context.state) : nullptr;
    if (list == nullptr || club == nullptr) return;
    const World* world = context.state.world ? &*context.state.world : nullptr;
    const std::uint64_t today = context.state.game->day;

    // One word per squad row, 0 where the link leads to no player, so that `words` runs parallel
    // to the days left that department_order receives.
    std::vector<std::uint16_t> words(club->squad.size(), 0);
    for (std::size_t k = 0; k < words.size(); ++k) {
        if (const Player* p = medical_player(world, player_of(*club, k))) words[k] = p->bits_504();
    }
    const std::vector<std::size_t> order = department_order(squad_days_left(*club), words);

    // The rows may come out in another order than before, so an old selection could point at a
    // different person.
    list->selected.reset();
    list->row_colours.clear();
    list->row_tips.clear();
    list->bars.clear();
    if (order.empty()) {
        list->items = {game.text(kNobodyText)};
        list->tab_stops = {0};
        // With no row values, a click on this single text row finds no squad index and event()
        // ignores it.
        list->row_values.clear();
        list->row_pictures.clear();
        return;
    }
    // Brings back the saved columns, which an earlier fill with an empty list would have replaced
    // by the single stop 0.
    list->tab_stops = stops_;
    list->keyed_pictures = {kOnPlanPicture, kPlannedPicture};
    list->items.clear();
    list->row_values.clear();
    list->row_pictures.clear();
    for (const std::size_t k : order) {
        const SquadEntry& entry = club->squad[k];
        const std::uint16_t id = player_of(*club, k);
        const Player* p = medical_player(world, id);
        const std::int32_t days = days_left_of(*club, k);
        const bool amateur = k < club->squad_contracts.size() && club->squad_contracts[k].bit_593_6;
        std::vector<std::string> cells = {
            person_name_text(context, squad_view(*club, k), id),
            hub::position_text(game, entry.position_class),
            amateur ? std::string("?") : std::to_string(entry.strength),
        };
        // Both branches add six cells to the three above, so every row has nine and the columns
        // line up under the same tab stops.
        if (days != 0) {
            cells.push_back(injury_name(game, p != nullptr ? p->injury_kind() : 0));
            cells.emplace_back(" ");
            cells.push_back(p != nullptr ? days_since_injury(p->season_code(), today) : std::string("-"));
            cells.push_back(std::to_string(days));
            // The match search starts on the day the injury ends: today 100 with 12 days left
            // looks from day 112. The lower bound of 0 keeps a negative count from wrapping round
            // in the unsigned sum.
            cells.push_back(next_match_text(context, today + static_cast<std::uint64_t>(std::max(days, 0))));
            cells.push_back(game.text(p != nullptr && ::qz::medical::is_long_injured(*p) ? kLongInjuredText : kShortInjuredText));
        } else {
            const std::uint16_t w = words[k];
            // The lowest of the three bits wins, so 0x6000 shows the first text. The third needs
            // no test: a row without injury days is listed only if one of the bits is set, which
            // leaves bit 15.
            cells.push_back(game.text((w & 0x2000) != 0 ? kRemarkTexts[0] : (w & 0x4000) != 0 ? kRemarkTexts[1] : kRemarkTexts[2]));
            for (const char* cell : {"", "-", "8934610", "?", ""}) cells.emplace_back(cell);
        }
        list->items.push_back(fmt::format("{}", fmt::join(cells, "\t")));
        // The squad index, not the position in the list; event() needs it because the list is
        // sorted.
        list->row_values.push_back(k);

        // Both icons shown: the second beside the first.
        std::vector<std::pair<float, std::uint16_t>> icons;
        const std::uint16_t w = words[k];
        if ((w & kOnPlanBit) != 0) icons.emplace_back(kFirstIconX, kOnPlanPicture);
        // The planned mark also needs bit 14 or 15. A word of 0x5800 shows both icons side by
        // side, 0x4800 shows this one alone in the first place, and 0x2800 shows none.
        if ((w & kPlannedBit) != 0 && w >= kPlannedIconFrom) {
            icons.emplace_back(icons.empty() ? kFirstIconX : kFirstIconX + kSecondIconShift, kPlannedPicture);
        }
        list->row_pictures.push_back(std::move(icons));
    }
}

// Handles OK first, then the doping button, then clicks in the player list. In the list a click on
// the plan column toggles the plan mark, and any other click on a row goes to row_click.
Transition MedicalScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    ClubOverview* club = context.state.game ? hub::active_overview(context.state) : nullptr;
    if (start::is_ok(d, event)) {
        if (club != nullptr && context.state.world) {
            // The pairs are collected for the whole squad before anything is written, so
            // plan_effects works on the days as they stood before OK.
            std::vector<std::pair<std::uint16_t, std::int32_t>> entries;
            for (std::size_t k = 0; k < club->squad.size(); ++k) entries.emplace_back(player_of(*club, k), days_left_of(*club, k));
            for (const auto& [id, days] : ::qz::medical::plan_effects(*context.state.world, entries)) {
                for (std::size_t k = 0; k < club->squad_contracts.size(); ++k) {
                    // The new days are matched by person link and not by position, since the
                    // result is a list of ids with their days.
                    if (club->squad_contracts[k].person_link == id) club->squad_contracts[k].days_until_442 = days;
                }
            }
        }
        return transition::Close{answer::Done{}};
    }
    const std::size_t at = events::control(event);
    if (at >= d.controls.size() || !d.controls[at].id) return transition::Stay{};
    const std::uint16_t id = *d.controls[at].id;
    if (std::holds_alternative<ev::Click>(event) && id == kDopingButton) {
        return transition::Open{CycleRequest{kDopingDialog, args::Plain{}}};
    }
    if (id != kPlayerList || club == nullptr) return transition::Stay{};
    const auto* cell = std::get_if<ev::RowCell>(&event);
    if (cell == nullptr && !std::holds_alternative<ev::Row>(event)) return transition::Stay{};
    auto* list = view.states[at].as<widget::List>();
    if (list == nullptr || !list->selected || *list->selected >= list->row_values.size()) return transition::Stay{};
    // From here on `row` is a squad index; the bounds check that follows lets the code below and
    // row_click read the squad with it.
    const auto row = static_cast<std::size_t>(list->row_values[*list->selected]);
    if (row >= club->squad.size()) return transition::Stay{};
    if (cell == nullptr || cell->column != kPlanColumn) return row_click(context, row);

    const BaseData* base = context.game.base().get();
    const std::uint16_t player = player_of(*club, row);
    if (base == nullptr || medical_player(context.state.world ? &*context.state.world : nullptr, player) == nullptr) {
        return transition::Stay{};
    }
    // Taken afresh from the state because the lookup above returns a pointer to const; that lookup
    // has already established that the world exists and the id is in range.
    Player* p = &context.state.world->players[player];
    // When the toggle is refused, the contract entry, the scroll position and the list all stay
    // untouched.
    if (!::qz::medical::toggle_recovery_flag(base->injury_bytes, *p, days_left_of(*club, row))) return transition::Stay{};
    if (row < club->squad_contracts.size()) {
        const std::uint8_t kind = p->injury_kind();
        const bool on_plan = (p->bits_504() & kOnPlanBit) != 0;
        // Keeps the overview in step with the player record: the value for this kind of injury
        // while the player is on the plan, and 0 once he is off it or if the kind lies past the
        // table.
        club->squad_contracts[row].injury_value = on_plan && kind < base->injury_bytes.size() ? base->injury_bytes[kind] : 0;
    }
    list->first_row = 0;
    fill(context, view);
    return transition::Stay{};
}

// Expects an active club and a valid squad row, both checked by event(). The tests run from the
// narrowest case to the widest, and the planner opens only when none of them has answered.
Transition MedicalScreen::row_click(ScreenContext& context, std::size_t squad_row) const {
    const ClubOverview* club = hub::active_overview(context.state);
    const std::uint16_t p = player_of(*club, squad_row);
    const std::int32_t days = days_left_of(*club, squad_row);
    const auto slot = context.state.world ? lookups::human_slot(*context.state.world, context.state.game->current_human)
                                          : std::nullopt;
    // Comes before the test of the days, so the human's own row answers even when no injury days
    // are left.
    if (slot && p == kFirstManagerId + *slot) return medical_message(args::Text{kOwnManagerText});
    if (p == 0 || days <= 0) return transition::Stay{};
    if (p >= kFirstManagerId) return medical_message(args::TextWithPlayer{kManagerRowText, p});
    // The planner opens only on days divisible by 7: day 14 opens it, day 15 brings the message
    // instead.
    if (context.state.game->day % 7 != 0) return medical_message(args::Text{kNotPlanDayText});
    return transition::Open{CycleRequest{kPlanner, args::PlannerValue{p, kPlannerEntryKind}}};
}

// Dialog 210 ---------------------------------------------------------------------------------

std::span<const std::uint16_t> TreatmentReportScreen::dialogs() const { return kReportDialogs; }

// Needs the medical arguments; with any other kind the dialog keeps its template texts.
void TreatmentReportScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const auto* report = std::get_if<args::Medical>(&args);
    if (report == nullptr) return;
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    if (context.state.game) view.set_text(d, kReportCaption, hub::manager_heading(game, context.state, kReportHeading));
    const std::string name =
        context.state.world ? lookups::player_name(*context.state.world, report->player).value_or(std::string()) : std::string();
    if (const auto i = screen::control_index(d, kReportPlayer)) {
        // The name goes into the control's own template text in place of its first "%s"; without a
        // world the name is empty and the placeholder still disappears.
        view.set_text(d, kReportPlayer, screen::replace_first(d.controls[*i].text, "%s", name));
    }
    const std::uint16_t text = outcome_text(report->flag, report->outcome);
    view.set_text(d, kReportOutcome, text != 0 ? game.text(text) : std::string());
    view.reset_anims(d);
}

// Only a click on the close button ends the report. The index is checked before use, and a control
// without an id never matches.
Transition TreatmentReportScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    const auto* click = std::get_if<ev::Click>(&event);
    const auto& controls = context.dialog_template.controls;
    if (click != nullptr && click->control < controls.size() && controls[click->control].id == kReportClose) {
        return transition::Close{answer::Done{}};
    }
    return transition::Stay{};
}

}  // namespace qz::screens::medical
