/*
 * Runs the merchandise dialogs: the article range, one article's settings and the account.
 * MerchandiseScreen::open loads the club's block from the world into
 * context.state.merchandise_work, and the three screens all read that working copy, so it has to
 * be opened first. Orders, price changes and dropped articles change the working copy through
 * take_work and put_work; only the OK click in MerchandiseScreen::event stores it back into the
 * world. Costs take another path: order() books into the Team record at once, the options on OK.
 * After the article dialog closes, MerchandiseScreen::returned rebuilds the list from the changed
 * copy.
 */
#include "qz_screens/screens/finances/merchandise.hpp"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "qz_core/world/lookups.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/seasonal.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/finances/format.hpp"

namespace qz::screens::merchandise {
namespace {

namespace core = ::qz::merchandise;

// dialogs() hands out spans over these arrays, so they need static storage; a local array would
// leave the span dangling.
constexpr std::array<std::uint16_t, 1> kRangeDialogs = {kRangeDialog};
constexpr std::array<std::uint16_t, 1> kArticleDialogs = {kArticleDialog};
constexpr std::array<std::uint16_t, 1> kAccountDialogs = {kAccountDialog};

// Bar positions, one per value. Neighbours lie 15 or 16 apart and chart_bars draws bars 10 wide,
// so a gap of 5 or 6 remains. The array length also limits how many values are drawn.
constexpr std::array<std::int32_t, 8> kSalesBarsX = {6, 22, 37, 52, 68, 83, 98, 114};
constexpr std::array<std::int32_t, 10> kArticleBarsX = {10, 26, 42, 58, 73, 88, 103, 119, 135, 150};
constexpr Rgba4 kBarColour = {255, 102, 102, 255};
// Highest index into kStepUnitCounts and kStepPercents, so both tables need at least eleven
// entries.
constexpr int kLastStep = 10;

// Team fields the merchandise books into: the options' cost and the orders' cost.
constexpr std::int64_t kOptionCostAt = 1240;
// order() adds to this field, and AccountScreen subtracts it from the sales at kSalesAt.
constexpr std::int64_t kOrderCostAt = 1376;
constexpr std::int64_t kSalesAt = 1380;
constexpr std::int64_t kMerchandiseResultAt = 1116;
constexpr std::int64_t kRivalAt = 258;

// The three events a value control can send. The handlers take only the fact of a change from them
// and read the new value from the control itself, so all kinds of control are handled alike.
bool merch_value_event(const UiEvent& event) {
    return std::holds_alternative<ev::SpinStep>(event) || std::holds_alternative<ev::Step>(event) ||
           std::holds_alternative<ev::SetValue>(event);
}

// The value control with the id, whichever kind the dialog file gives it.
widget::Range* merch_range(const DialogTemplate& d, View& view, std::uint16_t id) {
    // Tries each kind in turn and returns the shared Range base. The result is null when the id
    // belongs to none of them, so callers must test it.
    if (auto* s = screen::control_state<widget::Spin>(d, view, id)) return s;
    if (auto* s = screen::control_state<widget::Slider>(d, view, id)) return s;
    return screen::control_state<widget::Fader>(d, view, id);
}

// Turns the event's control index into the dialog's control id. An index outside the template
// gives no id, and the event handlers then ignore the event.
std::optional<std::uint16_t> merch_id(const DialogTemplate& d, const UiEvent& event) {
    const std::size_t i = events::control(event);
    return i < d.controls.size() ? d.controls[i].id : std::optional<std::uint16_t>{};
}

// An event without a control has an empty id, which compares unequal to every number, so it never
// counts as a click.
bool merch_clicked(const DialogTemplate& d, const UiEvent& event, std::uint16_t id) {
    return std::holds_alternative<ev::Click>(event) && merch_id(d, event) == id;
}

// The working copy of the block, taken out of the shared state for a change and put back after.
std::optional<core::Merchandise> take_work(SharedState& state) {
    if (!state.merchandise_work) return std::nullopt;
    // The bytes are moved out and the state is emptied, so until put_work runs the other functions
    // find no block. A path that returns without put_work discards the working copy.
    core::Merchandise m{std::move(*state.merchandise_work), 0};
    state.merchandise_work.reset();
    return m;
}
void put_work(SharedState& state, core::Merchandise&& m) { state.merchandise_work = std::move(m.bytes); }

// The catalogue of the loaded executable; 69 rows, cheap to make where it is needed.
Catalogue merch_catalogue(const Game& game) {
    // Without a loaded base the catalogue is empty; callers compare the kind with its size and
    // fall back to price 0 and text 0.
    return game.base() ? article_catalogue(game.base()->rules.merchandise) : Catalogue{};
}

// Adds to a Team i32 field, wrapping as the classic sums do.
void merch_book(Team& team, std::int64_t at, std::int64_t amount) {
    const std::int32_t v = team.get_at<records::I32>(at, "merchandise");
    // The sum is made in unsigned arithmetic because signed overflow is undefined. Only the low 32
    // bits of amount count: 2147483647 plus 1 becomes -2147483648.
    const auto sum = static_cast<std::uint32_t>(v) + static_cast<std::uint32_t>(amount);
    team.put_at<records::I32>(at, static_cast<std::int32_t>(sum), "merchandise");
}

std::int32_t team_i32(const Team& team, std::int64_t at) { return team.get_at<records::I32>(at, "merchandise"); }

// Height from the dialog template, or 0 for a missing control. With height 0, chart_bars gets a
// negative bar height for positive values and draws none of them.
std::int32_t merch_height(const DialogTemplate& d, std::uint16_t id) {
    const auto i = screen::control_index(d, id);
    if (!i) return 0;
    const rch::Rect& r = d.controls[*i].rect;
    return static_cast<std::int32_t>(r.bottom - r.top);
}

// The name of an article with the club's and its rival's names and the year's design filled in.
std::string article_name(const ScreenContext& context, const core::Merchandise& block, std::uint16_t text) {
    const Team* team = screen::active_club_record(context);
    if (team == nullptr || !context.state.world) return {};
    const World& world = *context.state.world;
    std::string rival_name;
    const std::uint8_t rival = team->get_at<records::U8>(kRivalAt, "merchandise");
    // A number with the top bit set (128 and up) names no rival, and the name stays empty.
    // Otherwise the rival is the team of the same country with that club number; if none is found,
    // the name stays empty too.
    if ((rival & 0x80u) == 0) {
        const auto it = std::find_if(world.teams.begin(), world.teams.end(), [&](const Team& t) {
            return t.country() == team->country() && t.club_number() == rival;
        });
        if (it != world.teams.end()) rival_name = it->merchandise_name();
    }
    return core::expand_text(block, context.game.text(text), team->merchandise_name(), rival_name,
                             world.globals.season_year());
}

void price_difference_text(const ScreenContext& context, View& view) {
    const DialogTemplate& d = context.dialog_template;
    // The value is signed: 20 shows "20%" with the discount label, -15 shows "15%" with the
    // surcharge label. Zero, also used when there is no working copy, counts as a discount.
    const std::int16_t percent =
        context.state.merchandise_work ? core::Merchandise{*context.state.merchandise_work, 0}.fan_discount() : 0;
    view.set_text(d, kFansPercent, fmt::format("{}%", std::abs(std::int32_t{percent})));
    view.set_text(d, kFansLabel, percent >= 0 ? "Rabatt für Fans" : "Zuschlag für Fans");
}

void show_step(const DialogTemplate& d, View& view, int step) {
    // The clamp keeps the index inside both tables whatever the caller passes.
    const auto s = static_cast<std::size_t>(std::clamp(step, 0, kLastStep));
    view.set_text(d, kStepUnits, std::to_string(kStepUnitCounts[s]));
    view.set_text(d, kStepPercent, fmt::format("{}%", kStepPercents[s]));
}

// Rebuilds the list from the working copy, so it has to run after put_work; with the copy taken
// out it returns at once and the old rows stay.
void fill_articles(const ScreenContext& context, View& view) {
    const DialogTemplate& d = context.dialog_template;
    auto* list = screen::control_state<widget::List>(d, view, kArticles);
    if (list == nullptr || !context.state.merchandise_work || !context.state.world) return;
    const core::Merchandise block{*context.state.merchandise_work, 0};
    const Catalogue catalogue = merch_catalogue(context.game);
    const std::vector<std::uint16_t> deliveries = core::base_values(*context.state.world);
    const float picture_at = list->tab_stops.empty() ? 0.0f : list->tab_stops.front();
    list->items.clear();
    list->row_pictures.clear();
    list->row_values.clear();
    for (const core::ArticleSummary& a : block.active_articles()) {
        const auto kind = static_cast<std::size_t>(a.kind);
        // The article's kind indexes the catalogue's three parallel vectors. A kind beyond them
        // still gets a row, with purchase price, text and picture 0.
        const bool listed = kind < catalogue.kinds.size();
        const std::int32_t purchase = listed ? catalogue.kinds[kind].unit_cost : 0;
        const std::uint16_t text = listed ? catalogue.texts[kind] : 0;
        const std::uint16_t picture = listed ? catalogue.pictures[kind] : 0;
        const std::uint16_t delivery = kind < deliveries.size() ? deliveries[kind] : 0;
        list->items.push_back(fmt::format("{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}", article_name(context, block, text),
                                          hundredths_text(purchase),
                                          hundredths_text(block.sale_price(catalogue.kinds, a)), a.units_now,
                                          a.units_on_order, a.current_sales, a.weekly, delivery));
        list->row_pictures.push_back({{picture_at, picture}});
        // Each row carries its article's slot, because the row number need not equal it. The row
        // event reads the slot back from here.
        list->row_values.push_back(static_cast<std::uint64_t>(a.slot));
    }
    // This clears only the highlight in the list. MerchandiseScreen keeps selected_slot_, so
    // kOrderOne still refers to the last picked article after a refill.
    list->selected.reset();
    // A refill after a price change keeps the rows in view; one after an article left the range
    // may have fewer rows.
    list->first_row = std::min(list->first_row, list->items.empty() ? 0 : list->items.size() - 1);
}

void sales_chart(const ScreenContext& context, View& view) {
    const DialogTemplate& d = context.dialog_template;
    auto* paint = screen::control_state<widget::Paint>(d, view, kSalesChart);
    const Team* team = screen::active_club_record(context);
    if (paint == nullptr || team == nullptr || !context.state.world) return;
    const World& world = *context.state.world;
    const std::size_t slot = team->extra_slot();
    // The extra slot counts from 1, so slot 1 is extras[0]; 0 or a slot past the end leaves the
    // chart untouched.
    if (slot < 1 || slot > world.extras.size()) return;
    // The span below only views this vector, so the vector must outlive it.
    const std::vector<std::int32_t> all = world.extras[slot - 1].statistics_list_d();
    const std::span<const std::int32_t> shown =
        std::span<const std::int32_t>(all).last(std::min(all.size(), kSalesBarsX.size()));
    const std::int32_t largest = shown.empty() ? 0 : *std::max_element(shown.begin(), shown.end());
    // The old bars are removed before the test, so a club without positive sales gets an empty
    // chart. Otherwise the largest value is itself the scale and its bar takes the full drawable
    // height.
    paint->fills.clear();
    if (largest <= 0) return;
    paint->fills = chart_bars(shown, kSalesBarsX, largest, merch_height(d, kSalesChart));
}

// Orders the step's units of one article (the selected one) or of all, booking the cost at once.
void order(ScreenContext& context, View& view, int step, std::optional<int> slot) {
    const std::int32_t units = kStepUnitCounts[static_cast<std::size_t>(std::clamp(step, 0, kLastStep))];
    std::optional<core::Merchandise> block = take_work(context.state);
    if (!block) return;
    const std::vector<std::uint16_t> deliveries =
        context.state.world ? core::base_values(*context.state.world) : std::vector<std::uint16_t>{};
    const Catalogue catalogue = merch_catalogue(context.game);
    std::int32_t cost = 0;
    if (slot) {
        const core::Order o = block->order_units(catalogue.kinds, deliveries, *slot, units);
        // A refused order leaves the cost at 0, so the booking below changes nothing.
        if (o.ordered) cost = o.cost;
    } else {
        cost = block->order_all(catalogue.kinds, deliveries, units);
    }
    // The block must be back in the state before fill_articles reads it, or the list would not
    // show the new order.
    put_work(context.state, std::move(*block));
    if (Team* team = screen::active_club_record_mut(context)) merch_book(*team, kOrderCostAt, cost);
    fill_articles(context, view);
}

}  // namespace

// Gives each of the three dialogs a control kCaption holding its title; the open methods write the
// title into that control. Dialogs absent from the map are skipped.
void patch_dialogs(rch::DialogMap& dialogs) {
    for (const std::uint16_t number : {kRangeDialog, kArticleDialog, kAccountDialog}) {
        auto it = dialogs.find(number);
        if (it != dialogs.end()) patches::insert_caption(it->second, kCaption, it->second.title);
    }
}

Catalogue article_catalogue(std::span<const MerchandiseRow> rows) {
    Catalogue c;
    // A row's position is the article kind, and the three vectors must grow together. Leaving out
    // a row would shift every later kind to the wrong price, name and picture.
    for (const MerchandiseRow& row : rows) {
        c.kinds.push_back(core::ArticleKind{static_cast<std::int32_t>(row.w2), static_cast<std::int32_t>(row.w3),
                                            static_cast<std::uint8_t>(row.w4 & 1u)});
        c.texts.push_back(row.w0);
        c.pictures.push_back(row.w1);
    }
    return c;
}

// A month past the end of the table gives 0, which makes newly chosen options cost nothing.
std::int32_t option_factor(std::span<const std::uint8_t> months, std::uint16_t month) {
    return month < months.size() ? months[month] : 0;
}

// Rounds up to a fifth, a quarter, a half or the whole of the next power of ten above the value.
// For 180 the power is 1000 and 200 is returned; 230 gives 250, 430 gives 500 and 600 gives 1000.
std::int64_t chart_scale(std::int64_t largest) {
    std::int64_t o = 10;
    while (o <= largest) o *= 10;
    for (const std::int64_t t : {o / 5, o / 4, o / 2}) {
        if (t >= largest) return t;
    }
    return o;
}

std::vector<widget::PaintFill> chart_bars(std::span<const std::int32_t> values, std::span<const std::int32_t> xs,
                                          std::int64_t scale, std::int32_t height) {
    std::vector<widget::PaintFill> bars;
    if (scale <= 0) return bars;
    for (std::size_t k = 0; k < values.size() && k < xs.size(); ++k) {
        // Ten units of the height stay free above a full bar. With height 110 and scale 200, the
        // value 180 gives 180 * 100 / 200 = 90, and the bar starts at 111 - 90 = 21. The product
        // is 64-bit, so large values do not overflow before the division.
        const std::int64_t h = std::int64_t{values[k]} * (height - 10) / scale;
        // Zero and values too small for one unit get no bar, but the following values keep their
        // own positions.
        if (h <= 0) continue;
        bars.push_back(widget::PaintFill{xs[k], static_cast<std::int32_t>(height + 1 - h), 10,
                                         static_cast<std::int32_t>(h), kBarColour});
    }
    return bars;
}

// Dialog 56 ---------------------------------------------------------------------------------

std::span<const std::uint16_t> MerchandiseScreen::dialogs() const { return kRangeDialogs; }

void MerchandiseScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    // The starting step appears three times in this method: here, in the control's value and as
    // the literal texts "500" and "0%". They have to change together, in line with entry 3 of the
    // step tables.
    step_ = 3;
    selected_slot_ = 0;
    first_at_open_ = false;
    second_at_open_ = false;
    article_open_ = false;
    const DialogTemplate& d = context.dialog_template;
    view.set_text(d, kCaption, d.title);
    screen::seasonal_buttons(context, view);

