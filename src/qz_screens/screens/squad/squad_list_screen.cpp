/*
 * Shows the club's squad as a list and carries out what the user does with a row. fill_list
 * rebuilds the rows from the club overview and gives each one its index in the overview's squad as
 * its value; the contract, release and transfer-list actions use that index to find the player's
 * record through squad_contracts. An action that must wait for a dialog first notes its kind,
 * player and amount in pending_, and returned takes that note out when the dialog closes and
 * finishes the work. The pop-up of a row works apart from this: popup_row_ holds the row from the
 * secondary click to the next event. The chosen action in action_ stays in force until another
 * choice or a new open.
 */
#include "qz_screens/screens/squad/squad_list_screen.hpp"

#include <array>
#include <string>

#include "qz_core/players/appointments.hpp"
#include "qz_core/players/transfers.hpp"
#include "qz_core/players/value_rules.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/market.hpp"
#include "qz_core/world/player_views.hpp"
#include "qz_screens/host/decimals.hpp"
#include "qz_screens/host/disable_filters.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/finances/format.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/squad/discipline.hpp"
#include "qz_screens/screens/squad/player_dialogs.hpp"
#include "qz_screens/screens/squad/squad.hpp"

namespace qz::screens::squad {
namespace {

constexpr std::array<std::uint16_t, 1> kSquadListDialogs = {kSquadListDialog};

constexpr std::uint16_t kListMessage = 380;
constexpr std::uint16_t kListQuestion = 384;
constexpr std::uint16_t kPlanner = 412;
constexpr std::uint16_t kInfoDialog = 399;
constexpr std::uint16_t kBonusDialog = 195;
constexpr std::uint16_t kFineDialog = 85;
constexpr std::uint8_t kTalkAppointment = 12;

constexpr std::uint16_t kPlayersText = 1677;
constexpr std::uint16_t kNoPlayersText = 1678;
constexpr std::uint16_t kSpecialContractText = 4951;

// The pop-up's entries, by the hub's entry codes: Info, Blank, Bonus, Fine.
constexpr std::array<std::uint8_t, 4> kSquadPopupEntries = {0, 2, 3, 4};

// Players from this index on are the highest slots, which the actions do not handle.
constexpr std::uint16_t kFirstHighSlot = 17001;
// The day of the season from which the season's transfer dealings are over.
constexpr std::uint64_t kLateDay = 217;
constexpr int kMostListings = 5;

// Bits of flags_318. This one bars the contract, release and transfer-list actions and colours the
// row, while Bonus and Fine stay open.
constexpr std::uint16_t kBlockedOnScreen = 0x100;
constexpr std::uint16_t kFlagAsksExtension = 0x2000;
constexpr std::uint16_t kFlagSeverance = 0x4000;
// Bits of flags_591. The listed bit only colours the row here; the special bit replaces the end
// year by a fixed text and bars release and transfer listing.
constexpr std::uint8_t kListedBit = 0x01;
constexpr std::uint8_t kSpecialBit = 0x80;

const char* const kSquadAccessor = "squad list";

// The offset is a byte position in the player record, and the width has to fit the field: word_at
// reads two bytes, byte_at one.
std::uint16_t word_at(const Player& p, std::int64_t offset) { return p.get_at<records::U16>(offset, kSquadAccessor); }
std::uint8_t byte_at(const Player& p, std::int64_t offset) { return p.get_at<records::U8>(offset, kSquadAccessor); }

Transition stay() { return transition::Stay{}; }
Transition open_dialog(std::uint16_t dialog, DialogArgs args) {
    return transition::Open{CycleRequest{dialog, std::move(args)}};
}
Transition show_text(std::uint16_t text) { return open_dialog(kListMessage, args::Text{text}); }
Transition show_named_text(std::uint16_t text, std::uint16_t player) {
    return open_dialog(kListMessage, args::TextWithPlayer{text, player});
}

// Index 0 stands for no player and is refused like an index past the table. A true result also
// proves that the world exists, so callers dereference state.world straight after it.
bool has_record(const SharedState& state, std::uint16_t player) {
    return state.world && player != 0 && player < state.world->players.size();
}

// The contract's years left, the signed low byte of (last year - season year).
std::int32_t years_left(const World& world, const Player& p) {
    return contract_years_signed(p, world.globals.season_year());
}

// Two years are enough on any day, and the last year counts only up to day 216: one year left
// gives true on day 216 and false on day 217. Zero or negative years give false.
bool time_left(std::int32_t years, std::uint64_t day) { return years >= 2 || (years == 1 && day < kLateDay); }

// The player's age on today; 0 without a running game or a view of him.
std::int32_t age_today(const ScreenContext& context, std::uint16_t player) {
    const SharedState& state = context.state;
    const BaseData* base = context.game.base().get();
    // The fallback of 0 counts as young for the callers: it passes the age limit in
    // transfer_list_allowed and never reaches the 31 that after_release tests for.
    if (!state.game || !state.world || base == nullptr) return 0;
    const auto view = players::player_view(*state.world, *base, player);
    if (!view) return 0;
    return age_on(view->identity.birth_date, qz::calendar::current_date(*state.game));
}

std::optional<Date> today_of(const SharedState& state) {
    if (!state.game) return std::nullopt;
    return qz::calendar::current_date(*state.game);
}

// The squad positions ordered by position class with the exchange sort of the classic list: a
// key moves in front of every earlier key of a higher class, so keys of one class can change
// their order when a smaller one passes them (classes 2, 2, 1 list as the third, second, first).
std::vector<std::size_t> squad_list_order(const ClubOverview& overview) {
    const std::size_t n = overview.squad.size();
    std::vector<std::size_t> keys(n);
    for (std::size_t k = 0; k < n; ++k) keys[k] = k;
    for (std::size_t j = 1; j < n; ++j) {
        // Slot j swaps with each earlier key of a higher class and goes on with the key it
        // received. For classes 2, 2, 1 the keys 0 1 2 become 2 1 0 at j = 2, k = 0, and k = 1
        // then compares two equal classes and changes nothing. A stable sort would give 2 0 1, a
        // different list.
        for (std::size_t k = 0; k < j; ++k) {
            if (overview.squad[keys[j]].position_class < overview.squad[keys[k]].position_class) {
                std::swap(keys[j], keys[k]);
            }
        }
    }
    return keys;
}

// Tabs divide the columns, so an empty cell must still be passed in to hold its column's place.
std::string joined_cells(const std::vector<std::string>& cells) {
    // Starting from the number of cells leaves room for the tabs, with one character to spare, so
    // the appends need no further allocation.
    std::size_t length = cells.size();
    for (const std::string& cell : cells) length += cell.size();
    std::string row;
    row.reserve(length);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) row.push_back('\t');
        row += cells[i];
    }
    return row;
}

