#include "support/installation/merchandise.hpp"

#include <string>
#include <vector>

#include "qz_core/finances/merchandise.hpp"
#include "qz_core/world/world.hpp"
#include "qz_files/le.hpp"
#include "support/readable_look.hpp"
#include "support/world_builder.hpp"

namespace qz::testkit::installation {
namespace {

constexpr std::uint32_t kMerchandiseTable = 0x890180;  // rows of seven words
constexpr std::uint32_t kMonthTable = 0x89E220;         // 13 bytes, by calendar month
constexpr std::size_t kMerchandiseBlockSize = 3338;

RchControl merchandise_text(std::uint32_t x, std::uint32_t y, std::uint16_t id, const std::string& caption = "",
                            std::int32_t width = 120) {
    return rch_item(1, x, y, width, 14, file_text(caption), text_tail({0, 0, 0}, 0), id);
}
// A picture button; its picture (and the hovered one, the next number) is drawn with its caption
// by the buttons pass unless the installation has it already.
RchControl merchandise_button(std::uint32_t x, std::uint32_t y, std::uint16_t id, const std::string& caption,
                              std::uint16_t picture) {
    return rch_item(2, x, y, 90, 22, file_text(caption), button_tail(picture, static_cast<std::uint16_t>(picture + 1), false), id);
}
RchControl merchandise_ok() { return merchandise_button(540, 440, 1, "OK", 1272); }
RchControl merchandise_check(std::uint32_t x, std::uint32_t y, std::uint16_t id, const std::string& caption) {
    return rch_item(13, x, y, 160, 14, file_text(caption), check_tail(false), id);
}
// Kind 8 is a spin box when it stands upright, a slider when it lies.
RchControl merchandise_spin(std::uint32_t x, std::uint32_t y, std::uint16_t id) {
    return rch_item(8, x, y, 16, 20, "", slider_tail(0, 0), id);
}
RchControl merchandise_slider(std::uint32_t x, std::uint32_t y, std::uint16_t id) {
    return rch_item(8, x, y, 120, 16, "", slider_tail(0, 0), id);
}
RchControl merchandise_chart(std::uint32_t x, std::uint32_t y, std::int32_t width, std::int32_t height, std::uint16_t id) {
    return rch_item(15, x, y, width, height, "", {}, id);
}

// The range: articles, options, the fans' percent, the quantity step, orders, account and chart.
RchDialog merchandise_range_dialog() {
    RchDialog d = sample_dialog(56, "Fanartikel");
    d.controls = {merchandise_ok(),
                  rch_item(4, 20, 40, 600, 140, "",
                           list_tail({{0, 255, 0}, {24, 255, 0}, {180, 255, 0}, {250, 255, 0}, {320, 255, 0},
                                      {380, 255, 0}, {440, 255, 0}, {500, 255, 0}, {560, 255, 0}},
                                     {}, 14, 0),
                           1495),
                  merchandise_check(20, 200, 1496, "Fanbus"),
                  merchandise_check(20, 220, 1497, "Fanshop"),
                  merchandise_slider(250, 200, 1503),
                  merchandise_text(250, 222, 1501),
                  merchandise_text(380, 222, 1502, "", 60),
                  merchandise_spin(20, 260, 1499),
                  merchandise_text(50, 262, 1498, "", 60),
                  merchandise_text(120, 262, 1500, "", 60),
                  merchandise_button(200, 260, 1504, "Alle bestellen", kDemoMerchandiseButtonPictures),
                  merchandise_button(300, 260, 1505, "Bestellen", kDemoMerchandiseButtonPictures + 2),
                  merchandise_button(400, 260, 1506, "Konto", kDemoMerchandiseButtonPictures + 4),
                  merchandise_text(20, 300, 1507, "%d Artikel im Angebot", 300),
                  merchandise_chart(20, 330, 130, 60, 1508)};
    return d;
}

// One article: its figures, the price step, its flag, taking it out, its chart.
RchDialog merchandise_article_dialog() {
    RchDialog d = sample_dialog(57, "Artikel");
    d.controls = {merchandise_ok(),
                  merchandise_button(440, 440, 1518, "Abbrechen", 1260),
                  merchandise_button(340, 440, 1517, "Streichen", kDemoMerchandiseButtonPictures + 6),
                  merchandise_text(20, 40, 1509, "", 300),
                  merchandise_text(20, 60, 1514),
                  merchandise_text(20, 80, 1512),
                  merchandise_text(200, 80, 1513),
                  merchandise_spin(20, 110, 1516),
                  merchandise_text(50, 112, 1511),
                  merchandise_check(20, 140, 1515, "Nicht nachbestellen"),
                  merchandise_text(20, 170, 1519, "Verkauft:", 200),
                  merchandise_chart(20, 190, 170, 60, 1510)};
    return d;
}

RchDialog merchandise_account_dialog() {
    RchDialog d = sample_dialog(372, "Fanartikel-Konto");
    d.controls = {merchandise_ok()};
    for (std::uint16_t id = 4675; id <= 4679; ++id) d.controls.push_back(merchandise_text(200, 40 + 20 * (id - 4675u), id));
    return d;
}

// The donations: net worth, credit line, the amount and the recipients.
RchDialog merchandise_donations_dialog() {
    RchDialog d = sample_dialog(63, "Spenden");
    std::vector<RchOption> items;
    const std::vector<std::string> labels = {"Keinem Verein", "", "", ""};
    for (std::size_t k = 0; k < labels.size(); ++k) {
        items.push_back({0, static_cast<std::uint16_t>(18 * k), 200, 16, 0, 0, file_text(labels[k]), ""});
    }
    d.controls = {merchandise_ok(),
                  merchandise_button(440, 440, 2, "Abbrechen", 1260),
                  merchandise_text(200, 40, 1629),
                  merchandise_text(200, 60, 1630),
                  merchandise_slider(40, 100, 1631),
                  merchandise_text(200, 100, 1628),
                  rch_item(11, 40, 140, 220, 72, "",
                           options_tail(items, 0, 0, {{{0, 0, 0}, {255, 0, 0}, {128, 128, 128}}}), 6022)};
    return d;
}

std::vector<RchText> merchandise_texts() {
    return {
        {kDemoScarfText, file_text("Schal der %2")},
        {kDemoPennantText, file_text("Wimpel %7")},
        {3836, file_text("Den Artikel aus dem Angebot nehmen?")},
    };
}

// Catalogue rows 0 and 1: name text, picture, purchase and sale price in hundredths, flags (bit
// 0: fixed in every range).
void merchandise_catalogue(PeBuilder& exe) {
    const std::uint32_t rows[2][5] = {{kDemoScarfText, 0, 800, 1'500, 0}, {kDemoPennantText, 0, 300, 900, 1}};
    for (std::uint32_t r = 0; r < 2; ++r) {
        for (std::uint32_t w = 0; w < 5; ++w) exe.poke_u32(kMerchandiseTable + 28 * r + 4 * w, rows[r][w]);
    }
    // The months of the season still to come, by calendar month (July opens the season).
    const std::uint8_t months[13] = {0, 6, 5, 4, 3, 2, 1, 12, 11, 10, 9, 8, 7};
    for (std::uint32_t m = 0; m < 13; ++m) exe.poke_u8(kMonthTable + m, months[m]);
}

// The human's block (his club's Team byte 149 is 1): a scarf in slot 0, the fixed pennant in
// slot 1, both with some stock and sales.
void merchandise_block(WorldBuilder& world) {
    std::vector<std::uint8_t> b(kMerchandiseBlockSize, 0);
    const auto article = [&b](std::size_t slot, std::uint16_t kind, std::uint32_t units, std::uint32_t sales) {
        const std::size_t at = 80 * slot;
        b[at] = 1;
        le::put_u16(&b[at + 2], kind);
        le::put_u32(&b[at + 12], units);
        le::put_u32(&b[at + 32], sales);
        le::put_u32(&b[at + 40], sales / 2);
    };
    article(0, 0, 2'000, 350);
    article(1, 1, 500, 80);
    world.blocks.emplace_back(group_block_name(merchandise::kBlockAddress, 0), std::move(b));
}

}  // namespace

void merchandise_dialogs(GameInstallationPlan& plan) {
    plan.dialogs.push_back(merchandise_range_dialog());
    plan.dialogs.push_back(merchandise_article_dialog());
    plan.dialogs.push_back(merchandise_account_dialog());
    plan.dialogs.push_back(merchandise_donations_dialog());
    for (RchText& t : merchandise_texts()) plan.texts.push_back(std::move(t));
}
void merchandise_exe(PeBuilder& exe) { merchandise_catalogue(exe); }
void merchandise_files(GameInstallationPlan&) {}
void merchandise_world(WorldBuilder& world) { merchandise_block(world); }
void merchandise_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