    const Team* team = screen::active_club_record(context);
    std::optional<core::Merchandise> block;
    if (team != nullptr && context.state.world) block = core::load_block(*context.state.world, *team);
    if (block) {
        // The options' state at opening is kept so that OK charges only for newly chosen ones. An
        // option already on is ticked and disabled, so it cannot be switched off here.
        first_at_open_ = block->first_option();
        second_at_open_ = block->second_option();
        for (const auto& [id, on] : {std::pair{kFirstOption, first_at_open_}, std::pair{kSecondOption, second_at_open_}}) {
            if (auto* check = screen::control_state<widget::Check>(d, view, id)) {
                check->checked = on;
                check->disabled = on;
            }
        }
        if (widget::Range* fans = merch_range(d, view, kFansSlider)) {
            fans->min = 0;
            fans->max = 100;
            // The control runs from 0 to 100 and the discount from -50 to 50, so 50 is added here
            // and subtracted again in event(). A discount of 20 puts the control at 70.
            fans->set_clamped(std::int64_t{block->fan_discount()} + 50);
        }
    }
    if (widget::Range* step = merch_range(d, view, kStep)) {
        step->min = 0;
        step->max = kLastStep;
        step->value = 3;
    }
    // This must come after the options and discount are read, as it moves the bytes away, and
    // before the texts and the list are filled, as they read the shared copy. Without a block the
    // state is cleared, so no copy from an earlier opening is used.
    if (block) context.state.merchandise_work = std::move(block->bytes);
    else context.state.merchandise_work.reset();

