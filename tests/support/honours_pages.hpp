// Dialog templates of the personal page (175) and the share market (431, 432, 433) with the
// controls their screens use, as the dialog-file reader delivers them and patched as at start
// (captions, the page's navigation bar), for the tests, benchmarks and fuzz targets of these
// screens. Header only: the fixture kit's library stays below the screens.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qz_files/rch.hpp"
#include "qz_screens/screens/honours/betting.hpp"
#include "qz_screens/screens/honours/honours.hpp"
#include "qz_screens/screens/honours/market.hpp"
#include "support/dialog_builder.hpp"

namespace qz::testkit {

namespace honours_pages_detail {

namespace honours = screens::honours;
namespace market = screens::honours::market;

// Nineteen values in steps of 33, from 0 to 18 * 33 = 594. The patch of dialog 175 takes them, and
// honours_bar hands the same array to callers, so both work with the same numbers.
inline constexpr std::array<std::uint16_t, 19> kHonoursBar = {0,   33,  66,  99,  132, 165, 198, 231, 264, 297,
                                                       330, 363, 396, 429, 462, 495, 528, 561, 594};

// Item rectangles count from 0, not from the place of the control. Each is 14 high in a step of
// 16, so n items need 16 * n - 2: ten end at 158, within the 160 high menu, and two end at 30,
// exactly the height of the share group control.
inline rch::ControlKind::Options honours_page_options(std::size_t n) {
    rch::ControlKind::Options o;
    for (std::size_t i = 0; i < n; ++i) {
        const float y = 16.0f * static_cast<float>(i);
        o.items.push_back(rch::OptionItem{"Punkt", {0, y, 100, y + 14}, {}});
    }
    return o;
}

// Columns start 57 apart: with seven the last begins at 342, which still fits the 400 wide share
// list.
inline rch::ControlKind::List honours_page_list(int columns) {
    rch::ControlKind::List list;
    for (int k = 0; k < columns; ++k) list.tab_stops.push_back(rch::TabStop{255, 0, 57.0f * static_cast<float>(k)});
    list.row_height = 14;
    return list;
}

// Picks the patch by dialog number: 175 needs the bar as well, 410 and 411 share the betting
// patch, and every other number falls through to the market patch. A new dialog outside the market
// therefore needs a branch of its own. The map holds just the one dialog, so the shared patches
// run without the others of their group.
inline rch::DialogTemplate honours_patched(std::uint16_t number, rch::DialogTemplate d) {
    rch::DialogMap map;
    map[number] = std::move(d);
    if (number == 175) {
        honours::patch_dialog_175(map, kHonoursBar);
    } else if (number == 410 || number == 411) {
        honours::betting::patch_dialogs(map);
    } else {
        market::patch_dialogs(map);
    }
    return map[number];
}


// The flags, money and OK of both betting dialogs.
inline void betting_page_frame(DialogBuilder& b) {
    b.button(1, 1272);
    for (std::uint16_t k = 0; k < 5; ++k) {
        // Five flags, 32 wide in a step of 40, leave gaps of 8; they take the numbers 5151 to
        // 5155.
        const float x = 20.0f + 40.0f * k;
        b.control(rch::ControlKind::Anim{}, {x, 30, x + 32, 50}, static_cast<std::uint16_t>(5151 + k));
    }
    b.control(rch::ControlKind::Text{}, {300, 30, 400, 44}, 5282);
}

// One bet row: slider, text and combo box side by side at the same y. A number of 0 means that the
// row lacks that part, as in {5171, 5235, 0}, which gets no combo box.
inline void betting_page_bet(DialogBuilder& b, std::uint16_t stake, std::uint16_t text, std::uint16_t combo, float y) {
    if (stake != 0) b.control(rch::ControlKind::Slider{}, {20, y, 200, y + 14}, stake);
    if (text != 0) b.control(rch::ControlKind::Text{}, {210, y, 300, y + 14}, text);
    if (combo != 0) b.control(rch::ControlKind::Combo{{}, 100, 0}, {310, y, 620, y + 16}, combo);
}

}  // namespace honours_pages_detail

inline rch::DialogTemplate season_bets_dialog() {
    DialogBuilder b("Wetten");
    honours_pages_detail::betting_page_frame(b);
    // Each row is stake, text, combo box. The numbers follow no fixed step, and some texts are
    // numbered below their slider (5156 and 5157), so they are listed, not computed.
    const std::uint16_t rows[9][3] = {{5148, 5150, 5149}, {5157, 5156, 5158}, {5160, 5159, 5161}, {5162, 5163, 5164},
                                      {5237, 5234, 5236}, {5239, 5238, 5240}, {5242, 5241, 5243}, {5245, 5244, 5246},
                                      {5165, 5166, 5167}};
    float y = 60;
    // Nine rows in a step of 22 run from 60 to 236, and the last combo box ends at 252, well above
    // the two texts at 400.
    for (const auto& r : rows) {
        honours_pages_detail::betting_page_bet(b, r[0], r[1], r[2], y);
        y += 22;
    }
    b.control(rch::ControlKind::Text{}, {20, 400, 300, 414}, 6284);
    b.control(rch::ControlKind::Text{}, {20, 416, 300, 430}, 6285);
    return honours_pages_detail::honours_patched(410, b.build());
}

inline rch::DialogTemplate bet_slips_dialog() {
    DialogBuilder b("Tippschein");
    honours_pages_detail::betting_page_frame(b);
    // The first box of each row has an irregular number, so these are listed; the other three
    // columns are runs of 11. Row j = 2 has texts 5174 and 5251 and boxes 5232, 5201, 5212 and
    // 5223. The runs touch each other (5199 to 5209, then 5210), so a twelfth row would repeat a
    // number of the next column.
    const std::uint16_t four[11] = {5189, 5190, 5232, 5191, 5192, 5193, 5194, 5195, 5196, 5197, 5198};
    for (std::uint16_t j = 0; j < 11; ++j) {
        const float y = 60.0f + 18.0f * j;
        b.control(rch::ControlKind::Text{}, {20, y, 200, y + 14}, static_cast<std::uint16_t>(5172 + j));
        b.control(rch::ControlKind::Text{}, {205, y, 240, y + 14}, static_cast<std::uint16_t>(5249 + j));
        const std::uint16_t boxes[4] = {four[j], static_cast<std::uint16_t>(5199 + j), static_cast<std::uint16_t>(5210 + j),
                                        static_cast<std::uint16_t>(5221 + j)};
        for (int k = 0; k < 4; ++k) {
            const float x = 250.0f + 20.0f * static_cast<float>(k);
            b.control(rch::ControlKind::Check{}, {x, y, x + 14, y + 14}, boxes[k]);
        }
    }
    b.control(rch::ControlKind::Spin{}, {340, 60, 356, 80}, 5170);
    // The remainder by 7 serves as the row: 5335, 5168, 5169 and 5233 give 1, 2, 3 and 4, so they
    // stand at y 76, 92, 108 and 124. A further number needs a different remainder, or two texts
    // land on the same place.
    for (std::uint16_t id : {5233, 5168, 5169, 5335}) b.control(rch::ControlKind::Text{}, {360, 60.0f + (id % 7) * 16, 460, 74.0f + (id % 7) * 16}, id);
    // The last row has the same three numbers as the fourth row of the season bets. They do not
    // clash, since each dialog is a template of its own.
    const std::uint16_t bets[4][3] = {{5171, 5235, 0}, {5184, 5183, 5187}, {5186, 5185, 5188}, {5162, 5163, 5164}};
    float y = 280;
    for (const auto& r : bets) {
        honours_pages_detail::betting_page_bet(b, r[0], r[1], r[2], y);
        y += 22;
    }
    return honours_pages_detail::honours_patched(411, b.build());
}


// The span refers to a constant with static lifetime, so a caller may keep it.
inline std::span<const std::uint16_t> honours_bar() { return honours_pages_detail::kHonoursBar; }

inline rch::DialogTemplate personal_page_dialog() {
    DialogBuilder b("Persoenlich");
    b.button(1, 1272);
    float y = 30;
    for (std::uint16_t id : {5559, 5560, 5561, 5562, 5564, 5563, 5576, 5577, 5565, 2774, 5568, 5569, 5570, 5579, 5282,
                             5573, 5566, 5567, 5578, 5535, 5575}) {
        b.control(rch::ControlKind::Text{}, {20, y, 170, y + 14}, id);
        // The step of 5 makes the texts overlap so that all 21 fit above the holdings list: the
        // last starts at 130 and ends at 144, and the list begins at 150. A step of 6 would
        // already run into it.
        y += 5;
    }
    // Each selector is a pair of spin and button, both numbers taken from the screen's own
    // constants.
    b.control(rch::ControlKind::Spin{}, {20, 260, 36, 280}, screens::honours::kFirstSelector.spin);
    b.control(rch::ControlKind::Spin{}, {320, 260, 336, 280}, screens::honours::kSecondSelector.spin);
    b.button(screens::honours::kFirstSelector.button, 5);
    b.button(screens::honours::kSecondSelector.button, 5);
    b.control(honours_pages_detail::honours_page_list(7), {20, 150, 620, 250}, screens::honours::kHoldings);
    b.control(honours_pages_detail::honours_page_options(10), {20, 290, 200, 450}, screens::honours::kMenu);
    b.control(honours_pages_detail::honours_page_options(1), {250, 290, 400, 306}, screens::honours::kConfidence);
    b.control(honours_pages_detail::honours_page_options(2), {250, 320, 400, 354}, screens::honours::kMarketChoice);
    return honours_pages_detail::honours_patched(175, b.build());
}

inline rch::DialogTemplate share_trading_dialog() {
    DialogBuilder b("Aktienmarkt");
    b.button(1, 1272);
    b.control(honours_pages_detail::honours_page_options(2), {20, 30, 200, 60}, screens::honours::market::kGroups);
    b.control(honours_pages_detail::honours_page_list(7), {20, 70, 420, 210}, screens::honours::market::kShareList);
    b.control(honours_pages_detail::honours_page_list(6), {20, 230, 420, 350}, screens::honours::market::kHoldingList);
    float y = 30;
    // Both panels have the same layout, shifted by 200: buying fills y 30 to 170 and selling 230
    // to 370. Everything inside is placed relative to y, so a taller panel also needs a larger
    // step.
    for (const screens::honours::market::SharePanel& p : {screens::honours::market::kBuyPanel, screens::honours::market::kSellPanel}) {
        b.control(rch::ControlKind::Paint{}, {440, y, 560, y + 60}, p.chart);
        b.control(rch::ControlKind::Text{}, {565, y, 625, y + 14}, p.chart_top);
        b.control(rch::ControlKind::Text{}, {565, y + 46, 625, y + 60}, p.chart_bottom);
        b.control(rch::ControlKind::Text{}, {440, y + 66, 520, y + 80}, p.amount);
        b.control(rch::ControlKind::Slider{}, {440, y + 84, 620, y + 98}, p.slider);
        // The total shares the row of the amount, to its right, with the slider below both.
        b.control(rch::ControlKind::Text{}, {530, y + 66, 620, y + 80}, p.total);
        b.control(honours_pages_detail::honours_page_options(2), {440, y + 104, 530, y + 140}, p.actions);
        y += 200;
    }
    float x = 20;
    // Six figures in one row below the lists, each 100 wide in a step of 100, so they fill x 20 to
    // 620 without gaps.
    for (std::uint16_t id : {screens::honours::market::kPrivateMoney, screens::honours::market::kMarketIndex, screens::honours::market::kMarketChange, screens::honours::market::kAverageChange,
                             screens::honours::market::kHoldingsValue, screens::honours::market::kHoldingsGain}) {
        b.control(rch::ControlKind::Text{}, {x, 370, x + 100, 384}, id);
        x += 100;
    }
    b.control(rch::ControlKind::Button{0, 0}, {20, 420, 140, 444}, screens::honours::market::kMoversButton);
    return honours_pages_detail::honours_patched(431, b.build());
}

inline rch::DialogTemplate share_chart_dialog() {
    DialogBuilder b("Kurs");
    b.button(1, 1272);
    float y = 30;
    // Eight texts in a step of 8 overlap but end at 100, just where the chart area begins.
    for (std::uint16_t id : {screens::honours::market::kChartName, screens::honours::market::kChartPrice, screens::honours::market::kChartLastPrice, screens::honours::market::kChartAvailable,
                             screens::honours::market::kChartHighest, screens::honours::market::kChartLowest, screens::honours::market::kChartTop, screens::honours::market::kChartBottom}) {
        b.control(rch::ControlKind::Text{}, {20, y, 200, y + 14}, id);
        y += 8;
    }
    // The chart is 259 by 100 pixels; its size comes from this rectangle.
    b.control(rch::ControlKind::Paint{}, {10, 100, 269, 200}, screens::honours::market::kChartArea);
    return honours_pages_detail::honours_patched(432, b.build());
}

inline rch::DialogTemplate share_movers_dialog() {
    DialogBuilder b("Gewinner");
    b.button(1, 1272);
    // Two lists of the same six columns, one above the other: the upper ends at 200 and the lower
    // starts at 210.
    b.control(honours_pages_detail::honours_page_list(6), {10, 10, 600, 200}, screens::honours::market::kRisers);
    b.control(honours_pages_detail::honours_page_list(6), {10, 210, 600, 400}, screens::honours::market::kFallers);
    return honours_pages_detail::honours_patched(433, b.build());
}

}  // namespace qz::testkit