// The severance pay that ending the contract now costs.
std::int32_t severance_of(const ScreenContext& context, const Player& p, std::uint16_t player, std::int32_t years) {
    const BaseData* base = context.game.base().get();
    if (base == nullptr) return 0;
    const auto today = today_of(context.state);
    // An expired contract can give negative years, which are raised to 0 before the cast. Without
    // a running game the month is passed as 0.
    return base->rules.contract.severance_pay(player, p.value_thousands(), static_cast<std::int8_t>(std::max(years, 0)),
                                              today ? today->month : 0, (p.flags_318() & kFlagSeverance) != 0);
}

// Takes a listed player off the list after a question, lists another at once, or opens the release
// dialog for a strong one. It dereferences the world, the game and the player's record without
// testing them, so they must exist on entry.
Transition release_action(ScreenContext& context, std::uint16_t player, Pending& pending) {
    World& world = *context.state.world;
    const Player& p = world.players[player];
    const std::uint64_t day = context.state.game->day;
    const std::int32_t years = years_left(world, p);
    // The condition asks whether a flag came back, not what it holds, so a flag of 0 also enters
    // and ends at text 3190. Only a listing with flag 1 can be taken off, and only while the
    // contract has time left.
    if (const auto flag = qz::transfers::transfer_listing_flag(world, player)) {
        if (qz::transfers::player_in_transfer(world, static_cast<std::int16_t>(player))) return show_text(2512);
        if (*flag != 1) return show_text(3190);
        if (!time_left(years, day)) return show_text(2511);
        pending = Pending{PendingKind::TakeOffQuestion, player, 0};
        return open_dialog(kListQuestion, args::TextWithPlayer{4072, player});
    }
    const std::uint8_t marked = byte_at(p, 321);
    // Before day 217 a 0 in byte 321 refuses the release, and a 1 does so once more than one
    // season has been played. From day 217 on the byte no longer matters.
    if (day < kLateDay && (marked == 0 || (marked == 1 && world.globals.seasons_played() > 1))) return show_text(3191);
    // A contract that is running out, such as one year left on day 217, puts the player on the
    // list at once, with no dialog and no severance pay.
    if (!time_left(years, day)) {
        // Refresh makes returned refill the list when the message closes, so that the new listing
        // shows.
        pending = Pending{PendingKind::Refresh, 0, 0};
        if (qz::transfers::add_transfer_listing(world, player, 0)) return show_text(2513);
        return stay();
    }
    // Both sums must reach their limit to open the dialog. Seven abilities of 96 give 288 and 672
    // and pass; seven of 95 give 285 and 665, and the player is listed without a question.
    const auto e = p.effective_abilities();
    const std::int32_t first_three = e[0] + e[1] + e[2];
    const std::int32_t all_seven = first_three + e[3] + e[4] + e[5] + e[6];
    if (first_three >= 270 && all_seven >= 670) {
        // The severance pay is fixed here and carried through the dialog in pending; after_release
        // uses this amount and does not work it out again.
        pending = Pending{PendingKind::ReleaseDialog, player, severance_of(context, p, player, years)};
        return open_dialog(kReleaseDialog, args::Number{player});
    }
    pending = Pending{PendingKind::Refresh, 0, 0};
    if (qz::transfers::add_transfer_listing(world, player, 0)) return show_text(3846);
    return stay();
}

