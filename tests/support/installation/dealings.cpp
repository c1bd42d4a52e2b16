/*
 * Builds the dialogs and texts of the illegal dealings and the job talks, and sets up the saved
 * world so that they have something to show. Small helpers wrap rch_item with a fixed kind and
 * size, the dialog builders place their results by row arithmetic, and dealings_dialogs moves all
 * of it into the plan. Button pictures are only numbered here; button_pictures draws them later,
 * so it must run after dealings_dialogs. In dealings_world the team record and the official's
 * block are tied together by one record number, which must be the same in both.
 */
#include "support/installation/dealings.hpp"

#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "qz_core/world/world.hpp"
#include "support/installation/squad_tactics.hpp"
#include "support/picture_writer.hpp"
#include "support/readable_look.hpp"
#include "support/world_builder.hpp"

namespace qz::testkit::installation {
namespace {

// Shared by all option groups of this area through dealings_options.
const std::array<std::array<std::uint8_t, 3>, 3> kDealingsOptionColours{{{0, 0, 0}, {200, 0, 0}, {128, 128, 128}}};

// The caption is stored as given, so a caller with umlauts converts it with file_text first, as
// dealings_notice_dialog does. Most callers leave it empty and give only the id.
RchControl dealings_text(std::uint32_t x, std::uint32_t y, std::uint16_t id, std::int32_t width = 150, std::string caption = "") {
    return rch_item(1, x, y, width, 14, std::move(caption), text_tail({0, 0, 0}, 0), id);
}
// A picture button; its picture (and the hovered one, the next number) is drawn with its caption
// by the buttons pass unless the installation has it already.
RchControl dealings_button(std::uint32_t x, std::uint32_t y, std::uint16_t id, std::string caption, std::uint16_t picture) {
    // The hovered picture is picture + 1, so two different buttons need numbers at least two
    // apart; with neighbouring numbers one button's hover would be the other's plain picture. The
    // caption is converted here, and callers pass it unconverted.
    return rch_item(2, x, y, 80, 20, file_text(caption), button_tail(picture, static_cast<std::uint16_t>(picture + 1), false), id);
}
// Picture 1272 is shared with the OK buttons of other areas, so the plan holds one graphic for all
// of them.
RchControl dealings_ok() { return dealings_button(560, 450, 1, "OK", 1272); }
// Kind 8 is a slider when wider than high, a spin box otherwise.
RchControl dealings_slider(std::uint32_t x, std::uint32_t y, std::uint16_t id) {
    // 140 by 14 is wider than high, which makes this a slider; the 14 by 20 of dealings_spin makes
    // a spin box out of the same kind and tail.
    return rch_item(8, x, y, 140, 14, "", slider_tail(0, 0), id);
}
RchControl dealings_spin(std::uint32_t x, std::uint32_t y, std::uint16_t id) {
    return rch_item(8, x, y, 14, 20, "", slider_tail(0, 0), id);
}
RchControl dealings_combo(std::uint32_t x, std::uint32_t y, std::uint16_t id) {
    return rch_item(5, x, y, 180, 16, "", combo_tail({}, 80, 0), id);
}
// Stacks one option per label, 16 high in steps of 18. Three labels lie at 0, 18 and 36 in a group
// 54 high. The group is 20 wider than its options.
RchControl dealings_options(std::uint32_t x, std::uint32_t y, std::uint16_t id, const std::vector<std::string>& labels,
                            std::uint16_t width = 180) {
    std::vector<RchOption> items;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        // The labels are converted here, so callers pass them as plain source text.
        items.push_back({0, static_cast<std::uint16_t>(18 * k), width, 16, 0, 0, file_text(labels[k]), ""});
    }
    return rch_item(11, x, y, width + 20, static_cast<std::int32_t>(18 * labels.size()), "",
                    options_tail(items, 0, 0, kDealingsOptionColours), id);
}

// Dialog 442: the two lines of the next match, the money, the shares, six dealing rows (slider,
// amount, button), the three combos, the rivals with their portrait and options, OK.
RchDialog dealings_illegal_dialog() {
    RchDialog d = sample_dialog(442, "Geschäfte");
    d.controls = {dealings_ok(),
                  dealings_text(20, 30, 5546, 300),
                  dealings_text(20, 48, 5547, 300),
                  dealings_text(20, 70, 5528),
                  dealings_text(200, 70, 5282),
                  dealings_text(380, 70, 5529, 60),
                  dealings_spin(440, 66, 5544),
                  dealings_text(480, 70, 5530, 60),
                  dealings_spin(540, 66, 5545)};
    // Each row lists the ids of its slider, its amount text and its button, in that order. The ids
    // follow no pattern across the rows, so they are written out, and names below must keep the
    // same row order.
    const std::array<std::array<std::uint16_t, 3>, 6> rows = {{{5539, 5540, 5551},
                                                               {5538, 5549, 5554},
                                                               {5532, 5537, 5553},
                                                               {5531, 5548, 5552},
                                                               {5533, 5535, 5555},
                                                               {5534, 5536, 5556}}};
    const std::array<const char*, 6> names = {"Schiri", "Spieler", "Gegner", "Absprache", "Verein", "Privat"};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The rows lie 26 apart, from y 100 for the first to y 230 for the sixth.
        const auto y = static_cast<std::uint32_t>(100 + 26 * r);
        d.controls.push_back(dealings_slider(20, y, rows[r][0]));
        d.controls.push_back(dealings_text(170, y, rows[r][1], 120));
        // Each row takes two picture numbers: row 0 uses 7860 and 7861, row 5 uses 7870 and 7871.
        // The button sits 3 higher than its text because it is 20 high and the text 14, which puts
        // both on one centre line.
        d.controls.push_back(dealings_button(300, y - 3, rows[r][2], names[r],
                                             static_cast<std::uint16_t>(kDemoDealingsButtonPictures + 2 * r)));
    }
    // The y values 152 and 126 are those of the third and second dealing row, so these two combos
    // stand to the right of those rows' buttons. A change of the row step has to move them too.
    d.controls.push_back(dealings_combo(400, 152, 5542));
    d.controls.push_back(dealings_combo(400, 126, 5541));
    d.controls.push_back(dealings_options(20, 270, 5558, {"Manager 1", "Manager 2", "Manager 3"}));
    d.controls.push_back(rch_item(7, 240, 270, 48, 60, "", {}, 6415));
    d.controls.push_back(dealings_combo(300, 270, 5543));
    d.controls.push_back(dealings_options(300, 300, 5550, {"Spitzel", "Gerücht"}, 120));
    d.controls.push_back(dealings_options(440, 300, 6414, {"Bestechung"}, 120));
    // Offset 12 follows the six pairs of the rows and gives 7872, with 7873 as the hovered
    // picture, the end of the range named in the header.
    d.controls.push_back(dealings_button(300, 350, 5557, "Kaufen", kDemoDealingsButtonPictures + 12));
    return d;
}

