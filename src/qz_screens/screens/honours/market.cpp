/*
 * Lets the manager trade shares with his private money (dialog 431), look at one share's price
 * chart (432) and see the strongest movers (433). Free helpers turn prices and holdings into
 * texts, row lists and chart shapes; the three screens put these into the view and answer events
 * with a transition. Shares and holdings live in the world, while the trading screen remembers the
 * shown group, the selected share and the selected holding slot. After a trade the money and lists
 * are refreshed first and the panel is set up last, because its limits depend on the new money and
 * counts.
 */
#include "qz_screens/screens/honours/market.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "qz_core/world/lookups.hpp"
#include "qz_core/world/numbers.hpp"
#include "qz_core/world/rules/market.hpp"
#include "qz_core/world/step_scale.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/finances/format.hpp"
#include "qz_screens/screens/honours/betting.hpp"

namespace qz::screens::honours {
namespace {

using screen::control_index;
using screen::control_state;

// Negates in unsigned arithmetic, so the smallest 64-bit value, whose positive counterpart does
// not fit in a signed number, still gets its right magnitude.
std::uint64_t market_magnitude(std::int64_t a) {
    return a < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(a) : static_cast<std::uint64_t>(a);
}

// A key whose integer order is the total order of the floats (-0 before +0, NaN at the ends).
std::int64_t market_total_order(float f) {
    // Read as a signed integer, the bit pattern of a positive float already grows with its value;
    // a negative float has the top bit set and its pattern runs the other way.
    const auto bits = static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(f));
    // Mirrors the negative half below zero: -0 has the pattern INT32_MIN and becomes -1, just
    // under +0 at 0, while -1.0 becomes -1065353217. The 64-bit type keeps the subtraction from
    // overflowing.
    return bits < 0 ? std::int64_t{std::numeric_limits<std::int32_t>::min()} - bits - 1 : bits;
}

// Finds the inner weeks whose price is strictly above (or below) both neighbours. The first and
// last week have one neighbour and cannot count, nor does a plateau: 3, 5, 5, 2 has no maximum.
// The indices come out ascending, which push_trend_line relies on.
std::vector<std::size_t> market_extremes(std::span<const float> prices, bool maxima) {
    std::vector<std::size_t> out;
    // Written as i + 1 < size because size - 1 would wrap round to a huge number for an empty
    // list.
    for (std::size_t i = 1; i + 1 < prices.size(); ++i) {
        const float p = prices[i];
        const bool hit = maxima ? p > prices[i - 1] && p > prices[i + 1] : p < prices[i - 1] && p < prices[i + 1];
        if (hit) out.push_back(i);
    }
    return out;
}

}  // namespace

// Goes through whole hundredths, so 12.5 reaches hundredths_text as 1250.
std::string price_text(double price) { return hundredths_text(numbers::integer_part<std::int32_t>(price * 100.0)); }

// Picks one of three text shapes by magnitude and hands over the groups of digits: 1,234 gives 1
// and 234, while 12,345,678 gives 12 and 34, the second being hundredths of a million cut off, not
// rounded. The sign travels apart from the digits.
std::string market_money_text(const Game& game, std::int64_t amount) {
    const bool negative = amount < 0;
    const std::uint64_t m = market_magnitude(amount);
    if (m < 1'000) return finances::money_shape(game.text(2907), negative, {m});
    if (m < 1'000'000) return finances::money_shape(game.text(2906), negative, {m / 1'000, m % 1'000});
    return finances::money_shape(game.text(2905), negative, {m / 1'000'000, m % 1'000'000 / 10'000});
}

bool lowercase_less(std::string_view a, std::string_view b) { return name_key_less(a, b); }

// Turns the ring round: ring_price counts back from the current week at 0, the result runs from
// the oldest to the newest. With n = 10, out[0] is ring_price(9) and out[9] is ring_price(0).
std::vector<float> collect_chart_prices(const Share& share, std::size_t n) {
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = share.ring_price(n - 1 - i);
    return out;
}

// The local peaks of a price series; price_chart draws the blue line through the last two.
std::vector<std::size_t> collect_market_indices_c(std::span<const float> prices) { return market_extremes(prices, true); }
// The local lows, strict like the peaks; they carry the red line of the chart.
std::vector<std::size_t> collect_market_indices_d(std::span<const float> prices) {
    return market_extremes(prices, false);
}

// The shares that rose or stood still: a change of exactly 0 belongs here, so an unchanged share
// can appear among the risers. A NaN change fails this test and the one for the fallers, and such
// a share is in neither list.
std::vector<std::size_t> collect_market_indices_a(std::span<const Share> shares) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        if (shares[i].change >= 0.0f) out.push_back(i);
    }
    return out;
}

// The counterpart with a strict test, so that no share lands in both lists.
std::vector<std::size_t> collect_market_indices_b(std::span<const Share> shares) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        if (shares[i].change < 0.0f) out.push_back(i);
    }
    return out;
}

// Builds the rows in the given order until `limit` rows exist. The limit counts rows made, not
// indices read, so an index beyond the shares is passed over without using up a place.
std::vector<std::string> collect_mover_rows(std::span<const Share> shares, std::span<const std::size_t> order,
                                            std::size_t limit) {
    std::vector<std::string> rows;
    for (std::size_t k = 0; k < order.size() && rows.size() < limit; ++k) {
        if (order[k] >= shares.size()) continue;
        const Share& s = shares[order[k]];
        const float now = s.ring_price(0);
        const float before = s.ring_price(1);
        // The tabs separate the columns of the list: name, current price, price of the week
        // before, change in percent, available shares and the difference of the two prices.
        rows.push_back(fmt::format("{}\t{:.2f}\t{:.2f}\t{:.2f}%\t{}\t{:.2f}", s.name, now, before, s.change,
                                   finances::group_thousands(s.available), now - before));
    }
    return rows;
}

