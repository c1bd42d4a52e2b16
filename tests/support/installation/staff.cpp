/*
 * Builds the staff, club contact, fan and budget dialogs of the demo game and plants the people
 * they deal with in its saved world. staff_dialogs moves finished dialog and text records into the
 * plan; staff_world writes straight into existing persons and one team, and adds named blocks for
 * everything else. The helpers share no state: some fix a common dialog layout, others lay out raw
 * bytes at fixed offsets. The market lists refer to persons by the numbers their records are
 * stored under, so lists and records must change together.
 */
#include "support/installation/staff.hpp"

#include <utility>
#include <vector>

#include "qz_files/le.hpp"
#include "support/readable_look.hpp"
#include "support/world_builder.hpp"

namespace qz::testkit::installation {
namespace {

// The arguments of rch_item run kind, left, top, width, height, caption, the tail for that kind,
// and control id last.
RchControl staff_ok() { return rch_item(2, 560, 440, 60, 24, "OK", button_tail(1272, 1273, false), 1); }
RchControl staff_text(std::uint16_t id, std::uint32_t top, std::string caption = {}) {
    return rch_item(1, 20, top, 400, 14, std::move(caption), text_tail({0, 0, 0}, 0), id);
}
// Starts at 500, clear of the text lines, which end at 20 + 400 = 420, so both can share a dialog
// at any height.
RchControl staff_anim(std::uint16_t id) { return rch_item(6, 500, 20, 64, 64, "", {}, id); }
RchControl staff_slider(std::uint16_t id, std::uint32_t top) { return rch_item(8, 20, top, 300, 16, "", slider_tail(0, 0), id); }
RchControl staff_options(std::uint16_t id, std::uint32_t top, std::size_t n) {
    std::vector<RchOption> items;
    // Option tops count from 0 within the control, 18 apart and 16 high. With n = 3 they are 0, 18
    // and 36, and the control is 54 high.
    for (std::size_t k = 0; k < n; ++k) {
        items.push_back({0, static_cast<std::uint16_t>(18 * k), 150, 16, 0, 0, "Wahl " + std::to_string(k + 1), ""});
    }
    return rch_item(11, 20, top, 200, static_cast<std::int32_t>(18 * n), "", options_tail(items, 0, 0, {{{0, 0, 0}, {255, 0, 0}, {128, 128, 128}}}), id);
}
RchDialog staff_dialog(std::uint16_t number, std::string title, std::vector<RchControl> controls) {
    RchDialog d;
    d.number = number;
    d.title = std::move(title);
    d.identifier = "IDD_STAB_" + std::to_string(number);
    d.controls = std::move(controls);
    // OK is appended last to each dialog, so callers leave it out of their lists and keep id 1
    // free.
    d.controls.push_back(staff_ok());
    return d;
}

std::vector<RchDialog> staff_dialog_records() {
    std::vector<RchDialog> out;
    // The header line and the list below it use the same six column stops; change both or the
    // headings no longer stand over their columns. The doubled backslash puts the two characters
    // backslash and t into the text, not a tab.
    out.push_back(staff_dialog(35, "Trainerstab",
                               {rch_item(9, 20, 40, 560, 14, "Name\\tAlter\\tWert\\tFach\\tGehalt\\tJahre",
                                         tab_text_tail({{0}, {150}, {200}, {250}, {350}, {480}}, 0), 1375),
                                rch_item(4, 20, 60, 560, 240, "", list_tail({{0}, {150}, {200}, {250}, {350}, {480}}, {}, 14, 0), 1359),
                                staff_text(1362, 320), rch_item(7, 20, 340, 200, 20, "", {}, 1361)}));
    out.push_back(staff_dialog(32, "Verhandlung",
                               {staff_text(1353, 40), staff_text(1346, 60), staff_text(1348, 80), staff_text(1342, 100),
                                staff_text(1344, 120), staff_slider(1350, 150), rch_item(8, 20, 180, 20, 40, "", slider_tail(0, 0), 1349),
                                rch_item(2, 20, 400, 100, 24, "Bieten", button_tail(1272, 1273, false), 1351),
                                rch_item(2, 140, 400, 100, 24, "Gehen", button_tail(1260, 1261, false), 1352)}));
    out.push_back(staff_dialog(31, "Abfindung", {staff_text(1338, 40, "%s bekommt %s."), staff_anim(1340)}));
    out.push_back(staff_dialog(34, "Abbruch", {staff_text(1357, 40, "%s bricht ab."), staff_anim(1358)}));
    // In this area, strings with an umlaut go through file_text; plain ASCII ones are passed as
    // they are.
    out.push_back(staff_dialog(37, "Forderung", {staff_text(1367, 40, file_text("%s will %s für %s.")), staff_anim(1370),
                                                 rch_item(2, 400, 440, 100, 24, "Nein", button_tail(1260, 1261, false), 1369)}));
    out.push_back(staff_dialog(39, "Zusage", {staff_text(1373, 40, "%s kommt."), staff_anim(1375)}));
    out.push_back(staff_dialog(36, "Absage", {staff_text(1364, 40, "%s lehnt ab."), staff_anim(1366)}));
    // Control ids need to be unique only within a dialog: 1366 is also in dialog 36, and 1375 is
    // in both 35 and 39.
    out.push_back(staff_dialog(38, file_text("Verlängerung"), {staff_text(1371, 40, "%s bleibt bis %d."), staff_anim(1366)}));
    out.push_back(staff_dialog(15, "Vereinskontakte",
                               {rch_item(5, 20, 40, 300, 20, "", combo_tail({}, 120, 0), 1262),
                                rch_item(4, 20, 80, 280, 300, "", list_tail({}, {}, 14, 0), 1260),
                                rch_item(4, 320, 80, 280, 300, "", list_tail({}, {}, 14, 0), 1261)}));
    for (std::uint16_t n : {12, 13, 14}) {
        out.push_back(staff_dialog(n, "Antwort", {rch_item(7, 20, 40, 200, 150, "", {}, 1256)}));
    }
    std::vector<RchControl> fans;
    for (std::uint16_t id : {1520, 1521, 1522, 1523, 1524, 1529, 6209, 1535, 1537, 6208, 6210}) {
        // The top follows from the controls already added: the eleven lines start at 30, 46 and so
        // on to 190, and the last ends at 204, above the slider at 220. A thirteenth line would
        // overlap that slider.
        fans.push_back(staff_text(id, static_cast<std::uint32_t>(30 + 16 * fans.size())));
    }
    fans.push_back(staff_slider(1525, 220));
    fans.push_back(staff_slider(1526, 250));
    fans.push_back(staff_options(1531, 280, 3));
    fans.push_back(rch_item(2, 400, 400, 100, 24, "Mehr", button_tail(1272, 1273, false), 1528));
    out.push_back(staff_dialog(58, "Fans", std::move(fans)));
    out.push_back(staff_dialog(493, "Beziehungen", {staff_options(6214, 40, 4)}));
    out.push_back(staff_dialog(66, "Vorstellung", {staff_anim(1336)}));
    std::vector<RchControl> budget = {staff_slider(2795, 40), staff_slider(2796, 70)};
    for (std::uint16_t id = 2790; id <= 2794; ++id) budget.push_back(staff_text(id, static_cast<std::uint32_t>(100 + 16 * (id - 2790))));
    // Five groups of one option each, at 200 to 280. The step of 20 leaves 2 free below each 18
    // high group.
    for (std::uint16_t id = 2314; id <= 2318; ++id) budget.push_back(staff_options(id, static_cast<std::uint32_t>(200 + 20 * (id - 2314)), 1));
    budget.push_back(rch_item(2, 480, 440, 60, 24, "Abbruch", button_tail(1260, 1261, false), 2));
    out.push_back(staff_dialog(166, "Budget", std::move(budget)));
    out.push_back(staff_dialog(398, "Ansprechpartner", {rch_item(5, 20, 40, 300, 20, "", combo_tail({}, 200, 0), 6211),
                                                         rch_item(2, 480, 440, 60, 24, "Abbruch", button_tail(1260, 1261, false), 2)}));
    return out;
}

std::vector<RchText> staff_text_records() {
    std::vector<RchText> texts = {
        // 1587 comes with the squad area.
        {1007, "ein Jahr"}, {4956, "%d Jahre"}, {2370, "Co-Trainer: %s, %s, %s, Wert %d, %s"},
        {2371, "Betreuer: %s, %s, %s, Wert %d"}, {2372, "Betreuerstab"}, {3865, "Name\\tAlter\\tWert\\tGehalt\\tJahre"},
        {1449, "Verhandlung mit dem Betreuer"}, {1450, "Betreuer"}, {4312, "Er ist nicht mehr zu haben."},
        {4965, "Keine Vereine"}, {2452, "Ein Termin steht schon."}, {2453, "Diese Woche nicht mehr."},
        {2454, "Keine Kontakte mehr frei."}, {2310, "Freikarten"}, {2311, "Schon %d Freikarten"},
        {1754, "Ausverkauft"}, {1755, "Kein Spiel"}, {2163, file_text("Alle Plätze vergeben")}, {2164, "Schon %d Fans dabei"},
        {2165, "Nach %s"}, {3207, "Nicht noch einmal."}, {4288, "Schon geschehen."}, {4952, "Es klappt nicht."},
        {4953, "Es klappt."}, {1092, "Niemand"},
    };
    // These count from 1, so 1081 reads "1 Jahr(e)" and 1090 "10 Jahr(e)"; the three series below
    // count from 0.
    for (std::uint16_t n = 1081; n <= 1090; ++n) texts.push_back({n, std::to_string(n - 1080) + " Jahr(e)"});
    for (std::uint16_t n = 3858; n <= 3864; ++n) texts.push_back({n, "Fach " + std::to_string(n - 3858)});
    for (std::uint16_t n = 1033; n <= 1039; ++n) texts.push_back({n, "Fans " + std::to_string(n - 1033)});
    for (std::uint16_t n = 3513; n <= 3520; ++n) texts.push_back({n, "Stimmung " + std::to_string(n - 3513)});
    return texts;
}

// Fills a zeroed person record, with numbers low byte first: a salary of 240000 becomes 80 A9 03
// 00 at bytes 16 to 19. The size must be at least 22, because byte 21 is the last one written.
std::vector<std::uint8_t> staff_person(std::uint16_t first, std::uint16_t last, std::uint8_t rating, std::uint32_t salary,
                                       std::size_t size = 52) {
    std::vector<std::uint8_t> b(size, 0);
    le::put_u16(b.data(), first);
    le::put_u16(b.data() + 2, last);
    b[4] = rating;
    b[6] = 2;
    b[8] = 14;
    b[9] = 5;
    le::put_u16(b.data() + 10, 1952);
    le::put_u32(b.data() + 16, salary);
    b[21] = 3;
    return b;
}

// A 16-bit count, then room for 30 pairs of 16-bit numbers, 122 bytes in all. Callers must pass at
// most 30 entries, as the loop does not check. The pairs {5, 6} and {7, 4} give the words 2, 5, 6,
// 7, 4 and zeros after them.
std::vector<std::uint8_t> staff_list(const std::vector<std::pair<std::uint16_t, std::uint16_t>>& entries) {
    std::vector<std::uint8_t> b(2 + 4 * 30, 0);
    le::put_u16(b.data(), static_cast<std::uint16_t>(entries.size()));
    for (std::size_t k = 0; k < entries.size(); ++k) {
        le::put_u16(b.data() + 2 + 4 * k, entries[k].first);
        le::put_u16(b.data() + 4 + 4 * k, entries[k].second);
    }
    return b;
}

}  // namespace

void staff_dialogs(GameInstallationPlan& plan) {
    // Records are appended without looking for the same number, so a dialog or text that another
    // area also adds would be in the plan twice.
    for (RchDialog& d : staff_dialog_records()) plan.dialogs.push_back(std::move(d));
    for (RchText& t : staff_text_records()) plan.texts.push_back(std::move(t));
}

// The header declares the same five functions as the other areas do, so the ones with nothing to
// add are still defined.
void staff_exe(PeBuilder&) {}
void staff_files(GameInstallationPlan&) {}

void staff_world(WorldBuilder& world) {
    // Persons take the first names of the save's list; names past it read empty.
    const auto person_of = [&](std::uint16_t n, std::uint8_t rating, std::uint32_t salary) {
        const auto bytes = staff_person(static_cast<std::uint16_t>(1 + n), static_cast<std::uint16_t>(2 + n), rating, salary);
        // Overwrites the first 52 bytes of an existing person and leaves any others; at() throws
        // if the world has no person n.
        std::copy(bytes.begin(), bytes.end(), world.persons.at(n).bytes.begin());
    };
    person_of(kDemoStaffPerson, 6, 240000);
    person_of(7, 4, 120000);
    person_of(kDemoStaffHolder, 5, 300000);
    // The holder, person 6, is entered in the saved club's team and stays off the market lists
    // below.
    put_u16(world.teams.at(static_cast<std::size_t>(kSavedFirstTeam + kSavedClub)), 130, kDemoStaffHolder);
    // The other pool's person is a block of its own, not an entry of world.persons, so person_of
    // cannot write it.
    world.blocks.push_back({group_block_name(0xbe17f8, kDemoOtherPerson), staff_person(1, 3, 4, 60000)});
    // The second number of each pair repeats the rating in that person's record: 6 for person 5, 4
    // for person 7.
    world.blocks.push_back({group_block_name(0x8e27a0, 0), staff_list({{kDemoStaffPerson, 6}, {7, 4}})});
    world.blocks.push_back({group_block_name(0x8e2490, 0), staff_list({{kDemoOtherPerson, 4}})});
    // Club contact lists of the first two leagues of the human's country.
    std::vector<std::uint8_t> lists(1000, 0);
    const auto league = [&](std::size_t i, std::vector<std::uint16_t> a, std::vector<std::uint16_t> b) {
        // The layout fills the 1000 bytes exactly: ten counts for a from 0, ten for b from 20,
        // then 48 bytes per league from 40 and from 520. So i must stay below 10 and a list within
        // 24 clubs, or it runs into the next one.
        le::put_u16(lists.data() + 2 * i, static_cast<std::uint16_t>(a.size()));
        le::put_u16(lists.data() + 20 + 2 * i, static_cast<std::uint16_t>(b.size()));
        for (std::size_t k = 0; k < a.size(); ++k) le::put_u16(lists.data() + 40 + 48 * i + 2 * k, a[k]);
        for (std::size_t k = 0; k < b.size(); ++k) le::put_u16(lists.data() + 520 + 48 * i + 2 * k, b[k]);
    };
    league(0, {0, 1, kSavedClub, 3}, {4});
    // Puts the count 1 at byte 2 and club 5 at byte 88 (40 + 48); the empty second list leaves a
    // count of 0 at byte 22.
    league(1, {5}, {});
    // The buffer is moved away here, so every league call must come before this line.
    world.blocks.push_back({single_block_name(0x1c46f48), std::move(lists)});
    // Blocks are numbered from 1. The first number cycles through 1 to 7 and the second through 2
    // to 6, so pairs repeat after 35: block 36 holds 2 and 3, just as block 1 does.
    for (std::uint16_t n = 1; n <= 40; ++n) {
        std::vector<std::uint8_t> named(4, 0);
        le::put_u16(named.data(), static_cast<std::uint16_t>(1 + n % 7));
        le::put_u16(named.data() + 2, static_cast<std::uint16_t>(2 + n % 5));
        world.blocks.push_back({group_block_name(0x19f4ed8, n), std::move(named)});
    }
}

void staff_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
