/*
 * Fills and handles the income dialogs: tickets (137), advertising (125), the sponsor contract
 * (246), merchandise (115) and the contractor (130). Each open method reads the active club's Team
 * record by byte offset and writes texts into the view, and leaves early without a club. The
 * ticket screen alone writes back, storing a price as its spin moves. Advertising opens 246 and
 * merchandise opens 56 as further dialogs. Those three page through common_event, while the
 * contract and contractor pages close on OK alone.
 */
#include "qz_screens/screens/finances/kalkulation_income.hpp"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <optional>

#include "qz_core/finances/finances.hpp"
#include "qz_core/finances/presale.hpp"
#include "qz_core/finances/tickets.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/seasonal.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/finances/format.hpp"
#include "qz_screens/screens/finances/kalkulation.hpp"

namespace qz::screens::kalkulation {
namespace {

constexpr std::array<std::uint16_t, 1> kTicketDialogs = {137};
constexpr std::array<std::uint16_t, 1> kAdvertisingDialogs = {125};
constexpr std::array<std::uint16_t, 1> kSponsorDialogs = {246};
constexpr std::array<std::uint16_t, 1> kMerchandiseDialogs = {115};
constexpr std::array<std::uint16_t, 1> kContractorDialogs = {130};

// The same row offset is added to either base: row 228 is the planned amount at 1116 and the
// booked one at 1380.
constexpr std::int64_t kIncomeActual = 1152;
constexpr std::int64_t kIncomePlan = 888;
constexpr std::uint16_t kIncomeOkPicture = 1272;

// 137
constexpr std::array<std::uint16_t, 4> kPriceTexts = {2402, 2403, 5790, 5793};
// Runs parallel to kPriceTexts and tickets::kPriceAt: one k names the spin, its text and the Team
// offset of the price, so the three must keep the same order.
constexpr std::array<std::uint16_t, 4> kPriceSpins = {2423, 2424, 5791, 5794};
// Indexed by the price level of a league match. The text ids do not rise with the level: 0 is 1005
// and 3 is 1004.
constexpr std::array<std::uint16_t, 4> kLevelTexts = {1005, 1003, 1002, 1004};
constexpr std::uint16_t kMatchList = 2437;
constexpr std::uint16_t kLeagueText = 1692;
constexpr std::uint16_t kCupText = 1694;

// 125 / 246
constexpr std::uint16_t kContractButton = 2351;
constexpr std::uint16_t kSponsorDialog = 246;
constexpr std::size_t kBoardEntries = 14;

// 115
constexpr std::uint16_t kMerchandiseButton = 2204;
constexpr std::uint16_t kMerchandiseDone = 2214;
constexpr std::uint16_t kMerchandiseDialog = 56;

std::int32_t income_i32(const Team& team, std::int64_t offset) { return team.get_at<records::I32>(offset, "calculation"); }
std::uint16_t income_u16(const Team& team, std::int64_t offset) { return team.get_at<records::U16>(offset, "calculation"); }
std::uint8_t income_u8(const Team& team, std::int64_t offset) { return team.get_at<records::U8>(offset, "calculation"); }

void income_money(const ScreenContext& context, View& view, std::uint16_t id, std::int64_t amount) {
    view.set_text(context.dialog_template, id, money_text(context.game, amount));
}

// The caption the dialog file gives a control: the template its screen fills.
std::string income_own_text(const DialogTemplate& d, std::uint16_t id) {
    // Read from the template and not from the view, whose text open replaces; the placeholder is
    // therefore still there when the dialog is filled again.
    const auto i = screen::control_index(d, id);
    return i ? d.controls[*i].text : std::string{};
}

// Events carry a control's position in the template, and this compares the id found there. A
// position outside the template gives false.
bool income_is_control(const DialogTemplate& d, std::size_t index, std::uint16_t id) {
    return index < d.controls.size() && d.controls[index].id == id;
}

void income_board_picture(const DialogTemplate& d, View& view, std::uint16_t id, std::uint16_t partner) {
    if (auto* picture = screen::control_state<widget::Static>(d, view, id)) {
        picture->picture = Picture{source::File{board_picture(partner)}, std::nullopt, false};
    }
}

// Closes with done on an OK picture or id 1; nothing else leaves these pages.
Transition income_ok_only(const DialogTemplate& d, const UiEvent& event) {
    // Unlike common_event, a click outside the controls is ignored here, and id 1 counts only on a
    // button. Id 2 and the navigation slider do nothing on these pages.
    if (const auto* click = std::get_if<ev::Click>(&event); click && click->control < d.controls.size()) {
        const DialogControl& c = d.controls[click->control];
        if (const auto* button = c.kind.get<rch::ControlKind::Button>(); button && (button->picture == kIncomeOkPicture || c.id == 1)) {
            return transition::Close{answer::Done{}};
        }
    }
    return transition::Stay{};
}

// The league home matches from today and the club's next cup legs at home, by day; the count and
// sum of the league matches' presale figures.
struct HomeMatches {
    std::vector<CalculationEntry> entries;
    std::int64_t presold = 0;
    std::int64_t presale_sum = 0;
};

// Collects the league matches first and the cup legs second, then sorts them together by day.
// Without base data there is no calendar to work from and the result is empty.
HomeMatches income_home_matches(const Game& game, const World& world, const Team& team) {
    HomeMatches out;
    const BaseData* base = game.base().get();
    if (base == nullptr) return out;
    const std::int32_t today = world.globals.season_day();
    const auto country = static_cast<std::uint8_t>(team.country());
    const auto club = static_cast<std::int16_t>(team.club_number());
    const auto fixtures = league_blocks::league_fixtures_of_team(world, base->calendar, team);
    // k runs over the whole season, away and past matches included, because k + 1 is the match
    // number that price_level expects. The fifth fixture is match 5 even if the four before it are
    // skipped; counting the kept ones alone would shift the price levels.
    for (std::size_t k = 0; k < fixtures.size(); ++k) {
        const league_blocks::SeasonFixture& f = fixtures[k];
        // A match on the current day still counts as coming.
        if (f.day < today || !f.home) continue;
        const auto opponent = static_cast<std::int16_t>(f.opponent);
        const auto entry = presale::entry_for_match(world, country, club, country, opponent, f.day);
        CalculationEntry e;
        // The kind decides which fields entry_rows prints: 1 uses the price level, 0 uses `number`
        // and `amount`.
        e.kind = 1;
        e.level = static_cast<std::uint8_t>(tickets::price_level(team, static_cast<std::int32_t>(k + 1)));
        e.country = country;
        e.club = opponent;
        e.value = entry ? entry->sold : 0;
        e.day = f.day;
        e.text = kLeagueText;
        // Matches without a presale entry still get a row with 0 but stay out of the average.
        // Entries of 3,000 and 5,000 beside a match without one average 4,000, not 2,666.
        if (entry) {
            ++out.presold;
            out.presale_sum += entry->sold;
        }
        out.entries.push_back(e);
    }
    const auto ties = tickets::next_cup_tie(world, team, base->rules.market_tables.tickets.cup_rounds, base->calendar, today);
    for (const tickets::CupTie& leg : ties) {
        if (!leg.home || leg.final) continue;
        // The opponent of a cup leg packs two numbers: the country above the low 16 bits and the
        // club within them. 0x001C0005 is club 5 of country 28.
        const auto other_country = static_cast<std::uint8_t>(leg.opponent >> 16);
        const auto other_club = static_cast<std::int16_t>(leg.opponent & 0xFFFF);
        const auto entry = presale::entry_for_match(world, country, club, other_country, other_club, leg.day);
        CalculationEntry e;
        e.kind = 0;
        e.country = other_country;
        e.club = other_club;
        e.value = entry ? entry->sold : 0;
        // Once a presale entry exists, its own two prices are shown; before that they come from
        // the Team record at 1802 and 1782.
        e.number = entry ? entry->prices[0] : static_cast<std::int16_t>(income_u16(team, 1802));
        e.amount = entry ? entry->prices[1] : static_cast<std::int16_t>(income_u16(team, 1782));
        e.day = static_cast<std::uint16_t>(leg.day);
        e.text = kCupText;
        out.entries.push_back(e);
    }
    // The sort is stable, so on a shared day a league match stays ahead of a cup leg, as they were
    // added.
    std::stable_sort(out.entries.begin(), out.entries.end(),
                     [](const CalculationEntry& a, const CalculationEntry& b) { return a.day < b.day; });
    return out;
}

}  // namespace

// Builds five columns separated by tabs: date, price level or prices, kind of match, opponent and
// presale figure. The tabs are written even when a column is empty, or the later columns would
// move to the left.
std::vector<std::string> entry_rows(const Game& game, const World* world, std::span<const CalculationEntry> entries) {
    std::vector<std::string> rows;
    rows.reserve(entries.size());
    for (const CalculationEntry& e : entries) {
        std::string row;
        if (world != nullptr) {
            // Without a world, or when the day has no date, the first column stays empty.
            if (const auto date = world->globals.date_after(static_cast<std::int16_t>(e.day))) row = format_date(game, *date);
        }
        row += '\t';
        if (e.kind == 1) {
            // A level above 3 has no text and leaves the column empty instead of reading past the
            // table.
            row += e.level < kLevelTexts.size() ? game.text(kLevelTexts[e.level]) : std::string{};
        } else {
            row += fmt::format("{}/{}", e.number, money_text(game, e.amount));
        }
        row += '\t' + game.text(e.text);
        row += '\t' + game.club_name(e.country, e.club, world);
        row += '\t' + finances::group_thousands(e.value);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string board_picture(std::uint16_t partner) {
    // Numbers up to 480 have a picture of their own and all others share 999: 480 gives
    // Kom480.bmp, 481 gives Kom999.bmp.
    return fmt::format("Banden/Kom{}.bmp", partner < 481 ? partner : 999);
}

// ---- 137 -------------------------------------------------------------------------------------

std::span<const std::uint16_t> TicketScreen::dialogs() const { return kTicketDialogs; }

void TicketScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    // Set before the early return, so paging works even for a manager without a club. The caption
    // needs nothing here, as patch_dialogs already put the title in it.
    set_navigation(d, view);
    const Team* team = screen::active_club_record(context);
    if (team == nullptr || !context.state.world) return;
    const World& world = *context.state.world;
    const auto actual = ::qz::finances::current_sheet(team->bytes);
    income_money(context, view, 2440, actual.i32_at(8));
    income_money(context, view, 2441, actual.i32_at(16));
    income_money(context, view, 2446, actual.i32_at(12));
    income_money(context, view, 2442, actual.i32_at(20));
    view.set_text(d, 2444, finances::group_thousands(income_i32(*team, 1776)));
    // Without an average the control keeps the text of the dialog file.
    if (const auto average = tickets::recent_gate_average(*team); average && screen::control_index(d, 2439)) {
        view.set_text(d, 2439, finances::format_printf(game.text(3668), {static_cast<std::int64_t>(*average)}));
    }
    for (std::size_t k = 0; k < kPriceSpins.size(); ++k) {
        const auto choices = tickets::price_choices(static_cast<int>(k));
        const std::uint16_t price = income_u16(*team, tickets::kPriceAt[k]);
        // The spin holds a position in the list of price choices, not a price: five choices give
        // the range 0 to 4. The text beside it shows the stored price itself.
        if (widget::Range* spin = screen::range_of(d, view, kPriceSpins[k])) {
            spin->min = 0;
            spin->max = static_cast<std::int32_t>(choices.size()) - 1;
            spin->set_clamped(static_cast<std::int64_t>(tickets::bracket_index(choices, choices.size(), price)));
        }
        view.set_text(d, kPriceTexts[k], std::to_string(price));
    }
    screen::seasonal_buttons(context, view);

    const HomeMatches matches = income_home_matches(game, world, *team);
    // Guards the division: with no league presale the count is 0 and the text is left as it is.
    // The average drops its fraction.
    if (matches.presold > 0) {
        view.set_text(d, 2445, finances::format_printf(game.text(3312), {matches.presale_sum / matches.presold}));
    }
    if (auto* list = screen::control_state<widget::List>(d, view, kMatchList)) {
        list->items = entry_rows(game, &world, matches.entries);
        // The rows have just been replaced, so an earlier selection would point at a row of the
        // old list.
        list->selected.reset();
    }
    view.enable_all_targets(d);
}

Transition TicketScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (auto close = common_event(d, view, event)) return *close;
    // The event serves to find which spin moved; the new position is read from the view, which
    // must already have been updated.
    const auto* step = std::get_if<ev::SpinStep>(&event);
    if (step == nullptr) return transition::Stay{};
    for (std::size_t k = 0; k < kPriceSpins.size(); ++k) {
        if (!income_is_control(d, step->control, kPriceSpins[k])) continue;
        const auto choices = tickets::price_choices(static_cast<int>(k));
        const widget::Range* spin = screen::range_of(d, view, kPriceSpins[k]);
        // Has to come before the clamp below, where size() - 1 would wrap round to a huge index
        // for an empty list.
        if (choices.empty()) break;
        // Holds the position within the list: with five choices, 7 becomes 4 and -2 becomes 0. A
        // missing spin counts as position 0.
        const std::size_t index = std::min<std::size_t>(spin != nullptr ? static_cast<std::size_t>(std::max(spin->value, 0)) : 0,
                                                         choices.size() - 1);
        const std::int16_t price = choices[index];
        // The price counts from the next sale on: it is written at once.
        if (Team* team = screen::active_club_record_mut(context)) {
            team->put_at<records::U16>(tickets::kPriceAt[k], static_cast<std::uint16_t>(price), "ticket price");
        }
        view.set_text(d, kPriceTexts[k], std::to_string(price));
        break;
    }
    return transition::Stay{};
}

// ---- 125 -------------------------------------------------------------------------------------

std::span<const std::uint16_t> AdvertisingScreen::dialogs() const { return kAdvertisingDialogs; }

void AdvertisingScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    set_navigation(d, view);
    const Team* team = screen::active_club_record(context);
    if (team == nullptr || !context.state.world) return;
    const World& world = *context.state.world;

