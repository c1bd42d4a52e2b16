// The share market of the manager's personal page: the trading dialog 431 (one group of shares
// at a time, the manager's holdings, a buy and a sell panel with a ten-week chart each), the
// chart of one share over 52 weeks (432) and the week's biggest risers and fallers (433), with
// what the three share: price and money texts, the row of a share, the price chart with its
// trend lines and the order of the share lists.
//
// The shares and the holdings come from the world (`stock::shares`, `stock::share_holdings`);
// the holdings are those of the active human's manager slot. Trades change the world at once
// through `stock::buy_shares` and `stock::sell_shares`.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qz_core/finances/stock.hpp"
#include "qz_core/world/rules_read.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::honours {

// A price as the share screens write it: hundredths, "12,34" or "12,--" (not a number: 0).
std::string price_text(double price);

// Money as the share market writes it: classic text 2907 (below 1,000), 2906 (thousands) or 2905
// (millions and hundredths of a million), each with the sign first; a sign that is a blank is
// dropped with the character after it.
std::string market_money_text(const Game& game, std::int64_t amount);

// The order of the share lists: the texts compared byte by byte in Windows-1252 with A-Z folded
// to a-z, a prefix first. Equal keys give false, so a stable sort keeps their order.
bool lowercase_less(std::string_view a, std::string_view b);

// The n latest prices of a share, the oldest first.
std::vector<float> collect_chart_prices(const Share& share, std::size_t n);
// The positions 1..n-2 whose price is strictly above (c) or below (d) both neighbours, ascending.
std::vector<std::size_t> collect_market_indices_c(std::span<const float> prices);
std::vector<std::size_t> collect_market_indices_d(std::span<const float> prices);
// The shares whose weekly change is at least 0 (a) and those below 0 (b), in block order; a
// change that is not a number is in neither.
std::vector<std::size_t> collect_market_indices_a(std::span<const Share> shares);
std::vector<std::size_t> collect_market_indices_b(std::span<const Share> shares);
// The mover rows of the first `limit` shares of `order`: name, this week's and last week's price,
// the weekly change with "%", the available count grouped and the price difference.
std::vector<std::string> collect_mover_rows(std::span<const Share> shares, std::span<const std::size_t> order,
                                            std::size_t limit);

