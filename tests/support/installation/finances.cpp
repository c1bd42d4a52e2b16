/*
 * Builds the finance dialogs, their texts and bar pictures, and gives the human's club the money
 * data they show. The dialog functions put together controls from small helpers that fix kind and
 * size, and finances_dialogs moves the results into the plan; the button pictures are numbered
 * here and drawn later by button_pictures. finances_world writes into the records of one team, its
 * stadium and the first Extra record. There the presale block must be created before
 * finances_calculation_club, which looks it up by name to fill its first entry. The grounds go
 * into the save through finances_save instead.
 */
#include "support/installation/finances.hpp"

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "qz_core/finances/grounds.hpp"
#include "qz_core/finances/presale.hpp"
#include "qz_core/world/world.hpp"
#include "qz_files/le.hpp"
#include "support/picture_writer.hpp"
#include "support/readable_look.hpp"
#include "support/world_builder.hpp"

namespace qz::testkit::installation {
namespace {

// The ticket presale's block, as every classic savegame holds it: thirty free entries (a free
// entry's first byte is 0), so that the daily presale finds its table and sells nothing yet.
void finances_presale_block(WorldBuilder& world) {
    // Every entry starts out free. finances_calculation_club later finds this block by the same
    // name and takes the first entry for the club's next home match.
    world.blocks.emplace_back(single_block_name(presale::kBlockAddress),
                              std::vector<std::uint8_t>(presale::kEntries * presale::kEntrySize, 0));
}

// Leaves the caption empty. Callers that need one set it on controls.back() right after adding the
// text, so nothing may be added between the two steps.
RchControl finances_text(std::uint32_t x, std::uint32_t y, std::uint16_t id, std::int32_t width = 120) {
    return rch_item(1, x, y, width, 14, "", text_tail({0, 0, 0}, 0), id);
}
// A picture button; its picture (and the hovered one, the next number) is drawn with its caption
// by the buttons pass unless the installation has it already.
RchControl finances_button(std::uint32_t x, std::uint32_t y, std::uint16_t id, std::string caption,
                           std::uint16_t picture) {
    // As picture + 1 is the hovered picture, callers pass numbers two apart. The button is 90 by
    // 22, and a picture drawn for it by the buttons pass takes that size.
    return rch_item(2, x, y, 90, 22, std::move(caption), button_tail(picture, static_cast<std::uint16_t>(picture + 1), false), id);
}
// Id 1 and picture 1272 are the same in every dialog of this area that uses it, and in the
// dealings dialogs as well.
RchControl finances_ok() { return finances_button(540, 440, 1, "OK", 1272); }
RchControl finances_list(std::uint32_t y, std::uint16_t id) {
    return rch_item(4, 20, y, 600, 140, "", list_tail({{0, 255, 0}, {80, 255, 0}, {220, 255, 0}, {360, 255, 0}}, {}, 14, 0), id);
}
// Higher than wide, so kind 8 acts as a spin box here; finances_slider uses the same kind and tail
// with 200 by 16.
RchControl finances_spin(std::uint32_t x, std::uint32_t y, std::uint16_t id) {
    return rch_item(8, x, y, 16, 20, "", slider_tail(0, 0), id);
}
// One option per label in steps of 18, each 200 wide in a group of 220. Five labels make a group
// 90 high, with the last option at 72.
RchControl finances_options(std::uint32_t x, std::uint32_t y, std::uint16_t id, const std::vector<std::string>& labels) {
    std::vector<RchOption> items;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        items.push_back({0, static_cast<std::uint16_t>(18 * k), 200, 16, 0, 0, labels[k], ""});
    }
    return rch_item(11, x, y, 220, static_cast<std::int32_t>(18 * labels.size()), "",
                    options_tail(items, 0, 0, {{{0, 0, 0}, {255, 0, 0}, {128, 128, 128}}}), id);
}

// The overview 349: money figures in two columns, the bank buttons and the share issue.
RchDialog finances_overview_dialog() {
    RchDialog d = sample_dialog(349, "Finanzen");
    d.controls = {finances_ok()};
    // Thirteen ids, 4463 to 4475, fill two columns row by row: an even k goes left to x 40, an odd
    // one right to x 340. The last, k = 12, stands alone on the left at y 160, above the next row
    // at y 200.
    for (std::uint16_t k = 0; k <= 12; ++k) {
        d.controls.push_back(finances_text(40 + 300 * (k % 2), 40 + 20 * (k / 2), static_cast<std::uint16_t>(4463 + k)));
    }
    // The ids 5510 to 5513 form one row, at x 40, 190, 340 and 490.
    for (std::uint16_t k = 0; k < 4; ++k) d.controls.push_back(finances_text(40 + 150 * k, 200, static_cast<std::uint16_t>(5510 + k)));
    // The offsets from kDemoFinancesButtonPictures go up in steps of two through all dialogs of
    // this area, from 0 to 36, since each button also takes the next number for its hovered
    // picture. A new button needs a pair that is still free, or it would show the picture of
    // another one.
    d.controls.push_back(finances_button(40, 240, 4461, "Kredite", kDemoFinancesButtonPictures + 0));
    d.controls.push_back(finances_button(140, 240, 4462, "Festgeld", kDemoFinancesButtonPictures + 2));
    d.controls.push_back(finances_button(240, 240, 6152, "Aktien", kDemoFinancesButtonPictures + 4));
    return d;
}

// The statement 417: the two money columns of each side, their bars, the two combos, the buttons
// of the licence, donations, dealings and the thirteen calculation dialogs.
RchDialog finances_statement_dialog() {
    RchDialog d = sample_dialog(417, "Bilanz");
    d.controls = {finances_ok(), finances_text(20, 30, 1621, 400), finances_text(20, 380, 1616, 200),
                  finances_text(200, 50, 5780), finances_text(500, 50, 5782)};
    // The ids hold two runs that share the same rows: 5053 to 5079 with 27 ids and 5080 to 5105
    // with 26. k is the place within its run. The first 14 places make the left side and the
    // others the right side, and the first run stands 90 further right. So 5070 and 5097 both have
    // k = 17 and lie at y 130, at x 420 and x 330.
    for (std::uint16_t id = 5053; id <= 5105; ++id) {
        const std::uint16_t k = id <= 5079 ? id - 5053 : id - 5080;
        const std::uint32_t x = (k < 14 ? 20u : 330u) + (id <= 5079 ? 90u : 0u);
        d.controls.push_back(finances_text(x, 70 + 20 * (k % 14), id, 80));
    }
    // The 58 ids split into 29 for each side. Halving k % 29 gives two neighbouring ids the same
    // place, so 5422 and 5423 both lie at x 190, y 72; the 29th of a side has its row to itself at
    // y 352. The size of 66 by 8 must match the bar pictures made in finances_files.
    for (std::uint16_t id = 5422; id <= 5479; ++id) {
        const std::uint16_t k = id - 5422;
        d.controls.push_back(rch_item(7, k < 29 ? 190 : 440, 72 + 20 * ((k % 29) / 2), 66, 8, "", {}, id));
    }
    d.controls.push_back(rch_item(5, 20, 400, 150, 16, "", combo_tail({}, 80, 0), 2226));
    d.controls.push_back(rch_item(5, 200, 400, 150, 16, "", combo_tail({}, 60, 0), 2227));
    d.controls.push_back(finances_button(380, 400, 1619, "Lizenz", kDemoFinancesButtonPictures + 6));
    d.controls.push_back(finances_button(380, 424, 2222, "Spenden", kDemoFinancesButtonPictures + 8));
    // Id 2224 is the one named kDemoDealingsButton in the dealings header, the button that leads
    // to dialog 442.
    d.controls.push_back(finances_button(470, 424, 2224, "Geschäfte", kDemoFinancesButtonPictures + 10));
    // The calculation buttons, named after the dialogs they open.
    constexpr std::array<const char*, 13> kCalculationNames = {"Eintritt", "K448",   "K450",    "Werbung", "Fans",
                                                               "K451",     "K458",   "Lizenz",  "Gehalt",  "Boni",
                                                               "K457",     "Service", "K446"};
    // Name, id and picture all follow from k, so the order of kCalculationNames decides which id
    // gets which name: k = 3 gives Werbung, id 5770 and picture offset 6. These buttons are made
    // directly with rch_item because thirteen of them have to fit in one row: 44 wide in steps of
    // 46, they end at x 616.
    for (std::uint16_t k = 0; k < 13; ++k) {
        const auto picture = static_cast<std::uint16_t>(kDemoCalculationPictures + 2 * k);
        d.controls.push_back(rch_item(2, 20 + 46 * k, 360, 44, 16, file_text(kCalculationNames[k]),
                                      button_tail(picture, static_cast<std::uint16_t>(picture + 1), false),
                                      static_cast<std::uint16_t>(5767 + k)));
    }
    return d;
}

// The bank: loans 16, the notice 24, the deposits 335 and one deposit 138.
std::vector<RchDialog> finances_bank_dialogs() {
    RchDialog loans = sample_dialog(16, "Kredite");
    loans.controls = {finances_ok(), finances_list(40, 1266)};
    // The last digit of the id picks the row: 1267 lies at y 340 and 1275 at y 300. Two ids with
    // the same last digit would cover each other.
    for (std::uint16_t id : {1267, 1268, 1269, 1275}) loans.controls.push_back(finances_text(20, 200 + 20 * (id % 10), id));
    loans.controls.push_back(finances_button(300, 200, 1276, "Aufnehmen", kDemoFinancesButtonPictures + 12));
    loans.controls.push_back(finances_button(300, 230, 1277, "Tilgen", kDemoFinancesButtonPictures + 14));
    loans.controls.push_back(finances_spin(150, 200, 1278));
    // The first label is a format: %s takes the rate and %% leaves a single per cent sign. The
    // terms of 1, 2, 5 and 10 years come after it.
    loans.controls.push_back(finances_options(400, 260, 6050, {"Variabel %s%%", "1 Jahr", "2 Jahre", "5 Jahre", "10 Jahre"}));

    RchDialog notice = sample_dialog(24, "Keine Anlage");
    notice.controls = {finances_ok(), finances_text(20, 40, 0xFFFF, 400)};
    // Sets the caption of the text added last, so that text must stay at the end of the list
    // above.
    notice.controls.back().caption = "Kein Geld für Festgeld.";

    RchDialog deposits = sample_dialog(335, "Festgeld");
    deposits.controls = {finances_ok(), finances_list(40, 4299)};
    // Same rule as for the loans: 4360 ends in 0 and comes first at y 200, then 4351, 4352 and
    // 4353 follow at 220, 240 and 260.
    for (std::uint16_t id : {4351, 4352, 4353, 4360}) deposits.controls.push_back(finances_text(20, 200 + 20 * (id % 10), id));
    deposits.controls.push_back(finances_button(300, 200, 4361, "Anlegen", kDemoFinancesButtonPictures + 16));
    deposits.controls.push_back(finances_button(300, 230, 4362, "Zeigen", kDemoFinancesButtonPictures + 18));
    deposits.controls.push_back(finances_spin(150, 200, 4363));
    deposits.controls.push_back(finances_options(400, 260, 6061, {"a", "b", "c", "d", "e", "f"}));

    RchDialog deposit = sample_dialog(138, "Anlage");
    deposit.controls = {finances_ok(), finances_button(440, 440, 2457, "Auflösen", kDemoFinancesButtonPictures + 20)};
    // Eight texts in steps of 20, from y 40 to y 180. The spin box added below stands beside the
    // first of them.
    for (std::uint16_t id = 2447; id <= 2454; ++id) deposit.controls.push_back(finances_text(20, 40 + 20 * (id - 2447), id));
    deposit.controls.push_back(finances_spin(200, 40, 2455));
    return {std::move(loans), std::move(notice), std::move(deposits), std::move(deposit)};
}

// The six account-row calculation dialogs: OK, the navigation slider and their rows.
std::vector<RchDialog> finances_account_row_dialogs() {
    // The position in a list decides the place on the page, and the ids need not run on: 5156
    // stands between 5709 and 5710 in dialog 448.
    const std::vector<std::pair<std::uint16_t, std::vector<std::uint16_t>>> rows = {
        {446, {5669, 5670, 5672, 5673, 5674, 5675}},
        {448, {5706, 5707, 5708, 5709, 5156, 5710}},
        {450, {5711, 5712, 5713, 5714, 5715, 5716, 5717, 5718, 5719, 5720, 5721}},
        {451, {5722, 5723, 5724, 6177, 6178, 6179}},
        {457, {5739, 5740, 5741, 5742, 5743, 5744, 5745, 5746, 5747, 5748}},
        {458, {5749, 5750, 5751, 5752, 5753, 5754, 5755, 5756}},
    };
    std::vector<RchDialog> out;
    for (const auto& [number, ids] : rows) {
        RchDialog d = sample_dialog(number, fmt::format("Kalkulation {}", number));
        // The navigation slider has id 5671 here and in finances_calculation_frame, so it is the
        // same in all calculation pages built by these two functions.
        d.controls = {finances_ok(), rch_item(8, 250, 440, 120, 16, "", slider_tail(0, 0), 5671)};
        for (std::size_t k = 0; k < ids.size(); ++k) {
            // Fills the two columns from left to right and then down. The eleven ids of dialog 450
            // need six rows, from y 60 to y 160, and the last row is half empty.
            d.controls.push_back(finances_text(40 + 250 * static_cast<std::uint32_t>(k % 2), 60 + 20 * static_cast<std::uint32_t>(k / 2), ids[k]));
        }
        out.push_back(std::move(d));
    }
    return out;
}

// A calculation dialog's frame: OK, Cancel and the navigation slider, then value texts in two
// columns for the listed ids.
RchDialog finances_calculation_frame(std::uint16_t number, std::string title, const std::vector<std::uint16_t>& texts) {
    // Returns a dialog that its callers extend with their own controls. The texts start at y 40 in
    // steps of 18, so the longest list, the 19 ids of dialog 447, reaches y 202. Controls added by
    // a caller have to lie below or beside the rows its own list takes up.
    RchDialog d = sample_dialog(number, std::move(title));
    d.controls = {finances_ok(), finances_button(440, 440, 2, "Abbrechen", 1260),
                  rch_item(8, 250, 440, 120, 16, "", slider_tail(0, 0), 5671)};
    for (std::size_t k = 0; k < texts.size(); ++k) {
        d.controls.push_back(finances_text(40 + 250 * static_cast<std::uint32_t>(k % 2), 40 + 18 * static_cast<std::uint32_t>(k / 2), texts[k]));
    }
    return d;
}

RchControl finances_static(std::uint32_t x, std::uint32_t y, std::uint16_t id) { return rch_item(7, x, y, 64, 48, "", {}, id); }
RchControl finances_slider(std::uint32_t x, std::uint32_t y, std::uint16_t id) {
    return rch_item(8, x, y, 200, 16, "", slider_tail(0, 0), id);
}
// An option group with a single option, so each choice has its own id instead of being a line in a
// shared group. The label is moved into that one option, and the control's own caption stays
// empty.
RchControl finances_radio(std::uint32_t x, std::uint32_t y, std::uint16_t id, std::string label) {
    return rch_item(11, x, y, 140, 16, "",
                    options_tail({{0, 0, 140, 16, 0, 0, std::move(label), ""}}, 0, 0, {{{0, 0, 0}, {255, 0, 0}, {128, 128, 128}}}), id);
}

// The budget dialogs with settings: the licence level 447, the wages 453 and 454, the bonuses 459
// and the services 122.
std::vector<RchDialog> finances_calculation_settings_dialogs() {
    RchDialog level = finances_calculation_frame(447, "Lizenz und Personal",
                                                 {5676, 5677, 5678, 5679, 5680, 5681, 5682, 5683, 5684, 5686, 5687, 5688,
                                                  5689, 5690, 5691, 5692, 5693, 5694, 5695});
    // Both controls lie at y 300, well below the last text row at y 202.
    level.controls.push_back(finances_spin(400, 300, 5704));
    level.controls.push_back(finances_static(440, 300, 5685));

    std::vector<RchDialog> out;
    out.push_back(std::move(level));
    // The two wage dialogs share one build, and 454 gets extra texts and two sliders. The explicit
    // type makes number a 16 bit value, as finances_calculation_frame takes it.
    for (std::uint16_t number : {std::uint16_t{453}, std::uint16_t{454}}) {
        std::vector<std::uint16_t> texts = {5725, 5726, 5728, 5729, 5731, 2941};
        // The extra ids must be added before the frame is built, because the frame places the
        // texts from this list. With them 454 has twelve texts in six rows, down to y 130.
        if (number == 454) texts.insert(texts.end(), {5733, 5735, 5736, 5738, 6180, 6181});
        RchDialog wage = finances_calculation_frame(number, "Gehälter", texts);
        // Both dialogs use the same picture pair, so the buttons pass draws it once. Id 5732 turns
        // up again in dialog 125 on another button: ids are reused between dialogs, whereas a
        // picture number is shared by the whole plan.
        wage.controls.push_back(finances_button(40, 400, 5732, "Prämien", kDemoFinancesButtonPictures + 22));
        if (number == 454) {
            wage.controls.push_back(finances_slider(40, 320, 5737));
            wage.controls.push_back(finances_slider(290, 320, 6182));
        }
        out.push_back(std::move(wage));
    }

    // The eight texts end at y 94, which leaves room for the slider at 140 and the list from y 180
    // to y 420, just above the buttons at y 440.
    RchDialog bonus = finances_calculation_frame(459, "Prämien", {2388, 2389, 5757, 5758, 5760, 5762, 5763, 5764});
    bonus.controls.push_back(finances_slider(40, 140, 5765));
    bonus.controls.push_back(finances_static(440, 130, 5685));
    bonus.controls.push_back(finances_radio(300, 140, 5766, "feste Prämien"));
    bonus.controls.push_back(rch_item(4, 20, 180, 600, 240, "",
                                      list_tail({{0, 255, 0}, {170, 255, 0}, {270, 255, 0}, {320, 255, 0}, {370, 255, 0}, {480, 255, 0}},
                                                {}, 14, 0),
                                      2387));
    out.push_back(std::move(bonus));

    RchDialog service = finances_calculation_frame(122, "Service", {2297, 2299, 2301, 2303, 2305, 2307, 2309, 6191, 6192});
    // Three sets of choices in one list: care, bus and doctor. The ids are written out because
    // 6217 breaks the sequence within the buses.
    const std::vector<std::pair<std::uint16_t, std::string>> radios = {
        {2314, "keine Betreuung"}, {2315, "einfach"}, {2316, "gut"}, {2317, "sehr gut"}, {2318, "exzellent"},
        {2319, "kein Bus"}, {2320, "Kleinbus"}, {2321, "Reisebus"}, {6217, "Flugzeug"}, {2322, "kein Arzt"}, {2323, "Vereinsarzt"}};
    for (std::size_t k = 0; k < radios.size(); ++k) {
        // Five to a column, regardless of the set: the care levels fill the first, the buses and
        // the first doctor choice the second, and the last entry, k = 10, stands alone at x 420, y
        // 240.
        service.controls.push_back(finances_radio(40 + 190 * static_cast<std::uint32_t>(k / 5), 240 + 18 * static_cast<std::uint32_t>(k % 5),
                                                  radios[k].first, radios[k].second));
    }
    out.push_back(std::move(service));
    return out;
}

// The income pages: tickets 137, advertising 125 with its contract 246, merchandise 115 and the
// contractor's page 130.
std::vector<RchDialog> finances_calculation_income_dialogs() {
    RchDialog tickets = finances_calculation_frame(137, "Eintrittspreise",
                                                   {2440, 2441, 2442, 2446, 2444, 2445, 2439, 2402, 2403, 5790, 5793});
    for (std::uint16_t k = 0; k < 4; ++k) {
        // The ids have a jump from 2424 to 5791, so they come from a table. Its length of 4 is
        // also the bound of the loop.
        static constexpr std::array<std::uint16_t, 4> kSpins = {2423, 2424, 5791, 5794};
        tickets.controls.push_back(finances_spin(560, 148 + 18 * k, kSpins[k]));
    }
    // The list starts at y 250, below the last spin box, which begins at y 202 and is 20 high.
    tickets.controls.push_back(rch_item(4, 20, 250, 600, 170, "",
                                        list_tail({{0, 255, 0}, {90, 255, 0}, {200, 255, 0}, {280, 255, 0}, {480, 255, 0}}, {}, 14, 0),
                                        2437));

    // The text with id 2350 is left out of the list given to the frame, because it is wider than
    // the others and needs a caption; it is added by hand below.
    RchDialog advertising = finances_calculation_frame(125, "Werbung", {2357, 2358, 2359, 2360, 2361, 2349, 5784, 6193});
    advertising.controls.push_back(finances_text(40, 200, 2350, 300));
    advertising.controls.back().caption = "Vertrag: noch %s";
    advertising.controls.push_back(finances_static(440, 200, 2348));
    advertising.controls.push_back(finances_button(40, 400, 2351, "Vertrag", kDemoFinancesButtonPictures + 24));
    advertising.controls.push_back(finances_button(140, 400, 5732, "Banden", kDemoFinancesButtonPictures + 26));
    advertising.controls.push_back(finances_button(240, 400, 6194, "Sponsor", kDemoFinancesButtonPictures + 28));

    RchDialog contract = sample_dialog(246, "Werbevertrag");
    contract.controls = {finances_ok()};
    for (std::uint16_t id : {3412, 3413, 3414, 3415, 3416, 3417, 3418, 3419, 3420, 3421, 3425}) {
        // The row follows from the id and not from the position in the list, so the jump from 3421
        // to 3425 leaves three empty rows: y 202 for the one, y 274 for the other.
        contract.controls.push_back(finances_text(300, 40 + 18 * static_cast<std::uint32_t>(id - 3412), id));
    }
    // The three captioned texts stand in a column of their own on the left, each followed at once
    // by the line that sets its caption.
    contract.controls.push_back(finances_text(40, 260, 3403, 250));
    contract.controls.back().caption = "Sponsor: %d";
    contract.controls.push_back(finances_text(40, 280, 3424, 250));
    contract.controls.back().caption = "Banden";
    contract.controls.push_back(finances_text(40, 300, 3404, 250));
    contract.controls.back().caption = "Pokalprämie";
    contract.controls.push_back(finances_static(440, 300, 3423));

    RchDialog merchandise = finances_calculation_frame(115, "Fanartikel", {2205, 2206, 2207, 2208, 2216, 6019});
    merchandise.controls.push_back(finances_button(40, 400, 2204, "Sortiment", kDemoFinancesButtonPictures + 30));
    merchandise.controls.push_back(finances_button(140, 400, 2214, "Fertig", kDemoFinancesButtonPictures + 32));
    merchandise.controls.push_back(finances_button(240, 400, 6020, "Werbung", kDemoFinancesButtonPictures + 34));
    // Offset 36 is the last pair in use here; its hovered picture is at offset 37.
    merchandise.controls.push_back(finances_button(340, 400, 6021, "Preise", kDemoFinancesButtonPictures + 36));

    RchDialog contractor = sample_dialog(130, "Fanartikel (Vertrag)");
    contractor.controls = {finances_ok(), finances_text(40, 40, 2384, 300), finances_text(40, 60, 2385, 300)};
    // Reaches the text 2385, the last one in the list above.
    contractor.controls.back().caption = "Laufzeit: %s";

    std::vector<RchDialog> out;
    out.push_back(std::move(tickets));
    out.push_back(std::move(advertising));
    out.push_back(std::move(contract));
    out.push_back(std::move(merchandise));
    out.push_back(std::move(contractor));
    return out;
}

// Added to the same text table as finances_texts. %d marks the place of a number, so it has to
// stay when a wording changes.
std::vector<RchText> finances_calculation_texts() {
    return {
        {1005, "normal"},     {1003, "erhöht"},        {1002, "hoch"},          {1004, "ermäßigt"},
        {1692, "Liga"},       {1694, "Pokal"},         {3668, "Zuschauerschnitt: %d"},
        {3312, "Vorverkauf im Schnitt: %d"},           {3127, "Der Spieler ist verletzt."},
        {1627, "Fanshop AG"}, {1628, "Trikot & Co."},
    };
}

// The human's club: ticket prices, recent attendances, presale for its next home match (day
// 118 against club 3), an advertising contract and its own merchandise (Team byte 2049 = 0).
void finances_calculation_club(WorldBuilder& world) {
    // Must run after finances_presale_block. The fields it writes do not overlap those of
    // finances_bank_slots, which works on the same team record.
    Team& own = world.teams[static_cast<std::size_t>(kSavedFirstTeam) + kSavedClub];
    // Four prices, stored 10 bytes apart from offset 1780 on.
    put_u16(own, 1780, 15);
    put_u16(own, 1790, 20);
    put_u16(own, 1800, 40);
    put_u16(own, 1810, 150);
    // The count of 3 belongs to the loop below, which writes that many attendances of four bytes
    // each: 8,000, 9,000 and 10,000 at 580, 584 and 588. A change of one needs the other.
    put_u8(own, 576, 3);
    for (std::size_t k = 0; k < 3; ++k) put_i32(own, 580 + 4 * k, static_cast<std::int32_t>(8'000 + 1'000 * k));
    put_i32(own, 1776, 27'500);
    // The advertising contract: three years with partner 12, six boards of 15,000.
    put_u8(own, 1889, 3);
    put_u8(own, 1890, 10);
    put_u16(own, 1858, 12);
    put_u16(own, 1108, 6);
    put_u16(own, 1372, 6);
    put_i32(own, 1884, 15'000);
    put_i32(own, 1896, 250'000);
    put_i32(own, 1900, 40'000);
    put_i32(own, 1904, 60'000);
    put_i32(own, 1912, 5'000);
    put_u8(own, 1929, 1);
    put_u8(own, 1930, 6);
    put_i32(own, 1932, 15'000);
    put_u8(own, 2049, 0);
    // Offset 228 is written from two bases, 888 and 1152, with different amounts. The board counts
    // above, 1108 and 1372, likewise lie 220 past these two bases.
    put_i32(own, 888 + 228, 120'000);
    put_i32(own, 1152 + 228, 35'000);
    put_u8(own, 1152 + 217, 1);
    put_i32(own, 1152 + 80, 24'000);

    for (auto& [name, bytes] : world.blocks) {
        // If the world has no presale block, the loop ends without writing anything and the club
        // has no presale; no error is raised.
        if (name != single_block_name(presale::kBlockAddress)) continue;
        std::uint8_t* e = bytes.data();
        // The first byte turns the free entry into a used one, so the nation must not be 0. The
        // home club comes first as nation and index, then the opponent in the same form four bytes
        // later.
        e[0] = static_cast<std::uint8_t>(kSavedNation);
        le::put_u16(e + 2, kSavedClub);
        e[4] = static_cast<std::uint8_t>(kSavedNation);
        le::put_u16(e + 6, 3);
        // The day has to be that of the club's next home match; it is taken from kMatchDays, so a
        // change of the calendar carries over to this entry.
        le::put_u16(e + 12, kMatchDays[2]);
        le::put_u16(e + 14, 2);  // a league match
        le::put_u32(e + 20, 12'500);
    }
}

// The confirmation at the end of the new-game setup: the humans, OK and Cancel.
RchDialog finances_new_game_dialog() {
    // OK and Cancel have the same ids and pictures as in the calculation pages, but there is no
    // navigation slider.
    RchDialog d = sample_dialog(256, "Neues Spiel");
    d.controls = {finances_ok(), finances_button(440, 440, 2, "Abbrechen", 1260),
                  rch_item(4, 20, 40, 400, 200, "", list_tail({{0, 255, 0}}, {}, 14, 0), 3640)};
    return d;
}

// The placeholders belong to the texts. In %d.%03d,%s the middle number is padded to three digits:
// 1, 50 and 00 give 1.050,00, where a plain %d would give 1.50,00. Text 1777 uses the numbered
// form %1, %2, %3 instead.
std::vector<RchText> finances_texts() {
    std::vector<RchText> texts = {
        {2519, "Bilanz"},
        {2363, "kein Vergleich"},
        {2364, "Vorjahr"},
        {2365, "Plan"},
        {2366, "Ausgaben (Plan)"},
        {2367, "Einnahmen (Plan)"},
        {2368, "laufende Saison"},
        {2369, "Trainer"},
        {2395, "Plan"},
        {2396, "Vorjahr"},
        {2244, "Die Saison ist ausgeglichen."},
        {2245, "Ergebnis der Saison: %s"},
        {2246, "Ergebnis der Saison: %s"},
        {2247, "Ergebnis der Saison: %s"},
        {3106, "Gewinn"},
        {3295, "Verlust"},
        {4590, "Aktien im Umlauf"},
        {4460, "%d.%03d,%s"},
        {4461, "%d,%s"},
        {4441, "Der Verein darf keine Aktien ausgeben."},
        {4579, "Der Verein hatte Verluste."},
        {4580, "Dazu braucht der Verein %s."},
        {4581, "Der Verein hat zu wenig Kredite."},
        {4582, "Nur Vereine der oberen Ligen."},
        {4583, "Stadion und Gelände müssen %s wert sein."},
        {4585, "%s Aktien für %s ausgeben?"},
        {3108, "Keine Lizenz nötig."},
        {4602, "Es stehen Zahlungen aus."},
        {4599, "Dafür ist es zu spät."},
        {2804, "variabel"},
        {2805, "1 Jahr"},
        {2806, "2 Jahre"},
        {2807, "5 Jahre"},
        {2808, "10 Jahre"},
        {3235, "Diese Anlage ist nicht zu zeigen."},
        {1093, "Verlust"},
        {1777, "%1.%2.%3"},
        {4140, "%c %d,%d Mrd."},
    };
    // Texts 1081 to 1090, the counts of the calculation pages, are the staff area's year texts.
    return texts;
}

// The human's club (Team record kSavedFirstTeam + kSavedClub) runs one loan and one fixed deposit.
void finances_bank_slots(WorldBuilder& world) {
    // Writes one slot at base 1584 and one at base 1392, with each field given as base plus
    // offset. Both 64 bit amounts of the first slot hold 500,000. The width of each put has to fit
    // its field, as the next one may follow directly: the 16 bit values at 8, 10 and 12 leave no
    // gap.
    Team& own = world.teams[static_cast<std::size_t>(kSavedFirstTeam) + kSavedClub];
    put_i64(own, 1584, 500'000);
    put_i64(own, 1584 + 8, 500'000);
    put_i16(own, 1584 + 16, 1000);
    put_u8(own, 1584 + 18, 0);
    put_u8(own, 1584 + 19, 1);
    put_i64(own, 1392, 250'000);
    put_i16(own, 1392 + 8, 500);
    put_i16(own, 1392 + 10, 475);
    put_i16(own, 1392 + 12, 450);
    put_u8(own, 1392 + 15, 3);
    put_i16(own, 1392 + 20, 1010);
    put_i64(own, 1128, 1'800'000);
}

// Last season's sheet, kept in the human's Extra record: some gate money, transfers and costs.
void finances_last_season(WorldBuilder& world) {
    // Needs a first Extra record; at throws if there is none. The fields are counted from base
    // 1192. The last amount is written with 64 bits, the three before it with 32.
    Extra& extra = world.extras.at(0);
    put_u16(extra, 2168, 1);
    put_i32(extra, 1192 + 24, 320'000);
    put_i32(extra, 1192 + 32, 150'000);
    put_i32(extra, 1192 + 168, 90'000);
    put_i64(extra, 1192 + 176, 60'000);
}

// The club's stadium: three records, the one in use a standard stadium of kind 2.
void finances_stadium(WorldBuilder& world) {
    // Replaces the whole stadium data of the club, so anything put there earlier is lost. The
    // stadium list uses the same index as the team list. Three records of 208 bytes make 624, and
    // byte 0 is the kind of the first one.
    std::vector<std::uint8_t> records(3 * 208, 0);
    records[0] = 2;
    world.stadiums.at(static_cast<std::size_t>(kSavedFirstTeam) + kSavedClub) = std::move(records);
}

// The club's grounds: owner slot 0 names nation 1, club 2; the grounds themselves are empty land.
void finances_grounds(SaveBuilder& save) {
    save.own(0);
    // Four bytes form owner slot 0, with the club in the second byte. The 0 in the name of the
    // grounds block below is the number of this slot, so the two must be changed together.
    save.set_block(fmt::format("{:#x}", grounds::kOwnersAddress),
                   BlockContent{Encoding::Stored, {static_cast<std::uint8_t>(kSavedNation), kSavedClub, 0, 0}, 0});
    save.set_block(fmt::format("{:#x}[0]", grounds::kGroundsAddress),
                   BlockContent{Encoding::Stored, std::vector<std::uint8_t>(grounds::kGroundsSize, 0), 0});
}

}  // namespace

// Adds the dialogs with their picture numbers but no button pictures. The loops may move out of
// the returned lists, because each list is a temporary that lives until its loop ends.
void finances_dialogs(GameInstallationPlan& plan) {
    plan.dialogs.push_back(finances_overview_dialog());
    plan.dialogs.push_back(finances_statement_dialog());
    for (RchDialog& d : finances_bank_dialogs()) plan.dialogs.push_back(std::move(d));
    for (RchDialog& d : finances_account_row_dialogs()) plan.dialogs.push_back(std::move(d));
    plan.dialogs.push_back(finances_new_game_dialog());
    for (RchText& t : finances_texts()) plan.texts.push_back(std::move(t));
    for (RchDialog& d : finances_calculation_settings_dialogs()) plan.dialogs.push_back(std::move(d));
    for (RchDialog& d : finances_calculation_income_dialogs()) plan.dialogs.push_back(std::move(d));
    for (RchText& t : finances_calculation_texts()) plan.texts.push_back(std::move(t));
}
void finances_exe(PeBuilder&) {}
void finances_files(GameInstallationPlan& plan) {
    // The statement's bars, 66 × 8 like their controls, of which a bar shows a part as wide as
    // its amount: this season's (2628, its total 2625) and the comparison's (2629, its total 2626).
    const std::array<std::tuple<std::uint16_t, const char*, std::array<std::uint8_t, 3>>, 4> bars = {{
        {2628, "Bilder/BilanzBalken.bmp", {200, 70, 50}},
        {2625, "Bilder/BilanzSumme.bmp", {140, 30, 20}},
        {2629, "Bilder/BilanzVergleich.bmp", {70, 110, 200}},
        {2626, "Bilder/BilanzVergleichSumme.bmp", {30, 60, 140}},
    }};
    // The name ties the two entries together: the graphic maps the number to a file name, and the
    // archive holds the bitmap under that same name.
    for (const auto& [number, name, colour] : bars) {
        plan.graphics.push_back({number, name});
        plan.main_archive.push_back({name, bmp_file(filled_pixels(66, 8, colour[0], colour[1], colour[2], 255)), false});
    }
}
// The presale block comes first and finances_calculation_club last, since the latter fills an
// entry of that block. The three steps between them write to separate fields and could change
// places.
void finances_world(WorldBuilder& world) {
    finances_presale_block(world);
    finances_bank_slots(world);
    finances_last_season(world);
    finances_stadium(world);
    finances_calculation_club(world);
}
// The grounds are set as blocks of the save itself, which is why they are not part of
// finances_world.
void finances_save(SaveBuilder& save) {
    finances_grounds(save);
}

}  // namespace qz::testkit::installation
