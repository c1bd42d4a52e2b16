/*
 * Runs two separate dialogs: one lists the squad and lets the manager mark and dope players, the
 * other shows play-time figures that renew themselves about once a second. In the first, event
 * asks player_accepts before it sets a mark or calls administer, which changes the player, books
 * the price on the club's sheet and updates the squad overview. The list is a snapshot that fill
 * rebuilds after changes, partly through returned once a message has closed. The play-time dialog
 * keeps only the time since its last refresh and reads the figures anew from the shared record.
 */
#include "qz_screens/screens/training/doping.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "qz_core/cycle/play_time.hpp"
#include "qz_core/season/doping.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/date.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/office/hub_lineup.hpp"
#include "qz_screens/screens/start/start.hpp"

namespace qz::screens::doping {
namespace {

constexpr std::array<std::uint16_t, 1> kPlayTimeDialogs = {kPlayTimeDialog};
constexpr std::uint16_t kOneDayText = 1597;
constexpr std::uint16_t kDaysText = 1598;

constexpr std::array<std::uint16_t, 1> kDopingDialogs = {kDopingDialog};
constexpr std::uint16_t kDopingMessage = 380;
constexpr std::uint16_t kYesText = 1028;
constexpr std::uint16_t kNoText = 1029;
constexpr std::uint16_t kOwnManagerText = 3133;
constexpr std::uint16_t kRefusesMarkText = 4068;
constexpr std::uint16_t kRefusesText = 4069;
constexpr std::uint16_t kAlreadyDopedText = 4070;
constexpr std::uint16_t kDopedText = 4071;
constexpr std::uint8_t kPictureDoped = 3;
constexpr std::uint8_t kPictureRefused = 4;
// The human manager in slot 0 has this person id and later slots follow on, so slot 2 is 17003.
constexpr std::uint16_t kFirstManagerId = 17001;
constexpr std::int32_t kMoodPenalty = -10;
constexpr std::int64_t kPlannedDopingItem = 1020;  // the plan sheet's item 132
constexpr std::int64_t kCurrentDopingItem = 1284;  // the current sheet's item 132
constexpr Rgb kInjuredColour{255, 0, 0};
constexpr std::uint32_t kDopingDraw = 100;

// Id 0 stands for nobody. That, an id past the table and a missing world all give null, so callers
// have to test the result.
Player* doping_player(SharedState& state, std::uint16_t id) {
    if (!state.world || id == 0 || id >= state.world->players.size()) return nullptr;
    return &state.world->players[id];
}

// A squad row without a contract gives 0, which doping_player in turn answers with null.
std::uint16_t doping_row_player(const ClubOverview& club, std::size_t k) {
    return k < club.squad_contracts.size() ? club.squad_contracts[k].person_link : 0;
}

// The selected value of an options or bar control; 0 for any other control.
std::int64_t doping_choice(const DialogTemplate& d, const View& view, std::uint16_t id) {
    // The same id may belong to either kind of control, so both are tried. The 0 returned for
    // anything else equals the first choice, which is also what set_doping_choice sets.
    if (const auto* options = screen::control_state<widget::Options>(d, view, id)) return options->selected;
    if (const auto* bar = screen::control_state<widget::Bar>(d, view, id)) return static_cast<std::int64_t>(bar->current);
    return 0;
}

void set_doping_choice(const DialogTemplate& d, View& view, std::uint16_t id) {
    if (auto* options = screen::control_state<widget::Options>(d, view, id)) options->selected = 0;
    if (auto* bar = screen::control_state<widget::Bar>(d, view, id)) bar->current = 0;
}

// The player's age today, from his squad row; 0 when he is not in the squad.
std::int32_t doping_age(const SharedState& state, const ClubOverview* club, std::uint16_t player) {
    if (club == nullptr || !state.game) return 0;
    for (std::size_t k = 0; k < club->squad.size(); ++k) {
        // The squad and the contracts run in parallel: the contract row identifies the player and
        // the squad row of the same index holds his birth date.
        if (doping_row_player(*club, k) == player) {
            return age_on(club->squad[k].birth_date, ::qz::calendar::current_date(*state.game));
        }
    }
    return 0;
}

// Takes 10 off the player's ability by adding a negative amount; an id without a player is
// ignored.
void doping_mood_penalty(SharedState& state, std::uint16_t player) {
    if (Player* p = doping_player(state, player)) p->add_to_ability(kMoodPenalty);
}

// Opens the message dialog on top of this one. When it closes, DopingScreen::returned refills the
// list, so callers need not do so for changes made just before.
Transition doping_message(std::uint16_t text, std::uint16_t player, std::uint8_t picture) {
    return transition::Open{CycleRequest{kDopingMessage, args::TextWithPlayerAndPicture{text, player, picture}}};
}

}  // namespace

// The caption takes the dialog's own title as its text. A map without the dialog is left
// unchanged.
void patch_dialog_158(rch::DialogMap& dialogs) {
    auto it = dialogs.find(kPlayTimeDialog);
    if (it != dialogs.end()) patches::insert_caption(it->second, kCaption, it->second.title);
}

void patch_dialog_394(rch::DialogMap& dialogs) {
    auto it = dialogs.find(kDopingDialog);
    if (it != dialogs.end()) patches::insert_caption(it->second, kDopingCaption, it->second.title);
}

// Decides whether a player goes along with doping. His age, the season and his record give a kind,
// the manager's level gives a limit, and detection_chance turns both into the answer. Ids outside
// the player table are refused here, which event relies on before it calls administer. fill asks
// this for each row and event asks again on a click, so the state at the click decides, not the
// text in the list.
bool player_accepts(const ScreenContext& context, std::uint16_t player) {
    const SharedState& state = context.state;
    if (!state.game || !state.world || player == 0 || player >= state.world->players.size()) return false;
    const World& world = *state.world;
    const std::int32_t age = doping_age(state, hub::active_overview(state), player);
    // A negative age is raised to 0 first, as the unsigned cast would turn it into a huge number.
    // Only the low byte of the season year is passed on.
    const std::uint8_t kind = ::qz::doping::is_candidate(world.players[player], player, static_cast<std::uint32_t>(std::max(age, 0)),
                                                         static_cast<std::uint8_t>(world.globals.season_year()));
    std::int32_t limit = 0;
    if (const Manager* manager = screen::current_manager(state)) {
        const auto table = manager->ability_table();
        // The level picks the table row, and a level past the end uses the last one. Without a
        // manager the limit stays 0.
        limit = table[std::min<std::size_t>(manager->level(), table.size() - 1)][3];
    }
    return ::qz::doping::detection_chance(world, kind, player, limit);
}

// Doses one player with the preparation and intensity set in the dialog. It does not ask for
// consent or look for an earlier dose; callers check both first. The steps depend on their order:
// the planned item is read for the threshold, the player is changed, the price is booked, and last
// the overview takes over the player's new value.
void administer(ScreenContext& context, const View& view, std::uint16_t player) {
    SharedState& state = context.state;
    Player* p = doping_player(state, player);
    if (p == nullptr || !state.game) return;
    const DialogTemplate& d = context.dialog_template;
    const bool intense = doping_choice(d, view, kIntensity) == 1;
    // Clamped before the cast to a byte, so that a value outside 0..2 cannot wrap into another
    // valid preparation.
    const auto preparation = static_cast<std::uint8_t>(std::clamp<std::int64_t>(doping_choice(d, view, kPreparation), 0, 2));
    Team* team = screen::active_club_record_mut(context);
    // Without a club record the planned amount counts as 0; the player is still dosed, but no
    // price is booked below.
    const std::int64_t planned = team != nullptr ? team->get_at<records::U32>(kPlannedDopingItem, "doping") : 0;
    // Kept in 64 bits and clamped to the unsigned 32-bit range when handed over, so a negative
    // result becomes 0 instead of a very large threshold.
    const std::int64_t threshold = ::qz::doping::cost(planned, intense ? 1 : 0);
    // Every dose takes one number from the game's shared generator. The order in which players are
    // dosed therefore decides who gets which draw.
    const std::uint32_t draw = state.game->rng.below(kDopingDraw);
    ::qz::doping::set_doping(*p, preparation, draw, static_cast<std::uint32_t>(std::clamp<std::int64_t>(threshold, 0, 0xFFFFFFFF)));
    if (team != nullptr) {
        // The item is an unsigned 32-bit field: it wraps as the classic sheet did.
        const std::uint32_t booked = team->get_at<records::U32>(kCurrentDopingItem, "doping");
        // The price booked depends on the intensity alone; the preparation does not change it.
        const auto price = static_cast<std::uint32_t>(intense ? kIntenseDopingPrice : kDopingPrice);
        team->put_at<records::U32>(kCurrentDopingItem, booked + price, "doping");
    }
    // squad_values holds its own copy of this figure, and fill works out the strength columns from
    // that copy. Without this step the list would go on using the value from before the dose.
    if (ClubOverview* club = hub::active_overview(state)) {
        for (std::size_t k = 0; k < club->squad.size() && k < club->squad_values.size(); ++k) {
            if (doping_row_player(*club, k) == player) club->squad_values[k].first_value = p->capped_430();
        }
    }
}

// Dialog 394 ---------------------------------------------------------------------------------

std::span<const std::uint16_t> DopingScreen::dialogs() const { return kDopingDialogs; }

void DopingScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    view.set_text(d, kDopingCaption, d.title);
    // Both controls go back to their first choice at each opening, so nothing carries over from an
    // earlier visit.
    set_doping_choice(d, view, kPreparation);
    set_doping_choice(d, view, kIntensity);
    // No game counts as playing alone, as does a game with one human.
    const bool alone = !context.state.game || context.state.game->humans.size() < 2;
    const auto button = screen::control_index(d, kMultiplayerButton);
    // The button stays unusable even where it shows; a hidden control has no target to switch off.
    view.enable_all_targets(d);
    if (button && *button < view.states.size()) {
        // This has to follow enable_all_targets, which would otherwise switch the button on again.
        view.disable(TargetKey{ev::Click{*button}});
        view.states[*button].hidden = alone;
    }
    fill(context, view);
}

