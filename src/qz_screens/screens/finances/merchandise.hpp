// The merchandise dialogs: the club's range of fan articles (56) with the fans' price percent,
// orders in fixed quantity steps, two one-off options and a sales chart; one article (57) with
// its markup and flag, or taken out of the range; and the merchandise account (372).
//
// The three screens share one copy of the human's merchandise block, `merchandise_work` of the
// shared state: 56 takes it at open and writes it back to the world on its OK, which is the only
// way out of 56; 57 and 372 are its children and use the copy. Orders are booked on the club at
// once, the options' cost on the OK of 56.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qz_core/finances/merchandise.hpp"
#include "qz_core/world/rules.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::merchandise {

inline constexpr std::uint16_t kRangeDialog = 56;
inline constexpr std::uint16_t kArticleDialog = 57;
inline constexpr std::uint16_t kAccountDialog = 372;
inline constexpr std::uint16_t kCaption = 9924;

// Dialog 56.
inline constexpr std::uint16_t kArticles = 1495;
inline constexpr std::uint16_t kFirstOption = 1496;
inline constexpr std::uint16_t kSecondOption = 1497;
inline constexpr std::uint16_t kStepUnits = 1498;
inline constexpr std::uint16_t kStep = 1499;
inline constexpr std::uint16_t kStepPercent = 1500;
inline constexpr std::uint16_t kFansLabel = 1501;
inline constexpr std::uint16_t kFansPercent = 1502;
inline constexpr std::uint16_t kFansSlider = 1503;
inline constexpr std::uint16_t kOrderAll = 1504;
inline constexpr std::uint16_t kOrderOne = 1505;
inline constexpr std::uint16_t kAccount = 1506;
inline constexpr std::uint16_t kArticleCount = 1507;
inline constexpr std::uint16_t kSalesChart = 1508;

// Dialog 57.
inline constexpr std::uint16_t kArticleName = 1509;
inline constexpr std::uint16_t kArticleChart = 1510;
inline constexpr std::uint16_t kStepPrice = 1511;
inline constexpr std::uint16_t kBasePrice = 1512;
inline constexpr std::uint16_t kPurchasePrice = 1513;
inline constexpr std::uint16_t kUnits = 1514;
inline constexpr std::uint16_t kArticleFlag = 1515;
inline constexpr std::uint16_t kPriceStep = 1516;
inline constexpr std::uint16_t kDrop = 1517;
inline constexpr std::uint16_t kArticleCancel = 1518;
inline constexpr std::uint16_t kChartTop = 1519;
inline constexpr std::uint16_t kDropQuestion = 3836;

// Dialog 372: the account figures.
inline constexpr std::uint16_t kAccountFigures = 4675;  // to 4679

inline constexpr std::uint16_t kQuestionDialog = 384;
inline constexpr std::int32_t kFirstOptionPrice = 10'000;
inline constexpr std::int32_t kSecondOptionPrice = 20'000;

// Dialogs 56, 57 and 372: the caption control with the dialog's title at the front.
void patch_dialogs(rch::DialogMap& dialogs);

// The quantity steps 0..10: the units ordered and the quantity discount shown for them (a
// negative percent is a surcharge).
inline constexpr std::array<std::int32_t, 11> kStepUnitCounts = {50,    100,    200,    500,    1'000,  2'000,
                                                                  5'000, 10'000, 20'000, 50'000, 100'000};
inline constexpr std::array<std::int32_t, 11> kStepPercents = {-20, -10, -10, 0, 10, 10, 10, 20, 20, 20, 30};

// The article catalogue as the screens read it: the kinds the range rules work with and, by
// kind, the classic text of the article's name and its picture. A row of the executable's
// merchandise table holds the name text (word 0), the picture (word 1), the purchase price and
// the base sale price in hundredths (words 2 and 3) and the flags (word 4, bit 0: a fixed
// article that no club can take out of its range).
struct Catalogue {
    std::vector<::qz::merchandise::ArticleKind> kinds;
    std::vector<std::uint16_t> texts;
    std::vector<std::uint16_t> pictures;
};
Catalogue article_catalogue(std::span<const MerchandiseRow> rows);

// The option price factor of a month (1..12): the months of the season still to come, from the
// base data's month table; 0 past the table.
std::int32_t option_factor(std::span<const std::uint8_t> months, std::uint16_t month);

// The scale of the article chart for its largest value g (at least 1): with o the power of ten
// above g, the first of o / 5, o / 4, o / 2 and o that holds g.
std::int64_t chart_scale(std::int64_t largest);

// The bars of a chart, each 10 pixels wide at the given x: height value x (H - 10) / scale, its
// foot on the control's bottom line (H the control's height); bars of no height are left out.
std::vector<widget::PaintFill> chart_bars(std::span<const std::int32_t> values, std::span<const std::int32_t> xs,
                                          std::int64_t scale, std::int32_t height);

class MerchandiseScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

private:
    int step_ = 3;
    int selected_slot_ = 0;
    bool first_at_open_ = false;
    bool second_at_open_ = false;
    bool article_open_ = false;
};

class ArticleScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

private:
    std::vector<::qz::merchandise::PriceStep> steps_;
    int slot_ = 0;
    int kind_ = 0;
    std::size_t chosen_ = 0;
    bool asked_to_drop_ = false;
};

class AccountScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::merchandise
