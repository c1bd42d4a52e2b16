/*
 * Builds the demo's personal page, share market and betting office as test data: dialogs and texts
 * go into the installation plan, slider scales and row colours into the executable, and memory
 * blocks into the world. Small makers at the top fix the shape of a text, list or option group,
 * and the dialog functions place these on fixed grids. The parts meet through shared numbers: the
 * holdings name shares by their place in honours_shares, and the buttons take picture pairs
 * counted from one base. honours_world needs a manager already present in the world.
 */
#include "support/installation/honours.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "support/pe_builder.hpp"
#include "support/readable_look.hpp"
#include "support/share_blocks.hpp"
#include "support/world_builder.hpp"

namespace qz::testkit::installation {
namespace {

// The caption is left empty and the height is fixed at 14, so the text grids below need row steps
// of at least 16 to keep a gap between rows.
RchControl honours_text(std::uint32_t x, std::uint32_t y, std::uint16_t id, std::int32_t width = 110) {
    return rch_item(1, x, y, width, 14, "", text_tail({0, 0, 0}, 0), id);
}
RchControl honours_ok() { return rch_item(2, 560, 440, 60, 24, "OK", button_tail(1272, 1273, false), 1); }
// Divides the list's width evenly into `columns` tab stops, the first at 0. With no columns the
// loop never runs, so the division by `columns` is never reached.
RchControl honours_list(std::uint32_t x, std::uint32_t y, std::int32_t w, std::int32_t h, std::uint16_t id,
                        std::size_t columns) {
    std::vector<RchTabStop> stops;
    for (std::size_t k = 0; k < columns; ++k) {
        // Multiplying before dividing keeps the rounding error from adding up: a width of 600 in 7
        // columns gives 0, 85, 171, 257, 342, 428 and 514, where a rounded step of 85 would end at
        // 510.
        stops.push_back({static_cast<std::uint16_t>(k * static_cast<std::size_t>(w) / columns), 255, 0});
    }
    return rch_item(4, x, y, w, h, "", list_tail(stops, {}, 14, 0), id);
}
// Makes one option control out of stacked items. The labels pass through file_text here, so
// callers hand them over unconverted.
RchControl honours_options(std::uint32_t x, std::uint32_t y, std::uint16_t id, const std::vector<std::string>& labels,
                           std::uint16_t width = 150) {
    std::vector<RchOption> items;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        // Item positions are relative to the control: rows of 16 pixels every 18, so the third
        // label sits at 36.
        items.push_back({0, static_cast<std::uint16_t>(18 * k), width, 16, 0, 0, file_text(labels[k]), ""});
    }
    // The control is 10 pixels wider than its items and exactly as tall as their rows: nine labels
    // make it 162 high.
    return rch_item(11, x, y, width + 10, static_cast<std::int32_t>(18 * labels.size()), "",
                    options_tail(items, 0, 0, {{{0, 0, 0}, {255, 0, 0}, {128, 128, 128}}}), id);
}

// A picture button's pictures, `picture` and the hovered one after it; the buttons pass draws
// them with the button's caption.
RchBytes honours_pictures(std::uint16_t picture) {
    // A button takes two numbers, so neighbouring buttons must start two apart. The callers use
    // the base, base + 2 and base + 4, that is 7820/7821, 7822/7823 and 7824/7825.
    return button_tail(picture, static_cast<std::uint16_t>(picture + 1), false);
}

// The personal page 175: the money and personal values in two columns, the holdings, the two
// amount selectors, the menu of the honours pages, the confidence button and the market choice.
RchDialog honours_personal_dialog() {
    RchDialog d = sample_dialog(kDemoPersonalDialog, file_text("Persönliches"));
    d.controls = {honours_ok()};
    // The order here is the screen order, filled row by row, and it is not numeric; moving an id
    // moves its field.
    const std::array<std::uint16_t, 19> values = {5559, 5560, 5561, 5562, 5564, 5563, 5576, 5577, 5565, 2774,
                                                  5568, 5569, 5570, 5579, 5282, 5573, 5566, 5567, 5578};
    // k % 3 picks the column and k / 3 the row. The nineteenth value (k = 18) lands alone at x 20,
    // y 126 and ends at 140, just above the list at 150; three more values would start a row that
    // runs into it.
    for (std::size_t k = 0; k < values.size(); ++k) {
        d.controls.push_back(honours_text(20 + 160 * static_cast<std::uint32_t>(k % 3), 30 + 16 * static_cast<std::uint32_t>(k / 3), values[k], 150));
    }
    d.controls.push_back(honours_list(20, 150, 600, 100, 5261, 7));
    // Each amount selector is a slider, the text beside it and its "Los" button: 5533, 5535 and
    // 5555 here, then 5574, 5575 and 5588.
    d.controls.push_back(rch_item(8, 20, 260, 16, 20, "", slider_tail(0, 0), 5533));
    d.controls.push_back(honours_text(40, 262, 5535));
    d.controls.push_back(rch_item(2, 160, 260, 60, 20, "Los", honours_pictures(kDemoHonoursButtonPictures), 5555));
    d.controls.push_back(rch_item(8, 320, 260, 16, 20, "", slider_tail(0, 0), 5574));
    d.controls.push_back(honours_text(340, 262, 5575));
    d.controls.push_back(rch_item(2, 460, 260, 60, 20, "Los", honours_pictures(kDemoHonoursButtonPictures + 2), 5588));
    // Nine rows reach from 290 down to 452. The control ends at x 180, which leaves the two groups
    // at x 250 clear of it.
    d.controls.push_back(honours_options(20, 290, 5643,
                                         {"Trainererfolge", "Privates", "Fähigkeiten", "Im Kader spielen", "Gehalt",
                                          "Beliebtheit", "Vergleich", "Saisonrekorde", "Highscores"}));
    d.controls.push_back(honours_options(250, 290, 5571, {"Vertrauen"}));
    d.controls.push_back(honours_options(250, 320, 5572, {"Aktienmarkt", "Wettbüro"}));
    return d;
}

// The trading dialog 431: the group choice, the share list and the holdings, a buy and a sell
// panel (chart, its edges, amount, slider, total, the chart and trade items), the money and
// market figures and the movers button.
RchDialog honours_trading_dialog() {
    RchDialog d = sample_dialog(kDemoTradingDialog, "Aktienmarkt von");
    d.controls = {honours_ok(), honours_options(20, 30, 5653, {"Vereine", "Firmen"}, 90),
                  honours_list(20, 70, 400, 140, 5278, 7), honours_list(20, 230, 400, 120, 5276, 6)};
    // One row for each panel, in the order the loop places them: chart, upper edge, lower edge,
    // amount, slider, total, option items. The ids do not rise steadily within a row, so they
    // cannot be computed from the first.
    const std::array<std::array<std::uint16_t, 7>, 2> panels = {{{5279, 5294, 5295, 5281, 5280, 5287, 5654},
                                                                 {5283, 5296, 5297, 5285, 5284, 5288, 5655}}};
    for (std::size_t p = 0; p < panels.size(); ++p) {
        // The first panel starts at y 30 and the second at 230. A panel is 140 high down to the
        // end of its options, so the step of 200 leaves a gap.
        const auto y = static_cast<std::uint32_t>(30 + 200 * p);
        const auto& ids = panels[p];
        d.controls.push_back(rch_item(15, 440, y, 120, 60, "", {}, ids[0]));
        d.controls.push_back(honours_text(565, y, ids[1], 60));
        // 46 plus the text height of 14 is 60, the chart's height, so the lower edge text ends
        // level with the chart's bottom.
        d.controls.push_back(honours_text(565, y + 46, ids[2], 60));
        d.controls.push_back(honours_text(440, y + 66, ids[3], 80));
        d.controls.push_back(rch_item(8, 440, y + 84, 180, 14, "", slider_tail(0, 0), ids[4]));
        d.controls.push_back(honours_text(530, y + 66, ids[5], 90));
        // The panels differ in their second label: the first one buys, the second one sells.
        d.controls.push_back(honours_options(440, y + 104, ids[6], {"Kurs", p == 0 ? "Kaufen" : "Verkaufen"}, 80));
    }
    const std::array<std::uint16_t, 6> figures = {5282, 5139, 5286, 5326, 5327, 5334};
    // Six figures make two rows of three, at y 370 and 388, below the holdings list that ends at
    // 350.
    for (std::size_t k = 0; k < figures.size(); ++k) {
        d.controls.push_back(honours_text(20 + 140 * static_cast<std::uint32_t>(k % 3), 370 + 18 * static_cast<std::uint32_t>(k / 3), figures[k], 130));
    }
    d.controls.push_back(rch_item(2, 20, 420, 120, 24, file_text("Gewinner der Woche"),
                                  honours_pictures(kDemoHonoursButtonPictures + 4), 5292));
    return d;
}

// The chart of one share 432 and the weekly movers 433.
std::vector<RchDialog> honours_share_dialogs() {
    RchDialog chart = sample_dialog(kDemoShareChartDialog, "Kursverlauf");
    chart.controls = {honours_ok()};
    const std::array<std::uint16_t, 6> values = {1866, 5301, 5300, 5304, 5303, 5302};
    for (std::size_t k = 0; k < values.size(); ++k) {
        chart.controls.push_back(honours_text(20 + 200 * static_cast<std::uint32_t>(k % 3), 30 + 18 * static_cast<std::uint32_t>(k / 3), values[k], 180));
    }
    chart.controls.push_back(rch_item(15, 20, 100, 520, 280, "", {}, 5299));
    // The two edge texts stand to the right of the chart, which ends at x 540. The lower one
    // starts at 366 so that it ends at 380 together with the chart.
    chart.controls.push_back(honours_text(545, 100, 5305, 80));
    chart.controls.push_back(honours_text(545, 366, 5328, 80));

    RchDialog movers = sample_dialog(kDemoMoversDialog, "Gewinner und Verlierer");
    movers.controls = {honours_ok(), honours_list(20, 40, 600, 120, 5308, 6), honours_list(20, 200, 600, 120, 5307, 6)};
    return {std::move(chart), std::move(movers)};
}

// The betting office: the season bets 410 and the bet slips 411, each with the five country
// flags, the private money and OK.
std::vector<RchDialog> honours_betting_dialogs() {
    // The part both betting dialogs share. The money text is 5282, the same id that the personal
    // and the trading dialog use.
    const auto frame = [](std::uint16_t number, const char* title) {
        RchDialog d = sample_dialog(number, file_text(title));
        d.controls = {honours_ok(), honours_text(300, 30, 5282)};
        for (std::uint16_t k = 0; k < 5; ++k) {
            // The flags take the ids 5151 to 5155 from left to right, at x 20, 60, 100, 140 and
            // 180.
            d.controls.push_back(rch_item(6, 20 + 40u * k, 30, 32, 20, "", {}, static_cast<std::uint16_t>(5151 + k)));
        }
        return d;
    };
    // Adds one line of a bet: slider, text and combo box from left to right. An id of 0 leaves
    // that part out, which lets a bet without a choice use the same code.
    const auto bet = [](RchDialog& d, std::uint16_t stake, std::uint16_t text, std::uint16_t combo, std::uint32_t y) {
        if (stake != 0) d.controls.push_back(rch_item(8, 20, y, 180, 14, "", slider_tail(0, 0), stake));
        if (text != 0) d.controls.push_back(honours_text(210, y, text, 90));
        if (combo != 0) d.controls.push_back(rch_item(5, 310, y, 310, 16, "", combo_tail({{0, 255, 0}, {240, 255, 0}}, 120, 0), combo));
    };
    RchDialog season = frame(kDemoSeasonBetsDialog, "Wettbüro");
    // Each row holds slider, text and combo box, in the order `bet` expects. Text and combo ids
    // change places between rows (5150 before 5149, but 5156 before 5158), so the table spells
    // them out.
    const std::array<std::array<std::uint16_t, 3>, 9> rows = {{{5148, 5150, 5149}, {5157, 5156, 5158}, {5160, 5159, 5161},
                                                               {5162, 5163, 5164}, {5237, 5234, 5236}, {5239, 5238, 5240},
                                                               {5242, 5241, 5243}, {5245, 5244, 5246}, {5165, 5166, 5167}}};
    // Nine rows step from y 60 to 252 and end at 268, above the two closing texts at 290 and 306.
    for (std::size_t k = 0; k < rows.size(); ++k) bet(season, rows[k][0], rows[k][1], rows[k][2], static_cast<std::uint32_t>(60 + 24 * k));
    season.controls.push_back(honours_text(20, 290, 6284, 300));
    season.controls.push_back(honours_text(20, 306, 6285, 300));

    RchDialog slips = frame(kDemoBetSlipsDialog, "Tippschein");
    // The first box of each row has ids with jumps in them (5232 stands third), hence a table. The
    // other three boxes count up from 5199, 5210 and 5221.
    const std::array<std::uint16_t, 11> four = {5189, 5190, 5232, 5191, 5192, 5193, 5194, 5195, 5196, 5197, 5198};
    // The bases lie 11 apart, so 11 rows fill 5199 to 5231 without a clash; a twelfth row would
    // give one id to two boxes and read past the end of `four`.
    for (std::uint16_t j = 0; j < 11; ++j) {
        const auto y = static_cast<std::uint32_t>(60 + 18 * j);
        slips.controls.push_back(honours_text(20, y, static_cast<std::uint16_t>(5172 + j), 180));
        slips.controls.push_back(honours_text(205, y, static_cast<std::uint16_t>(5249 + j), 35));
        const std::array<std::uint16_t, 4> boxes = {four[j], static_cast<std::uint16_t>(5199 + j),
                                                    static_cast<std::uint16_t>(5210 + j), static_cast<std::uint16_t>(5221 + j)};
        for (std::uint32_t k = 0; k < boxes.size(); ++k) {
            slips.controls.push_back(rch_item(13, 250 + 20 * k, y, 14, 14, "", check_tail(false), boxes[k]));
        }
    }
    slips.controls.push_back(rch_item(8, 340, 60, 16, 20, "", slider_tail(0, 0), 5170));
    slips.controls.push_back(honours_text(360, 62, 5233, 60));
    slips.controls.push_back(honours_text(430, 62, 5168, 90));
    slips.controls.push_back(honours_text(430, 80, 5169, 90));
    slips.controls.push_back(honours_text(340, 100, 5335, 200));
    // No combo box in this line: the third id is 0.
    bet(slips, 5171, 5235, 0, 270);
    bet(slips, 5184, 5183, 5187, 294);
    bet(slips, 5186, 5185, 5188, 318);
    // The same three ids as the fourth row of the season bets.
    bet(slips, 5162, 5163, 5164, 342);
    return {std::move(season), std::move(slips)};
}

// The human's betting block (the own club's final positions quoted) and the season's offers of
// the main country: the clubs of its first league and three coaches.
void honours_betting_blocks(WorldBuilder& world) {
    // Stores the low byte first. The cast to unsigned makes -1 come out as FF FF, and larger
    // numbers are cut to 16 bits.
    const auto put16 = [](std::vector<std::uint8_t>& b, std::size_t at, int v) {
        b[at] = static_cast<std::uint8_t>(v);
        b[at + 1] = static_cast<std::uint8_t>(static_cast<unsigned>(v) >> 8);
    };
    std::vector<std::uint8_t> own(444, 0);
    // The count comes first and its values follow as words: 25, 65, 105, 145, 185 and 225.
    // Changing the number of values means changing the count and the loop together.
    put16(own, 360, 6);
    for (int k = 0; k < 6; ++k) put16(own, 362 + 2 * k, 25 + 40 * k);
    for (std::size_t at : {0, 2, 4, 6}) put16(own, at, -1);
    for (std::size_t at = 414; at <= 422; at += 2) put16(own, at, -1);
    world.blocks.emplace_back("0x1c67ce0[0]", std::move(own));
    std::vector<std::uint8_t> offers(7600, 0);
    // Parallel lists share one index: entry k has its number at 5032 + 2k and its quote at 5160 +
    // 2k, so club 2 is quoted at 95.
    put16(offers, 5030, 4);
    for (int k = 0; k < 4; ++k) {
        put16(offers, 5032 + 2 * k, k);
        put16(offers, 5160 + 2 * k, 35 + 30 * k);
    }
    // The coaches follow the same pattern, counted from 3020: numbers 10 to 12 at +202, quotes 55,
    // 125 and 195 at +302.
    put16(offers, 3020, 3);
    for (int k = 0; k < 3; ++k) {
        put16(offers, 3020 + 202 + 2 * k, 10 + k);
        put16(offers, 3020 + 302 + 2 * k, 55 + 70 * k);
    }
    world.blocks.emplace_back("0x1c65e88", std::move(offers));
    world.blocks.emplace_back("0x1c645d8", std::vector<std::uint8_t>(6400, 0));
}

std::vector<RchText> honours_texts() {
    // Texts with umlauts go through file_text; those given directly, here and in the two loops
    // below, are plain ASCII.
    std::vector<RchText> texts = {
        {2905, "%c %d,%02d Mio."},
        {2906, "%c %d.%03d"},
        {2907, "%c %d"},
        {2526, file_text("Persönliches")},
        {1596, "seit %4d"},
        {3163, "gemeldet"},
        {3165, file_text("Diese Option ist ausgeschaltet.")},
        {4246, "Aus dem Kader abmelden"},
        {4290, "Im Kader spielen"},
        {4247, file_text("Wollen Sie selbst im Kader spielen?")},
        {4248, file_text("Dafür sind Sie zu alt.")},
        {4249, "Wollen Sie sich aus dem Kader abmelden?"},
        {4998, file_text("Dafür sind Sie zu jung.")},
        {3195, "Der Kader ist voll."},
        {4002, "Legende"},
        {4487, file_text("Es waren nicht mehr Aktien zu haben.")},
        {4513, "kein Index"},
        {4592, file_text("Das Wettbüro ist geschlossen.")},
        {4598, "Sie halten schon 50 verschiedene Aktien."},
        {4488, "kein Tipp"},
    };
    // Text 4945, the item of no choice of the season bets, is the youth area's.
    const std::array<const char*, 12> targets = {"kein Ziel", "Meister", "Europa", "UEFA-Cup", "oberes Drittel",
                                                 "Mittelfeld", "Klassenerhalt", "Aufstieg", "Pokal", "Finale",
                                                 "Halbfinale", "Ruhe"};
    // The twelve targets take the consecutive numbers 1069 to 1080, so an entry inserted in the
    // middle renumbers those after it.
    for (std::size_t k = 0; k < targets.size(); ++k) texts.push_back({static_cast<std::uint16_t>(1069 + k), targets[k]});
    // Both ends are included: seventeen texts, from "Stufe 0" to "Stufe 16".
    for (std::uint16_t k = 3739; k <= 3755; ++k) texts.push_back({k, fmt::format("Stufe {}", k - 3739)});
    return texts;
}

// The demo's share market: clubs (the first group) and companies (the second), each with a year
// of weekly prices that waves about its own level.
std::vector<ShareSpec> honours_shares() {
    // The position in this list is the share's index: the first eight become clubs, the last four
    // companies. The order is alphabetical only when case is ignored, as a bytewise sort would put
    // "bochum" last.
    const std::array<const char*, 12> names = {"Aachen", "bochum", "Celle",  "Dresden", "Essen",   "Fulda",
                                               "Gera",   "Hagen",  "Ilmtal", "Jenaer Glas", "Kiepe", "Lloyd"};
    std::vector<ShareSpec> shares;
    for (std::size_t k = 0; k < names.size(); ++k) {
        ShareSpec s;
        s.name = file_text(names[k]);
        const float level = 8.0f + 4.0f * static_cast<float>(k);
        for (int w = 0; w < 52; ++w) {
            // A sine of 20 percent, shifted by k so that the shares do not move together, plus a
            // drift of at most 15.3 percent, upwards for even k and downwards for odd. The factor
            // therefore stays above 0.64 and prices stay positive.
            const double wave = std::sin(0.4 * w + static_cast<double>(k)) * 0.2 + 0.003 * w * (k % 2 == 0 ? 1 : -1);
            s.prices.push_back(level * static_cast<float>(1.0 + wave));
        }
        // The change is measured from entry 1 to entry 0, in percent. For the first share that is
        // 8.00 against about 8.65, or roughly -7.5. The positive prices rule out a division by
        // zero.
        s.change = (s.prices[0] - s.prices[1]) * 100.0f / s.prices[1];
        s.highest = *std::max_element(s.prices.begin(), s.prices.end());
        s.lowest = *std::min_element(s.prices.begin(), s.prices.end());
        s.available = static_cast<std::int32_t>(900 + 250 * k);
        s.issued = 100'000;
        s.second_group = k >= 8;
        s.country = s.second_group ? 0x8000 : 0;
        // The product is taken before the remainder: the positions run 0, 5, 10 up to 50, and the
        // last share wraps from 55 to 3, so the twelve differ.
        s.ring_position = static_cast<std::uint16_t>(5 * k % 52);
        shares.push_back(std::move(s));
    }
    return shares;
}

}  // namespace