// Rebuilds the squad list from the current state. Without a list control or an active club it
// returns before clearing, so the old rows stay. Items, row values and row colours are parallel,
// one of each per squad entry, and must be pushed together.
void DopingScreen::fill(ScreenContext& context, View& view) const {
    const DialogTemplate& d = context.dialog_template;
    auto* list = screen::control_state<widget::List>(d, view, kSquadList);
    const ClubOverview* club = context.state.game ? hub::active_overview(context.state) : nullptr;
    if (list == nullptr || club == nullptr) return;
    const Game& game = context.game;
    const World* world = context.state.world ? &*context.state.world : nullptr;
    const Date today = ::qz::calendar::current_date(*context.state.game);
    list->items.clear();
    list->row_values.clear();
    list->row_colours.clear();
    list->row_pictures.clear();
    // Refilling drops the selection, so event has to read the selected player before it calls
    // fill.
    list->selected.reset();
    list->cell_targets = true;
    for (std::size_t k = 0; k < club->squad.size(); ++k) {
        const SquadEntry& entry = club->squad[k];
        const std::uint16_t id = doping_row_player(*club, k);
        // A row without a valid player still appears, with "-" in both doping columns, and
        // player_accepts gives it the No text in the last one.
        const Player* p = world != nullptr && id != 0 && id < world->players.size() ? &world->players[id] : nullptr;
        const LineupPlayer& values = lineup::values_at(club->squad_values, k);
        const bool injured = k < club->squad_contracts.size() && club->squad_contracts[k].days_until_442 > 0;
        const std::string yes = game.text(kYesText);
        PlayerView who;
        who.identity = entry;
        if (k < club->squad_contracts.size()) who.contract = club->squad_contracts[k];
        // The position in this array is the column on screen, as the cells are joined by tabs.
        // event compares the clicked column with kMarkColumn, so adding or moving a cell here
        // means checking that constant too.
        const std::string cells[] = {
            person_name_text(context, who, id),
            hub::position_text(game, entry.position_class),
            std::to_string(entry.strength),
            std::to_string(age_on(entry.birth_date, today)),
            std::to_string(lineup::strength_part_a(values)),
            std::to_string(lineup::strength_part_b(values)),
            p != nullptr && ::qz::doping::is_doped(*p) ? yes : std::string("-"),
            p != nullptr && ::qz::doping::has_doping_kind(*p) ? yes : std::string("-"),
            player_accepts(context, id) ? yes : game.text(kNoText),
        };
        list->items.push_back(fmt::format("{}", fmt::join(cells, "\t")));
        // The person id travels with the row; event reads it back from row_values instead of
        // looking it up in the squad by row number.
        list->row_values.push_back(id);
        // Rows without a colour of their own still push an empty entry, or the colours would slip
        // to other players.
        list->row_colours.push_back(injured ? std::optional<Rgb>(kInjuredColour) : std::nullopt);
    }
}