// Dialog 99: the offers, the actions (talks, -, a blank), the picture and the offer's terms.
RchDialog dealings_offers_dialog() {
    RchDialog d = sample_dialog(99, "Stellenangebote");
    d.controls = {dealings_options(20, 40, 2069, {"Angebot 1", "Angebot 2", "Angebot 3"}),
                  dealings_options(20, 120, 2063, {"Verhandeln", "-", "frei"}),
                  rch_item(7, 480, 40, 120, 140, "", {}, 2067),
                  dealings_text(240, 40, 2042, 230),
                  dealings_button(540, 450, 2, "Zurück", 1260)};
    // The order here is the order on screen, from top to bottom, and not the numeric one: 2050
    // stands above 2049. Sixteen texts in steps of 18 reach from y 64 to y 334.
    const std::vector<std::uint16_t> terms = {2045, 2046, 2047, 2048, 2050, 2049, 2051, 2052,
                                              2053, 2054, 2055, 2056, 2057, 2058, 2059, 2060};
    for (std::size_t k = 0; k < terms.size(); ++k) {
        d.controls.push_back(dealings_text(240, static_cast<std::uint32_t>(64 + 18 * k), terms[k], 230));
    }
    return d;
}

// Dialog 103: the club, its crest and the mood meter, each term as the club's and the demanded
// text, the demand spins and the round or accept choice.
RchDialog dealings_talks_dialog() {
    RchDialog d = sample_dialog(103, "Vertragsverhandlung");
    d.controls = {dealings_text(20, 30, 2102, 200),
                  dealings_text(20, 48, 2103, 200),
                  rch_item(7, 540, 30, 48, 56, "", {}, 2101),
                  rch_item(6, 440, 30, 80, 40, "", {}, 2104)};
    // Each entry holds the ids of the club's text, the demanded text and the spin box that changes
    // the demand. A 0 in the third place means that the term has no spin box, as in the last three
    // rows.
    const std::vector<std::array<std::uint16_t, 3>> pairs = {
        {2082, 2083, 2080}, {2084, 2085, 2110}, {2086, 2087, 2111}, {2088, 2089, 2112}, {2091, 2092, 2081},
        {2090, 2079, 2108}, {2093, 2094, 2109}, {2095, 2096, 0},    {2097, 2098, 0},    {2099, 2100, 0}};
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const auto y = static_cast<std::uint32_t>(90 + 22 * k);
        d.controls.push_back(dealings_text(20, y, pairs[k][0]));
        d.controls.push_back(dealings_text(200, y, pairs[k][1]));
        // Without the check the rows without a spin box would get a control with id 0. The 3
        // pixels centre the 20 high box on the 14 high text.
        if (pairs[k][2] != 0) d.controls.push_back(dealings_spin(360, y - 3, pairs[k][2]));
    }
    d.controls.push_back(dealings_options(420, 330, 2107, {"Verhandeln", "Annehmen"}, 120));
    d.controls.push_back(dealings_button(540, 450, 2, "Gehen", 1260));
    return d;
}