    std::int32_t sponsor = 0;
    const std::size_t slot = team->extra_slot();
    // The slot counts from 1 and 0 means none, in which case the amount stays 0. 1924 is an offset
    // into the Extra record here; the contract screen reads 1924 of the Team, another field.
    if (slot != 0 && slot <= world.extras.size()) sponsor = world.extras[slot - 1].get_at<records::I32>(1924, "calculation");
    income_money(context, view, 2361, sponsor);
    view.set_text(d, 2359, std::to_string(income_u16(*team, 1372)));

    const std::uint16_t boards = income_u16(*team, 1108);
    const std::int32_t price = income_i32(*team, 1884);
    view.set_text(d, 2358, std::to_string(boards));
    income_money(context, view, 2360, price);
    // Widened before the multiplication, because the product can exceed 32 bits: 60,000 boards at
    // 50,000 make 3,000,000,000.
    income_money(context, view, 2357, std::int64_t{price} * boards);

    // Zero years mean that no contract runs. The partner number is then not read, and the blanked
    // button keeps the event method from opening 246.
    if (const std::uint8_t years = income_u8(*team, 1889); years != 0) {
        const std::uint16_t partner = income_u16(*team, 1858);
        income_board_picture(d, view, 2348, partner);
        view.set_text(d, 2349, lookups::market_entry(world, static_cast<std::int16_t>(partner)).value_or(""));
        view.set_text(d, 2350, finances::format_printf(income_own_text(d, 2350), {count_text(game, years)}));
    } else {
        view.set_text(d, 2349, "---");
        view.set_text(d, 2350, "---");
        blank_button(view, d, kContractButton);
    }