namespace market {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::array<std::uint16_t, 1> kTradingDialogs = {431};
constexpr std::array<std::uint16_t, 1> kChartDialogs = {432};
constexpr std::array<std::uint16_t, 1> kMoverDialogs = {433};
// The small charts beside the trading lists go back ten weeks, the chart of dialog 432 goes back
// 52. Both lengths are handed to price_chart, which fits its bars to them.
constexpr std::size_t kPanelWeeks = 10;
constexpr std::size_t kChartWeeks = 52;

// The lowest byte is red, the next green, the third blue; the top byte is ignored. 0x00FF8040
// gives red 0x40, green 0x80 and blue 0xFF.
Rgb market_rgb(std::uint32_t c) {
    return Rgb{static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>(c >> 8 & 0xFF),
               static_cast<std::uint8_t>(c >> 16 & 0xFF)};
}

// The colours by which rows show how a share has moved, read from the market rules of the game's
// base data. Without base data both vectors stay empty.
struct MarketColours {
    std::vector<float> thresholds;
    std::vector<std::uint32_t> colours;

    explicit MarketColours(const Game& game) {
        if (const auto& base = game.base()) {
            // The limits are kept in the rules as raw 32-bit patterns, so they are reinterpreted
            // as floats; a numeric conversion would give quite different limits.
            for (std::uint32_t bits : base->rules.market.grade_limits) thresholds.push_back(std::bit_cast<float>(bits));
            colours = base->rules.market.grades;
        }
    }
    screen::MarketGrades grades() const { return {thresholds, colours}; }
    Rgb of_change(float change) const { return market_rgb(qz::market::grade_for_value(thresholds, colours, change)); }
    // Picks a colour by its place instead of by a change; a place past the end gives 0, which is
    // black.
    Rgb numbered(std::size_t i) const { return market_rgb(i < colours.size() ? colours[i] : 0); }
};

// A button counts as OK by its picture 1272 or, for a control of whatever kind, by the id 1. The
// screens close on it, and an index outside the template is simply not OK.
bool market_ok_button(const DialogTemplate& d, std::size_t index) {
    if (index >= d.controls.size()) return false;
    const rch::DialogControl& c = d.controls[index];
    const auto* button = c.kind.get<rch::ControlKind::Button>();
    return (button != nullptr && button->picture == 1272) || c.id == std::optional<std::uint16_t>{1};
}

std::optional<std::uint16_t> market_id_at(const DialogTemplate& d, std::size_t index) {
    return index < d.controls.size() ? d.controls[index].id : std::nullopt;
}

// view.states runs parallel to the template's controls, so the index found in the template is
// checked against the states before it is used.
void market_set_hidden(View& view, const DialogTemplate& d, std::uint16_t id, bool hidden) {
    if (const auto i = control_index(d, id); i && *i < view.states.size()) view.states[*i].hidden = hidden;
}

// The colour is set together with the own_colour flag, which marks that the text carries a colour
// of its own. A missing control, or one that is not a text, is left alone.
void market_set_colour(View& view, const DialogTemplate& d, std::uint16_t id, Rgb colour) {
    if (auto* text = control_state<widget::Text>(d, view, id)) {
        text->own_colour = true;
        text->colour = colour;
    }
}

void market_clear_choice(View& view, std::size_t index) {
    if (index >= view.states.size()) return;
    if (auto* options = view.states[index].as<widget::Options>()) options->selected = -1;
}

// Without a game, a world or a manager record the money is 0, which the callers show as an
// ordinary amount.
std::int32_t market_private_money(const SharedState& state) {
    const auto slot = manager_slot(state);
    return slot ? state.world->managers[*slot].private_total() : 0;
}

// The shares the private money pays for at this week's price, fee included. A purchase never
// takes more, whatever step the slider stands on: the scale's first step may lie beyond the money.
std::int32_t market_purchase_cap(const SharedState& state, std::uint64_t share) {
    // The last argument below is the purchase limit, not the number of shares on offer. That
    // number enters in setup_buy_panel, and a purchase that still comes out smaller than asked is
    // reported by the event handler.
    const auto slot = manager_slot(state);
    if (!slot) return 0;
    const auto market = stock::shares(*state.world);
    if (!market || share >= market->shares.size()) return 0;
    return affordable_count(state.world->managers[*slot].private_total(), market->shares[share].ring_price(0),
                            static_cast<std::int32_t>(kPurchaseLimit));
}

// The size of a control's rectangle as width and height in whole units. The index must be valid,
// as it is when it comes from control_index.
std::pair<std::int32_t, std::int32_t> market_chart_size(const DialogTemplate& d, std::size_t index) {
    const rch::Rect& r = d.controls[index].rect;
    return {numbers::integer_part<std::int32_t>(r.right - r.left), numbers::integer_part<std::int32_t>(r.bottom - r.top)};
}

// The four ways in which a slider or spin value can change; the trading screen treats them alike
// and reads the resulting value from the view instead of from the event.
bool market_is_value_event(const UiEvent& e) {
    return std::holds_alternative<ev::SpinStep>(e) || std::holds_alternative<ev::Step>(e) ||
           std::holds_alternative<ev::SliderTrack>(e) || std::holds_alternative<ev::SetValue>(e);
}

// One list row before it goes to the widget. `key` is the share's position or the holding slot,
// and since sorting moves the rows about, it is what links a shown row back to its data.
struct MarketRow {
    std::string text;
    std::uint64_t key = 0;
    Rgb colour{};
};

// Byte by byte, a prefix first.
bool market_key_less(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return a[i] < b[i];
    }
    return a.size() < b.size();
}

// The order of `lowercase_less`, with each row's sort key made once instead of at every
// comparison.
void market_sort(std::vector<MarketRow>& rows) {
    std::vector<std::pair<std::vector<std::uint8_t>, std::size_t>> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) keys.emplace_back(name_sort_key(rows[i].text), i);
    // Stable, so rows with equal sort keys keep the order in which they were collected.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return market_key_less(a.first, b.first); });
    std::vector<MarketRow> sorted;
    sorted.reserve(rows.size());
    // Each index occurs once in `keys`, so no row is moved from twice.
    for (const auto& [key, i] : keys) sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

}  // namespace