// The tests run in a fixed order and the first that fails picks the message, so moving one changes
// which reason the user reads.
Transition transfer_list_action(ScreenContext& context, std::uint16_t player, Pending& pending) {
    const World& world = *context.state.world;
    const Player& p = world.players[player];
    if (context.state.game->day >= kLateDay) return show_text(3192);
    // Stricter than time_left: a single year left is refused even early in the season.
    if (years_left(world, p) < 2) return show_text(4179);
    if (qz::transfers::transfer_listing_flag(world, player)) return show_text(2216);
    if (!transfer_list_allowed(context, player)) return show_named_text(4180, player);
    // Deals in buying_kind1 use up the same limit as the club's own listings. Two such deals and
    // three listings make five and refuse the player; two and two still let him through.
    const auto incoming = club_deals(context).buying_kind1.size();
    const int counted = static_cast<int>(incoming) + club_listings(world, screen::active_club_record(context));
    if (counted >= kMostListings) return open_dialog(kListMessage, args::TextWithNumber{kMostListings, 2358});
    pending = Pending{PendingKind::Refresh, 0, 0};
    return open_dialog(kListingDialog, args::Number{player});
}

}  // namespace

// Rebuilds rows, colours, row values and both totals in one pass, so it can be called after any
// change to the players. Without an overview it returns and leaves the view as it was.
void fill_list(ScreenContext& context, View& view) {
    SharedState& state = context.state;
    const ClubOverview* overview = discipline::current_club_overview(state);
    if (overview == nullptr) return;
    const Game& game = context.game;
    const DialogTemplate& d = context.dialog_template;
    const World* world = state.world ? &*state.world : nullptr;
    const std::int32_t season_year = world != nullptr ? world->globals.season_year() : 0;
    const Date today = qz::calendar::current_date(*state.game);

    const std::vector<std::size_t> order = squad_list_order(*overview);
    std::vector<std::string> rows;
    std::vector<std::optional<Rgb>> colours;
    std::vector<std::uint64_t> keys;
    rows.reserve(order.size());
    colours.reserve(order.size());
    keys.reserve(order.size());
    std::int64_t strength_sum = 0;
    std::int64_t salary_total = 0;
    for (const std::size_t k : order) {
        std::vector<std::string> cells = overview_row_cells(context, *overview, k, today);
        // The squad may be longer than its contracts. Such a row gets player 0 and therefore no
        // record, and still appears, with a salary of 0 and dashes for the end year and price.
        const std::uint16_t player = k < overview->squad_contracts.size() ? overview->squad_contracts[k].person_link : 0;
        const Player* p = world != nullptr && player != 0 && player < world->players.size() ? &world->players[player]
                                                                                          : nullptr;
        // The value is widened before the multiplication, so the product and the running total are
        // both made in 64 bits.
        const std::int64_t salary = p != nullptr ? std::int64_t{p->value_thousands()} * 1000 : 0;
        cells.push_back(money_text(game, salary));
        // Both branches add exactly two cells, the contract's end and the mark for a last year;
        // otherwise the price would slip into another column.
        if (p != nullptr && (p->flags_591() & kSpecialBit) != 0) {
            cells.push_back(game.text(kSpecialContractText));
            cells.emplace_back();
        } else {
            // With season year 2000, three years left show 2003 and no mark, and one year shows
            // 2001 with a star. Zero or negative years show a dash.
            const std::int32_t years = p != nullptr ? std::max(contract_years_signed(*p, season_year), 0) : 0;
            cells.push_back(years == 0 ? std::string("-") : std::to_string(season_year + years));
            cells.push_back(years == 1 ? std::string("*") : std::string());
        }
        // The price is held in steps of 10,000, so 25 is shown as 250,000. A 0 means no price and
        // shows a dash.
        const std::uint16_t price = p != nullptr ? p->asking_price() : 0;
        cells.push_back(price == 0 ? std::string("-") : qz::screens::finances::money_words_short(game, std::int64_t{price} * 10000));
        rows.push_back(joined_cells(cells));

        Rgb colour = kPlainRow;
        // The listed colour wins when a player is both listed and blocked.
        if (p != nullptr && (p->flags_591() & kListedBit) != 0) {
            colour = kListedRow;
        } else if (p != nullptr && (p->flags_318() & kBlockedOnScreen) != 0) {
            colour = kBlockedRow;
        }
        colours.emplace_back(colour);
        keys.push_back(k);
        strength_sum += overview->squad[k].strength;
        salary_total += salary;
    }

    // Taken before rows is moved into the widget, because the scroll limit, the average and the
    // summary below still need the count.
    const std::size_t n = rows.size();
    if (const auto i = screen::control_index(d, kPlayerList); i && *i < view.states.size()) {
        if (auto* list = view.states[*i].as<widget::List>()) {
            const std::size_t visible = view::visible_rows(d.controls[*i]);
            list->items = std::move(rows);
            list->row_colours = std::move(colours);
            list->row_values = std::move(keys);
            // After a rebuild the same row may show another player, so the old selection is
            // dropped.
            list->selected.reset();
            // Keeps the scroll position but pulls it back to the last full page: 30 rows with 20
            // visible allow a first row of at most 10. The comparison keeps the unsigned
            // subtraction from wrapping when the rows all fit.
            list->first_row = std::min(list->first_row, n > visible ? n - visible : 0);
        }
    }
    // The test also keeps the average from dividing by zero.
    if (n > 0) {
        std::string summary = screen::replace_first(game.text(kPlayersText), "%d", std::to_string(n));
        const double average = static_cast<double>(strength_sum) / static_cast<double>(n);
        view.set_text(d, kSummaryText, screen::replace_first(std::move(summary), "%.1f", decimals::one_decimal(average)));
    } else {
        view.set_text(d, kSummaryText, game.text(kNoPlayersText));
    }
    // The pattern is read from the template and not from the view, where an earlier call has
    // already replaced the %s.
    if (const auto i = screen::control_index(d, kSalaryTotalText)) {
        view.set_text(d, kSalaryTotalText, screen::replace_first(d.controls[*i].text, "%s", money_text(game, salary_total)));
    }
}

