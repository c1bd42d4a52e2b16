/*
 * Shows the club's financial overview and its statement, and takes the club public. Both screens
 * compute their figures from the world at open and again after the dialogs that may have changed
 * them. Where an answer needs special handling, the event that opens the child leaves a flag in
 * the screen's state, and the returned method reads it to tell which child has answered. The share
 * issue is split along this path: checks and offer run on the click, the listing itself once the
 * question is answered with Done. The statement maps its rows to 28 positions, whose values also
 * scale the bars.
 */
#include "qz_screens/screens/finances/finances.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "qz_core/finances/bank.hpp"
#include "qz_core/finances/forecast.hpp"
#include "qz_core/finances/grounds.hpp"
#include "qz_core/finances/merchandise.hpp"
#include "qz_core/finances/money_figures.hpp"
#include "qz_core/finances/stadium.hpp"
#include "qz_core/finances/stadium_works.hpp"
#include "qz_core/finances/stock.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/player_views.hpp"
#include "qz_screens/host/disable_filters.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/finances/format.hpp"
#include "qz_screens/screens/finances/kalkulation.hpp"
#include "qz_screens/screens/office/hub.hpp"
#include "qz_screens/screens/squad/squad.hpp"

namespace qz::screens::finances {
namespace {

namespace core = ::qz::finances;

constexpr std::array<std::uint16_t, 1> kOverviewDialogs = {kOverviewDialog};
constexpr std::array<std::uint16_t, 1> kStatementDialogs = {kStatementDialog};
constexpr std::uint16_t kMessage = 380;
constexpr std::uint16_t kQuestion = 384;
constexpr std::uint16_t kStatementTitle = 2519;
// Least combined value of stadium and buildings for a share issue; exactly this amount is enough.
constexpr std::int64_t kBuildingsNeeded = 10'000'000;
constexpr std::int64_t kPricePerShare = 40;

// The statement rows each of the 28 column positions shows; -1 leaves the position empty, 13 and
// 27 are the balance, 19 shows rows 13 and 15 together.
constexpr std::array<int, 28> kPositionRows = {-1, -1, -1, -1, 4,  -1, 6,  10, 11, 12, 8,  14, 17, -2,
                                               0,  1,  2,  3,  5,  -3, 7,  -1, -1, -1, 9,  -1, 16, -2};
// Indexed by the same positions as kPositionRows: 0 to 13 form the left half, 14 to 27 the right.
// A 0 marks a position without a control, here 5 and 25, and every user of the table has to skip
// it.
constexpr std::array<std::uint16_t, 28> kMainColumn = {5080, 5081, 5082, 5083, 5084, 0,    5085, 5086, 5087, 5088,
                                                       5089, 5090, 5091, 5092, 5093, 5094, 5095, 5096, 5097, 5098,
                                                       5099, 5100, 5101, 5102, 5103, 0,    5104, 5105};
// Must keep its zeros at the same positions as the main column, because finance_bars leaves out
// the bars of positions 5 and 25 for both columns at once.
constexpr std::array<std::uint16_t, 28> kComparisonColumn = {5053, 5054, 5055, 5056, 5057, 0,    5059, 5060, 5061, 5062,
                                                             5063, 5064, 5065, 5066, 5067, 5068, 5069, 5070, 5071, 5072,
                                                             5073, 5074, 5075, 5076, 5077, 0,    5078, 5079};

transition::Open finance_message(std::uint16_t text) { return transition::Open{CycleRequest{kMessage, args::Text{text}}}; }
transition::Open finance_money_message(std::uint16_t dialog, std::uint16_t text, args::ValueCell first,
                                       args::ValueCell second = {}) {
    return transition::Open{CycleRequest{dialog, args::MoneyMessage{{first, second}, text}}};
}

// The rate is in hundredths of a percent: 850 becomes "8.50%", 805 becomes "8.05%" and 800 just
// "8%".
std::string finance_rate_text(std::uint16_t rate) {
    if (rate % 100 == 0) return fmt::format("{}%", rate / 100);
    return fmt::format("{}.{:02}%", rate / 100, rate % 100);
}

// An index outside the template yields no id, so the callers' comparisons with known ids simply
// fail and the event is ignored.
std::optional<std::uint16_t> finance_id(const DialogTemplate& d, std::size_t control) {
    return control < d.controls.size() ? d.controls[control].id : std::nullopt;
}

core::BankSummary finance_summary(const World& world, const Team& team) {
    return core::bank_summary(team, world.globals.finance_figures(), lookups::finance_entries(world));
}

// Turns a record pointer into its index in the world's team list; a pointer outside that list
// gives none. Callers need the index for the forecast and to reach the record for writing, since
// they hold it as const.
std::optional<std::size_t> finance_team_index(const World& world, const Team* team) {
    if (team == nullptr || world.teams.empty() || team < world.teams.data() || team >= world.teams.data() + world.teams.size()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(team - world.teams.data());
}

// The forecast needs the base data's market tables and calendar as well as the club, so callers
// must be ready for none and choose their own fallback.
std::optional<core::ForecastInput> finance_forecast(const Game& game, const SharedState& state, const Team* team) {
    const BaseData* base = game.base().get();
    if (team == nullptr || base == nullptr || !state.world) return std::nullopt;
    const auto index = finance_team_index(*state.world, team);
    if (!index) return std::nullopt;
    return core::season_forecast(*state.world, *index, base->rules.market_tables, base->calendar);
}

void finance_hide(View& view, const DialogTemplate& d, std::uint16_t id) {
    if (const auto i = screen::control_index(d, id); i && *i < view.states.size()) view.states[*i].hidden = true;
}

// The Static control's bar: the graphic of `length` pixels at the control's right edge.
void finance_bar(View& view, const DialogTemplate& d, std::uint16_t id, std::uint16_t graphic, std::int64_t length) {
    const auto i = screen::control_index(d, id);
    if (!i || *i >= view.states.size()) return;
    auto* bar = view.states[*i].as<widget::Static>();
    if (bar == nullptr) return;
    // Clearing picture and offset matters on a refill: otherwise the bar of the previous statement
    // would stay visible for a value that has none now.
    if (length < 1) {
        bar->picture.reset();
        bar->own_x.reset();
        return;
    }
    const rch::Rect& r = d.controls[*i].rect;
    const auto height = static_cast<std::uint32_t>(std::max(0.0f, r.bottom - r.top));
    bar->picture = Picture{source::Graphic{graphic}, PicturePart{0, 0, static_cast<std::uint32_t>(length), height}, false};
    // Places the picture so that it ends at the control's right edge: with the edge at 200 and a
    // length of 40 it starts at 160.
    bar->own_x = r.right - static_cast<float>(length);
}

// Converting a NaN or an out-of-range double to an integer is undefined in C++, so both are
// handled before the cast. NaN comes first because it would pass both comparisons unnoticed. The
// result stays within 32 bits although the type is wider.
std::int64_t finance_truncate(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int64_t>(v);
}

void finance_bars(const DialogTemplate& d, View& view, const std::array<std::int64_t, 28>& main,
                  const std::array<std::int64_t, 28>& comparison) {
    std::int64_t top = 0;
    // One common maximum makes the bars of both columns and both halves comparable. It starts at
    // 0, so with no positive value it stays 0, and q then returns 0 instead of dividing by zero.
    for (std::size_t k = 0; k < 28; ++k) top = std::max({top, main[k], comparison[k]});
    for (std::uint16_t j = 0; j < 14; ++j) {
        const bool total = j == 13;
        const auto q = [top](std::int64_t v) { return top == 0 ? 0.0 : static_cast<double>(v) / static_cast<double>(top); };
        const auto left = [&](std::uint16_t id, std::int64_t v, std::uint16_t graphic) {
            const auto i = screen::control_index(d, id);
            const float width = i ? d.controls[*i].rect.right - d.controls[*i].rect.left : 0.0f;
            // The left bars keep the part of the control beyond 66 pixels even for a value of 0.
            // With a control 80 wide and half the maximum, the length is 80 - 33 = 47, where a
            // right bar has 33. A negative value shortens the bar further, and a length below 1
            // removes it.
            finance_bar(view, d, id, graphic, static_cast<std::int64_t>(width) - finance_truncate(66.0 - 66.0 * q(v)));
        };
        const auto right = [&](std::uint16_t id, std::int64_t v, std::uint16_t graphic) {
            finance_bar(view, d, id, graphic, finance_truncate(66.0 * q(v)));
        };
        // Each row j covers position j on the left and 14 + j on the right; 5 and 11 are left out
        // because positions 5 and 25 have no control. The control ids alternate between the
        // columns, main first on the left but comparison first on the right: row 0 uses 5422 and
        // 5423, then 5451 and 5452.
        if (j != 5) {
            left(static_cast<std::uint16_t>(5422 + 2 * j), main[j], total ? 2625 : 2628);
            left(static_cast<std::uint16_t>(5423 + 2 * j), comparison[j], total ? 2626 : 2629);
        }
        if (j != 11) {
            right(static_cast<std::uint16_t>(5451 + 2 * j), comparison[14 + j], total ? 2629 : 2626);
            right(static_cast<std::uint16_t>(5452 + 2 * j), main[14 + j], total ? 2628 : 2625);
        }
    }
}

// The year line of the year review: text 2244 for nothing booked, else 2245..2247 by the size
// of the amount (its magnitude, so that a loss picks its tier as a gain would) with the money
// text of the amount, its sign kept.
std::string finance_year_line(const Game& game, const Team* team) {
    const std::int32_t v = team != nullptr ? core::current_sheet_value(*team) : 0;
    if (v == 0) return game.text(2244);
    // Widened to 64 bits before the sign is changed, because the smallest 32-bit value has no
    // positive counterpart in 32 bits. The tiers change at exactly 100,000 and 1,000,000: 99,999
    // picks 2245, while -100,000 picks 2246.
    const std::int64_t size = v < 0 ? -std::int64_t{v} : std::int64_t{v};
    const std::uint16_t text = size < 100'000 ? 2245 : size < 1'000'000 ? 2246 : 2247;
    return format_printf(game.text(text), {money_text(game, v)});
}

}  // namespace

void open_common(ScreenContext& context, View& view, std::uint64_t own_button, const std::string& title) {
    hub::set_navigation_bar(context, view, own_button);
    if (context.state.game) {
        view.set_text(context.dialog_template, patches::kFinanceCaptionId, hub::caption_text(context.game, context.state, title));
    }
}

std::string share_price_text(const Game& game, float price) {
    // Works in whole hundredths. A price of 1234.5 gives p = 123,450, so w is 1234 and the parts
    // passed to text 4460 are 1, 234 and "50". A price without hundredths shows "--" in their
    // place. The truncation caps p at the 32-bit maximum, so no price above 21,474,836.47 is
    // displayed.
    const std::int64_t p = finance_truncate(100.0 * static_cast<double>(price));
    const std::int64_t w = p / 100;
    const std::string hundredths = p % 100 == 0 ? std::string("--") : fmt::format("{:02}", p % 100);
    // The limits are in hundredths too: below 1,000 there is no thousands group, below 1,000,000
    // there is one, and beyond that the text is built here with two.
    if (p < 100'000) return format_printf(game.text(4461), {w, hundredths});
    if (p <= 99'999'999) return format_printf(game.text(4460), {(w % 1'000'000) / 1'000, w % 1'000, hundredths});
    return fmt::format("{}.{:03}.{:03}{}", w / 1'000'000, (w % 1'000'000) / 1'000, w % 1'000, hundredths);
}

void fill_overview(ScreenContext& context, View& view) {
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    const Team* team = screen::active_club_record(context);
    if (team == nullptr || !context.state.world) return;
    const World& world = *context.state.world;
    const core::BankSummary s = finance_summary(world, *team);

    view.set_text(d, 4469, finance_rate_text(world.globals.finance_rate_a()));
    view.set_text(d, 4470, finance_rate_text(world.globals.finance_rate_b()));
    view.set_text(d, 4466, money_words(game, s.cash));
    view.set_text(d, 4472, money_words(game, s.money()));
    view.set_text(d, 4465, money_words(game, s.deposits));
    view.set_text(d, 4467, money_words(game, s.season_result));
    view.set_text(d, 4464, money_words(game, s.loans));
    view.set_text(d, 4463, money_words(game, s.money_less_debts()));
    view.set_text(d, 4473, money_text(game, s.net_receivables()));
    // The factor is applied in 64 bits, as the product could leave the 32-bit range: a stored 12
    // shows as 1,200,000 in brackets.
    view.set_text(d, 4471, fmt::format("({})", money_text(game, std::int64_t{team->finance_1864()} * 100'000)));
    view.set_text(d, 4474, money_words(game, s.credit_line()));
    // Without a forecast these two controls are not written and keep whatever they showed before.
    if (const auto forecast = finance_forecast(game, context.state, team)) {
        view.set_text(d, 4468, money_words(game, core::forecast_total(*forecast)));
        view.set_text(d, 4475, money_words(game, core::forecast_balance(*forecast)));
    }
    // Bit 0 marks a club whose shares are already issued. It both blocks a second issue through
    // the button and decides whether a share price is looked up at all.
    const bool listed = (team->finance_2308() & 1u) != 0;
    if (auto* button = screen::control_state<widget::Button>(d, view, kShareIssue)) button->inactive = listed;

    const auto price = listed ? lookups::share_price(world, team->country(), team->club_number()) : std::nullopt;
    // This covers an unlisted club as well as a listed one for which no price is found.
    if (!price) {
        for (std::uint16_t id : {5511, 5512, 5513}) view.set_text(d, id, "---");
        return;
    }
    const std::int32_t n = price->first;
    // The second member carries the bit pattern of a float, so it is reinterpreted; an ordinary
    // conversion would turn the pattern into a huge, meaningless number.
    const float x = std::bit_cast<float>(price->second);
    view.set_text(d, 5510, game.text(4590));
    view.set_text(d, 5511, group_thousands(n));
    view.set_text(d, 5512, share_price_text(game, x));
    const double worth = static_cast<double>(n) * static_cast<double>(x);
    std::int64_t value = 0;
    // The bounds lie just inside the 64-bit range, whose maximum is about 9.22e18, so the cast is
    // reached only with a value that fits. A NaN product leaves the value at 0.
    if (!std::isnan(worth)) {
        value = worth >= 9.2e18 ? std::numeric_limits<std::int64_t>::max()
                : worth <= -9.2e18 ? std::numeric_limits<std::int64_t>::min()
                                   : static_cast<std::int64_t>(worth);
    }
    view.set_text(d, 5513, money_words(game, value));
}

std::span<const std::uint16_t> FinancesScreen::dialogs() const { return kOverviewDialogs; }

void FinancesScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    // The screen object may be opened again, so pending flags and an old offer are dropped first.
    state_ = OverviewState{};
    open_common(context, view, kOverviewButton, context.dialog_template.title);
    fill_overview(context, view);
    disable_filters::apply(view, context.dialog_template, disable_filters::Rule::Finances, {});
}

// Runs the conditions in sequence and returns the message of the first that fails: the reserve
// check, then the value of stadium and buildings, then the offer. Nothing in the world changes
// here; success just stores the offer and opens the question that returned() acts on.
Transition FinancesScreen::share_issue(ScreenContext& context) {
    const Team* team = screen::active_club_record(context);
    if (team == nullptr || !context.state.world || !context.state.game) return transition::Stay{};
    const World& world = *context.state.world;
    const core::BankSummary s = finance_summary(world, *team);
    const core::ReserveCheck check = core::reserve_check(s, *team);
    // States 0 to 4 end the issue with a message, and state 2 also names the threshold that was
    // computed. Any other state lets it continue.
    switch (check.state) {
        case 0: return finance_message(4582);
        case 1: return finance_message(4441);
        case 2: return finance_money_message(kMessage, 4580, {args::ValueCellKind::Money, check.threshold});
        case 3: return finance_message(4581);
        case 4: return finance_message(4579);
        default: break;
    }
    const BaseData* base = context.game.base().get();
    // Stadium and buildings count as 0 when their records are not found, the stadium also without
    // base data. That makes the minimum below harder to reach instead of stopping the calculation.
    std::int64_t stadium = 0;
    if (const auto records = ::qz::stadium::load_stadium(world, team->country(), team->club_number());
        records && base != nullptr) {
        stadium = ::qz::stadium::stadium_value(base->rules.stadium, (*records)[0]);
    }
    std::int64_t buildings = 0;
    if (const auto grounds = ::qz::grounds::grounds_of_club(world, team->country(), team->club_number())) {
        buildings = grounds->buildings_value();
    }
    // With 6,000,000 for the stadium and 3,999,999 for the buildings the issue is refused; one
    // more would be enough.
    if (core::plus(stadium, buildings) < kBuildingsNeeded) {
        return finance_money_message(kMessage, 4583, {args::ValueCellKind::Money, kBuildingsNeeded});
    }
    // The squad counts at half the money each player is worth: his contract for the years he has
    // left, valued with the week's stars in today's month, as the squad screens value him.
    std::int64_t squad = 0;
    if (base != nullptr) {
        const std::array<std::uint16_t, 11> stars = ::qz::screens::squad::star_ids(world);
        const Date today = ::qz::calendar::current_date(*context.state.game);
        for (const std::uint16_t id : team->squad()) {
            const auto view = players::player_view(world, *base, id);
            if (!view) continue;
            // Negative contract years are raised to 0 before the valuation. The value is halved
            // per player, so an odd value loses its half before it is added.
            const std::uint64_t value = screen::player_contract_value(
                context.game, *view, world.players[id], stars, std::max(view->contract.contract_years_left, 0), today);
            squad = core::plus(squad, static_cast<std::int64_t>(value / 2));
        }
    }
    // The stock is valued by the base amount of each article kind: the first word of each row
    // of the market tables, which is the purchase price of the article catalogue's row.
    std::vector<std::int32_t> amounts;
    if (base != nullptr) {
        const std::vector<std::uint32_t>& column = base->rules.market_tables.column_values;
        amounts.reserve(column.size());
        for (const std::uint32_t value : column) amounts.push_back(static_cast<std::int32_t>(value));
    }
    const std::int32_t merchandise = ::qz::merchandise::merchandise_total(world, *team, amounts);
    const core::ShareOffer offer = core::offer_value(stadium, buildings, s.money(), merchandise, squad);
    // A failed offer leaves the dialog as it is, without a message.
    if (!offer.ok) return transition::Stay{};
    // The offered number has to outlive this call: returned() lists exactly the count the question
    // showed and does not compute it again. The question's second figure is the proceeds, for
    // example 40 * 250,000 = 10,000,000.
    state_.issue_pending = true;
    state_.offered = offer.shares;
    return finance_money_message(kQuestion, 4585, {args::ValueCellKind::Grouped, offer.shares},
                                 {args::ValueCellKind::Money, kPricePerShare * offer.shares});
}

Transition FinancesScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (const auto* item = std::get_if<ev::Item>(&event)) {
        if (finance_id(d, item->control) != hub::kNavigationBarId) return transition::Stay{};
        Transition t = hub::navigate(context, view, item->item, kOverviewButton);
        // Set just when the bar really opened a screen, so that returned() can tell its answer
        // from that of a dialog opened by a button.
        if (std::holds_alternative<transition::Open>(t)) state_.navigation_pending = true;
        return t;
    }
    const auto* click = std::get_if<ev::Click>(&event);
    if (click == nullptr) return transition::Stay{};
    const auto id = finance_id(d, click->control);
    if (id != kLoans && id != kDeposits && id != kShareIssue) return transition::Stay{};
    // The answer of the dialogs opened below must refresh the figures. A flag left over from the
    // navigation bar would make returned() close this screen or skip the refresh.
    state_.navigation_pending = false;
    if (id == kLoans) return transition::Open{CycleRequest{16, args::Plain{}}};
    if (id == kDeposits) {
        const Team* team = screen::active_club_record(context);
        // Without a club or world the credit line counts as 0, which leads to the notice. A line
        // of 10,000 still gives dialog 24, 10,001 gives the deposits dialog 335.
        const std::int64_t line =
            team != nullptr && context.state.world ? finance_summary(*context.state.world, *team).credit_line() : 0;
        return transition::Open{CycleRequest{static_cast<std::uint16_t>(line <= 10'000 ? 24 : 335), args::Plain{}}};
    }
    return share_issue(context);
}

Transition FinancesScreen::returned(ScreenContext& context, View& view, const CycleAnswer& answer) {
    const bool done = std::holds_alternative<answer::Done>(answer);
    if (state_.navigation_pending) {
        state_.navigation_pending = false;
        // Done from a screen reached through the bar closes this one as well, so it passes down
        // through the screens stacked on each other. Other answers leave the overview open.
        return done ? Transition{transition::Close{answer::Done{}}} : Transition{transition::Stay{}};
    }
    if (state_.issue_pending) {
        state_.issue_pending = false;
        // Any answer but Done counts as a refusal; the club stays unlisted and the figures need no
        // refresh.
        if (!done) return transition::Stay{};
        const Team* found = screen::active_club_record(context);
        if (found != nullptr && context.state.world && context.state.game) {
            World& world = *context.state.world;
            // The lookup yields a const record, so the index is used to reach the same club in the
            // mutable world. Listing and club record are given the same number of shares.
            if (const auto index = finance_team_index(world, found)) {
                ::qz::stock::set_club_listing(world, *index, state_.offered, context.state.game->rng);
                core::go_public(world.teams[*index], static_cast<std::uint32_t>(state_.offered));
            }
        }
    }
    // Reached after a loan, deposit or message dialog and after a confirmed issue. The refill
    // brings in changed money figures and, once the club is listed, disables the share button and
    // shows the price.
    fill_overview(context, view);
    return transition::Stay{};
}

// ---------------------------------------------------------------------------------------------
// The statement

const Extra* active_extra_record(const Game& game, const SharedState& state) {
    const Team* team = screen::active_club_record(game, state);
    if (team == nullptr || !state.world) return nullptr;
    // The slot counts from 1, with 0 for no record: slot 1 is extras[0], and a slot equal to the
    // size is still valid.
    const std::size_t slot = team->extra_slot();
    if (slot == 0 || slot > state.world->extras.size()) return nullptr;
    return &state.world->extras[slot - 1];
}

// Builds the codes behind the comparison list: 0 for no comparison, 1 for last season, 2 for the
// plan. Without a last season, row 1 of the list means code 2, so a row must be translated through
// this vector before it is used as a code.
std::vector<std::uint64_t> collect_indices(bool last_season_present) {
    if (last_season_present) return {0, 1, 2};
    return {0, 2};
}

std::string account_items(const Game& game, std::uint64_t code) {
    // Codes above 2 share the text of code 2, so the text ids stay within 2363 to 2365.
    return game.text(static_cast<std::uint16_t>(2363 + std::min<std::uint64_t>(code, 2)));
}

// Writes one column and returns the value behind each position for the bars. Positions without a
// row keep the bar value 0, and their controls are not touched, so the caller has to clear them
// beforehand.
std::array<std::int64_t, 28> fill_statement_column(const Game& game, const DialogTemplate& d, View& view,
                                                   const core::AccountSummary& statement,
                                                   std::span<const std::uint16_t, 28> controls) {
    std::array<std::int64_t, 28> bars{};
    const auto put = [&](std::size_t position, std::string text) {
        if (controls[position] != 0) view.set_text(d, controls[position], std::move(text));
    };
    for (std::size_t k = 0; k < 28; ++k) {
        const int row = kPositionRows[k];
        if (row >= 0) {
            const std::int64_t v = statement.rows[static_cast<std::size_t>(row)];
            put(k, money_words_short(game, v));
            bars[k] = v;
        } else if (row == -3) {
            put(k, money_words_short(game, core::plus(statement.rows[13], statement.rows[15])));
            bars[k] = statement.rows[15];
        }
    }
    // The balance goes to one side only: a surplus to position 13, a deficit without its sign to
    // position 27. A balance of -250 shows 250 on the right and empties the left. A balance of 0
    // counts as a surplus.
    const std::int64_t b = statement.balance();
    if (b >= 0) {
        put(13, money_words_short(game, b));
        bars[13] = b;
        put(27, {});
    } else {
        put(13, {});
        put(27, money_words_short(game, core::minus(0, b)));
        bars[27] = core::minus(0, b);
    }
    return bars;
}

void fill_statement(std::uint64_t type, std::uint64_t comparison, ScreenContext& context, View& view) {
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    const Team* team = screen::active_club_record(context);
    if (team == nullptr || !context.state.world) return;
    const World& world = *context.state.world;
    const auto forecast = finance_forecast(game, context.state, team);

    // The current statement serves type 2 and is also the fallback when the forecast or the
    // manager's record needed by another type is not available.
    core::AccountSummary main = core::current_statement(*team);
    if (type == 0 && forecast) {
        main = core::budget_statement(*forecast);
    } else if (type == 1 && forecast) {
        main = core::projected_statement(*forecast);
    } else if (type == 3 && context.state.game) {
        if (const auto slot = lookups::human_slot(world, context.state.game->current_human);
            slot && *slot < world.managers.size()) {
            main = core::manager_statement(*team, world.managers[*slot]);
        }
    }
    std::optional<core::AccountSummary> other;
    // The last-season comparison is built from the main statement too, so the type has to be
    // settled before this point.
    if (comparison == 1) {
        if (const Extra* extra = active_extra_record(game, context.state)) other = core::overview_rows(*team, *extra, main);
    } else if (comparison == 2 && forecast) {
        other = core::plan_statement(*team, forecast->gate1);
    }

    // Both columns are emptied first. Otherwise the comparison figures of an earlier selection
    // would remain after switching to no comparison.
    for (std::uint16_t id : kMainColumn) {
        if (id != 0) view.set_text(d, id, {});
    }
    for (std::uint16_t id : kComparisonColumn) {
        if (id != 0) view.set_text(d, id, {});
    }
    const auto main_bars = fill_statement_column(game, d, view, main, kMainColumn);
    // Without a comparison all its values stay 0, so the main column alone sets the scale of the
    // bars.
    std::array<std::int64_t, 28> other_bars{};
    if (other) other_bars = fill_statement_column(game, d, view, *other, kComparisonColumn);

    view.set_text(d, 1616, game.text(main.balance() < 0 ? 3295 : 3106));
    const std::string heading = comparison == 1 ? game.text(2396) : comparison == 2 ? game.text(2395) : std::string{};
    view.set_text(d, 5780, heading);
    view.set_text(d, 5782, heading);
    finance_bars(d, view, main_bars, other_bars);
}

std::span<const std::uint16_t> StatementScreen::dialogs() const { return kStatementDialogs; }

void StatementScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const DialogTemplate& d = context.dialog_template;
    state_ = StatementState{};
    state_.year_review = std::holds_alternative<args::YearReview>(args);
    open_common(context, view, kStatementButton, context.game.text(kStatementTitle));
    const Team* team = screen::active_club_record(context);
    // In the year review the navigation bar and the two buttons with side effects are hidden, and
    // the dialog is left through control 1. In normal use control 1 and the year line are hidden
    // and the bar remains.
    if (state_.year_review) {
        for (std::uint16_t id : {hub::kNavigationBarId, kDonations, kIllegal}) finance_hide(view, d, id);
        view.set_text(d, kYearLine, finance_year_line(context.game, team));
    } else {
        for (std::uint16_t id : {std::uint16_t{1}, kYearLine}) finance_hide(view, d, id);
    }
    disable_filters::apply(view, d, disable_filters::Rule::FinanceReview, {.flag = state_.year_review});

    const Extra* extra = active_extra_record(context.game, context.state);
    // Last season is offered only if the club has an extra record and that record still keeps a
    // sheet.
    state_.comparisons = collect_indices(extra != nullptr && core::last_season_sheet_if_kept(extra->bytes).has_value());
    if (auto* combo = screen::control_state<widget::Combo>(d, view, kStatementType)) {
        combo->items = screen::text_range(context.game, 2366, 2369);
        // Row 2 is the current statement in fill_statement. Selecting it here does not write
        // state_.type; the fill below takes that from the fresh state.
        combo->selected = 2;
        combo->locked = state_.year_review;
    }
    if (auto* combo = screen::control_state<widget::Combo>(d, view, kComparison)) {
        combo->items.clear();
        for (std::uint64_t code : state_.comparisons) combo->items.push_back(account_items(context.game, code));
        combo->selected = 0;
    }
    fill_statement(state_.type, state_.comparison, context, view);
}

Transition StatementScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    if (const auto* row = std::get_if<ev::Row>(&event)) {
        const auto id = finance_id(d, row->control);
        const auto* combo = row->control < view.states.size() ? view.states[row->control].as<widget::Combo>() : nullptr;
        if (combo == nullptr) return transition::Stay{};
        const std::size_t selected = combo->selected.value_or(0);
        if (id == kStatementType) {
            state_.type = selected;
        } else if (id == kComparison) {
            // The list row is not the code: with {0, 2} row 1 selects the plan. A row beyond the
            // list falls back to no comparison.
            state_.comparison = selected < state_.comparisons.size() ? state_.comparisons[selected] : 0;
        } else {
            return transition::Stay{};
        }
        fill_statement(state_.type, state_.comparison, context, view);
        return transition::Stay{};
    }
    if (const auto* item = std::get_if<ev::Item>(&event)) {
        if (finance_id(d, item->control) != hub::kNavigationBarId) return transition::Stay{};
        Transition t = hub::navigate(context, view, item->item, kStatementButton);
        if (std::holds_alternative<transition::Open>(t)) state_.navigation_pending = true;
        return t;
    }
    const auto* click = std::get_if<ev::Click>(&event);
    if (click == nullptr) return transition::Stay{};
    const auto id = finance_id(d, click->control);
    if (!id) return transition::Stay{};
    if (*id == 1) return transition::Close{answer::Done{}};
    if (*id == kLicence) {
        const Team* team = screen::active_club_record(context);
        // The licence dialog needs a share above 0 percent; a club without one gets a message
        // instead.
        if (team != nullptr && team->licence_percentage(*context.state.world) > 0) return transition::Open{CycleRequest{64, args::Plain{}}};
        return finance_message(3108);
    }
    if (*id == kDonations) {
        if (context.state.game) {
            // One gift at a time may wait for its recipient: while a positive payment of this
            // human is pending, the donations dialog stays shut. A gift without a recipient adds
            // no pending payment there and so does not block the next one.
            for (const PendingPayment& p : context.state.game->pending_payments) {
                if (p.value == context.state.game->current_human && p.amount > 0) return finance_message(4602);
            }
        }
        state_.child_open = true;
        return transition::Open{CycleRequest{63, args::Plain{}}};
    }
    if (*id == kIllegal) {
        // The dialog can still be opened at half-week 92; from 93 on the message appears.
        if (context.state.world && context.state.world->globals.half_week() > 92) return finance_message(4599);
        state_.child_open = true;
        return transition::Open{CycleRequest{442, args::Plain{}}};
    }
    if (*id >= kFirstCalculation && *id <= kLastCalculation) {
        state_.calculation_open = true;
        // The calculation buttons have consecutive ids, so the distance from the first gives the
        // calculation's index. It is kept because stepping to the next or previous one starts from
        // it.
        state_.calculation = *id - kFirstCalculation;
        return transition::Open{
            CycleRequest{kalkulation::calculation_dialog(context, state_.calculation), args::Plain{}}};
    }
    return transition::Stay{};
}

Transition StatementScreen::returned(ScreenContext& context, View& view, const CycleAnswer& answer) {
    // Donations and dialog 442 may change the club's figures, so the statement is refilled
    // whatever they answered, with type and comparison as selected.
    if (state_.child_open) {
        state_.child_open = false;
        fill_statement(state_.type, state_.comparison, context, view);
        return transition::Stay{};
    }
    // The flags are read and cleared in one step, so a later answer from a different child is not
    // taken for this one's.
    const bool calculation = std::exchange(state_.calculation_open, false);
    if (!calculation) {
        const bool navigation = std::exchange(state_.navigation_pending, false);
        if (navigation && std::holds_alternative<answer::Done>(answer)) return transition::Close{answer::Done{}};
        return transition::Stay{};
    }
    if (const auto* choice = std::get_if<answer::Choice>(&answer);
        choice != nullptr && (choice->value == kalkulation::kNext || choice->value == kalkulation::kPrevious)) {
        // Next and previous come back as answers of the calculation dialog, which is then opened
        // anew with the neighbouring index. The flag was cleared above and must be set again, or
        // the following answer would be treated as coming from the navigation bar.
        state_.calculation = kalkulation::step_calculation(context, state_.calculation, choice->value);
        state_.calculation_open = true;
        return transition::Open{
            CycleRequest{kalkulation::calculation_dialog(context, state_.calculation), args::Plain{}}};
    }
    // Any other answer ends the browsing through the calculations, and the statement is brought up
    // to date.
    fill_statement(state_.type, state_.comparison, context, view);
    return transition::Stay{};
}

}  // namespace qz::screens::finances
