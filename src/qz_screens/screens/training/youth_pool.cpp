/*
 * Runs two list dialogs: one signs players from the talent pool, the other promotes or marks
 * players from the amateur list. Rows are rebuilt from the world, and each row carries a value, a
 * pool position or a player id, by which a click finds its player again. When a click opens a
 * second dialog, the screen remembers the player, and returned() changes the world only if the
 * answer is Done. The amateur screen depends on mode_, which open() sets before the list is read;
 * its marks stay in chosen_ until OK writes them to the club's extra record.
 */
#include "qz_screens/screens/training/youth_pool.hpp"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "qz_core/players/value_rules.hpp"
#include "qz_core/players/youth.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/player_views.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/office/hub_lineup.hpp"
#include "qz_screens/screens/start/start.hpp"

namespace qz::screens::youth {
namespace {

// Static storage matters here, because dialogs() hands out a span over these arrays that outlives
// the call.
constexpr std::array<std::uint16_t, 1> kPoolDialogs = {kPoolDialog};
constexpr std::array<std::uint16_t, 1> kAmateurDialogs = {kAmateurDialog};

constexpr std::uint16_t kPoolMessage = 380;
constexpr std::uint32_t kNoEntryString = 0x882F2C;
constexpr std::uint32_t kNoClubString = 0x882F88;
// First of a run of texts: talent_rows adds the age class, so class 2 reads text 1676.
constexpr std::uint16_t kAgeClassTexts = 1674;
constexpr std::uint16_t kYouthFullText = 2168;
constexpr std::uint16_t kPoolSquadFullText = 2462;
constexpr std::uint16_t kAmateurLevelText = 4198;
constexpr std::uint16_t kListShortText = 4199;
constexpr std::uint16_t kTooFewFitText = 4200;
constexpr std::uint16_t kKeepersText = 5118;
constexpr std::uint16_t kFreeChoiceCaption = 4283;
constexpr std::uint16_t kAmateurStatusTexts = 2465;  // .. 2467
constexpr std::uint16_t kChosenLimitedText = 4153;
constexpr std::uint16_t kChosenFreeText = 4154;

constexpr std::size_t kYouthPlaces = 15;
constexpr std::size_t kListKept = 16;
constexpr std::uint64_t kFitNeeded = 15;
constexpr int kInjuryDaysForKeepers = 7;
constexpr std::size_t kAmateurListLimit = 35;

Transition pool_message(std::uint16_t text) { return transition::Open{CycleRequest{kPoolMessage, args::Text{text}}}; }
// Uses the same message dialog as pool_message, but names the text by a 32-bit key instead of a
// 16-bit text id. Both keys lie below 2^31, so the signed cast keeps their value.
Transition pool_built_in(std::uint32_t address) {
    return transition::Open{CycleRequest{kPoolMessage, args::KeyedText{static_cast<std::int32_t>(address)}}};
}

// Goalkeepers of the squad who can play: not held back (byte 521) and fewer than seven days
// injured.
std::size_t available_keepers(const SharedState& state) {
    const ClubOverview* overview = hub::active_overview(state);
    // Without an overview the count is 0, so the goalkeeper rule in choose() then refuses nobody.
    if (overview == nullptr) return 0;
    std::size_t n = 0;
    // The player and contract lists run in parallel by index; stopping at the shorter one keeps
    // both reads in range.
    for (std::size_t i = 0; i < overview->squad.size() && i < overview->squad_contracts.size(); ++i) {
        const PlayerContractView& c = overview->squad_contracts[i];
        if (overview->squad[i].position_class == 1 && c.byte_521 == 0 && c.days_until_442 < kInjuryDaysForKeepers) ++n;
    }
    return n;
}

}  // namespace

// Filters the pool through next_talent_row, then groups what is left by playing position. Without
// an active club, a world or a running game the result is empty, which shows as an empty list.
YouthRows talent_rows(const ScreenContext& context) {
    YouthRows rows;
    const Team* team = screen::active_club_record(context);
    if (team == nullptr || !context.state.world || !context.state.game) return rows;
    const World& world = *context.state.world;
    const Game& game = context.game;
    std::vector<YouthPoolItem> items;
    for (const auto& e : qz::youth::youth_pool(world)) {
        items.push_back(YouthPoolItem{e.place, e.id, e.value_4, e.value_6, e.byte_2});
    }
    std::vector<TalentRow> candidates;
    // next_talent_row shortens this span from the front on every call, which is what ends the loop
    // below. It views `items`, so the vector must not change until the loop is done.
    std::span<const YouthPoolItem> rest(items);
    const OwnClubKey own{team->country(), team->club_number()};
    while (auto row = next_talent_row(rest, own, *team, world, world.globals.season_day())) candidates.push_back(*row);

    const Date today = ::qz::calendar::current_date(*context.state.game);
    // One pass per position sorts the rows while keeping pool order inside a position: entries 0,
    // 1, 2 with positions 4, 1, 4 are listed as 1, 0, 2. A candidate whose position is outside 1
    // to 10 gets no row.
    for (std::uint8_t position = 1; position <= 10; ++position) {
        for (const TalentRow& c : candidates) {
            if (c.position != position) continue;
            const auto view = youth_player_view(context, c.player);
            if (!view) continue;
            const Player& p = world.players[c.player];
            const auto age_class = static_cast<std::uint16_t>(qz::youth::age_class(world, c.player));
            const std::string cells[] = {
                game.text(static_cast<std::uint16_t>(kAgeClassTexts + age_class)),
                person_name_text(context, *view, c.player),
                std::to_string(p.age_on(today)),
                hub::position_text(game, position),
                std::to_string(p.category()),
                youth_class_text(game, p.class_514()),
                youth_nation_text(game, p.nationality()),
                game.club_name(c.country, c.club, &world),
            };
            rows.items.push_back(fmt::format("{}", fmt::join(cells, "\t")));
            // The pool position, not the player id: event() looks the entry up again by it.
            rows.values.push_back(c.pool_position);
            // An empty picture list still has to be added, so that items, values and pictures keep
            // the same length and index.
            rows.pictures.emplace_back();
        }
    }
    return rows;
}

// Gives 2 for a club without its own youth department, whatever bit 15 says; otherwise 0 with bit
// 15 set and 1 without it. So flags 0x8080 give 0, 0x0080 give 1 and 0x8005 give 2. Mode 0
// promotes players, while modes 1 and 2 mark them in chosen_, with mode 1 adding further
// conditions.
int amateur_mode(const Team& team) {
    const std::uint16_t flags = team.youth_flags();
    if ((flags & kOwnYouth) == 0) return 2;
    return (flags & 0x8000) != 0 ? 0 : 1;
}

// Slots count from 1, so slot 1 is extras[0]. Slot 0 or one past the end gives null, which callers
// must check.
const Extra* club_extra(const World& world, const Team& team) {
    const std::size_t slot = team.extra_slot();
    return slot >= 1 && slot <= world.extras.size() ? &world.extras[slot - 1] : nullptr;
}

// Same slot rule for callers that write, as AmateurScreen::event does when OK stores the choice.
Extra* club_extra(World& world, const Team& team) {
    const std::size_t slot = team.extra_slot();
    return slot >= 1 && slot <= world.extras.size() ? &world.extras[slot - 1] : nullptr;
}

// Dialog 107 --------------------------------------------------------------------------------

std::span<const std::uint16_t> YouthTalentScreen::dialogs() const { return kPoolDialogs; }

void YouthTalentScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    pending_ = false;
    const DialogTemplate& d = context.dialog_template;
    show_youth_rows(view, d, kPoolList, talent_rows(context));
    view.enable_all_targets(d);
}