// Scales the last `weeks` prices to an area of w by h with y growing downwards. With prices from
// 10 to 20 the scale runs from 9 to 21, so in a height of 100 a price of 15 gets a bar of 100 * 6
// / 12 = 50. Bars are white, the trend lines blue and red, the purchase price a black level line;
// a purchase of 0 or below leaves that line out.
ShareChart price_chart(const Share& share, std::size_t weeks, std::int32_t w, std::int32_t h, float purchase) {
    const std::vector<float> prices = collect_chart_prices(share, weeks);
    // Starting values beyond the expected prices on the far side, so that the first real price
    // replaces both. NaN prices are passed over and do not disturb the scale.
    float lo = 50000.0f;
    float hi = -10000.0f;
    for (float p : prices) {
        if (std::isnan(p)) continue;
        lo = std::min(lo, p);
        hi = std::max(hi, p);
    }
    // One unit of room on both sides keeps the lowest bar visible and gives a flat series a range
    // of 2 instead of 0. The bottom is held at 0 or above.
    hi += 1.0f;
    lo -= 1.0f;
    ShareChart chart;
    chart.bottom = std::max(0.0f, lo);
    chart.top = hi;
    const float range = hi - chart.bottom;
    std::vector<float> xs(weeks, 0.0f);
    std::vector<std::int32_t> heights(weeks, 0);
    if (range != 0.0f && weeks > 0) {
        // The width of a bar once one unit of gap is taken off between neighbours. For w = 109 and
        // 10 weeks it is (109 - 10 + 1) / 10 = 10, and ten bars with nine gaps fill the 109
        // exactly.
        const float step =
            static_cast<float>(std::int64_t{w} - static_cast<std::int64_t>(weeks) + 1) / static_cast<float>(weeks);
        float x = 0.0f;
        for (std::size_t i = 0; i < weeks; ++i) {
            const std::int32_t height = numbers::integer_part<std::int32_t>(
                static_cast<double>(h) * (static_cast<double>(prices[i]) - chart.bottom) / range);
            // x advances as a fraction and is cut to whole units only for drawing, so rounding
            // does not add up over the weeks. Some bars may therefore be one unit wider than
            // others.
            const auto next = static_cast<float>(static_cast<double>(x) + step + 1.0);
            const std::int32_t left = numbers::integer_part<std::int32_t>(x);
            const std::int64_t width = std::int64_t{numbers::integer_part<std::int32_t>(next)} - left - 1;
            // A bar without width or height is not drawn, but its x and height are still noted
            // below, because the trend lines index these arrays by week.
            if (width > 0 && height > 0) {
                chart.bars.push_back(widget::PaintFill{left, numbers::hold_i32(std::int64_t{h} - height),
                                                       numbers::hold_i32(width), height, kWhite});
            }
            xs[i] = x;
            heights[i] = height;
            x = next;
        }
    }
    push_trend_line(chart, xs, heights, w, h, collect_market_indices_c(prices), kBlue);
    push_trend_line(chart, xs, heights, w, h, collect_market_indices_d(prices), kRed);
    if (purchase > 0.0f) {
        const std::int32_t y = numbers::integer_part<std::int32_t>(
            static_cast<double>(h) * (static_cast<double>(purchase) - chart.bottom) / range);
        const std::int32_t at = numbers::hold_i32(std::int64_t{h} - y);
        chart.lines.push_back(widget::PaintLine{0, at, w, at, kBlack});
    }
    return chart;
}

// Draws a straight line through the last two extremes, extended to both edges of the chart. With
// extremes at x 22 and 77, heights 40 and 51 and a width of 109, the slope is 0.2, the height is
// 35 at the left edge and 57 at the right; in a chart 100 high the line runs from y 65 to y 43.
void push_trend_line(ShareChart& chart, std::span<const float> xs, std::span<const std::int32_t> heights,
                     std::int32_t w, std::int32_t h, std::span<const std::size_t> indices, Rgba4 colour) {
    // One extreme gives no direction, so a line needs two.
    if (indices.size() < 2) return;
    // The indices are ascending: `a` is the latest extreme and `b` the one before it, which also
    // keeps dx positive for growing x values.
    const std::size_t a = indices[indices.size() - 1];
    const std::size_t b = indices[indices.size() - 2];
    if (a >= xs.size() || b >= xs.size() || a >= heights.size() || b >= heights.size()) return;
    const float dx = xs[a] - xs[b];
    const double m = static_cast<double>(heights[a] - std::int64_t{heights[b]}) / static_cast<double>(dx);
    const auto y_left = numbers::integer_part<std::int32_t>(heights[b] - static_cast<double>(xs[b]) * m);
    const auto y_right =
        numbers::integer_part<std::int32_t>(heights[a] + (static_cast<double>(w) - static_cast<double>(xs[a])) * m);
    chart.lines.push_back(
        widget::PaintLine{0, numbers::hold_i32(std::int64_t{h} - y_left), w, numbers::hold_i32(std::int64_t{h} - y_right), colour});
}

// The seven cells of a share in list 5-column style are tab-separated text; refresh_after_trade
// writes this text over an existing row, so the order of the cells must fit the columns of the
// share list.
std::string row_cells(const Share& s) {
    return fmt::format("{}\t{}\t{}\t{:.2f}%\t{}\t{}\t{}", s.name, price_text(s.ring_price(0)), price_text(s.ring_price(1)),
                       s.change, finances::group_thousands(s.available), price_text(s.highest), price_text(s.lowest));
}

std::string row_cells(std::span<const std::uint8_t> entry) { return row_cells(stock::share_from_entry(entry)); }

// Changes the 26 letters A to Z and leaves other bytes as they are, so accented letters keep their
// case and multi-byte characters stay whole.
std::string ascii_lowercase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Gives the three dialogs a caption control. 431 starts with an empty caption, the other two take
// over the dialog's own title; a dialog missing from the map is skipped.
void patch_dialogs(rch::DialogMap& dialogs) {
    for (std::uint16_t n : {431, 432, 433}) {
        auto it = dialogs.find(n);
        if (it == dialogs.end()) continue;
        patches::insert_caption(it->second, kCaptionId, n == 431 ? std::string() : it->second.title);
    }
}