Transition apply_action(ScreenContext& context, SquadAction action, std::uint64_t row_key, Pending& pending) {
    // Bonus and Fine leave before the player is looked up, so none of the bars below apply to
    // them. They hand on the squad index, whereas the other actions go on with the index of the
    // player's record.
    if (action == SquadAction::Bonus) return open_dialog(kBonusDialog, args::PersonRef{row_key});
    if (action == SquadAction::Fine) return open_dialog(kFineDialog, args::PersonRef{row_key});

    SharedState& state = context.state;
    const ClubOverview* overview = discipline::current_club_overview(state);
    if (overview == nullptr || row_key >= overview->squad_contracts.size()) return stay();
    const std::uint16_t player = overview->squad_contracts[row_key].person_link;
    if (!has_record(state, player)) return stay();
    const Player& p = state.world->players[player];
    const bool high = player >= kFirstHighSlot;
    const bool blocked = (p.flags_318() & kBlockedOnScreen) != 0;
    const bool special = (p.flags_591() & kSpecialBit) != 0;
    // Any value other than 0 in this word bars all three actions below. It is tested last, so a
    // high slot, a special contract or a block is reported first.
    const bool engaged = word_at(p, 300) != 0;
    switch (action) {
        // The special bit is not tested here, because contract_talk refuses it only together with
        // an age above 30.
        case SquadAction::Contract:
            if (high) return show_text(4444);
            if (blocked) return show_text(2362);
            if (engaged) return show_text(2381);
            return contract_talk(context, player, false, pending);
        case SquadAction::Release:
            if (high) return show_text(3315);
            if (special) return show_text(3135);
            if (blocked) return show_text(2362);
            if (engaged) return show_text(2381);
            return release_action(context, player, pending);
        case SquadAction::TransferList:
            if (high) return show_text(4445);
            if (special) return show_text(3135);
            if (blocked) return show_text(2215);
            if (engaged) return show_text(2381);
            return transfer_list_action(context, player, pending);
        case SquadAction::Bonus:
        case SquadAction::Fine: break;
    }
    return stay();
}