// Builds both notices, 102 and 104, from one text and OK. In 104 the text has its own id, 2114,
// and its caption is just the placeholder %s; the text of 102 is complete as it stands and gets
// 0xFFFF.
RchDialog dealings_notice_dialog(std::uint16_t number, std::string title, std::string text) {
    RchDialog d = sample_dialog(number, std::move(title));
    d.controls = {dealings_text(20, 40, number == 104 ? 2114 : 0xFFFF, 560, file_text(text)), dealings_ok()};
    return d;
}

// The entries are written as plain source text and converted together at the end, so a new entry
// must not call file_text itself. Placeholders such as %s and %1 are part of the stored text.
std::vector<RchText> dealings_texts() {
    std::vector<RchText> texts = {
        {4514, "Schiedsrichter: %s"},
        {4515, "Nächster Gegner: %s"},
        {4549, "Der Schiedsrichter nimmt das Geld. Er wird dem Gegner Karten zeigen."},
        {4550, "Der Schiedsrichter nimmt das Geld. Er wird Elfmeter pfeifen."},
        {4551, "Der Schiedsrichter nimmt das Geld. Er wird Tore anerkennen."},
        {4552, "Das war überzeugend."},
        {4553, "Der Schiedsrichter lehnt ab."},
        {4554, "Der Schiedsrichter ist empört."},
        {4555, "Der Schiedsrichter will davon nichts wissen."},
        {4556, "Der Schiedsrichter droht mit dem Verband."},
        {4557, "Der Schiedsrichter lacht nur."},
        {4600, "Erledigt."},
        {4601, "Dafür reicht das Privatgeld nicht."},
        {4603, "Der Gegner nimmt das Geld."},
        {4604, "Der Gegner wird es ruhig angehen."},
        {4605, "Der Gegner lehnt ab."},
        {4606, "Der Gegner ist beleidigt."},
        {4607, "Der Gegner meldet es der Presse."},
        {4608, "Der Verein spielt mit."},
        {4609, "Die Absprache steht."},
        {4610, "Der Verein lehnt ab."},
        {4611, "Der Verein will nichts davon wissen."},
        {4612, "Der Spieler nimmt das Geld."},
        {4613, "Der Spieler wird sich schonen."},
        {4614, "Der Spieler lehnt ab."},
        {4615, "Der Spieler ist empört."},
        {4616, "Der Spieler erzählt es seinem Trainer."},
        {1027, "%1 Jahre"},
        {1030, "Bedingungen"},
        {1032, "1 Jahr"},
        {4262, "ohne Vertrag"},
        {1545, "Willkommen beim neuen Verein!"},
        {3657, "Traditionsverein"},
        {3658, "Werksverein"},
        {5001, "Die Suche nach einem Verein aufgeben?"},
        {5053, "Kein Verein hat ein Angebot gemacht."},
    };
    // Texts 1069.. (the offer's role at the club, the same texts as the board's targets) are the
    // honours area's.
    for (RchText& t : texts) t.text = file_text(t.text);
    return texts;
}

}  // namespace