    std::int64_t income = 0;
    // Two ways of earning from the boards exclude each other: with the byte at 2041 set, the one
    // amount at 2044 replaces the sum over the single entries.
    if (income_u8(*team, 2041) != 0) {
        income = income_i32(*team, 2044);
    } else {
        for (std::size_t k = 0; k < kBoardEntries; ++k) {
            // Entries are 8 bytes long: a byte that is 0 when unused, a multiplier byte, and the
            // amount at +3. Entry 2 starts at 1945, with its multiplier at 1946 and amount at
            // 1948. The last starts at 2033 and ends just before the byte at 2041.
            const std::int64_t at = 1929 + 8 * static_cast<std::int64_t>(k);
            if (income_u8(*team, at) == 0) continue;
            income += std::int64_t{income_u8(*team, at + 1)} * income_i32(*team, at + 3);
        }
    }
    income_money(context, view, 5784, income);
    income_money(context, view, 6193, income_u8(*team, 2057) != 0 ? income_i32(*team, 2060) : 0);
    // These two buttons are blanked for every club, whatever the amounts above show.
    blank_button(view, d, 5732);
    blank_button(view, d, 6194);
    view.enable_all_targets(d);
}

Transition AdvertisingScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (const auto* click = std::get_if<ev::Click>(&event); click && income_is_control(d, click->control, kContractButton)) {
        // A blanked button stands for a club without a contract: there is nothing to show.
        const auto* button = click->control < view.states.size() ? view.states[click->control].as<widget::Button>() : nullptr;
        // An inactive button alone keeps the dialog as it is; a control without a button state
        // still opens the contract.
        if (button == nullptr || !button->inactive) return transition::Open{CycleRequest{kSponsorDialog, args::Plain{}}};
        return transition::Stay{};
    }
    if (auto close = common_event(d, view, event)) return *close;
    return transition::Stay{};
}