// Finds the record of the human whose turn it is. A result guarantees that the world exists and
// that the slot is a valid index into its managers; callers depend on this and dereference the
// world without another test.
std::optional<std::size_t> manager_slot(const SharedState& state) {
    if (!state.game || !state.world) return std::nullopt;
    const auto slot = lookups::human_slot(*state.world, state.game->current_human);
    if (!slot || *slot >= state.world->managers.size()) return std::nullopt;
    return slot;
}

// Without a manager the result is a default ShareHoldings, so callers can index the slots but
// should still check each slot's state and share.
ShareHoldings active_holdings(const SharedState& state) {
    const auto slot = manager_slot(state);
    return slot ? stock::share_holdings(*state.world, *slot) : ShareHoldings{};
}

// Copies the step table of the market rules into the scale that turns slider steps into share
// counts and back. Without base data the scale has no segments.
StepScale share_scale(const Game& game) {
    StepScale scale;
    if (const auto& base = game.base()) {
        for (const auto& [limit, step] : base->rules.market.steps) {
            scale.segments.push_back(StepSegment{limit, static_cast<std::int32_t>(step)});
        }
    }
    return scale;
}

// The largest count whose price plus fee fits the money. The fee is half a percent plus 1, cut to
// whole units. With money 1000, price 10 and enough shares, 100 shares would cost 1000 + 6, too
// much, while 99 cost 990 + 5 = 995, so the answer is 99.
std::int32_t affordable_count(std::int64_t money, float price, std::int32_t available) {
    // Written as !(price > 0) so that a NaN price is turned away too, before it is used as a
    // divisor.
    if (money <= 0 || !(price > 0.0f) || available <= 0) return 0;
    const auto cost = [price](std::int64_t n) {
        const auto m = numbers::integer_part<std::int32_t>(static_cast<double>(n) * price);
        return std::int64_t{m} + numbers::integer_part<std::int32_t>(m * 0.005 + 1);
    };
    std::int64_t lo = 0;
    // Money divided by price leaves out the fee, so it can be too high but not too low, which
    // makes it a fitting upper end for the search.
    std::int64_t hi = std::min<std::int64_t>(available, numbers::integer_part<std::int32_t>(static_cast<double>(money) / price));
    // The cost grows with the count: the largest count it allows lies in [lo, hi].
    while (lo < hi) {
        // The middle is rounded up. With lo = 99 and hi = 100 a middle rounded down would be 99
        // again, and setting lo to it would loop for ever.
        const std::int64_t mid = lo + (hi - lo + 1) / 2;
        if (cost(mid) <= money) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return static_cast<std::int32_t>(lo);
}

// The three values are read by ShareChartScreen::open: 1 marks a holding, then come its slot and
// the share. The slot lets the chart find the average purchase price.
CycleRequest holding_chart_request(std::uint64_t slot, std::uint64_t share) {
    return CycleRequest{432, args::ThreeValues{{1, slot, share}}};
}
// The leading 0 says that no holding is meant, so the chart opens without a purchase line.
CycleRequest share_chart_request(std::uint64_t share) { return CycleRequest{432, args::ThreeValues{{0, 0, share}}}; }

// Rebuilds the share list for the shown group and finds the selected share again by its key, since
// its row may have changed. If the share is not among the rows, the selection is dropped and the
// buy panel closed.
void fill_share_list(ShareMarketState& st, ScreenContext& context, View& view) {
    const DialogTemplate& d = context.dialog_template;
    const MarketColours colours(context.game);
    std::vector<MarketRow> rows;
    if (context.state.world) {
        if (const auto market = stock::shares(*context.state.world)) {
            for (screen::MarketRecordRow& row : screen::market_record_rows(market->shares, st.shown_group, colours.grades())) {
                rows.push_back(MarketRow{std::move(row.cells), row.position, market_rgb(row.grade)});
            }
        }
    }
    market_sort(rows);
    auto* list = control_state<widget::List>(d, view, kShareList);
    if (list == nullptr) return;
    // Items, row values and row colours are parallel lists, so they are emptied and filled
    // together.
    list->items.clear();
    list->row_values.clear();
    list->row_colours.clear();
    list->selected.reset();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (st.selected_share && rows[k].key == *st.selected_share) list->selected = k;
        list->items.push_back(std::move(rows[k].text));
        list->row_values.push_back(rows[k].key);
        list->row_colours.emplace_back(rows[k].colour);
    }
    list->first_row = 0;
    if (!list->selected) {
        st.selected_share.reset();
        disable_panel(context, view, kBuyPanel);
    }
}

