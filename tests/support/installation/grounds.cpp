/*
 * Supplies the demo club's stadium and grounds, both as dialogs with their texts and as data to
 * show in them. The dialog step appends five dialogs, and small helpers fix the size and look of
 * their controls so that the builders mostly deal in positions and ids. The data takes two paths:
 * the stadium records are edited inside the world's block for the saved club, while the grounds
 * are built as a plot and stored in the save as a block of their own. The kinds placed on that
 * plot also decide which building names the editor's texts need.
 */
#include "support/installation/grounds.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "qz_core/finances/grounds.hpp"
#include "qz_core/finances/stadium.hpp"
#include "support/grounds_plot.hpp"
#include "support/readable_look.hpp"
#include "support/world_builder.hpp"

namespace qz::testkit::installation {
namespace {

RchControl grounds_text(std::uint32_t left, std::uint32_t top, std::uint16_t id, const std::string& caption = "") {
    return rch_item(1, left, top, 120, 14, file_text(caption), text_tail({0, 0, 0}, 0), id);
}

RchControl grounds_button(std::uint32_t left, std::uint32_t top, const std::string& caption, std::uint16_t picture,
                          std::uint16_t id) {
    // The hovered picture is the one right after the normal one, so 1272 is paired with 1273 and
    // 1260 with 1261. The sum is an int, hence the cast back.
    return rch_item(2, left, top, 60, 24, file_text(caption), button_tail(picture, static_cast<std::uint16_t>(picture + 1), false), id);
}

RchControl grounds_check(std::uint32_t left, std::uint32_t top, std::uint16_t id) {
    return rch_item(13, left, top, 14, 14, "", check_tail(false), id);
}

// Stacks the labels 16 apart and 14 high: four start at 0, 16, 32 and 48 and end at 62, inside the
// 70 high controls, and three end at 46, inside the 50 high one. More labels need a taller
// control.
RchBytes grounds_options(const std::vector<std::string>& labels) {
    std::vector<RchOption> items;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        items.push_back({0, static_cast<std::uint16_t>(k * 16), 140, 14, 0, 0, file_text(labels[k]), ""});
    }
    return options_tail(items, 0, 0, {{{0, 0, 0}, {255, 0, 0}, {128, 128, 128}}});
}

// The stadium overview: places, works, stands, damage, features, the records and the pages.
RchDialog grounds_stadium_overview() {
    RchDialog d = sample_dialog(464, file_text("Stadion"));
    // Assigning the list replaces what the dialog held, so this comes before all the appends.
    d.controls = {grounds_button(560, 400, "OK", 1272, 1)};
    for (std::uint16_t id = 5846; id <= 5851; ++id) d.controls.push_back(grounds_text(10, 30 + 16 * (id - 5846u), id));
    d.controls.push_back(grounds_text(10, 130, 5927));
    d.controls.push_back(grounds_text(10, 150, 5923));
    d.controls.push_back(grounds_text(200, 150, 5922));
    d.controls.push_back(grounds_text(200, 170, 5925, "Preis"));
    d.controls.push_back(rch_item(4, 150, 30, 200, 70, "", list_tail({{0, 0, 0}, {0, 0, 0}}, {}, 14, 0), 5853));
    d.controls.push_back(rch_item(4, 360, 30, 150, 70, "", list_tail({{0, 0, 0}, {0, 0, 0}}, {}, 14, 0), 6370));
    // Twelve boxes in rows of four: the remainder picks the column and the quotient the row. Id
    // 5899 has index 5 and lands at 536, 46. The works planner uses the same ids but swaps the
    // two, giving columns of four.
    for (std::uint16_t id = 5894; id <= 5905; ++id) d.controls.push_back(grounds_check(520 + 16 * ((id - 5894u) % 4), 30 + 16 * ((id - 5894u) / 4), id));
    for (std::uint16_t id = 5855; id <= 5860; ++id) d.controls.push_back(grounds_check(10 + 20 * (id - 5855u), 200, id));
    d.controls.push_back(rch_item(5, 200, 200, 150, 20, "", combo_tail({}, 100, 0), 5919));
    d.controls.push_back(rch_item(5, 10, 240, 150, 20, "", combo_tail({}, 100, 0), 5845));
    d.controls.push_back(rch_item(5, 200, 240, 150, 20, "", combo_tail({}, 100, 0), 5924));
    // The labels follow the order of the page options; "-" holds the third place, so that "Umbau"
    // stays the fourth.
    d.controls.push_back(rch_item(11, 10, 280, 150, 70, "", grounds_options({"Bild", "Hinweis", "-", "Umbau"}), kDemoStadiumPages));
    d.controls.push_back(grounds_button(200, 280, "Reparatur", 1272, 5918));
    d.controls.push_back(grounds_button(270, 280, "Kaufen", 1272, 5917));
    d.controls.push_back(grounds_button(340, 280, "Gelände", 1272, 5861));
    return d;
}

// The works planner: the name, per stand places of three kinds with their spins and flags, the
// costs, the type, condition and picture options.
RchDialog grounds_works_planner() {
    RchDialog d = sample_dialog(463, file_text("Stadionumbau"));
    d.controls = {grounds_button(500, 440, "OK", 1272, 1), grounds_button(570, 440, "Abbruch", 1260, 2),
                  rch_item(10, 10, 30, 150, 14, "", edit_tail(29), 5862)};
    // Three columns of four fields. The sliders and check boxes below use the same index split, so
    // equal indexes share a row: index 5 is field 5887, slider 5875 and box 5899, all at top 78.
    // Keep the three id runs and their row step of 18 in line.
    for (std::uint16_t id = 5882; id <= 5893; ++id) {
        d.controls.push_back(rch_item(10, 10 + 60 * ((id - 5882u) / 4), 60 + 18 * ((id - 5882u) % 4), 50, 14, "", edit_tail(6), id));
    }
    for (std::uint16_t id = 5870; id <= 5881; ++id) {
        d.controls.push_back(rch_item(8, 200 + 30 * ((id - 5870u) / 4), 60 + 18 * ((id - 5870u) % 4), 12, 14, "", slider_tail(1, 0x100), id));
    }
    for (std::uint16_t id = 5894; id <= 5905; ++id) d.controls.push_back(grounds_check(320 + 16 * ((id - 5894u) / 4), 60 + 18 * ((id - 5894u) % 4), id));
    for (std::uint16_t id = 5863; id <= 5869; ++id) d.controls.push_back(grounds_text(10, 140 + 16 * (id - 5863u), id));
    for (std::uint16_t id = 5911; id <= 5914; ++id) d.controls.push_back(grounds_text(200, 140 + 16 * (id - 5911u), id));
    d.controls.push_back(grounds_text(200, 220, 5920));
    d.controls.push_back(grounds_text(200, 240, 5921));
    d.controls.push_back(rch_item(11, 400, 140, 150, 70, "", grounds_options({"Eigen", "Typ 1", "Typ 2", "Typ 3"}), 5910));
    d.controls.push_back(rch_item(11, 400, 220, 150, 70, "", grounds_options({"1", "2", "3", "4"}), 5915));
    d.controls.push_back(rch_item(11, 400, 300, 150, 50, "", grounds_options({"Bild", "Hinweis"}), 5916));
    return d;
}

void grounds_stadium_dialogs(GameInstallationPlan& plan) {
    plan.dialogs.push_back(grounds_stadium_overview());
    plan.dialogs.push_back(grounds_works_planner());
    RchDialog picture = sample_dialog(510, file_text("Stadionbild"));
    picture.controls = {grounds_text(10, 30, 6450), grounds_button(560, 440, "OK", 1272, 1)};
    plan.dialogs.push_back(std::move(picture));
    // Written here as plain literals; the loop below passes each one through file_text once, so
    // entries must not be wrapped here as well.
    const std::vector<RchText> texts = {
        {1129, "keine"}, {1130, "einfach"}, {1131, "gut"}, {1132, "sehr gut"}, {1133, "Luxus"},
        {2203, "keine Schäden"}, {2204, "mittlere Schäden"}, {2205, "leichte Schäden"},
        {2206, "schwere Schäden"}, {2207, "sehr schwere Schäden"}, {2208, "Einsturzgefahr"},
        {4142, "eine Woche"}, {4143, "%d Wochen"}, {4144, "neu"}, {4145, "gut"}, {4146, "gebraucht"},
        {4147, "alt"}, {4148, "marode"}, {4149, "baufällig"}, {4150, "Ruine"}, {4151, "Erstattung"},
        {4253, "Dafür reicht das Geld nicht."}, {4254, "Das Geld reicht nicht ganz."},
        {4255, "Dafür fehlt der Kredit."}, {4256, "Ausstattung kaufen?"}, {4257, "Neubau"},
        {4260, "Umbau"}, {4261, "Der Name ist zu kurz."}, {4809, "Das Stadion ist zu klein."},
        {4810, "Es müssen %d Plätze bleiben."}, {4811, "Die Karten sind schon verkauft."},
        {4996, "Das Stadion wird gebaut."}, {5040, "Hier gibt es nichts zu sehen."},
    };
    for (const RchText& text : texts) plan.texts.push_back({text.number, file_text(text.text)});
}

// Three records of the human's club: the stadium in use and two alternatives.
void grounds_stadium_records(WorldBuilder& b) {
    const std::size_t team = static_cast<std::size_t>(kSavedFirstTeam) + kSavedClub;
    std::vector<std::uint8_t> block = b.stadiums.at(team);
    // Gives the block room for every record before the copies below index into it. Bytes already
    // there are kept and added ones are zero.
    block.resize(kStadiumRecords * Stadium::kSize, 0);
    // Indexed by record, so it needs an entry for each. The first is never read, because record 0
    // keeps the name it has.
    const std::array<const char*, 3> names = {"", "Neues Stadion", "Arena am See"};
    for (std::size_t r = 0; r < kStadiumRecords; ++r) {
        Stadium s;
        std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(r * Stadium::kSize), Stadium::kSize, s.bytes.begin());
        s.bytes[0] = 1;
        if (r != 0) s.set_name(names[r]);
        for (int stand = 0; stand < kStands; ++stand) {
            // Grows with the record, 2000, 2500 and 3000 places per stand, so the alternatives
            // differ in size.
            s.set_places_b(stand, static_cast<std::uint16_t>(2000 + 500 * r));
            s.set_places_c(stand, 300);
            // Rises with the stand: 0 for the first, 5 for the second, 10 for the third, so that
            // the stands differ in condition.
            s.set_wear(stand, static_cast<std::uint8_t>(5 * stand));
        }
        s.set_roofed(0, true);
        s.set_places_a(0, 120);
        // Stays after the setters above, so that it works on the finished record. Record 0 is left
        // out and keeps the figure from its block.
        if (r != 0) s.recompute_capacity();
        std::copy(s.bytes.begin(), s.bytes.end(), block.begin() + static_cast<std::ptrdiff_t>(r * Stadium::kSize));
    }
    b.stadiums.at(team) = std::move(block);
}