    price_difference_text(context, view);
    view.set_text(d, kStepUnits, "500");
    view.set_text(d, kStepPercent, "0%");
    fill_articles(context, view);
    sales_chart(context, view);

    if (const auto i = screen::control_index(d, kArticleCount)) {
        const std::size_t count =
            context.state.merchandise_work ? core::Merchandise{*context.state.merchandise_work, 0}.active_articles().size() : 0;
        // The control's own template text serves as the format for the count, so it is read from d
        // and not from the view.
        view.set_text(d, kArticleCount,
                      finances::format_printf(d.controls[*i].text, {static_cast<std::int64_t>(count)}));
    }
    view.enable_all_targets(d);
}

Transition MerchandiseScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool flag) {
    const DialogTemplate& d = context.dialog_template;
    const auto id = merch_id(d, event);
    if (!id) return transition::Stay{};
    if (merch_value_event(event) && *id == kStep) {
        if (const widget::Range* step = merch_range(d, view, kStep)) step_ = std::clamp(step->value, 0, kLastStep);
        show_step(d, view, step_);
        return transition::Stay{};
    }
    if (merch_value_event(event) && *id == kFansSlider) {
        const widget::Range* fans = merch_range(d, view, kFansSlider);
        if (fans != nullptr && context.state.merchandise_work) {
            core::Merchandise block{std::move(*context.state.merchandise_work), 0};
            // Position 35 becomes -15, a surcharge. The list is refilled below because its sale
            // prices are computed from the block.
            block.set_fan_discount(static_cast<std::int16_t>(fans->value - 50));
            put_work(context.state, std::move(block));
        }
        price_difference_text(context, view);
        fill_articles(context, view);
        return transition::Stay{};
    }
    if (merch_clicked(d, event, kOrderAll)) {
        order(context, view, step_, std::nullopt);
        return transition::Stay{};
    }
    if (merch_clicked(d, event, kOrderOne)) {
        order(context, view, step_, selected_slot_);
        return transition::Stay{};
    }
    if (merch_clicked(d, event, kAccount)) return transition::Open{CycleRequest{kAccountDialog, args::Plain{}}};
    if (std::holds_alternative<ev::Row>(event) && *id == kArticles) {
        const auto* list = screen::control_state<widget::List>(d, view, kArticles);
        if (list == nullptr || !list->selected || *list->selected >= list->row_values.size()) return transition::Stay{};
        const std::uint64_t slot = list->row_values[*list->selected];
        // The slot is remembered on every row event for kOrderOne. Only when flag is set does the
        // event also open the article dialog.
        selected_slot_ = static_cast<int>(std::min<std::uint64_t>(slot, core::kArticleSlots));
        if (!flag) return transition::Stay{};
        // Tells returned() that the article dialog was opened; the account dialog leaves this
        // unset, so no refill follows it.
        article_open_ = true;
        const auto number = static_cast<std::uint16_t>(slot <= 0xFFFF ? slot : 0);
        return transition::Open{CycleRequest{kArticleDialog, args::Number{number}}};
    }
    if (merch_clicked(d, event, 1)) {
        const auto* first = screen::control_state<widget::Check>(d, view, kFirstOption);
        const auto* second = screen::control_state<widget::Check>(d, view, kSecondOption);
        const bool o = first != nullptr && first->checked;
        const bool t = second != nullptr && second->checked;
        // The copy is taken and not put back, so the shared state holds none once the dialog
        // closes. Without a copy the dialog closes and books nothing.
        std::optional<core::Merchandise> block = take_work(context.state);
        if (!block) return transition::Close{answer::Done{}};
        block->set_first_option(o);
        block->set_second_option(t);
        std::int32_t factor = 0;
        if (context.state.world && context.game.base()) {
            // The option prices depend on the current month. Without a world or a loaded base the
            // factor stays 0.
            factor = option_factor(context.game.base()->rules.market_tables.months, context.state.world->globals.today()[1]);
        }
        std::int64_t cost = 0;
        // Only a change from off to on is charged. If the first option was on at opening and the
        // second is newly ticked with factor 3, the cost is three times kSecondOptionPrice.
        if (!second_at_open_ && t) cost += std::int64_t{kSecondOptionPrice} * factor;
        if (!first_at_open_ && o) cost += std::int64_t{kFirstOptionPrice} * factor;
        if (Team* team = screen::active_club_record_mut(context)) {
            merch_book(*team, kOptionCostAt, cost);
            block->store_block(*context.state.world, team->extra_slot());
        }
        return transition::Close{answer::Done{}};
    }
    return transition::Stay{};
}

