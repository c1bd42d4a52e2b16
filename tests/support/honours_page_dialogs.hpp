// Dialog templates of the honours pages that the personal page opens (highscores, coach career,
// confidence, popularity, pay, abilities, season records, private life, comparison) with the
// controls their screens use, patched as at start, for the tests and fuzz targets of these
// screens. Header only: the fixture kit's library stays below the screens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qz_files/rch.hpp"
#include "qz_screens/screens/honours/abilities.hpp"
#include "qz_screens/screens/honours/beliebtheit.hpp"
#include "qz_screens/screens/honours/confidence.hpp"
#include "qz_screens/screens/honours/pay.hpp"
#include "qz_screens/screens/honours/privates.hpp"
#include "qz_screens/screens/honours/scores.hpp"
#include "qz_screens/screens/honours/season_records.hpp"
#include "qz_screens/screens/honours/trainer_erfolge.hpp"
#include "qz_screens/screens/honours/vergleich.hpp"
#include "support/dialog_builder.hpp"

namespace qz::testkit {

namespace page_dialogs_detail {

// Columns start 60 apart from 0: with 9 columns the last begins at 480, inside the 600 wide lists
// that use it.
inline rch::ControlKind::List page_dialogs_list(int columns) {
    rch::ControlKind::List list;
    for (int k = 0; k < columns; ++k) list.tab_stops.push_back(rch::TabStop{255, 0, 60.0f * static_cast<float>(k)});
    list.row_height = 14;
    return list;
}

// The patch functions work on a whole dialog map, so the dialog is put alone into a temporary one
// under its number, patched there and copied out. The number must be the one the patch expects,
// and a patch used here has to cope with a map that holds no other dialog.
template <class Patch> rch::DialogTemplate page_dialogs_patched(std::uint16_t number, rch::DialogTemplate d, Patch patch) {
    rch::DialogMap map;
    map[number] = std::move(d);
    patch(map);
    return map[number];
}

}  // namespace page_dialogs_detail

// Both lists have the same nine columns and lie one above the other, with a gap of 20 between
// them.
inline rch::DialogTemplate scores_dialog() {
    DialogBuilder b("Highscores");
    b.button(1, 1272);
    b.control(page_dialogs_detail::page_dialogs_list(9), {20, 40, 620, 130}, screens::honours::scores::kCareerList);
    b.control(page_dialogs_detail::page_dialogs_list(9), {20, 150, 620, 420}, screens::honours::scores::kGameList);
    return page_dialogs_detail::page_dialogs_patched(95, b.build(), screens::honours::scores::patch_dialog);
}

inline rch::DialogTemplate coach_career_dialog() {
    namespace career = screens::honours::trainer_erfolge;
    DialogBuilder b("Trainererfolge");
    b.button(1, 1272);
    float y = 30;
    // The helper captures y by reference, so each call places its text a little below the one
    // before and the order of the calls is the order on the page.
    const auto text = [&](std::uint16_t id, std::string own = {}) {
        b.control(rch::ControlKind::Text{}, {20, y, 200, y + 14}, id, std::move(own));
        // The step of 6 is less than the text height of 14, so neighbouring texts overlap. This
        // keeps the column short: the 30 texts start at 30, 36 and so on up to 204, and the last
        // ends at 218.
        y += 6;
    };
    text(5928);
    text(5929);
    text(5930, "Stufe %d");
    // The numbers 5947 and 5948 are left out between this run of 16 and the list of ten that
    // follows, so the two cannot be joined into one loop.
    for (std::uint16_t id = 5931; id <= 5946; ++id) text(id);
    for (std::uint16_t id : {5949, 5950, 5951, 5952, 5953, 5954, 5955, 5956, 5957, 5958}) text(id);
    text(6300, "Erfolge in %s");
    b.control(page_dialogs_detail::page_dialogs_list(4), {220, 30, 620, 130}, career::kAchievements);
    b.control(page_dialogs_detail::page_dialogs_list(6), {220, 140, 620, 240}, career::kCareer);
    // Rectangles are left, top, right, bottom, so this chart is 101 wide and 151 high.
    b.control(rch::ControlKind::Paint{}, {100, 250, 201, 401}, career::kChart);
    return page_dialogs_detail::page_dialogs_patched(405, b.build(), career::patch_dialog);
}

// The chart is 110 by 100 pixels: a step of 10 between the weeks.
inline rch::DialogTemplate confidence_dialog() {
    namespace confidence = screens::honours::confidence;
    DialogBuilder b("Vertrauen");
    b.button(1, 1272);
    b.control(rch::ControlKind::Text{}, {20, 40, 400, 80}, confidence::kVerdict);
    b.control(rch::ControlKind::Paint{}, {20, 100, 130, 200}, confidence::kChart);
    return page_dialogs_detail::page_dialogs_patched(320, b.build(), confidence::patch_dialog);
}

inline rch::DialogTemplate popularity_dialog() {
    namespace popularity = screens::honours::beliebtheit;
    DialogBuilder b("Beliebtheit");
    // This dialog closes by a button number of its own, where the other pages here use button 1.
    b.button(popularity::kCloseButton, 0);
    float y = 30;
    const auto text = [&](std::uint16_t id, std::string own = {}) {
        b.control(rch::ControlKind::Text{}, {20, y, 300, y + 14}, id, std::move(own));
        y += 16;
    };
    text(1320);
    for (std::uint16_t id : {5644, 5645, 5646, 5647, 1316, 1317, 1318, 5590}) text(id);
    // Pictures share the running y with the texts but advance it by 34, for their height of 32.
    // After nine texts y is 174, so the four pictures start at 174, 208, 242 and 276, and the two
    // comments follow at 310 and 326.
    for (std::uint16_t id : {1321, 1322, 1323, 5589}) {
        b.control(rch::ControlKind::Static{}, {320, y, 352, y + 32}, id);
        y += 34;
    }
    text(popularity::kSeasonComment, "Saison:");
    text(popularity::kHonoursComment, "Erfolge:");
    return page_dialogs_detail::page_dialogs_patched(26, b.build(), popularity::patch_dialog);
}

inline rch::DialogTemplate pay_dialog() {
    namespace pay = screens::honours::pay;
    DialogBuilder b("Gehalt");
    b.button(1, 1272);
    // The list ends at 340, above the total at 360 and the average at 380.
    b.control(page_dialogs_detail::page_dialogs_list(2), {20, 40, 400, 340}, pay::kSeasons);
    b.control(rch::ControlKind::Text{}, {20, 360, 200, 374}, pay::kTotal);
    b.control(rch::ControlKind::Text{}, {20, 380, 200, 394}, pay::kAverage);
    return page_dialogs_detail::page_dialogs_patched(84, b.build(), pay::patch_dialog);
}

inline rch::DialogTemplate abilities_dialog() {
    DialogBuilder b("Fähigkeiten");
    b.button(1, 1272);
    float y = 30;
    b.control(rch::ControlKind::Text{}, {20, y, 200, y + 14}, screens::honours::abilities::kLevel);
    // y is raised before each text is placed, so the first value stands at 46, one step below the
    // level at 30.
    for (std::uint16_t id : screens::honours::abilities::kValues) {
        y += 16;
        b.control(rch::ControlKind::Text{}, {20, y, 200, y + 14}, id);
    }
    // No patch step here: the template is returned as built, as in the comparison dialog.
    return b.build();
}

inline rch::DialogTemplate season_records_dialog() {
    namespace records = screens::honours::season_records;
    DialogBuilder b("Saisonrekorde");
    b.button(1, 1272);
    b.control(page_dialogs_detail::page_dialogs_list(5), {20, 40, 620, 400}, records::kRecords);
    return page_dialogs_detail::page_dialogs_patched(174, b.build(), records::patch_dialog);
}

// The criteria are groups of one item each, the columns 48 texts.
inline rch::DialogTemplate comparison_dialog() {
    namespace vergleich = screens::honours::vergleich;
    DialogBuilder b("Vergleich");
    b.button(1, 1272);
    b.button(vergleich::kHelpButton, 0);
    // Each criterion is a control of its own with consecutive numbers from kFirstCriterion. The
    // first stands at y 40, one row below the first text of each column at y 20, so criterion k is
    // level with column text k + 1.
    for (std::size_t k = 0; k < vergleich::kCriteria; ++k) {
        const float y = 40.0f + 20.0f * static_cast<float>(k);
        rch::ControlKind::Options o;
        o.items.push_back(rch::OptionItem{"an", {0, 0, 16, 16}, {}});
        b.control(o, {10, y, 30, y + 16}, static_cast<std::uint16_t>(vergleich::kFirstCriterion + k));
    }
    for (std::size_t c = 0; c < vergleich::kColumns; ++c) {
        for (std::size_t k = 0; k < vergleich::kColumnStep; ++k) {
            const float x = 100.0f + 120.0f * static_cast<float>(c);
            const float y = 20.0f + 20.0f * static_cast<float>(k);
            // Numbers run down one column before the next begins, so a column takes kColumnStep
            // numbers in a row. For c = 1 and k = 2 the text is number kFirstColumn + kColumnStep
            // + 2, at x 220 and y 60.
            b.control(rch::ControlKind::Text{}, {x, y, x + 110, y + 14},
                      static_cast<std::uint16_t>(vergleich::kFirstColumn + vergleich::kColumnStep * c + k));
        }
    }
    return b.build();
}

// The private life: the money, the partner's name, age and picture, five children, the household
// and the three possession rows, each a text and a button.
inline rch::DialogTemplate privates_dialog() {
    namespace privates = screens::honours::privates;
    DialogBuilder b("Privat");
    b.button(1, 1272);
    float y = 30;
    const auto text = [&](std::uint16_t id) {
        b.control(rch::ControlKind::Text{}, {20, y, 300, y + 14}, id);
        y += 16;
    };
    text(privates::kPrivateMoney);
    text(privates::kPartnerName);
    text(privates::kPartnerAge);
    // The picture stands to the right of the texts at a fixed place and does not move y.
    b.control(rch::ControlKind::Static{}, {320, 30, 384, 94}, privates::kPartnerPicture);
    // The loop is bounded by the names but also reads the ages, so kChildAges needs at least as
    // many entries. Each child takes two rows of 16, name then age.
    for (std::size_t k = 0; k < privates::kChildNames.size(); ++k) {
        text(privates::kChildNames[k]);
        text(privates::kChildAges[k]);
    }
    text(privates::kHousehold);
    // The texts set the bound here as well, so kRowButtons must not be shorter than kRowTexts. The
    // button is given no place, and only the text moves y on.
    for (std::size_t r = 0; r < privates::kRowTexts.size(); ++r) {
        text(privates::kRowTexts[r]);
        b.button(privates::kRowButtons[r], 0);
    }
    return page_dialogs_detail::page_dialogs_patched(443, b.build(), privates::patch_dialog);
}

}  // namespace qz::testkit