// Handles leaving first, then the administer button, then the squad list. In the list, a click in
// the mark column switches the mark, while a click elsewhere in a row doses that player at once.
// Only these list paths open messages; the button works through the marked players silently.
Transition DopingScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (start::is_ok(d, event)) return transition::Close{answer::Done{}};
    const std::size_t at = events::control(event);
    const std::optional<std::uint16_t> clicked = at < d.controls.size() ? d.controls[at].id : std::nullopt;
    // A lab with a cancel button leaves by it as by OK: nothing is pending to be taken back, and
    // the Escape key presses it, so a player who only wants out never doses anyone. The lab's
    // own buttons keep their meaning whatever picture they show.
    if (start::is_cancel(d, event) && clicked != kAdministerButton && clicked != kMultiplayerButton) {
        return transition::Close{answer::Done{}};
    }
    if (!clicked) return transition::Stay{};
    const std::uint16_t id = *clicked;
    SharedState& state = context.state;
    ClubOverview* club = state.game ? hub::active_overview(state) : nullptr;
    // An active club is only looked up when there is a game, so past this point state.game can be
    // used without another test.
    if (club == nullptr || !state.world) return transition::Stay{};

    if (std::holds_alternative<ev::Click>(event) && id == kAdministerButton) {
        // Squad order; whoever already had a doping is left alone, so a second click does nothing.
        std::vector<std::uint16_t> players;
        for (std::size_t k = 0; k < club->squad.size(); ++k) players.push_back(doping_row_player(*club, k));
        for (const std::uint16_t player : players) {
            const Player* p = doping_player(state, player);
            // Two conditions must hold: the player is marked, and he has no doping kind yet. Rows
            // without a player drop out here as well.
            if (p == nullptr || !::qz::doping::is_doped(*p) || ::qz::doping::has_doping_kind(*p)) continue;
            if (player_accepts(context, player)) {
                administer(context, view, player);
            } else {
                // A marked player who refuses loses ability instead of getting a dose, and no
                // message tells the user.
                doping_mood_penalty(state, player);
            }
        }
        // One refill after the loop is enough, since the loop works on the ids gathered beforehand
        // and not on the list.
        fill(context, view);
        return transition::Stay{};
    }

    const auto* cell = std::get_if<ev::RowCell>(&event);
    if (id != kSquadList || (cell == nullptr && !std::holds_alternative<ev::Row>(event))) return transition::Stay{};
    const auto* list = view.states[at].as<widget::List>();
    // The row comes from the list's selection, not from the event, and is checked against
    // row_values before it is used as an index.
    if (list == nullptr || !list->selected || *list->selected >= list->row_values.size()) return transition::Stay{};
    const auto player = static_cast<std::uint16_t>(list->row_values[*list->selected]);
    Player* p = doping_player(state, player);

    if (cell != nullptr && cell->column == kMarkColumn) {
        if (p == nullptr) return transition::Stay{};
        // Taking a mark away needs no consent; only setting one asks the player.
        if (::qz::doping::is_doped(*p)) {
            ::qz::doping::toggle_doped(*p);
            fill(context, view);
            return transition::Stay{};
        }
        if (player_accepts(context, player)) {
            ::qz::doping::toggle_doped(*p);
            fill(context, view);
            return transition::Stay{};
        }
        // The penalty comes before the refill, so the list behind the message already reflects it.
        doping_mood_penalty(state, player);
        fill(context, view);
        return doping_message(kRefusesMarkText, player, kPictureRefused);
    }

    const auto slot = lookups::human_slot(*state.world, state.game->current_human);
    // A manager can stand in his own squad list under his person id: in slot 2, row value 17003 is
    // himself. The test comes before player_accepts so that he gets this text and not a refusal.
    if (slot && player == kFirstManagerId + *slot) {
        return transition::Open{CycleRequest{kDopingMessage, args::Text{kOwnManagerText}}};
    }
    // Refusing here costs the player nothing, unlike a refusal in the mark column.
    if (!player_accepts(context, player)) return doping_message(kRefusesText, player, kPictureRefused);
    // The player would agree but has already been dosed: he loses 10 ability, and the message uses
    // the refusal picture.
    if (p != nullptr && ::qz::doping::has_doping_kind(*p)) {
        doping_mood_penalty(state, player);
        return doping_message(kAlreadyDopedText, player, kPictureRefused);
    }
    // player_accepts has already turned down ids outside the table and a missing game, so
    // administer finds both and the success message holds.
    administer(context, view, player);
    return doping_message(kDopedText, player, kPictureDoped);
}