Transition MerchandiseScreen::returned(ScreenContext& context, View& view, const CycleAnswer&) {
    // The exchange clears the mark, so one opening leads to one refill. The answer is not looked
    // at: the list is rebuilt after a cancel too.
    if (std::exchange(article_open_, false)) fill_articles(context, view);
    return transition::Stay{};
}

// Dialog 57 ---------------------------------------------------------------------------------

std::span<const std::uint16_t> ArticleScreen::dialogs() const { return kArticleDialogs; }

void ArticleScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    // Everything is reset before the early returns, so no steps or slot from an earlier article
    // remain when the number or the working copy is missing.
    steps_.clear();
    slot_ = 0;
    kind_ = 0;
    chosen_ = 0;
    asked_to_drop_ = false;
    const DialogTemplate& d = context.dialog_template;
    view.set_text(d, kCaption, d.title);
    const auto* number = std::get_if<args::Number>(&args);
    if (number == nullptr || !context.state.merchandise_work) return;
    slot_ = number->number;
    const core::Merchandise block{*context.state.merchandise_work, 0};
    const core::ArticleSummary a = block.article_summary(slot_);
    if (a.state == 2) return;

    kind_ = a.kind;
    const Catalogue catalogue = merch_catalogue(context.game);
    const auto kind = static_cast<std::size_t>(a.kind);
    const bool listed = kind < catalogue.kinds.size();
    const std::int32_t base_price = listed ? catalogue.kinds[kind].base_price : 0;
    const std::int32_t purchase = listed ? catalogue.kinds[kind].unit_cost : 0;
    const std::uint16_t text = listed ? catalogue.texts[kind] : 0;
    const bool fixed = listed && catalogue.kinds[kind].fixed == 1;

    steps_ = core::price_steps(base_price);
    const auto at = std::find_if(steps_.begin(), steps_.end(),
                                 [&](const core::PriceStep& s) { return s.markup == a.markup; });
    // The current price is found by its markup among the steps; if no step has that markup, the
    // first is chosen.
    chosen_ = at != steps_.end() ? static_cast<std::size_t>(at - steps_.begin()) : 0;

    view.set_text(d, kArticleName, article_name(context, block, text));
    view.set_text(d, kUnits, std::to_string(a.units_now));
    view.set_text(d, kBasePrice, hundredths_text(base_price));
    view.set_text(d, kPurchasePrice, hundredths_text(purchase));
    if (widget::Range* spin = merch_range(d, view, kPriceStep)) {
        spin->min = 0;
        // With no steps size() - 1 would wrap around, so fewer than two steps give the range 0 to
        // 0. Five steps give 0 to 4.
        spin->max = steps_.size() < 2 ? 0 : static_cast<std::int32_t>(steps_.size() - 1);
        spin->set_clamped(static_cast<std::int64_t>(chosen_));
    }
    view.set_text(d, kStepPrice, hundredths_text(chosen_ < steps_.size() ? steps_[chosen_].price : 0));
    if (auto* check = screen::control_state<widget::Check>(d, view, kArticleFlag)) check->checked = a.state == 1;
    // A fixed article loses its drop button.
    if (fixed) {
        if (const auto i = screen::control_index(d, kDrop); i && *i < view.states.size()) view.states[*i].hidden = true;
    }

    const std::array<std::int32_t, 10> figures = block.article_figures(slot_);
    const std::int32_t largest = *std::max_element(figures.begin(), figures.end());
    const auto top = screen::control_index(d, kChartTop);
    // Without a positive figure the label is hidden and no bars are set. Otherwise the label shows
    // the largest figure itself while the bars use the rounded scale, so for 180 the highest bar
    // fills nine tenths of the drawable height.
    if (largest < 1) {
        if (top && *top < view.states.size()) view.states[*top].hidden = true;
    } else {
        if (top) view.set_text(d, kChartTop, fmt::format("{} {}", d.controls[*top].text, largest));
        if (auto* paint = screen::control_state<widget::Paint>(d, view, kArticleChart)) {
            paint->fills = chart_bars(figures, kArticleBarsX, chart_scale(largest), merch_height(d, kArticleChart));
        }
    }
    view.enable_all_targets(d);
}