// Handles OK and clicks on the pool list; other events change nothing. A click passes three checks
// in turn, entry present, room in the youth squad and a player with a club, before the contract
// question opens.
Transition YouthTalentScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (start::is_ok(d, event)) return transition::Close{answer::Done{}};
    const auto* row = std::get_if<ev::Row>(&event);
    if (row == nullptr || row->control >= d.controls.size() || d.controls[row->control].id != kPoolList) {
        return transition::Stay{};
    }
    const auto* list = view.states[row->control].as<widget::List>();
    // The selection may be absent or past the current rows, so it is checked before it indexes
    // row_values.
    if (list == nullptr || !list->selected || *list->selected >= list->row_values.size()) return transition::Stay{};
    const Team* team = screen::active_club_record(context);
    if (team == nullptr || !context.state.world) return transition::Stay{};
    const World& world = *context.state.world;

    const auto entry = qz::youth::youth_pool_entry(world, static_cast<std::size_t>(list->row_values[*list->selected]));
    if (!entry) return pool_built_in(kNoEntryString);
    const YouthKey key = youth_key(*team);
    const auto squad = qz::youth::youth_squad(world, key.country, key.club);
    // Players counted by in_first_squad take up youth places too: 14 ids and a value of 1 make 15,
    // which is already full.
    if (squad.ids.size() + static_cast<std::size_t>(squad.in_first_squad) >= kYouthPlaces) return pool_message(kYouthFullText);
    // Only the low byte of the club value is tested, so a value such as 0x0300 counts as no club.
    if (is_player(world, entry->id) && (world.players[entry->id].club() & 0xFF) != 0) {
        // The answer to the contract question does not name the player, so he is kept here for
        // returned().
        pending_ = true;
        player_ = entry->id;
        return transition::Open{CycleRequest{kOfferDialog, args::Number{entry->id}}};
    }
    return pool_built_in(kNoClubString);
}