// The list action calls this with retry false, and returned calls it with retry true when the
// extension question was not answered with Done. The flag is still set then, so without retry the
// same question would open again and the talk would never begin.
Transition contract_talk(ScreenContext& context, std::uint16_t player, bool retry, Pending& pending) {
    SharedState& state = context.state;
    if (!has_record(state, player)) return stay();
    const World& world = *state.world;
    const Player& p = world.players[player];
    const bool free = qz::appointments::player_free_for_offer(world, static_cast<std::int16_t>(player));
    if (!retry && (p.flags_318() & kFlagAsksExtension) != 0) {
        if (!free) return open_dialog(kNoticeDialog, args::Number{player});
        pending = Pending{PendingKind::ExtensionQuestion, player, 0};
        return open_dialog(kQuestionDialog, args::Number{player});
    }
    const BaseData* base = context.game.base().get();
    if (age_today(context, player) > 30 && (p.flags_591() & kSpecialBit) != 0) return show_text(3135);
    if ((byte_at(p, 607) & 0x40) != 0) return show_text(4803);
    // A player content with his present terms declines to talk: a satisfaction of 150 or more ends
    // here. The test is skipped when bit 0x20 of flags_400 is set, when the contract is running
    // out, or when the terms, overview, club or base data are missing.
    if ((p.flags_400() & 0x20) == 0 && state.game && time_left(years_left(world, p), state.game->day)) {
        const auto terms = contract_terms(context, player);
        const ClubOverview* overview = discipline::current_club_overview(state);
        const Team* team = screen::active_club_record(context);
        if (terms && overview != nullptr && team != nullptr && base != nullptr) {
            const ContractContext club = club_contract_context(context, *overview, *team);
            if (base->rules.contract.offer_satisfaction(*terms, club, present_terms(*terms)) > 149) return show_text(3189);
        }
    }
    if (!free) return open_dialog(kNoticeDialog, args::Number{player});
    if ((word_at(p, 450) & 0x200) != 0) return show_named_text(2694, player);
    // returned only clears this kind; it neither refills the list nor changes the player.
    pending = Pending{PendingKind::TalkAppointment, player, 0};
    return open_dialog(kPlanner, args::PlannerValue{player, kTalkAppointment});
}