Transition ArticleScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    const auto id = merch_id(d, event);
    if (!id) return transition::Stay{};
    if (merch_value_event(event) && *id == kPriceStep) {
        if (const widget::Range* spin = merch_range(d, view, kPriceStep)) {
            // A negative value must become 0 before the cast, which would otherwise turn it into a
            // huge index. The choice is only held in the screen until OK, so cancel leaves the
            // block's price as it was.
            chosen_ = static_cast<std::size_t>(std::max(spin->value, 0));
        }
        view.set_text(d, kStepPrice, hundredths_text(chosen_ < steps_.size() ? steps_[chosen_].price : 0));
        return transition::Stay{};
    }
    if (merch_clicked(d, event, kArticleCancel)) return transition::Close{answer::Cancel{}};
    if (merch_clicked(d, event, kDrop)) {
        // Marks the next answer as belonging to the drop question; nothing is removed until
        // returned() receives Done.
        asked_to_drop_ = true;
        return transition::Open{CycleRequest{kQuestionDialog, args::Text{kDropQuestion}}};
    }
    if (merch_clicked(d, event, 1)) {
        const auto* check = screen::control_state<widget::Check>(d, view, kArticleFlag);
        const std::uint8_t f = check != nullptr && check->checked ? 1 : 0;
        // Without price steps the markup is written as 0.
        const std::int16_t markup = chosen_ < steps_.size() ? steps_[chosen_].markup : 0;
        if (std::optional<core::Merchandise> block = take_work(context.state)) {
            block->set_article_options(slot_, markup, f);
            put_work(context.state, std::move(*block));
        }
        return transition::Close{answer::Done{}};
    }
    return transition::Stay{};
}