// Rebuilds the holdings list and the totals below it. The totals cover the holdings of both
// groups, the rows only the shown group, so switching groups changes the list but not the sums.
void fill_holdings(ShareMarketState& st, ScreenContext& context, View& view) {
    const DialogTemplate& d = context.dialog_template;
    if (!context.state.world) return;
    const auto market = stock::shares(*context.state.world);
    if (!market) return;
    const Game& game = context.game;
    const MarketColours colours(game);
    const ShareHoldings holdings = active_holdings(context.state);
    std::vector<MarketRow> rows;
    double gain_percent = 0;
    double gain = 0;
    double value_sum = 0;
    double count_sum = 0;
    for (std::size_t k = 0; k < kHoldingSlots; ++k) {
        const HoldingSlot& slot = holdings.slots[k];
        // State 2 marks a slot that is not in use; a slot without a share or with a share beyond
        // the market is left out in the same way.
        if (slot.state == 2 || !slot.share || *slot.share >= market->shares.size()) continue;
        const Share& s = market->shares[*slot.share];
        const float cur = s.ring_price(0);
        const float avg = slot.average;
        const std::int32_t n = slot.count;
        // The percentages are weighted by the number of shares. 10 shares bought at 20 and now at
        // 25 add 250, 30 bought at 50 and now at 45 add -300; -50 divided by 40 shares shows
        // -1.25, while the gain in money is 50 - 150 = -100.
        gain_percent += n * (static_cast<double>(cur) - avg) * 100.0 / avg;
        gain += n * (static_cast<double>(cur) - avg);
        value_sum += n * static_cast<double>(cur);
        count_sum += n;
        // Must come after the sums, or the holdings of the other group would be missing from them.
        if (s.marker_is_one != st.shown_group) continue;
        const float change = (cur - avg) * 100.0f / avg;
        const double value = static_cast<double>(cur) * n;
        const auto v = numbers::integer_part<std::int32_t>(value);
        std::string value_text;
        // Large values get the plain money text, middle ones the grouped one and small ones
        // hundredths: 400 shares at 2.50 are exactly 1,000 and still show hundredths, 500 shares
        // are 1,250 and go to market_money_text.
        if (v > 100'000) {
            value_text = money_text(game, v);
        } else if (value > 1'000) {
            value_text = market_money_text(game, v);
        } else {
            value_text = hundredths_text(numbers::integer_part<std::int32_t>(static_cast<double>(cur) * 100.0 * n));
        }
        // The slot index k becomes the row's key, and a share whose price is 0 or below gets the
        // fixed third colour instead of one by its change.
        rows.push_back(MarketRow{fmt::format("{}\t{}\t{}\t{:.2f}%\t{}\t{}", s.name, price_text(cur), price_text(avg),
                                             change, finances::group_thousands(n), value_text),
                                 k, cur <= 0.0f ? colours.numbered(2) : colours.of_change(change)});
    }
    market_sort(rows);
    if (auto* list = control_state<widget::List>(d, view, kHoldingList)) {
        list->items.clear();
        list->row_values.clear();
        list->row_colours.clear();
        list->selected.reset();
        for (std::size_t k = 0; k < rows.size(); ++k) {
            if (st.selected_holding && rows[k].key == *st.selected_holding) list->selected = k;
            list->items.push_back(std::move(rows[k].text));
            list->row_values.push_back(rows[k].key);
            list->row_colours.emplace_back(rows[k].colour);
        }
        if (!list->selected) st.selected_holding.reset();
    }
    // Stands outside the list block, so the sell panel is also closed when the dialog has no
    // holdings list and nothing is selected.
    if (!st.selected_holding) disable_panel(context, view, kSellPanel);
    constexpr Rgb kTextRed{255, 0, 0};
    constexpr Rgb kTextBlue{0, 0, 255};
    // Guards the division: without shares there is no average, and dashes take its place.
    if (count_sum > 0) {
        view.set_text(d, kAverageChange, fmt::format("{:.2f}", gain_percent / count_sum));
        market_set_colour(view, d, kAverageChange, gain_percent < 0 ? kTextRed : kTextBlue);
    } else {
        view.set_text(d, kAverageChange, "---");
    }
    view.set_text(d, kHoldingsValue, money_text(game, numbers::integer_part<std::int64_t>(value_sum)));
    view.set_text(d, kHoldingsGain, money_text(game, numbers::integer_part<std::int64_t>(gain)));
    market_set_colour(view, d, kHoldingsGain, gain < 0 ? kTextRed : kTextBlue);
}

// Brings the view up to date after a trade. The share's row is rewritten in place, which keeps the
// list's order, selection and scroll position, while the holdings are built anew because a trade
// can change which slots are in use.
void refresh_after_trade(ShareMarketState& st, ScreenContext& context, View& view, std::uint64_t share) {
    const DialogTemplate& d = context.dialog_template;
    view.set_text(d, kPrivateMoney, money_text(context.game, market_private_money(context.state)));
    if (context.state.world) {
        const auto market = stock::shares(*context.state.world);
        auto* list = control_state<widget::List>(d, view, kShareList);
        if (market && share < market->shares.size() && list != nullptr) {
            for (std::size_t k = 0; k < list->row_values.size() && k < list->items.size(); ++k) {
                if (list->row_values[k] == share) list->items[k] = row_cells(market->shares[share]);
            }
        }
    }
    fill_holdings(st, context, view);
}

// Opens or closes the buy panel for a share and may answer with message 4598, so the caller has to
// pass the returned transition on. The slider's limit is the smallest of what the money pays for,
// what is available and the purchase limit.
Transition setup_buy_panel(ShareMarketState&, ScreenContext& context, View& view, std::uint64_t share) {
    const auto slot = manager_slot(context.state);
    if (!slot) return transition::Stay{};
    const World& world = *context.state.world;
    const auto market = stock::shares(world);
    if (!market || share >= market->shares.size()) return transition::Stay{};
    // When holds_share answers no for this manager and share, the panel is closed and the message
    // opened before price or money are looked at.
    if (!stock::holds_share(world, *slot, static_cast<std::int64_t>(share))) {
        disable_panel(context, view, kBuyPanel);
        return transition::Open{CycleRequest{kMessage, args::Text{4598}}};
    }
    const Share& s = market->shares[share];
    const float cur = s.ring_price(0);
    if (!(cur > 0.0f)) {
        disable_panel(context, view, kBuyPanel);
        return transition::Stay{};
    }
    const std::int32_t most = affordable_count(world.managers[*slot].private_total(), cur, s.available);
    if (most <= 0) {
        disable_panel(context, view, kBuyPanel);
    } else {
        enable_panel(context, view, kBuyPanel, std::min<std::int32_t>(most, kPurchaseLimit), cur);
    }
    return transition::Stay{};
}