// ---- 246 -------------------------------------------------------------------------------------

std::span<const std::uint16_t> SponsorContractScreen::dialogs() const { return kSponsorDialogs; }

void SponsorContractScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    const Team* team = screen::active_club_record(context);
    if (team == nullptr || !context.state.world) return;
    const World& world = *context.state.world;
    // Pairs a Team offset with the control that shows its amount. The ids do not follow the order
    // of the offsets, so each pair has to be kept together.
    static constexpr std::array<std::pair<std::int64_t, std::uint16_t>, 7> kAmounts = {
        {{1896, 3412}, {1900, 3414}, {1904, 3415}, {1908, 3418}, {1912, 3417}, {1916, 3419}, {1920, 3413}}};
    for (const auto& [offset, id] : kAmounts) income_money(context, view, id, income_i32(*team, offset));
    // Of the two alternative payments only the larger counts; the bonus of 1912 comes five times.
    const std::int64_t sum = std::int64_t{income_i32(*team, 1896)} + std::max(income_i32(*team, 1900), income_i32(*team, 1904)) +
                             income_i32(*team, 1908) + 5 * std::int64_t{income_i32(*team, 1912)} + income_i32(*team, 1916) +
                             income_i32(*team, 1920);
    view.set_text(d, 3416, fmt::format("{} %", income_u8(*team, 1890)));
    view.set_text(d, 3420, count_text(game, income_u8(*team, 1889)));
    // The total need not match the seven amounts shown. With 100 at 1896, 30 and 50 at 1900 and
    // 1904, 10 at 1908, 4 at 1912, 5 at 1916 and 6 at 1920 it is 100 + 50 + 10 + 20 + 5 + 6 = 191.
    income_money(context, view, 3421, sum);
    view.set_text(d, 3403, finances::format_printf(income_own_text(d, 3403), {income_i32(*team, 1924)}));
    // The control's own caption is kept and the number of boards added in brackets; 3425 then
    // shows that number times the price per board.
    view.set_text(d, 3424, fmt::format("{} ({}):", income_own_text(d, 3424), income_u16(*team, 1108)));
    income_money(context, view, 3425, std::int64_t{income_u16(*team, 1108)} * income_i32(*team, 1884));
    income_board_picture(d, view, 3423, income_u16(*team, 1858));
    // Tests bit 15 of the same flags whose bit 7 picks between 453 and 454 in calculation_dialog.
    // 3414 is the control that was given the amount at 1900 above.
    if (world.globals.is_active_country(team->country()) && (team->youth_flags() & 0x8000u) == 0) {
        for (std::uint16_t id : {3404, 3414}) {
            if (const auto i = screen::control_index(d, id); i && *i < view.states.size()) view.states[*i].hidden = true;
        }
    }
    view.enable_all_targets(d);
}