Transition YouthTalentScreen::returned(ScreenContext& context, View& view, const CycleAnswer& answer) {
    // The exchange clears the flag whatever the answer is, so a later return from a plain message
    // cannot sign the same player again.
    if (std::exchange(pending_, false) && std::holds_alternative<answer::Done>(answer)) {
        // The price is worked out anew on return instead of being carried through the dialog. A
        // value also implies that the world exists, which the dereference below relies on.
        const auto price = youth_talent_offer(context, player_);
        const Team* team = screen::active_club_record(context);
        if (price && team != nullptr) {
            const YouthKey key = youth_key(*team);
            // The price is limited to what 32 bits hold before the cast: a negative one becomes 0,
            // and 5,000,000,000 becomes 4,294,967,295 instead of wrapping.
            qz::youth::move_to_youth_squad(*context.state.world, player_, key.country, key.club,
                                           static_cast<std::uint32_t>(std::clamp<std::int64_t>(*price, 0, 0xFFFFFFFF)));
        }
    }
    show_youth_rows(view, context.dialog_template, kPoolList, talent_rows(context));
    return transition::Stay{};
}

// Dialog 427 --------------------------------------------------------------------------------

std::span<const std::uint16_t> AmateurScreen::dialogs() const { return kAmateurDialogs; }

// Mode 0 lists the amateur slots of the club named by the youth key; the other modes take the list
// stored in the club's own extra record. The old list is dropped first, so a missing club, world
// or record leaves it empty.
void AmateurScreen::read_list(const ScreenContext& context) {
    list_.clear();
    const Team* team = screen::active_club_record(context);
    if (team == nullptr || !context.state.world) return;
    const World& world = *context.state.world;
    if (mode_ == 0) {
        const YouthKey key = youth_key(*team);
        list_ = qz::youth::amateur_slots(world, key.country, key.club).second;
        return;
    }
    if (const Extra* extra = club_extra(world, *team)) {
        // The stored count is signed and is not taken as it stands: -3 gives no players and 40
        // gives 35.
        const auto n = static_cast<std::size_t>(std::clamp<std::int16_t>(extra->amateur_list_count(), 0, kAmateurListLimit));
        const auto ids = extra->amateur_list_ids();
        list_.assign(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(n));
    }
}

void AmateurScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    pending_ = false;
    chosen_ = {};
    list_.clear();
    fit_free_ = 0;
    const DialogTemplate& d = context.dialog_template;
    const Team* team = screen::active_club_record(context);
    if (team == nullptr || !context.state.world) return;
    // Has to come before read_list and fill, which both branch on mode_.
    mode_ = amateur_mode(*team);
    // The screen works on a copy of the stored choice, so marks set or removed here reach the
    // world only through OK.
    if (const Extra* extra = club_extra(*context.state.world, *team)) chosen_ = extra->amateur_choice();
    read_list(context);
    view.set_text(d, kCaptionId, mode_ == 2 ? context.game.text(kFreeChoiceCaption) : d.title);
    fill(context, view);
    view.enable_all_targets(d);
}

// Rebuilds the rows from list_ and recounts fit_free_ along the way. It must run after each change
// to chosen_ or list_, otherwise choose() would test an outdated count.
void AmateurScreen::fill(ScreenContext& context, View& view) {
    fit_free_ = 0;
    YouthRows rows;
    if (!context.state.world || !context.state.game) return;
    const World& world = *context.state.world;
    const Game& game = context.game;
    const DialogTemplate& d = context.dialog_template;
    const std::vector<float> stops = list_stops(view, d, kAmateurList);
    const Date today = ::qz::calendar::current_date(*context.state.game);
    for (const std::uint16_t id : list_) {
        if (!is_player(world, id)) continue;
        const auto view_of_player = youth_player_view(context, id);
        if (!view_of_player) continue;
        const Player& p = world.players[id];
        // The top two bits hold the status, and bits 4 and 5 pick its text when the status is 1. A
        // byte of 0x60 has status 1 and value 2, giving text 2467; 0x70 has value 3, which falls
        // back to text 2465. This text takes precedence over the mark of a chosen player.
        const std::uint8_t status = static_cast<std::uint8_t>(p.bits_593() >> 6);
        const bool chosen = std::find(chosen_.begin(), chosen_.end(), id) != chosen_.end();
        std::string state_text;
        if (status == 1) {
            const std::uint8_t which = static_cast<std::uint8_t>((p.bits_593() >> 4) & 3);
            state_text = game.text(static_cast<std::uint16_t>(kAmateurStatusTexts + (which == 3 ? 0 : which)));
        } else if (chosen && mode_ == 1) {
            state_text = game.text(kChosenLimitedText);
        } else if (chosen && mode_ == 2) {
            state_text = game.text(kChosenFreeText);
        }
        // Outside mode 0 the column shows the low byte of the season goals, so 300 would read 44.
        const std::uint8_t number = mode_ == 0 ? p.youth_list_value() : static_cast<std::uint8_t>(p.season_goals() & 0xFF);
        const std::string cells[] = {
            lookups::player_name(world, id).value_or(std::string()),
            std::to_string(p.age_on(today)),
            hub::position_text(game, static_cast<std::uint8_t>(p.position())),
            std::string(),
            youth_nation_text(game, p.nationality()),
            std::to_string(number),
            status == 1 || status == 3 ? std::string("?") : std::to_string(p.category()),
            std::move(state_text),
        };
        rows.items.push_back(fmt::format("{}", fmt::join(cells, "\t")));
        rows.values.push_back(id);
        rows.pictures.push_back(ability_icons(context, *view_of_player, stops));
        // Counts, for mode 1, the players not yet chosen who have no days left to wait; choose()
        // needs this number before it lets another such player go.
        if (mode_ == 1 && !chosen && view_of_player->contract.days_until_442 <= 0) ++fit_free_;
    }
    show_youth_rows(view, d, kAmateurList, std::move(rows));
}