// Opens the sell panel for a used slot with at least one share, up to the count held or the
// purchase limit. The other cases, a slot out of range included, fall through to closing it.
void setup_sell_panel(ShareMarketState&, ScreenContext& context, View& view, std::uint64_t slot) {
    const ShareHoldings holdings = active_holdings(context.state);
    if (slot < kHoldingSlots && context.state.world) {
        const HoldingSlot& h = holdings.slots[slot];
        const auto market = stock::shares(*context.state.world);
        if (h.state != 2 && h.share && market && *h.share < market->shares.size() && h.count >= 1) {
            enable_panel(context, view, kSellPanel, std::min<std::int32_t>(h.count, kPurchaseLimit),
                         market->shares[*h.share].ring_price(0));
            return;
        }
    }
    disable_panel(context, view, kSellPanel);
}

// Wipes the chart and its two scale labels. It is separate from disable_panel because a share that
// cannot be traded just now still shows its chart.
void clear_panel(ScreenContext& context, View& view, const SharePanel& panel) {
    const DialogTemplate& d = context.dialog_template;
    if (auto* paint = control_state<widget::Paint>(d, view, panel.chart)) {
        paint->fills.clear();
        paint->lines.clear();
    }
    view.set_text(d, panel.chart_top, " ");
    view.set_text(d, panel.chart_bottom, " ");
}

void disable_panel(ScreenContext& context, View& view, const SharePanel& panel) {
    const DialogTemplate& d = context.dialog_template;
    market_set_hidden(view, d, panel.slider, true);
    if (auto* actions = control_state<widget::Options>(d, view, panel.actions)) {
        // The first option, the chart, stays open to the user; the second, the trade, is blocked.
        // The order matches the item numbers 0 and 1 in ShareMarketScreen::event.
        actions->disabled = {false, true};
        actions->selected = -1;
    }
    view.set_text(d, panel.amount, " ");
    view.set_text(d, panel.total, " ");
}

// The slider counts steps of share_scale, not shares, so the limit is converted into a step
// number. The value is set back to 1, and the two texts are written to match one share at the
// given price.
void enable_panel(ScreenContext& context, View& view, const SharePanel& panel, std::int32_t limit, float price) {
    const DialogTemplate& d = context.dialog_template;
    market_set_hidden(view, d, panel.slider, false);
    if (auto* range = screen::range_of(d, view, panel.slider)) {
        range->value = 1;
        range->min = 1;
        range->max = ::qz::discipline::steps_for_amount(share_scale(context.game), limit);
    }
    if (auto* actions = control_state<widget::Options>(d, view, panel.actions)) actions->disabled = {false, false};
    view.set_text(d, panel.amount, "1");
    view.set_text(d, panel.total, money_text(context.game, numbers::integer_part<std::int32_t>(price)));
}

// Draws the ten-week chart of a panel and labels its top and bottom with the ends of the scale,
// not with the highest and lowest price. A negative purchase price means no purchase line.
void panel_chart(ScreenContext& context, View& view, const SharePanel& panel, const Share& share, float purchase) {
    const DialogTemplate& d = context.dialog_template;
    const auto i = control_index(d, panel.chart);
    if (!i) return;
    const auto [w, h] = market_chart_size(d, *i);
    ShareChart chart = price_chart(share, kPanelWeeks, w, h, purchase);
    if (auto* paint = *i < view.states.size() ? view.states[*i].as<widget::Paint>() : nullptr) {
        paint->fills = std::move(chart.bars);
        paint->lines = std::move(chart.lines);
    }
    view.set_text(d, panel.chart_top, price_text(chart.top));
    view.set_text(d, panel.chart_bottom, price_text(chart.bottom));
}

// Dialog 431.

std::span<const std::uint16_t> ShareMarketScreen::dialogs() const { return kTradingDialogs; }

void ShareMarketScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    // The screen object can be opened again, so selections from an earlier visit are dropped
    // before the lists are filled from this state.
    state_ = ShareMarketState{};
    betting::set_caption(context, view);
    if (auto* groups = control_state<widget::Options>(d, view, kGroups)) groups->selected = 0;
    if (auto* bar = control_state<widget::Bar>(d, view, kGroups)) bar->current = 0;
    for (std::uint16_t id : {kBuyPanel.actions, kSellPanel.actions}) {
        if (auto* actions = control_state<widget::Options>(d, view, id)) actions->selected = -1;
    }
    fill_share_list(state_, context, view);
    fill_holdings(state_, context, view);
    view.set_text(d, kPrivateMoney, money_text(context.game, market_private_money(context.state)));
    if (context.state.world) {
        if (const auto market = stock::shares(*context.state.world)) {
            // An index of 0 or below shows a text of the game in place of a number.
            view.set_text(d, kMarketIndex,
                          market->index > 0.0f ? fmt::format("{:.2f}", market->index) : context.game.text(4513));
            view.set_text(d, kMarketChange, fmt::format("{:.2f}%", market->change));
        }
    }
    // Nothing is selected yet, so both panels start without a chart and with the trade blocked.
    for (const SharePanel* panel : {&kBuyPanel, &kSellPanel}) {
        clear_panel(context, view, *panel);
        disable_panel(context, view, *panel);
    }
    view.enable_all_targets(d);
}