Transition SponsorContractScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    return income_ok_only(context.dialog_template, event);
}

// ---- 115 -------------------------------------------------------------------------------------

std::span<const std::uint16_t> MerchandisePageScreen::dialogs() const { return kMerchandiseDialogs; }

void MerchandisePageScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    static constexpr std::array<std::uint16_t, 1> kHidden = {2203};
    const DialogTemplate& d = context.dialog_template;
    // Dialog 115 is not among the titled ones, so its caption is empty until this call writes it;
    // the call also sets the navigation slider.
    prepare_view(context, view, kHidden);
    const Team* team = screen::active_club_record(context);
    if (team == nullptr) return;
    income_money(context, view, 2216, income_i32(*team, kIncomePlan + 228));
    for (std::uint16_t id : {2205, 2207, 2206, 2208}) view.set_text(d, id, "---");
    blank_button(view, d, 6020);
    blank_button(view, d, 6021);
    const bool contractor = income_u8(*team, 2049) != 0;
    // With a contractor the club shows the amount agreed at 2052, otherwise what has been booked
    // so far at 1380. The planned amount above does not depend on it.
    income_money(context, view, 6019, contractor ? income_i32(*team, 2052) : income_i32(*team, kIncomeActual + 228));
    if (contractor) blank_button(view, d, kMerchandiseButton);
    view.enable_all_targets(d);
}