void honours_dialogs(GameInstallationPlan& plan) {
    plan.dialogs.push_back(honours_personal_dialog());
    plan.dialogs.push_back(honours_trading_dialog());
    // The loop keeps the returned vector alive until it ends, so its dialogs can be moved out one
    // by one.
    for (RchDialog& d : honours_share_dialogs()) plan.dialogs.push_back(std::move(d));
    for (RchDialog& d : honours_betting_dialogs()) plan.dialogs.push_back(std::move(d));
    for (RchText& t : honours_texts()) plan.texts.push_back(std::move(t));
}

void honours_exe(PeBuilder& exe) {
    // The betting stakes: tens up to 1,000, then fifties.
    exe.poke_u32(0x88D100, 1'000);
    // The scale is a row of pairs, a limit and the step that applies up to it. The largest 32-bit
    // number as limit makes the last step open-ended, and zeros fill the two pairs left over.
    exe.poke_u32(0x88D104, 10);
    exe.poke_u32(0x88D108, 0xFFFFFFFFu);
    exe.poke_u32(0x88D10C, 50);
    for (std::uint32_t at = 0x88D110; at < 0x88D120; at += 4) exe.poke_u32(at, 0);
    // The share sliders: single shares up to 100, tens up to 1,000, hundreds up to 10,000, then
    // thousands.
    const std::array<std::pair<std::uint32_t, std::uint32_t>, 4> steps = {
        {{100, 1}, {1'000, 10}, {10'000, 100}, {0xFFFFFFFFu, 1'000}}};
    for (std::size_t k = 0; k < 8; ++k) {
        // Eight pairs are written although four are used; the zeros replace whatever the
        // executable held there.
        const auto [limit, step] = k < steps.size() ? steps[k] : std::pair<std::uint32_t, std::uint32_t>{0, 0};
        exe.poke_u32(static_cast<std::uint32_t>(0x878C68 + 8 * k), limit);
        exe.poke_u32(static_cast<std::uint32_t>(0x878C68 + 8 * k + 4), step);
    }
    // The row colours of the weekly change (red in the low byte): falling red, flat black,
    // rising green.
    const std::array<float, 4> limits = {-5.0f, -0.01f, 0.01f, 5.0f};
    // Four limits part five ranges, so there must be one colour more than limits. No change at all
    // falls between -0.01 and 0.01 and gets the black in the middle.
    for (std::size_t k = 0; k < limits.size(); ++k) exe.poke_f32(static_cast<std::uint32_t>(0x8768C8 + 4 * k), limits[k]);
    const std::array<std::uint32_t, 5> colours = {0x0000C0, 0x004080, 0x000000, 0x008000, 0x00B000};
    // The colours end four bytes before the slider table written above, which leaves room for one
    // more; a seventh would overwrite its first limit.
    for (std::size_t k = 0; k < colours.size(); ++k) exe.poke_u32(static_cast<std::uint32_t>(0x878C50 + 4 * k), colours[k]);
}

void honours_files(GameInstallationPlan&) {}

void honours_world(WorldBuilder& world) {
    world.blocks.emplace_back("0x8be408", share_market_block(honours_shares(), 5212.75f, 0.84f));
    // `share` is an index into honours_shares, so these are Celle, Fulda and a company of the
    // second group. Reordering the names there changes what the manager holds.
    world.blocks.emplace_back("0x8dc6e0[0]",
                              share_holdings_block({{.slot = 0, .share = 2, .average = 15.5f, .count = 400},
                                                    {.slot = 1, .share = 5, .average = 30.0f, .count = 120, .flag = true},
                                                    {.slot = 2, .share = 9, .average = 40.0f, .count = 250}}));
    // Relies on the caller having added the first manager.
    world.managers[0].set_private_total(250'000);
    honours_betting_blocks(world);
}

void honours_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