// The grounds editor: map and overview (added by the dialog patch), the tools, the categories,
// the kinds, the figures, zoom and the information buttons; and the summary page it opens.
void grounds_editor_dialogs(GameInstallationPlan& plan) {
    RchDialog d = sample_dialog(466, file_text("Vereinsgelände"));
    d.controls = {grounds_button(560, 440, "OK", 1272, 1)};
    d.controls.push_back(rch_item(11, 470, 200, 150, 70, "", grounds_options({"Kaufen", "Bauen", "Verkaufen", "Abreißen"}), 5963));
    d.controls.push_back(rch_item(11, 470, 280, 150, 50, "", grounds_options({"Natur", "Verein", "Gewerbe"}), 6471));
    d.controls.push_back(rch_item(5, 470, 340, 150, 20, "", combo_tail({}, 100, 0), 6470));
    // Pairs of id and top; all four texts share the left edge 470. The information buttons below
    // are the reverse, pairs of id and left in one row at top 450.
    for (const auto& [id, top] : std::vector<std::pair<std::uint16_t, std::uint32_t>>{{5966, 365}, {6290, 30}, {6291, 45}, {6258, 180}}) {
        d.controls.push_back(grounds_text(470, top, id));
    }
    d.controls.push_back(grounds_button(470, 400, "+", 1272, 5969));
    d.controls.push_back(grounds_button(530, 400, "-", 1272, 5970));
    for (const auto& [id, left] : std::vector<std::pair<std::uint16_t, std::uint32_t>>{{5971, 10}, {5774, 80}, {5972, 150}, {5979, 220}}) {
        d.controls.push_back(grounds_button(left, 480 - 30, "Info", 1272, id));
    }
    plan.dialogs.push_back(std::move(d));
    RchDialog summary = sample_dialog(467, file_text("Geländeübersicht"));
    summary.controls = {grounds_button(560, 440, "OK", 1272, 1)};
    for (std::uint16_t id = 6250; id <= 6257; ++id) summary.controls.push_back(grounds_text(10, 30 + 16 * (id - 6250u), id));
    summary.controls.push_back(grounds_text(10, 170, 6289));
    plan.dialogs.push_back(std::move(summary));
    // Building names are numbered 4814 plus the kind that grounds_demo_block() hands to stand():
    // kind 2 gives 4816, 7 gives 4821 and 90 gives 4904. Placing another kind there calls for its
    // name here.
    const std::vector<RchText> texts = {
        {4141, "fertig"}, {4433, "Gelände von %s"}, {4435, "Land kaufen: Fläche aufziehen"},
        {4436, "Bauen: Gebäude setzen"}, {4437, "Land verkaufen: Fläche aufziehen"},
        {4438, "Abreißen: Fläche aufziehen"}, {4364, "Dafür reicht das Geld nicht (%s)."},
        {4365, "Das Land für %s kaufen?"}, {4370, "Das Land für %s verkaufen?"}, {5051, "%d Hektar"},
        {5074, "%s Plätze"}, {4814 + 2, "Weg"}, {4814 + 7, "Imbiss"}, {4814 + 90, "Stadion"},
    };
    for (const RchText& text : texts) plan.texts.push_back({text.number, file_text(text.text)});
}