// Handles four kinds of input: picked options (group, chart, trade), button clicks, selected rows
// and slider changes. Selections are kept as share position and holding slot, not as row numbers,
// so they survive a rebuilt list.
Transition ShareMarketScreen::event(ScreenContext& context, View& view, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    ShareMarketState& st = state_;
    if (const auto* item = std::get_if<ev::Item>(&event)) {
        const auto id = market_id_at(d, item->control);
        if (!id) return transition::Stay{};
        const std::size_t k = item->item;
        if (*id == kGroups) {
            st.shown_group = k == 1;
            // The selected share is dropped on a group click, while the holding is left to
            // fill_holdings, which drops it if its row is not shown. Clicking the group already
            // shown thus keeps the selected holding.
            st.selected_share.reset();
            fill_share_list(st, context, view);
            clear_panel(context, view, kBuyPanel);
            fill_holdings(st, context, view);
            if (!st.selected_holding) clear_panel(context, view, kSellPanel);
            return transition::Stay{};
        }
        if (*id != kBuyPanel.actions && *id != kSellPanel.actions) return transition::Stay{};
        // Takes the choice back at once, so the options act like push buttons and do not stay
        // marked.
        market_clear_choice(view, item->control);
        const bool buying = *id == kBuyPanel.actions;
        if (k == 1 && buying) {
            const auto slot = manager_slot(context.state);
            if (!st.selected_share || !slot) return transition::Stay{};
            const widget::Range* range = screen::range_of(d, view, kBuyPanel.slider);
            const std::uint64_t share = *st.selected_share;
            // The slider's step is turned into shares and then held to what the money pays for. If
            // the scale says 100 but the money covers 60, 60 are bought; without a slider the step
            // counts as 0.
            const std::int32_t amount =
                std::min(::qz::discipline::amount_for_steps(share_scale(context.game), range ? range->value : 0),
                         market_purchase_cap(context.state, share));
            if (amount <= 0) return transition::Stay{};
            const std::int32_t bought =
                stock::buy_shares(*context.state.world, *slot, static_cast<std::int64_t>(share), amount);
            refresh_after_trade(st, context, view, share);
            // Runs after the refresh and with the money already reduced, so the new limit fits
            // what is left.
            Transition next = setup_buy_panel(st, context, view, share);
            // Fewer shares than asked for came through; this message takes precedence over the one
            // setup_buy_panel may have returned.
            if (bought < amount) return transition::Open{CycleRequest{kMessage, args::Text{4487}}};
            return next;
        }
        if (k == 1) {
            const auto slot = manager_slot(context.state);
            if (!slot || !st.selected_holding) return transition::Stay{};
            const std::uint64_t k_slot = *st.selected_holding;
            // A copy taken before the sale: the slot may be changed by selling, yet its share is
            // still needed for the refresh.
            const HoldingSlot h = stock::share_holdings(*context.state.world, *slot).slots[k_slot];
            if (h.state == 2) return transition::Stay{};
            const widget::Range* range = screen::range_of(d, view, kSellPanel.slider);
            const std::int32_t amount = ::qz::discipline::amount_for_steps(share_scale(context.game), range ? range->value : 0);
            if (amount <= 0) return transition::Stay{};
            stock::sell_shares(*context.state.world, *slot, k_slot, amount);
            // Without a share the largest 64-bit number is passed, which matches no share, so no
            // list row is rewritten.
            refresh_after_trade(st, context, view, h.share.value_or(std::numeric_limits<std::uint64_t>::max()));
            // If the sale emptied the slot, this closes the panel; otherwise the slider gets the
            // smaller count as its new limit.
            setup_sell_panel(st, context, view, k_slot);
            return transition::Stay{};
        }
        if (buying) {
            if (!st.selected_share) return transition::Stay{};
            return transition::Open{share_chart_request(*st.selected_share)};
        }
        if (!st.selected_holding) return transition::Stay{};
        const HoldingSlot h = active_holdings(context.state).slots[*st.selected_holding];
        if (h.state == 2 || !h.share) return transition::Stay{};
        return transition::Open{holding_chart_request(*st.selected_holding, *h.share)};
    }
    if (const auto* click = std::get_if<ev::Click>(&event)) {
        if (market_id_at(d, click->control) == std::optional<std::uint16_t>{kMoversButton}) {
            return transition::Open{CycleRequest{433, args::Plain{}}};
        }
        if (market_ok_button(d, click->control)) return transition::Close{answer::Done{}};
        return transition::Stay{};
    }
    if (const auto* row = std::get_if<ev::Row>(&event)) {
        const auto id = market_id_at(d, row->control);
        if (id == std::optional<std::uint16_t>{kShareList}) {
            const auto* list = control_state<widget::List>(d, view, kShareList);
            // No usable selection: the remembered share goes and the panel is closed and wiped, so
            // that no later click can trade a share the list no longer marks.
            if (list == nullptr || !list->selected || *list->selected >= list->row_values.size()) {
                st.selected_share.reset();
                disable_panel(context, view, kBuyPanel);
                clear_panel(context, view, kBuyPanel);
                return transition::Stay{};
            }
            st.selected_share = list->row_values[*list->selected];
            const auto market = context.state.world ? stock::shares(*context.state.world) : std::nullopt;
            if (market && *st.selected_share < market->shares.size()) {
                // The chart is drawn before the panel is set up, so it is there even if the share
                // turns out not to be for sale to him. No holding is meant here, hence the -1.
                panel_chart(context, view, kBuyPanel, market->shares[*st.selected_share], -1.0f);
                return setup_buy_panel(st, context, view, *st.selected_share);
            }
            disable_panel(context, view, kBuyPanel);
            clear_panel(context, view, kBuyPanel);
            return transition::Stay{};
        }
        if (id == std::optional<std::uint16_t>{kHoldingList}) {
            const auto* list = control_state<widget::List>(d, view, kHoldingList);
            if (list == nullptr || !list->selected || *list->selected >= list->row_values.size()) {
                st.selected_holding.reset();
                disable_panel(context, view, kSellPanel);
                clear_panel(context, view, kSellPanel);
                return transition::Stay{};
            }
            st.selected_holding = list->row_values[*list->selected];
            const ShareHoldings holdings = active_holdings(context.state);
            const auto market = context.state.world ? stock::shares(*context.state.world) : std::nullopt;
            // Points into the local `holdings`, which therefore has to live as long as `h` is
            // used.
            const HoldingSlot* h = *st.selected_holding < kHoldingSlots ? &holdings.slots[*st.selected_holding] : nullptr;
            if (h != nullptr && h->state != 2 && h->share && market && *h->share < market->shares.size()) {
                // The average price paid becomes the level line in the chart, so he can see
                // whether the price stands above or below it.
                panel_chart(context, view, kSellPanel, market->shares[*h->share], h->average);
                setup_sell_panel(st, context, view, *st.selected_holding);
            } else {
                disable_panel(context, view, kSellPanel);
                clear_panel(context, view, kSellPanel);
            }
            return transition::Stay{};
        }
        return transition::Stay{};
    }
    if (market_is_value_event(event)) {
        const auto id = market_id_at(d, events::control(event));
        if (!id || (*id != kBuyPanel.slider && *id != kSellPanel.slider) || !context.state.world) {
            return transition::Stay{};
        }
        const auto market = stock::shares(*context.state.world);
        if (!market) return transition::Stay{};
        std::optional<std::uint64_t> share;
        // The buy slider refers to the selected share, the sell slider to the share in the
        // selected slot; an unused slot leaves `share` empty and the texts as they were.
        if (*id == kBuyPanel.slider) {
            share = st.selected_share;
        } else if (st.selected_holding && *st.selected_holding < kHoldingSlots) {
            const HoldingSlot h = active_holdings(context.state).slots[*st.selected_holding];
            if (h.state != 2) share = h.share;
        }
        if (!share || *share >= market->shares.size()) return transition::Stay{};
        const SharePanel& panel = *id == kBuyPanel.slider ? kBuyPanel : kSellPanel;
        const widget::Range* range = screen::range_of(d, view, *id);
        std::int32_t amount = ::qz::discipline::amount_for_steps(share_scale(context.game), range ? range->value : 0);
        // The buy panel shows what the purchase will take.
        if (*id == kBuyPanel.slider) amount = std::min(amount, market_purchase_cap(context.state, *share));
        view.set_text(d, panel.amount, finances::group_thousands(amount));
        // Count times price, without the fee that affordable_count adds: 99 shares at 10 show 990,
        // though 995 is reckoned for them when the limit is worked out.
        view.set_text(d, panel.total,
                      money_text(context.game, numbers::integer_part<std::int32_t>(
                                                   static_cast<double>(amount) * market->shares[*share].ring_price(0))));
    }
    return transition::Stay{};
}

