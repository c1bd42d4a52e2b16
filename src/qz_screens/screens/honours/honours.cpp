/*
 * Runs the manager's personal page, dialog 175, from which the market, betting, confidence and
 * other dialogs are opened. Opening fills the texts, the two amount selectors and the share list
 * from the world; events then mostly answer with a request for another dialog. What has to survive
 * until that dialog is answered, a pending question or a navigation, is kept in the screen's state
 * and used up on return. Joining or leaving the own squad must change the squad list, the player,
 * the manager's mark and the club overview together, which is why each has one function for all
 * four.
 */
#include "qz_screens/screens/honours/honours.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <tuple>
#include <utility>

#include <fmt/format.h>

#include "qz_core/finances/betting.hpp"
#include "qz_core/finances/stock.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/club_overview.hpp"
#include "qz_core/world/numbers.hpp"
#include "qz_core/world/player_views.hpp"
#include "qz_screens/host/disable_filters.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/honours/market.hpp"
#include "qz_screens/screens/office/hub.hpp"

namespace qz::screens::honours {
namespace {

using screen::control_index;
using screen::control_state;

constexpr std::array<std::uint16_t, 1> kHonoursDialogs = {175};
// The manager's own player record has this number plus the manager's word at 28 as its id; joining
// and leaving must both use it to find the same player.
constexpr std::uint16_t kOwnPlayerBase = 17000;
// Registration is refused once the squad list has this many entries, so joining with 34 is the
// last that succeeds.
constexpr std::size_t kSquadLimit = 35;
constexpr std::uint16_t kOwnSquadItem = 3;
// The dialogs of the menu 5643 by item; item 3 is the own squad.
constexpr std::array<std::uint16_t, 9> kMenuDialogs = {405, 443, 378, 0, 84, 26, 211, 174, 95};
// Indexed by the manager's level, so the order matters and is not ascending: level 11 gives 3754
// and level 16 gives 3739.
constexpr std::array<std::uint16_t, 17> kLevelTexts = {3755, 3740, 3741, 3742, 3743, 3744, 3745, 3746, 3747,
                                                       3748, 3749, 3754, 3750, 3751, 3752, 3753, 3739};
// In the order of the stored amounts: entry k shows the four-byte value at 348 + 4k, so 5564 shows
// the one at 364.
constexpr std::array<std::uint16_t, 5> kMoneyFields = {5559, 5560, 5561, 5562, 5564};

std::optional<std::size_t> honours_slot(const SharedState& state) { return market::manager_slot(state); }

Manager* honours_manager(SharedState& state) {
    const auto slot = honours_slot(state);
    return slot ? &state.world->managers[*slot] : nullptr;
}

// Reads the stored word as signed: 0xFFFF becomes -1, not 65535.
std::int16_t honours_i16(const Manager& m, std::int64_t at) { return static_cast<std::int16_t>(m.word_at(at)); }

Date honours_today(const SharedState& state) { return state.game ? ::qz::calendar::current_date(*state.game) : Date{}; }

// Does nothing when the control is missing, is no option group or has no such item, so callers
// need no check of their own.
void honours_item_text(View& view, const DialogTemplate& d, std::uint16_t id, std::size_t item, std::string text) {
    if (auto* options = control_state<widget::Options>(d, view, id); options != nullptr && item < options->texts.size()) {
        options->texts[item] = std::move(text);
    }
}

void honours_own_squad_text(ScreenContext& context, View& view) {
    const Manager* m = honours_manager(context.state);
    const bool playing = m != nullptr && m->honours_flag() != 0;
    honours_item_text(view, context.dialog_template, kMenu, kOwnSquadItem, context.game.text(playing ? 4246 : 4290));
}

// No chosen item on an option group, no pressed button on a bar.
void honours_clear_at(View& view, std::size_t index) {
    if (index >= view.states.size()) return;
    if (auto* options = view.states[index].as<widget::Options>()) options->selected = -1;
    if (auto* bar = view.states[index].as<widget::Bar>()) bar->current = std::numeric_limits<std::size_t>::max();
}

// These controls work as buttons here: a choice left standing would still look chosen after its
// dialog has closed.
void honours_clear_choices(View& view, const DialogTemplate& d) {
    for (std::uint16_t id : {kMenu, kConfidence, kMarketChoice}) {
        if (const auto i = control_index(d, id)) honours_clear_at(view, *i);
    }
}

std::string honours_standing(const Manager& m) { return fmt::format("{} %", m.standing_total()); }

// The four kinds of event by which a control's value can move; the page treats them alike and
// reads the resulting value from the range instead of from the event.
bool honours_value_event(const UiEvent& e) {
    return std::holds_alternative<ev::SpinStep>(e) || std::holds_alternative<ev::Step>(e) ||
           std::holds_alternative<ev::SliderTrack>(e) || std::holds_alternative<ev::SetValue>(e);
}

void honours_set_hidden(View& view, const DialogTemplate& d, std::uint16_t id, bool hidden) {
    if (const auto i = control_index(d, id); i && *i < view.states.size()) view.states[*i].hidden = hidden;
}

// Keeps the money text and the button in step: the button shows only for an amount of at least 1,
// so position 0 hides it.
void honours_show_amount(ScreenContext& context, View& view, const AmountSelector& selector, std::int64_t amount) {
    view.set_text(context.dialog_template, selector.money, money_text(context.game, amount));
    honours_set_hidden(view, context.dialog_template, selector.button, amount < 1);
}

// The human's club for the squad steps: his club entry's record, with its country and number.
Team* honours_club(ScreenContext& context) {
    return screen::active_club_record_mut(context);
}

// Expects the caller to have checked the manager. The club part, the personal part and the nation
// part are filled independently, so a manager without a club still gets his age, level and private
// money.
void honours_fill_page(ScreenContext& context, View& view, const Manager& m) {
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    const bool has_club = m.club_country() != 0;
    if (has_club) {
        for (std::size_t k = 0; k < kMoneyFields.size(); ++k) {
            view.set_text(d, kMoneyFields[k], money_text(game, m.dword_at(348 + 4 * static_cast<std::int64_t>(k))));
        }
        const Team* team = screen::active_club_record(context);
        std::string target = game.text(1069);
        if (team != nullptr) {
            const std::uint8_t v = team->get_at<records::U8>(278, "season target");
            // Targets 0 to 11 have texts 1069 to 1080; a higher value is shown as a bare number.
            // Without a club record the text stays 1069.
            target = v <= 11 ? game.text(static_cast<std::uint16_t>(1069 + v)) : std::to_string(v);
        }
        view.set_text(d, 5563, std::move(target));
        // The stored word counts from the first season year of the base data: with a first year of
        // 2000 and a word of 3, "%4d" becomes 2003.
        const std::int32_t first_year = game.base() ? game.base()->data_files.first_season_year : 0;
        view.set_text(d, 5576,
                      screen::replace_first(game.text(1596), "%4d", std::to_string(first_year + honours_i16(m, 370))));
        view.set_text(d, 5577, game.text(m.word_at(372) != 0 ? 1028 : 1029));
        view.set_text(d, 5565, game.text(m.byte_at(376) != 0 ? 1028 : 1029));
        view.set_text(d, kStanding, honours_standing(m));
    } else {
        for (std::uint16_t id : {5559, 5560, 5561, 5562, 5564, 5563, 5576, 5577, 5565, 2774}) view.set_text(d, id, "-");
    }
    const std::int16_t played = honours_i16(m, 286);
    view.set_text(d, 5568, std::to_string(played));
    const std::int16_t divisor = honours_i16(m, 290);
    // Whole-number division, so 17 over 5 shows 3. The check for zero is needed because dividing
    // by zero is undefined.
    view.set_text(d, 5569, divisor != 0 ? std::to_string(honours_i16(m, 288) / divisor) : std::to_string(played));
    std::string age = "-";
    const auto birth = m.birth_date();
    if (m.word_at(298) == 9 && birth && context.state.game) {
        const Date today = honours_today(context.state);
        // A birth date still to come shows no age rather than 0.
        if (std::tuple(birth->year, birth->month, birth->day) <= std::tuple(today.year, today.month, today.day)) {
            age = std::to_string(m.age_on(today));
        }
    }
    view.set_text(d, 5570, std::move(age));
    const std::uint16_t level = m.word_at(8080);
    // Levels 0 to 16 have a text of their own; anything above falls back to 4002 instead of
    // reading past the table.
    view.set_text(d, 5579, game.text(level < kLevelTexts.size() ? kLevelTexts[level] : 4002));
    view.set_text(d, kPrivateMoney, money_text(game, m.private_total()));
    // Without a job country the control 5573 is not touched and keeps the text it had.
    if (m.job_country() != 0) {
        const World* world = context.state.world ? &*context.state.world : nullptr;
        view.set_text(d, 5573, game.club_name(m.job_country(), static_cast<std::int16_t>(m.job_club()), world));
    }
    if (const std::uint16_t nation = m.word_at(8050); nation != 0) {
        const auto id = static_cast<std::int16_t>(nation);
        // The number is read as signed and a negative one is raised to 0, as the cast back to
        // unsigned would otherwise turn it into a huge index.
        view.set_text(d, 5566, game.base() ? std::string(game.base()->nation_name(static_cast<std::uint16_t>(std::max<std::int16_t>(id, 0)))) : std::string());
        view.set_text(d, 5567, money_text(game, m.dword_at(8060)));
        view.set_text(d, 5578, money_text(game, m.dword_at(8064)));
    } else {
        for (std::uint16_t id : {5566, 5567, 5578}) view.set_text(d, id, "-");
    }
}

}  // namespace

// Does nothing when the dialog map has no 175. The caption goes in empty, because its text depends
// on the running game and is set on opening.
void patch_dialog_175(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar) {
    auto it = dialogs.find(175);
    if (it == dialogs.end()) return;
    patches::remove_ok_button(it->second.controls);
    patches::insert_caption(it->second, kCaptionId, {});
    hub::add_navigation_bar(it->second, bar);
}

// Turns a selector position into money in steps that widen: 100 up to 10,000, then 1,000 up to
// 100,000, then 10,000. Position 115 gives 25,000 and 191 gives 110,000. Position 214,928 gives
// 2,147,480,000, the last step that fits a signed 32-bit number; beyond it the largest such number
// is returned.
std::int64_t amount_for_position(std::int64_t p) {
    if (p <= 100) return p * 100;
    if (p <= 190) return (p - 100) * 1'000 + 10'000;
    if (p <= 214'928) return (p - 190) * 10'000 + 100'000;
    return std::numeric_limits<std::int32_t>::max();
}

// The inverse of `amount_for_position`, rounded down so that the amount at the returned position
// does not pass the money: 25,700 gives 115, which is worth 25,000. The bounds and step widths of
// both functions must be changed together.
std::int32_t highest_position(std::int32_t money) {
    // A negative money has no position above 0: the selectors then cannot move.
    if (money <= 0) return 0;
    if (money <= 10'000) return money / 100;
    if (money <= 100'000) return (money - 10'000) / 1'000 + 100;
    return (money - 100'000) / 10'000 + 190;
}

std::size_t squad_size(const Team* team) { return team != nullptr ? team->squad().size() : 0; }

// Searches from the back for the last player whose position is not greater than the given one and
// returns the place after him, so a list ordered by position stays ordered and a newcomer follows
// his equals. With positions 1, 2, 2, 3 and a new 2 the result is 3. Empty and unknown ids are
// passed over; when no player qualifies, the result is 0.
std::size_t squad_insert_position(std::span<const std::uint16_t> squad, const PlayerBlocks& players,
                                  std::uint8_t position) {
    for (std::size_t i = squad.size(); i-- > 0;) {
        const std::uint16_t id = squad[i];
        if (id == 0 || id >= players.size()) continue;
        if (static_cast<std::uint8_t>(players[id].position()) <= position) return i + 1;
    }
    return 0;
}

// Decides which dialog answers the own-squad item, without changing anything. The mark is tested
// first, so a manager who already plays is offered to leave at whatever age and squad size. Then
// the order of the tests picks the message: at 43 with a full squad it is 3195, with a free place
// 4248. Ages 18 to 42 with a free place get the question to join. No manager gives no answer at
// all.
std::optional<Registration> registration_check(const ScreenContext& context) {
    const Manager* m = honours_manager(context.state);
    if (m == nullptr) return std::nullopt;
    if (m->honours_flag() != 0) return Registration{kQuestion, 4249, Pending::Leave};
    const std::int32_t age = m->age_on(honours_today(context.state));
    const std::size_t size = squad_size(screen::active_club_record(context));
    if (age <= 17) return Registration{kMessage, 4998, Pending::None};
    if (size >= kSquadLimit) return Registration{kMessage, 3195, Pending::None};
    if (age <= 42) return Registration{kQuestion, 4247, Pending::Join};
    return Registration{kMessage, 4248, Pending::None};
}

// Carries out the join without repeating the age and size checks of `registration_check`; callers
// must have asked it first. Every early return before the squad is written leaves the world
// unchanged.
void join_own_squad(ScreenContext& context) {
    Manager* m = honours_manager(context.state);
    Team* team = m != nullptr ? honours_club(context) : nullptr;
    if (team == nullptr) return;
    World& world = *context.state.world;
    const auto id = static_cast<std::uint16_t>(m->word_at(28) + kOwnPlayerBase);
    // Tested before anything is written: the id becomes an index into the players, and the sum,
    // cut to 16 bits, could also wrap round to 0.
    if (id == 0 || id >= world.players.size()) return;
    const std::int32_t age = m->age_on(honours_today(context.state));
    std::vector<std::uint16_t> squad = team->squad();
    Player& player = world.players[id];
    const std::size_t index = squad_insert_position(squad, std::as_const(world.players), static_cast<std::uint8_t>(player.position()));
    // The list as it was before the insertion; the overview row is worked out from it together
    // with the index, which counts in that old list.
    const std::vector<std::uint16_t> before = squad;
    squad.insert(squad.begin() + static_cast<std::ptrdiff_t>(index), id);
    team->set_squad(squad);
    const std::uint16_t year = world.globals.season_year();
    // The club key holds the club number in the high byte and the country in the low byte: club 5
    // in country 2 gives 1282.
    player.set_club(static_cast<std::uint16_t>(team->club_number() << 8 | team->country()));
    // The contract runs to the year in which the season year and his age add up to 45: at 30 in
    // 2000 it is 2015. From 45 on it is the current year, so the term cannot turn negative.
    player.set_contract_word(static_cast<std::uint16_t>(age < 45 ? year + 45 - age : year));
    player.set_value_819(10);
    m->set_honours_flag(1);
    const HumanManager* human = screen::current_club_human(context.state);
    const BaseData* base = context.game.base().get();
    ClubOverview* own = screen::own_club_overview(context.state);
    // By now squad, player and mark are already changed; without an overview or base data only the
    // overview row is left out.
    if (own == nullptr || base == nullptr) return;
    // Built after the club and contract were written, so that the new row can reflect them.
    if (auto view = players::player_view(world, *base, id)) {
        const Date first_day = ::qz::calendar::date_of_day(world.globals.season_year(), 0);
        // The overview leaves out empty and unknown ids: his row follows the row of the player
        // before him in the list.
        const std::size_t row = season::overview_insert_row(*own, before, index);
        season::insert_squad_slot(*own, human->country, human->club, row, std::move(view->identity),
                                  view->summary, SquadNote{0, 0, 0, first_day, id}, std::move(view->contract));
    }
}

// Undoes the join: list entry, club key, mark and overview row. The player record itself stays,
// with its contract word unchanged, so a later join finds the same id again.
void leave_own_squad(ScreenContext& context) {
    Manager* m = honours_manager(context.state);
    Team* team = m != nullptr ? honours_club(context) : nullptr;
    if (team == nullptr) return;
    World& world = *context.state.world;
    const auto id = static_cast<std::uint16_t>(m->word_at(28) + kOwnPlayerBase);
    std::vector<std::uint16_t> squad = team->squad();
    const auto at = std::find(squad.begin(), squad.end(), id);
    if (at == squad.end()) {
        // He left the squad some other way: only the mark stays, and it would keep him from
        // registering again.
        m->set_honours_flag(0);
        return;
    }
    const auto j = static_cast<std::size_t>(at - squad.begin());
    // Kept from before the removal, because the row lookup below needs the list in which place j
    // still holds his id.
    const std::vector<std::uint16_t> before = squad;
    squad.erase(at);
    team->set_squad(squad);
    // The bound guards only the player record; the list entry is removed and the mark cleared even
    // for an id without one.
    if (id < world.players.size()) world.players[id].set_club(0);
    m->set_honours_flag(0);
    const HumanManager* human = screen::current_club_human(context.state);
    ClubOverview* own = screen::own_club_overview(context.state);
    if (own == nullptr) return;
    // His own row, found by his id: list place j is no overview row when empty ids stand before it.
    if (const auto row = season::overview_row(*own, before, j)) {
        season::remove_squad_slot(*own, human->country, human->club, *row);
    }
}

// Rebuilds the whole share list from the world. Slots in state 2, without a share or with a share
// number outside the market are left out, so a row number is not a slot number. Without a market
// the list ends up empty.
void fill_holdings(ScreenContext& context, View& view) {
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    std::vector<std::string> rows;
    std::vector<std::uint64_t> slots;
    const auto market = context.state.world ? stock::shares(*context.state.world) : std::nullopt;
    if (market) {
        // The local `market` hides the namespace of that name, but a name in front of `::` is
        // looked up among namespaces and types only, so this still reaches the function.
        const ShareHoldings holdings = market::active_holdings(context.state);
        for (std::size_t k = 0; k < kHoldingSlots; ++k) {
            const HoldingSlot& h = holdings.slots[k];
            if (h.state == 2 || !h.share || *h.share >= market->shares.size()) continue;
            const Share& s = market->shares[*h.share];
            // The percentage of all issued shares: 50 of 2,000 give 2.5. A share with none issued
            // shows 0 instead of dividing by zero.
            const double part = s.issued != 0 ? static_cast<double>(h.count) * 100.0 / s.issued : 0.0;
            const float cur = s.ring_price(0);
            const double value = static_cast<double>(cur) * h.count;
            // Above 1,000 the value is shown as whole money, otherwise with hundredths: 30 shares
            // at 12.5 are 375, passed on as 37,500. The conversion to 32 bits runs only in the
            // second case, where the number stays within about 100,000.
            const std::string value_text =
                value > 1'000 ? market_money_text(game, numbers::integer_part<std::int64_t>(value))
                              : hundredths_text(numbers::integer_part<std::int32_t>(static_cast<double>(cur) * 100.0 * h.count));
            // The low word of the club key is read as signed; a negative one shows "---", which
            // takes precedence over the text for state 1.
            const auto state_word = static_cast<std::int16_t>(s.club_key & 0xFFFF);
            const std::string flag = state_word < 0 ? "---" : h.state == 1 ? game.text(3163) : std::string();
            rows.push_back(fmt::format("{}\t{}\t{:2.1f}\t{}\t{}\t{}\t{}", s.name, h.count, part,
                                       hundredths_text(numbers::integer_part<std::int32_t>(h.average * 100.0)),
                                       hundredths_text(numbers::integer_part<std::int32_t>(cur * 100.0)), value_text,
                                       flag));
            // Added together with the row, so that entry n is the slot behind row n; the click on
            // a row relies on it.
            slots.push_back(k);
        }
    }
    if (auto* list = control_state<widget::List>(d, view, kHoldings)) {
        list->items = std::move(rows);
        list->row_values = std::move(slots);
    }
}

std::span<const std::uint16_t> HonoursScreen::dialogs() const { return kHonoursDialogs; }

// Starts from a fresh state, so no pending question or navigation of an earlier visit is carried
// over. The navigation bar is set even without a game; the rest needs one.
void HonoursScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    state_ = HonoursState{};
    hub::set_navigation_bar(context, view, kOwnButton);
    if (!context.state.game) return;
    // On the last day of each block of seven, counted from day 0 (6, 13, 20), the fifth button of
    // the bar is disabled. The size is checked because the bar may have fewer buttons.
    if (context.state.game->day % 7 == 6) {
        if (auto* bar = control_state<widget::Bar>(d, view, hub::kNavigationBarId); bar != nullptr && bar->disabled.size() > 4) {
            bar->disabled[4] = true;
        }
    }
    view.set_text(d, kCaptionId, hub::caption_text(context.game, context.state, context.game.text(2526)));
    const Manager* m = honours_manager(context.state);
    if (m == nullptr) return;
    honours_fill_page(context, view, *m);
    // The private money sets the end of both selectors, each on its own: with 25,700 either can go
    // up to position 115, and with no money neither can move.
    const std::int32_t most = highest_position(m->private_total());
    for (const AmountSelector& selector : {kFirstSelector, kSecondSelector}) {
        if (auto* range = screen::range_of(d, view, selector.spin)) {
            range->max = most;
            range->value = 0;
            range->min = 0;
        }
        view.set_text(d, selector.money, money_text(context.game, 0));
        honours_set_hidden(view, d, selector.button, true);
    }
    fill_holdings(context, view);
    if (auto* list = control_state<widget::List>(d, view, kHoldings)) list->selected.reset();
    if (m->honours_flag() != 0) honours_item_text(view, d, kMenu, kOwnSquadItem, context.game.text(4246));
    honours_clear_choices(view, d);
    disable_filters::apply(view, d, disable_filters::Rule::Honours, {});
}

Transition HonoursScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    const auto* item = std::get_if<ev::Item>(&event);
    // Stays empty for an event that is no item or names a control outside the template. An empty
    // optional equals no id, so the comparisons below need no further check, and a match implies
    // that `item` is not null.
    const std::optional<std::uint16_t> id =
        item != nullptr && item->control < d.controls.size() ? d.controls[item->control].id : std::nullopt;
    if (id == hub::kNavigationBarId) {
        Transition t = hub::navigate(context, view, item->item, kOwnButton);
        // Remembered only if the bar really opens a dialog, so that `returned` can tell this
        // answer from that of a dialog opened by the page itself.
        state_.navigated = std::holds_alternative<transition::Open>(t);
        return t;
    }
    state_.navigated = false;
    if (item != nullptr) {
        const std::size_t k = item->item;
        if (id == kMenu && k == kOwnSquadItem) {
            const auto check = registration_check(context);
            if (!check) return transition::Stay{};
            // Only a question leaves something to do on return; a plain message must not, or
            // closing it would be taken as a yes.
            if (check->question != Pending::None) state_.pending = check->question;
            return transition::Open{CycleRequest{check->dialog, args::Text{check->text}}};
        }
        // The entry 0 of the table, at item 3, is not reached here, as the own-squad item has
        // returned above.
        if (id == kMenu && k < kMenuDialogs.size()) return transition::Open{CycleRequest{kMenuDialogs[k], args::Plain{}}};
        if (id == kMarketChoice && k == 0) return transition::Open{CycleRequest{431, args::Plain{}}};
        if (id == kConfidence) return transition::Open{CycleRequest{320, args::Plain{}}};
        if (id == kMarketChoice) {
            if (!context.state.world) return transition::Stay{};
            const World& world = *context.state.world;
            // The first choice was handled above, so this is the betting office. Up to half-week 8
            // it opens the season bets, from 11 to 92 the bet slips while betting is active. In
            // half-weeks 9 and 10, after 92, or with betting inactive, message 4592 appears
            // instead.
            const std::uint16_t h = world.globals.half_week();
            if (h < 9) return transition::Open{CycleRequest{410, args::Plain{}}};
            if (h >= 11 && h <= 92 && qz::betting::is_active(world)) return transition::Open{CycleRequest{411, args::Plain{}}};
            return transition::Open{CycleRequest{kMessage, args::Text{4592}}};
        }
        honours_clear_at(view, item->control);
        return transition::Stay{};
    }
    if (const auto* row = std::get_if<ev::Row>(&event)) {
        const auto i = control_index(d, kHoldings);
        if (!i || row->control != *i || !context.state.world) return transition::Stay{};
        auto* list = view.states[*i].as<widget::List>();
        if (list == nullptr || !list->selected) return transition::Stay{};
        if (context.state.world->globals.options()[28] == 0) {
            return transition::Open{CycleRequest{kMessage, args::Text{3165}}};
        }
        const auto slot = honours_slot(context.state);
        if (!slot || *list->selected >= list->row_values.size()) return transition::Stay{};
        // The stored slot is limited to the last one before it is used as an index.
        const std::uint64_t k = std::min<std::uint64_t>(list->row_values[*list->selected], kHoldingSlots - 1);
        World& world = *context.state.world;
        const HoldingSlot h = stock::share_holdings(world, *slot).slots[k];
        const auto market = stock::shares(world);
        if (h.state == 2 || !h.share || !market || *h.share >= market->shares.size()) return transition::Stay{};
        // Shares whose signed low key word is 0 or negative cannot be switched.
        if (static_cast<std::int16_t>(market->shares[*h.share].club_key & 0xFFFF) < 1) return transition::Stay{};
        // State 2 was ruled out above, so this switches between 0 and 1.
        stock::set_holding_flag(world, *slot, k, static_cast<std::uint8_t>(1 - h.state));
        fill_holdings(context, view);
        // The refill replaces the rows but not the selection, which would otherwise stay on the
        // clicked row.
        if (auto* refreshed = control_state<widget::List>(d, view, kHoldings)) refreshed->selected.reset();
        return transition::Stay{};
    }
    if (honours_value_event(event)) {
        const std::size_t index = events::control(event);
        const widget::Range* range = screen::range_of(view, index);
        // The value comes from the control's range as it now stands; a missing range counts as
        // position 0, which hides the button.
        const std::int64_t amount = amount_for_position(range != nullptr ? range->value : 0);
        const bool first = index < d.controls.size() && d.controls[index].id == kFirstSelector.spin;
        honours_show_amount(context, view, first ? kFirstSelector : kSecondSelector, amount);
    }
    return transition::Stay{};
}

// Handles the answer of whichever dialog was opened last. After a completed navigation the page
// closes itself; otherwise it stays and refreshes what the other dialog may have changed:
// holdings, private money and standing.
Transition HonoursScreen::returned(ScreenContext& context, View& view, const CycleAnswer& answer) {
    const DialogTemplate& d = context.dialog_template;
    const bool done = std::holds_alternative<answer::Done>(answer);
    if (state_.navigated && done) {
        state_.navigated = false;
        return transition::Close{answer::Done{}};
    }
    state_.navigated = false;
    const Pending q = state_.pending;
    // Taken and cleared at once, so that one answer cannot carry out the join or leave twice.
    state_.pending = Pending::None;
    if (q != Pending::None) {
        if (done && q == Pending::Leave) leave_own_squad(context);
        if (done && q == Pending::Join) join_own_squad(context);
        // Runs after a refusal too; it reads the mark anew, so the item's text fits whether or not
        // the squad changed.
        honours_own_squad_text(context, view);
    }
    honours_clear_choices(view, d);
    fill_holdings(context, view);
    const Manager* m = honours_manager(context.state);
    view.set_text(d, kPrivateMoney, money_text(context.game, m != nullptr ? m->private_total() : 0));
    view.set_text(d, kStanding, m != nullptr && m->club_country() != 0 ? honours_standing(*m) : std::string("-"));
    return transition::Stay{};
}

}  // namespace qz::screens::honours