// The amount is written only if the listing was added, so a failed listing leaves the record as it
// was.
void list_with_amount(World& world, std::uint16_t player, std::uint8_t kind, std::int32_t amount) {
    if (!qz::transfers::add_transfer_listing(world, player, kind)) return;
    if (player == 0 || player >= world.players.size()) return;
    // Stored in whole thousands, with the rest dropped: 1,250,999 becomes 1250. The field has 16
    // bits, so amounts have to stay below 65,536,000.
    world.players[player].put_at<records::U16>(464, static_cast<std::uint16_t>(amount / 1000), kSquadAccessor);
}

bool transfer_list_allowed(const ScreenContext& context, std::uint16_t player) {
    const SharedState& state = context.state;
    if (!has_record(state, player)) return false;
    const World& world = *state.world;
    const Player& p = world.players[player];
    if (byte_at(p, 321) == 0) return false;
    const Team* team = screen::active_club_record(context);
    const std::int32_t m = team != nullptr ? qz::market::league_matchday(world, *team) : 0;
    if (m >= 1) {
        // The divisions drop fractions. On matchday 20 the limits are 10, 6 and 3: 11 in byte 563
        // refuses the player alone, while 7 does so only if byte 565 is at least 4. Before the
        // first matchday, or without a club, the test is skipped.
        const std::int32_t played = byte_at(p, 563);
        if (played > m / 2 || (played > m / 3 && byte_at(p, 565) > m / 6)) return false;
    }
    // An age of exactly 30 is already refused here, while contract_talk and after_release draw
    // their line at 31.
    if (age_today(context, player) >= 30) return false;
    return world.luck.value_for(player) >= 6;
}

// Without a club the count is 0, so transfer_list_action then measures only the incoming deals
// against its limit.
int club_listings(const World& world, const Team* club) {
    if (club == nullptr) return 0;
    return qz::transfers::count_listings_of_club(world, club->country(), club->club_number());
}

std::span<const std::uint16_t> SquadListScreen::dialogs() const { return kSquadListDialogs; }

void SquadListScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    action_.reset();
    popup_row_.reset();
    if (context.state.game) view.set_text(d, kCaptionId, hub::caption_text(context.game, context.state, d.title));
    fill_list(context, view);
    // Matches the reset of action_ above: no option looks chosen, and clicks on rows do nothing
    // until the user picks one.
    if (auto* actions = screen::control_state<widget::Options>(d, view, kActionChoice)) actions->selected = -1;
    disable_filters::apply(view, d, disable_filters::Rule::Squad, {});
}