namespace market {

inline constexpr std::uint16_t kCaptionId = 9947;
inline constexpr std::uint16_t kMessage = 380;
inline constexpr std::uint32_t kPurchaseLimit = 500'000;

// Dialog 431.
inline constexpr std::uint16_t kGroups = 5653;
inline constexpr std::uint16_t kShareList = 5278;
inline constexpr std::uint16_t kHoldingList = 5276;
inline constexpr std::uint16_t kPrivateMoney = 5282;
inline constexpr std::uint16_t kMarketIndex = 5139;
inline constexpr std::uint16_t kMarketChange = 5286;
inline constexpr std::uint16_t kAverageChange = 5326;
inline constexpr std::uint16_t kHoldingsValue = 5327;
inline constexpr std::uint16_t kHoldingsGain = 5334;
inline constexpr std::uint16_t kMoversButton = 5292;

// The seven controls of a trading panel.
struct SharePanel {
    std::uint16_t chart;
    std::uint16_t chart_top;
    std::uint16_t chart_bottom;
    std::uint16_t amount;
    std::uint16_t slider;
    std::uint16_t total;
    std::uint16_t actions;  // item 0 the chart, item 1 buy or sell
};
inline constexpr SharePanel kBuyPanel{5279, 5294, 5295, 5281, 5280, 5287, 5654};
inline constexpr SharePanel kSellPanel{5283, 5296, 5297, 5285, 5284, 5288, 5655};

// Dialog 432.
inline constexpr std::uint16_t kChartName = 1866;
inline constexpr std::uint16_t kChartPrice = 5301;
inline constexpr std::uint16_t kChartLastPrice = 5300;
inline constexpr std::uint16_t kChartAvailable = 5304;
inline constexpr std::uint16_t kChartHighest = 5303;
inline constexpr std::uint16_t kChartLowest = 5302;
inline constexpr std::uint16_t kChartArea = 5299;
inline constexpr std::uint16_t kChartTop = 5305;
inline constexpr std::uint16_t kChartBottom = 5328;

// Dialog 433.
inline constexpr std::uint16_t kRisers = 5308;
inline constexpr std::uint16_t kFallers = 5307;
inline constexpr std::size_t kMoverRows = 8;

inline constexpr Rgba4 kWhite{255, 255, 255, 255};
inline constexpr Rgba4 kBlack{0, 0, 0, 255};
inline constexpr Rgba4 kBlue{0, 0, 255, 255};
inline constexpr Rgba4 kRed{255, 0, 0, 255};

// A price chart in pixels of its control (top-left at 0, 0): white bars, the trend lines (blue
// through the two latest peaks, red through the two latest troughs) and the purchase line
// (black), with the values at the lower and upper edge.
struct ShareChart {
    std::vector<widget::PaintFill> bars;
    std::vector<widget::PaintLine> lines;
    float bottom = 0;
    float top = 0;
};

// The chart of the share's last `weeks` prices on w x h pixels; a purchase price above 0 adds
// its line.
ShareChart price_chart(const Share& share, std::size_t weeks, std::int32_t w, std::int32_t h, float purchase);
// Appends the line through the last two of the `indices` (when there are two), carried across
// the chart's whole width.
void push_trend_line(ShareChart& chart, std::span<const float> xs, std::span<const std::int32_t> heights,
                     std::int32_t w, std::int32_t h, std::span<const std::size_t> indices, Rgba4 colour);

// The row of a share in the trading list: name, this week's and last week's price, the weekly
// change, the available count, the highest and the lowest price.
std::string row_cells(const Share& share);
// The same from a share's 264-byte entry as the market block stores it.
std::string row_cells(std::span<const std::uint8_t> entry);

// The text with A-Z turned into a-z.
std::string ascii_lowercase(std::string_view text);

// Dialogs 431, 432 and 433: the caption 9947 at the front, empty on 431 (filled when it opens),
// the dialog's title on the other two.
void patch_dialogs(rch::DialogMap& dialogs);

// The active human's manager slot; none without a running game, a world or a manager record.
std::optional<std::size_t> manager_slot(const SharedState& state);
// The holdings of that slot; all 50 slots unused without one.
ShareHoldings active_holdings(const SharedState& state);
// The slider scale of the share dialogs from the market rules (empty without base data).
StepScale share_scale(const Game& game);
// The largest count whose price and fee (M + trunc(M x 0.005 + 1), M = trunc(n x price)) the
// money pays, at most `available`; 0 for money or a price of 0 or below.
std::int32_t affordable_count(std::int64_t money, float price, std::int32_t available);

// What dialog 431 remembers while it is open.
struct ShareMarketState {
    std::optional<std::uint64_t> selected_share;
    std::optional<std::uint64_t> selected_holding;
    bool shown_group = false;
};

void fill_share_list(ShareMarketState& state, ScreenContext& context, View& view);
void fill_holdings(ShareMarketState& state, ScreenContext& context, View& view);
void refresh_after_trade(ShareMarketState& state, ScreenContext& context, View& view, std::uint64_t share);
Transition setup_buy_panel(ShareMarketState& state, ScreenContext& context, View& view, std::uint64_t share);
void setup_sell_panel(ShareMarketState& state, ScreenContext& context, View& view, std::uint64_t slot);
void clear_panel(ScreenContext& context, View& view, const SharePanel& panel);
void disable_panel(ScreenContext& context, View& view, const SharePanel& panel);
void enable_panel(ScreenContext& context, View& view, const SharePanel& panel, std::int32_t limit, float price);
void panel_chart(ScreenContext& context, View& view, const SharePanel& panel, const Share& share, float purchase);

// The request that opens 432 for a holding: (from holdings 1, slot, the slot's share).
CycleRequest holding_chart_request(std::uint64_t slot, std::uint64_t share);
// The request that opens 432 for a share of the list.
CycleRequest share_chart_request(std::uint64_t share);

// Dialog 431, the trading screen.
class ShareMarketScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

    const ShareMarketState& state() const { return state_; }

private:
    ShareMarketState state_;
};

// Dialog 432, one share in detail; opened with `args::ThreeValues` (from holdings, slot, share).
class ShareChartScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

// Dialog 433, the weekly movers.
class MoversScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace market
}  // namespace qz::screens::honours