Transition DopingScreen::returned(ScreenContext& context, View& view, const CycleAnswer&) {
    // The direct dose and the penalty for a second one open their message without refilling, so
    // their effect reaches the list here.
    fill(context, view);
    return transition::Stay{};
}

// Zero days give an empty text, so the control shows only the clock; one day has its own wording.
// For 3 days the %d in the general text is replaced by "3".
std::string days_text(const Game& game, std::uint32_t days) {
    if (days == 0) return {};
    if (days == 1) return game.text(kOneDayText);
    return screen::replace_first(game.text(kDaysText), "%d", std::to_string(days));
}

std::span<const std::uint16_t> PlayTimeScreen::dialogs() const { return kPlayTimeDialogs; }

void PlayTimeScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    accumulated_ = 0;
    // Fills the figures at once; otherwise they would stay blank until a full second of ticks had
    // passed.
    refresh(context, view);
}

void PlayTimeScreen::refresh(ScreenContext& context, View& view) const {
    const DialogTemplate& d = context.dialog_template;
    PlayTime& record = context.state.play_time;
    const PlayTimeTotals totals = cycle::play_time_totals(record, clock_());
    // The order must match kFigureControls, where entry k names the days control and the clock
    // control of figure k.
    const std::array<std::uint32_t, 4> figures = {totals.this_run, totals.this_game, totals.all_runs,
                                                  totals.longest_run};
    for (std::size_t k = 0; k < figures.size(); ++k) {
        auto [days, clock] = cycle::format_play_time(figures[k]);
        view.set_text(d, kFigureControls[k].first, days_text(context.game, days));
        view.set_text(d, kFigureControls[k].second, std::move(clock));
    }
    view.set_text(d, kRunsControl, std::to_string(record.runs));
    view.set_text(d, kKeptControl, std::to_string(record.kept));
}

Transition PlayTimeScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (start::is_ok(d, event) || start::is_cancel(d, event)) return transition::Close{answer::Done{}};
    return transition::Stay{};
}

Transition PlayTimeScreen::tick(ScreenContext& context, View& view, float dt) {
    // Collects frame times until a second is full and keeps the remainder: 0.7 + 0.5 = 1.2
    // refreshes and leaves 0.2. A long frame of 3.4 refreshes once and leaves 0.4, which loses
    // nothing because refresh reads the clock and does not count ticks.
    accumulated_ += dt;
    if (accumulated_ >= 1.0f) {
        accumulated_ = std::fmod(accumulated_, 1.0f);
        refresh(context, view);
    }
    return transition::Stay{};
}

}  // namespace qz::screens::doping