Transition MerchandisePageScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (const auto* click = std::get_if<ev::Click>(&event)) {
        if (income_is_control(d, click->control, kMerchandiseButton)) {
            const Team* team = screen::active_club_record(context);
            const bool contractor = team != nullptr && static_cast<std::int8_t>(income_u8(*team, 2049)) > 0;
            // With a contractor the click falls through to common_event instead of opening dialog
            // 56, in keeping with the button that open has blanked.
            if (!contractor) return transition::Open{CycleRequest{kMerchandiseDialog, args::Plain{}}};
        } else if (income_is_control(d, click->control, kMerchandiseDone)) {
            return transition::Close{answer::Done{}};
        }
    }
    if (auto close = common_event(d, view, event)) return *close;
    return transition::Stay{};
}

// ---- 130 -------------------------------------------------------------------------------------

std::span<const std::uint16_t> ContractorScreen::dialogs() const { return kContractorDialogs; }

void ContractorScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    const Team* team = screen::active_club_record(context);
    if (team == nullptr) return;
    // The number counts from 1: contractor 1 has text 1627 and contractor 3 has text 1629. For 0
    // the text of the dialog file stays.
    if (const std::uint8_t contractor = income_u8(*team, 2048); contractor != 0) {
        view.set_text(d, 2384, context.game.text(static_cast<std::uint16_t>(1627 + contractor - 1)));
    }
    // The byte at 2049 is both the count shown and the reason for being here: calculation_dialog
    // chooses 130 when it is 1 or more. A value of 3 puts text 1083 into the control's own
    // caption.
    view.set_text(d, 2385, finances::format_printf(income_own_text(d, 2385), {count_text(context.game, income_u8(*team, 2049))}));
    view.reset_anims(d);
}

// This page does not react to paging, which fits step_calculation: it passes over index 4 while
// this dialog stands in for 115.
Transition ContractorScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    return income_ok_only(context.dialog_template, event);
}

}  // namespace qz::screens::kalkulation