Transition SquadListScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    SharedState& state = context.state;
    // While a pop-up is open, the next event closes it whatever its kind. Only an item of the
    // pop-up goes further; other events are used up here, so a click elsewhere does not also press
    // a button. The row is copied first because the reset clears it.
    if (popup_row_) {
        const std::uint64_t k = *popup_row_;
        popup_row_.reset();
        hide_popup(d, view);
        const auto* item = std::get_if<ev::Item>(&event);
        if (item == nullptr || screen::control_index(d, kPopupId) != item->control ||
            item->item >= kSquadPopupEntries.size()) {
            return stay();
        }
        // The item number is an index into kSquadPopupEntries, so the size test above has to come
        // first. Kinds without a case of their own just close the pop-up.
        switch (hub::entry_kind(kSquadPopupEntries[item->item])) {
            case hub::HubEntryKind::Info: {
                const auto* list = screen::control_state<widget::List>(d, view, kPlayerList);
                if (list != nullptr) {
                    // Hands over the squad indexes of the whole list from the bottom row to the
                    // top: rows holding 4, 0, 7 give 7, 0, 4. Without the list the references are
                    // cleared, so none from an earlier call remain.
                    state.player_refs = std::vector<std::uint64_t>(list->row_values.rbegin(), list->row_values.rend());
                } else {
                    state.player_refs.reset();
                }
                return open_dialog(kInfoDialog, args::PersonRef{k});
            }
            case hub::HubEntryKind::Bonus: return open_dialog(kBonusDialog, args::PersonRef{k});
            case hub::HubEntryKind::Fine: return open_dialog(kFineDialog, args::PersonRef{k});
            default: return stay();
        }
    }

    const auto list_index = screen::control_index(d, kPlayerList);
    if (const auto* click = std::get_if<ev::SecondaryClick>(&event)) {
        const auto* row = std::get_if<element::Row>(&click->element);
        // An empty list_index equals no control number, so a template without the player list also
        // ends here.
        if (row == nullptr || list_index != row->control) return stay();
        const auto* list = screen::control_state<widget::List>(d, view, kPlayerList);
        if (list == nullptr) return stay();
        const auto k = row_value_at(*list, row->row);
        if (k && hub::point_at_target(context, view, click->element, kSquadPopupEntries)) {
            if (const auto popup = screen::control_index(d, kPopupId); popup && *popup < view.states.size()) {
                view.states[*popup].hidden = false;
            }
            // Setting this sends the next event into the pop-up branch at the top.
            popup_row_ = *k;
        }
        return stay();
    }
    if (const auto* item = std::get_if<ev::Item>(&event)) {
        if (screen::control_index(d, kActionChoice) == item->control) {
            // The option's number is cast straight to the action, so the options must stand in the
            // order of SquadAction with Fine last. A higher number clears the choice.
            action_ = item->item <= static_cast<std::size_t>(SquadAction::Fine)
                          ? std::optional<SquadAction>(static_cast<SquadAction>(item->item))
                          : std::nullopt;
        }
        return stay();
    }
    if (std::holds_alternative<ev::Click>(event)) {
        if (is_ok_click(d, event)) return transition::Close{answer::Done{}};
        if (screen::control_index(d, kRelationsButton) == std::get<ev::Click>(event).control) {
            return open_dialog(kRelationsDialog, args::Plain{});
        }
        return stay();
    }
    if (const auto* row = std::get_if<ev::Row>(&event)) {
        // The action is not cleared after use, so the user can apply it to one row after another.
        if (list_index != row->control || !action_) return stay();
        const auto* list = screen::control_state<widget::List>(d, view, kPlayerList);
        if (list == nullptr) return stay();
        if (const auto k = row_value_at(*list, row->row)) return apply_action(context, *action_, *k, pending_);
        return stay();
    }
    return stay();
}