// OK stores the choice and closes. A click on a chosen player takes his mark away, and a click on
// any other row goes to choose().
Transition AmateurScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (start::is_ok(d, event)) {
        const Team* team = screen::active_club_record(context);
        if (team != nullptr && context.state.world) {
            if (Extra* extra = club_extra(*context.state.world, *team)) extra->set_amateur_choice(chosen_);
        }
        return transition::Close{answer::Done{}};
    }
    const auto* row = std::get_if<ev::Row>(&event);
    if (row == nullptr || row->control >= d.controls.size() || d.controls[row->control].id != kAmateurList) {
        return transition::Stay{};
    }
    const auto* list = view.states[row->control].as<widget::List>();
    if (list == nullptr || !list->selected || *list->selected >= list->row_values.size()) return transition::Stay{};
    const auto player = static_cast<std::uint16_t>(list->row_values[*list->selected]);

    // Zero stands for a free place in chosen_, so player 0 must not be matched against it.
    if (const auto at = std::find(chosen_.begin(), chosen_.end(), player); player != 0 && at != chosen_.end()) {
        // Closing the gap keeps the zeros at the end, which choose() needs to count the marks: 5,
        // 8, 9, 12 without 8 becomes 5, 9, 12, 0.
        std::copy(at + 1, chosen_.end(), at);
        chosen_.back() = 0;
        fill(context, view);
        return transition::Stay{};
    }
    return choose(context, view, player);
}

Transition AmateurScreen::choose(ScreenContext& context, View& view, std::uint16_t player) {
    const Team* team = screen::active_club_record(context);
    if (team == nullptr) return transition::Stay{};
    // The index of the first zero is the number of marks; with no zero left it equals the array
    // size, and the test at the end then adds nothing.
    const auto n = static_cast<std::size_t>(std::find(chosen_.begin(), chosen_.end(), 0) - chosen_.begin());
    if (mode_ == 0) {
        if (first_squad_size(context.state, *team) >= kSquadLimit) return pool_message(kPoolSquadFullText);
        pending_ = true;
        pending_player_ = player;
        return transition::Open{CycleRequest{kPromotionDialog, args::YouthEntry{player, false}}};
    }
    if (mode_ == 1) {
        if (team->amateur_level() > 3) return pool_message(kAmateurLevelText);
        // Counts the unmarked players before this choice and guards the unsigned subtraction
        // against wrapping. With 18 players the first two choices see 18 and 17 and pass, while a
        // third sees 16 and is refused.
        if ((list_.size() > n ? list_.size() - n : 0) <= kListKept) return pool_message(kListShortText);
        const auto view = youth_player_view(context, player);
        if (!view) return transition::Stay{};
        // Applies only if the clicked player is himself available: with 15 such players left he
        // may go, with 14 he may not. A player with days still to wait passes.
        if (view->contract.days_until_442 <= 0 && fit_free_ < kFitNeeded) return pool_message(kTooFewFitText);
        // A goalkeeper is refused while the first squad already has two who can play.
        if (view->identity.position_class == 1 && available_keepers(context.state) >= 2) return pool_message(kKeepersText);
    }
    // A fifth choice changes nothing.
    if (n < chosen_.size()) {
        chosen_[n] = player;
        // Needed for the new mark to show and for fit_free_ to drop by the player just chosen.
        fill(context, view);
    }
    return transition::Stay{};
}

// Also runs when a message dialog closes; pending_ is set only for the promotion dialog in mode 0,
// so nobody is promoted then.
Transition AmateurScreen::returned(ScreenContext& context, View& view, const CycleAnswer& answer) {
    const bool was_pending = std::exchange(pending_, false);
    const BaseData* base = context.game.base().get();
    const Team* team = screen::active_club_record(context);
    if (was_pending && std::holds_alternative<answer::Done>(answer) && base != nullptr && team != nullptr) {
        const HumanManager* human = screen::current_human(context.state);
        const YouthKey key = youth_key(*team);
        qz::youth::promote_youth_player(*context.state.world, *base, hub::active_overview(context.state),
                                        ClubKey{human->country, human->club}, key.country, key.club, pending_player_,
                                        true);
    }
    // The list is read again before it is drawn, since a promotion may have changed the amateur
    // slots.
    read_list(context);
    fill(context, view);
    return transition::Stay{};
}

}  // namespace qz::screens::youth