// The club's grounds: owned land around the stadium, a path along it, a few buildings and the
// stadium on the first large site.
std::vector<std::uint8_t> grounds_demo_block() {
    GroundsPlot plot;
    plot.own(30, 30, 40, 40);
    plot.stand(0, 90, 40, 40);
    // Number 0 went to the stadium, so counting goes on from 1. The path runs from x = 38 to 61
    // and takes 1 to 24, which leaves 25 and 26 for the two buildings after it.
    std::size_t e = 1;
    for (std::int32_t x = 38; x < 62; ++x) plot.stand(e++, 2, x, 55);
    plot.stand(e++, 7, 45, 60);
    plot.stand(e++, 7, 50, 60, true, 6);
    grounds::Grounds g = plot.grounds();
    g.set_view({1000, 1000, 16, 1, 28});
    // Copies the bytes out, since the grounds object ends with this function. The view is set
    // before this so that the copy includes it.
    return {g.bytes().begin(), g.bytes().end()};
}

void grounds_editor_save(SaveBuilder& save) {
    // The block's name is the address in lower-case hex with its 0x prefix, followed by "[0]"; an
    // address of 255 would give "0xff[0]".
    save.set_block(fmt::format("{:#x}[0]", grounds::kGroundsAddress), BlockContent{Encoding::Stored, grounds_demo_block(), 0});
}

}  // namespace

void grounds_dialogs(GameInstallationPlan& plan) {
    grounds_stadium_dialogs(plan);
    grounds_editor_dialogs(plan);
}
// Empty but defined, since the header declares all five steps and a call to one without a body
// would not link.
void grounds_exe(PeBuilder&) {}
void grounds_files(GameInstallationPlan&) {}
void grounds_world(WorldBuilder& world) {
    grounds_stadium_records(world);
}
void grounds_save(SaveBuilder& save) { grounds_editor_save(save); }

}  // namespace qz::testkit::installation