Transition SquadListScreen::returned(ScreenContext& context, View& view, const CycleAnswer& answer) {
    // Copied and cleared before anything else, because contract_talk below may store a new step in
    // pending_; clearing it afterwards would lose that step.
    const Pending pending = pending_;
    pending_ = Pending{};
    SharedState& state = context.state;
    switch (pending.kind) {
        case PendingKind::ExtensionQuestion: {
            if (!std::holds_alternative<answer::Done>(answer)) return contract_talk(context, pending.player, true, pending_);
            bool unhappy = false;
            const ClubOverview* overview = discipline::current_club_overview(state);
            const Team* team = screen::active_club_record(context);
            const BaseData* base = context.game.base().get();
            if (overview != nullptr && team != nullptr && base != nullptr) {
                if (const auto terms = contract_terms(context, pending.player)) {
                    // Judged on the old contract, before extend_contract runs. A satisfaction
                    // below 80 makes the player unhappy; missing data leaves him content.
                    unhappy = base->rules.contract.contract_satisfaction(*terms, club_contract_context(context, *overview, *team)) < 80;
                }
            }
            if (has_record(state, pending.player)) {
                Player& p = state.world->players[pending.player];
                if (unhappy && base != nullptr) p.set_flag_bits(base->rules.discipline.flag_group_masks, 0x20);
                // Without this the next talk would ask for the extension again. Dropping the
                // special bit as well brings the end year back into the row and lifts that bar on
                // release and transfer listing.
                p.set_flags_318(static_cast<std::uint16_t>(p.flags_318() & ~kFlagAsksExtension));
                p.set_flags_591(static_cast<std::uint8_t>(p.flags_591() & ~kSpecialBit));
            }
            extend_contract(state, pending.player);
            fill_list(context, view);
            return stay();
        }
        case PendingKind::TakeOffQuestion:
            if (std::holds_alternative<answer::Done>(answer) && state.world) {
                qz::transfers::remove_transfer_listing(*state.world, pending.player);
                fill_list(context, view);
            }
            return stay();
        case PendingKind::ReleaseDialog: {
            const auto* choice = std::get_if<answer::Choice>(&answer);
            // An answer without a choice leaves the player unchanged, so there is nothing to
            // refill.
            if (choice == nullptr) return stay();
            return after_release(context, view, choice->value, pending);
        }
        case PendingKind::Refresh: fill_list(context, view); return stay();
        case PendingKind::None:
        case PendingKind::TalkAppointment: return stay();
    }
    return stay();
}

// The manager's answer in the release dialog: 2 x item + the box. Item 0 lists the player with
// the severance pay; item 1 asks the player, who may refuse, agree or have his own say.
Transition SquadListScreen::after_release(ScreenContext& context, View& view, std::uint64_t choice,
                                          const Pending& pending) {
    SharedState& state = context.state;
    // The remainder is the box and becomes the kind of the listing: choice 1 is item 0 with the
    // box set, choice 2 is item 1 without it.
    const auto kind = static_cast<std::uint8_t>(choice % 2);
    if (choice / 2 == 0) {
        if (state.world) list_with_amount(*state.world, pending.player, kind, pending.amount);
        fill_list(context, view);
        return stay();
    }
    // Choices from 4 up, or a player without a record, change nothing and only refill the list.
    if (choice / 2 != 1 || !has_record(state, pending.player)) {
        fill_list(context, view);
        return stay();
    }
    World& world = *state.world;
    Player& p = world.players[pending.player];
    const std::uint32_t traits = p.trait_flags();
    const std::int32_t age = age_today(context, pending.player);
    std::uint16_t text = 0;
    // The first matching group decides, so an age of 31 lands here whatever the other traits are.
    // The player is not listed and his ability is changed by -5; the random draw only selects one
    // of two texts.
    if ((traits & (0x200000u | 0x400000u | 0x2000000u)) != 0 || age >= 31) {
        text = 2180;
        if (state.game && state.game->rng.below(2) == 1) text = 2179;
        p.add_to_ability(-5);
    } else if ((traits & (0x1u | 0x10000u)) != 0) {
        // These traits bring a message only: no listing and no change in ability.
        text = 2181;
    } else if ((traits & 0x100000u) == 0 && age >= 22) {
        // Reached from age 22 to 30 without trait 0x100000. Trait 0x1000000 makes the player agree
        // to the listing; without it he stays and his ability is changed by -2.
        if ((traits & 0x1000000u) != 0) {
            list_with_amount(world, pending.player, kind, pending.amount);
            text = 2183;
        } else {
            p.add_to_ability(-2);
            text = 2184;
        }
    } else {
        // The rest agree: a player of 21 without the traits tested above is listed with the pay
        // from pending. An unknown age, which counts as 0, is treated the same way.
        list_with_amount(world, pending.player, kind, pending.amount);
        text = 2182;
    }
    // The list is refilled before the message opens, because pending_ is already empty and closing
    // the message triggers no refill.
    fill_list(context, view);
    return show_text(text);
}

}  // namespace qz::screens::squad