// Dialog 432.

std::span<const std::uint16_t> ShareChartScreen::dialogs() const { return kChartDialogs; }

// Shows one share over 52 weeks. The targets are enabled before the request is checked, so the
// dialog can still be closed when the arguments, the world or the share are missing and its fields
// stay unfilled.
void ShareChartScreen::open(ScreenContext& context, View& view, const DialogArgs& args) {
    const DialogTemplate& d = context.dialog_template;
    view.enable_all_targets(d);
    const auto* request = std::get_if<args::ThreeValues>(&args);
    if (request == nullptr || !context.state.world) return;
    const auto market = stock::shares(*context.state.world);
    const std::uint64_t share = request->values[2];
    if (!market || share >= market->shares.size()) return;
    const Share& s = market->shares[share];
    float purchase = -1.0f;
    // A purchase line needs a request for a holding, a slot in range and a slot in use; otherwise
    // the price stays at -1 and price_chart draws none.
    if (request->values[0] == 1 && request->values[1] < kHoldingSlots) {
        const HoldingSlot h = active_holdings(context.state).slots[request->values[1]];
        if (h.state != 2) purchase = h.average;
    }
    view.set_text(d, kChartName, s.name);
    view.set_text(d, kChartPrice, price_text(s.ring_price(0)));
    view.set_text(d, kChartLastPrice, price_text(s.ring_price(1)));
    view.set_text(d, kChartAvailable, std::to_string(s.available));
    view.set_text(d, kChartHighest, price_text(s.highest));
    view.set_text(d, kChartLowest, price_text(s.lowest));
    const auto i = control_index(d, kChartArea);
    // The texts are already set at this point, so a dialog without the chart area still shows the
    // figures.
    if (!i) return;
    const auto [w, h] = market_chart_size(d, *i);
    ShareChart chart = price_chart(s, kChartWeeks, w, h, purchase);
    if (auto* paint = *i < view.states.size() ? view.states[*i].as<widget::Paint>() : nullptr) {
        paint->fills = std::move(chart.bars);
        paint->lines = std::move(chart.lines);
    }
    view.set_text(d, kChartTop, price_text(chart.top));
    view.set_text(d, kChartBottom, price_text(chart.bottom));
}

// The dialog is for looking at only: OK closes it, other events change nothing.
Transition ShareChartScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    const auto* click = std::get_if<ev::Click>(&event);
    if (click != nullptr && market_ok_button(context.dialog_template, click->control)) return transition::Close{answer::Done{}};
    return transition::Stay{};
}

// Dialog 433.

std::span<const std::uint16_t> MoversScreen::dialogs() const { return kMoverDialogs; }

// Splits the shares into risers and fallers, sorts both and shows at most kMoverRows of each.
// Sorting works on indices, so the market's own order stays untouched.
void MoversScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    view.enable_all_targets(d);
    if (!context.state.world) return;
    const auto market = stock::shares(*context.state.world);
    if (!market) return;
    const std::vector<Share>& shares = market->shares;
    std::vector<std::size_t> rising = collect_market_indices_a(shares);
    std::vector<std::size_t> falling = collect_market_indices_b(shares);
    // Largest rise first. The total order gives the sort a consistent comparison for whatever
    // floats come in, and puts a change of -0 after +0; equal changes keep the order of the
    // shares.
    std::stable_sort(rising.begin(), rising.end(), [&](std::size_t a, std::size_t b) {
        return market_total_order(shares[a].change) > market_total_order(shares[b].change);
    });
    // Turned round, so the steepest fall comes first: -8 before -3.
    std::stable_sort(falling.begin(), falling.end(), [&](std::size_t a, std::size_t b) {
        return market_total_order(shares[a].change) < market_total_order(shares[b].change);
    });
    for (const auto& [id, order] : {std::pair{kRisers, &rising}, std::pair{kFallers, &falling}}) {
        if (auto* list = control_state<widget::List>(d, view, id)) {
            list->items = collect_mover_rows(shares, *order, kMoverRows);
            list->selected.reset();
        }
    }
}

Transition MoversScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    const auto* click = std::get_if<ev::Click>(&event);
    if (click != nullptr && market_ok_button(context.dialog_template, click->control)) return transition::Close{answer::Done{}};
    return transition::Stay{};
}

}  // namespace market
}  // namespace qz::screens::honours