// Adds the dialogs with their button numbers but no pictures for them. The loop may move out of
// the text list, since the list is a temporary that lives until the loop ends.
void dealings_dialogs(GameInstallationPlan& plan) {
    plan.dialogs.push_back(dealings_illegal_dialog());
    plan.dialogs.push_back(dealings_offers_dialog());
    plan.dialogs.push_back(dealings_talks_dialog());
    plan.dialogs.push_back(dealings_notice_dialog(102, "Abbruch", "Der Verein hat die Verhandlung abgebrochen."));
    plan.dialogs.push_back(dealings_notice_dialog(104, "Willkommen", "%s"));
    for (RchText& t : dealings_texts()) plan.texts.push_back(std::move(t));
}

void dealings_exe(PeBuilder&) {}

// The crests of the saved nation's first clubs that no other area draws, for the talks with an
// offering club.
void dealings_files(GameInstallationPlan& plan) {
    // The files are numbered from 1, vw_demo1 to vw_demo6, while club counts from 0. The size of
    // 48 by 56 is that of the crest control in dialog 103.
    for (std::uint16_t club = 0; club < 6; ++club) {
        // Both sides carry the + 1 of the file name, so the club left out is the one whose index
        // equals kDemoOpponentCrest.
        if (club + 1 == kDemoOpponentCrest + 1) continue;
        // The factor 40 gives each crest its own shade and stays within a byte: the last club gets
        // 200.
        plan.files.push_back({fmt::format("Data.qz/Wappen/vw_demo{}.bmp", club + 1),
                              bmp_file(filled_pixels(48, 56, static_cast<std::uint8_t>(40 * club), 120, 60))});
    }
}

// Needs a world that already has its teams and first manager; at throws if either is missing. It
// changes fields of existing records and appends two new blocks.
void dealings_world(WorldBuilder& world) {
    Team& team = world.teams.at(static_cast<std::size_t>(kSavedFirstTeam) + kSavedClub);
    put_u8(team, 568, 2);  // the next match is a league match
    // The same number goes into the name of the official's block below. If the two differ, the
    // team points to a record that this function has not created.
    put_u16(team, 570, kDemoOfficialRecord);
    put_i32(world.managers.at(0), 412, kDemoPrivateMoney);

    // The official of the next match: his two name indices and the flag that he can be won.
    std::vector<std::uint8_t> official(52, 0);
    official[0] = 3;
    official[2] = 4;
    official[8] = 1;
    world.blocks.push_back({group_block_name(0x19f4ed8, kDemoOfficialRecord), std::move(official)});

    // The illegal list: one record of two clubs of the own country, both sides open.
    std::vector<std::uint8_t> list(4 + 1176, 0);
    list[0] = 1;
    // The record names each club by nation and index, four bytes per club: the own nation with
    // club 0 at 0 and 2, then the own nation with club 3 at 4 and 6. What is not written stays 0.
    list[4] = static_cast<std::uint8_t>(kSavedNation);
    list[4 + 2] = 0;
    list[4 + 4] = static_cast<std::uint8_t>(kSavedNation);
    list[4 + 6] = 3;
    world.blocks.push_back({single_block_name(0x1baf6f0), std::move(list)});
}

void dealings_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