Transition ArticleScreen::returned(ScreenContext& context, View&, const CycleAnswer& answer) {
    // The exchange stands first so that the mark is cleared whatever the answer is. Any answer but
    // Done keeps the article and the dialog open.
    if (!std::exchange(asked_to_drop_, false) || !std::holds_alternative<answer::Done>(answer)) {
        return transition::Stay{};
    }
    if (std::optional<core::Merchandise> block = take_work(context.state)) {
        // The article is removed by its kind, not by its slot. Closing with Done then brings the
        // range dialog back, which refills its list without the article.
        block->drop_article(merch_catalogue(context.game).kinds, kind_);
        put_work(context.state, std::move(*block));
    }
    return transition::Close{answer::Done{}};
}

// Dialog 372 --------------------------------------------------------------------------------

std::span<const std::uint16_t> AccountScreen::dialogs() const { return kAccountDialogs; }

void AccountScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    view.set_text(d, kCaption, d.title);
    if (const Team* team = screen::active_club_record(context)) {
        const Game& game = context.game;
        const std::int32_t summary =
            context.state.merchandise_work ? core::Merchandise{*context.state.merchandise_work, 0}.summary_amount() : 0;
        // The amounts are widened to 64 bits so that their difference cannot overflow. Sales of
        // 50000 and orders of 20000 show 30000.
        const std::int64_t sales = team_i32(*team, kSalesAt);
        const std::int64_t orders = team_i32(*team, kOrderCostAt);
        view.set_text(d, kAccountFigures, money_text(game, sales));
        // The five figures use consecutive control ids from kAccountFigures on. This one comes
        // from the working copy and is not part of the difference; the others come from the Team
        // record, where order() has already booked orders placed since the range dialog opened.
        view.set_text(d, kAccountFigures + 1, money_text(game, summary));
        view.set_text(d, kAccountFigures + 2, money_text(game, orders));
        view.set_text(d, kAccountFigures + 3, money_text(game, sales - orders));
        view.set_text(d, kAccountFigures + 4, money_text(game, team_i32(*team, kMerchandiseResultAt)));
    }
    view.enable_all_targets(d);
}

Transition AccountScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    if (merch_clicked(context.dialog_template, event, 1)) return transition::Close{answer::Done{}};
    return transition::Stay{};
}

}  // namespace qz::screens::merchandise
