/*
 * Fills the builders of a demo installation with a transfer market: dialogs and texts for the
 * plan, search tables for the executable, and players, listings, an offer, a watch list and stars
 * for the saved world. Small helpers make single controls, the dialog builders place them, and
 * market_dialogs moves the results into the plan. The parts meet in shared numbers: the text ids
 * that market_exe pokes are defined in market_text_records, and the players that market_world
 * creates come back in its listings, offer, watch list and star slots. Rows are added behind those
 * a world block already holds, so the code can run after another area has filled the same block.
 */
#include "support/installation/market.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "qz_files/le.hpp"
#include "support/market_blocks.hpp"
#include "support/readable_look.hpp"

namespace qz::testkit::installation {
namespace {

const std::array<std::array<std::uint8_t, 3>, 3> kMarketOptionColours{{{0, 0, 0}, {200, 0, 0}, {128, 128, 128}}};
constexpr std::uint8_t kMarketAlign = 255;

// An option group of one item per label, `step` pixels apart.
RchBytes market_options(const std::vector<std::string>& labels, std::uint16_t step, std::uint16_t width = 150,
                        std::uint16_t flags = 0) {
    // Each item is two pixels lower than its step, which leaves a gap to the next one: with step
    // 16 the third label starts at y = 32 and is 14 high. A step below 2 would wrap round in the
    // unsigned cast and give a huge height.
    std::vector<RchOption> items;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        items.push_back({0, static_cast<std::uint16_t>(k * step), width, static_cast<std::uint16_t>(step - 2), 0, 0,
                         file_text(labels[k]), ""});
    }
    // The items' positions count from the group's own corner, so the control that holds this tail
    // must be high enough for the last one: five labels at step 16 end at 4 * 16 + 14 = 78.
    return options_tail(items, 0, flags, kMarketOptionColours);
}

RchControl market_text(std::uint32_t left, std::uint32_t top, std::int32_t width, std::uint16_t id,
                       const std::string& caption = "") {
    return rch_item(1, left, top, width, 14, file_text(caption), text_tail({0, 0, 0}, 0), id);
}

RchControl market_button(std::uint32_t left, std::uint32_t top, const std::string& caption, std::uint16_t picture,
                         std::uint16_t id) {
    // Pictures go in pairs: the number given and the one after it, so 1272 also claims 1273. A new
    // button needs two consecutive picture numbers.
    return rch_item(2, left, top, 60, 24, file_text(caption),
                    button_tail(picture, static_cast<std::uint16_t>(picture + 1), false), id);
}

RchControl market_ok() { return market_button(560, 440, "OK", 1272, 1); }

// A list whose columns start at the given x positions.
RchControl market_list(std::uint32_t left, std::uint32_t top, std::int32_t width, std::int32_t height,
                       const std::vector<std::uint16_t>& columns, std::uint16_t id) {
    // One tab stop per column, in the given order, with x counted from the list's left edge. The
    // last column has no stop behind it and gets what is left of the width.
    std::vector<RchTabStop> stops;
    for (const std::uint16_t x : columns) stops.push_back({x, kMarketAlign, 0});
    return rch_item(4, left, top, width, height, "", list_tail(stops, {}, 14, 0), id);
}

RchControl market_combo(std::uint32_t left, std::uint32_t top, std::int32_t width, std::uint16_t id) {
    return rch_item(5, left, top, width, 20, "", combo_tail({}, 120, 0), id);
}

// The id 1336 is fixed, so a dialog can hold one of these; the pop-ups 289, 290 and 28 each place
// it at the same spot.
RchControl market_anim(std::uint32_t left, std::uint32_t top) { return rch_item(6, left, top, 60, 60, "", {}, 1336); }

// The title keeps its %s, and the player count below the list its %d: they are stored as format
// texts and not filled in here.
RchDialog market_transfer_list() {
    RchDialog d = sample_dialog(287, file_text("Transfermarkt am %s"));
    d.controls = {
        // The price with its loan ("800.000 + Leihe") and the weekday of the listing's end
        // ("Donnerstag") take the room the last columns need before the scroll bar.
        market_list(10, 40, 620, 280, {0, 95, 125, 150, 175, 200, 230, 290, 360, 490}, kDemoListingList),
        market_text(10, 330, 300, 3936, "%d Spieler auf der Liste"),
        market_combo(10, 350, 180, 3939),
        rch_item(11, 200, 350, 150, 50, "", market_options({"Alle", "Neue", "Eigene"}, 16), 5658),
        rch_item(8, 360, 350, 16, 40, "", slider_tail(0, 0), 5660),
        market_text(380, 360, 40, 5659),
        rch_item(11, 430, 350, 120, 18, "", market_options({"Zum Kader"}, 18), 3940),
        market_text(10, 410, 300, 3941),
        market_ok(),
    };
    return d;
}

// A pop-up of 440 x 300 in the middle of the screen.
RchDialog market_popup(std::uint16_t number, const std::string& title) {
    // The sample dialog's size is replaced, so the controls of a pop-up have to fit into 440 x
    // 300. The rightmost button of the bid dialogs starts at 370 and ends at 430, and its lower
    // edge is at 260 + 24 = 284.
    RchDialog d = sample_dialog(number, file_text(title));
    d.width = 440;
    d.height = 300;
    return d;
}

RchDialog market_bid() {
    RchDialog d = market_popup(289, "Verhandlung");
    d.controls = {
        market_text(10, 30, 300, 3951, "Angebot für %s"),
        market_text(10, 60, 300, 3948, "Vorschlag: %s"),
        market_text(10, 90, 300, 3949),
        market_text(10, 120, 300, 3950, "Vertragswert: %s"),
        market_text(10, 150, 300, 3952),
        market_anim(360, 30),
        market_button(300, 260, "OK", 1272, 1),
        market_button(370, 260, "Abbruch", 1260, 2),
    };
    return d;
}

// Laid out like the dialog 289 but with three texts instead of five and with text ids of its own,
// so a change to the layout of one has to be made in the other by hand.
RchDialog market_small_bid() {
    RchDialog d = market_popup(290, "Angebot");
    d.controls = {
        market_text(10, 30, 300, 3957, "Angebot für %s"),
        market_text(10, 60, 300, 3955, "Vorschlag: %s"),
        market_text(10, 90, 300, 3956),
        market_anim(360, 30),
        market_button(300, 260, "OK", 1272, 1),
        market_button(370, 260, "Abbruch", 1260, 2),
    };
    return d;
}

// The title is plain ASCII and goes in without file_text. Titles, labels and captions with umlauts
// pass through file_text, here or in the control helpers.
RchDialog market_offers() {
    RchDialog d = sample_dialog(25, "Angebote");
    d.controls = {market_list(10, 40, 620, 380, {0, 110, 150, 200, 230, 260, 290, 400, 520}, 1313), market_ok()};
    return d;
}

RchDialog market_watch_list() {
    RchDialog d = sample_dialog(27, "Beobachtungen");
    d.controls = {
        market_list(10, 40, 620, 280, {0, 110, 150, 200, 230, 260, 290, 330, 420, 460, 520, 560}, kDemoWatchList),
        market_text(10, 330, 300, 1329, "%d Spieler beobachtet"),
        rch_item(11, 10, 350, 300, 80, "",
                 market_options({"Scout Inland", "Scout Ausland", "Jugendscout", "Agentur", "Netzwerk"}, 16, 280), 5843),
        market_ok(),
    };
    return d;
}

// This pop-up has no button: the way back is the third option of the group. The options at step 20
// end at 2 * 20 + 18 = 58, inside the control's 60 pixels.
RchDialog market_watched() {
    RchDialog d = market_popup(28, "Beobachteter Spieler");
    d.controls = {
        rch_item(11, 10, 40, 300, 60, "", market_options({"Verhandeln", "Nicht mehr beobachten", "Zurück"}, 20, 280),
                 1333),
        market_anim(360, 30),
    };
    return d;
}

RchDialog market_stars() {
    RchDialog d = sample_dialog(462, "Stars");
    // Both lists take the same stops so that their columns line up below each other. The first
    // list ends at y = 200 and the second starts at 210.
    const std::vector<std::uint16_t> columns = {0, 60, 170, 200, 260, 360, 460, 540};
    d.controls = {market_list(10, 40, 620, 160, columns, 6016), market_list(10, 210, 620, 220, columns, 6017), market_ok()};
    return d;
}

RchDialog market_club_browser() {
    RchDialog d = sample_dialog(306, "Vereine");
    d.controls = {
        market_text(10, 30, 200, 4063),
        market_combo(10, 50, 180, 4064),
        market_text(220, 30, 150, 4065),
        market_text(220, 50, 150, 4066),
        market_list(10, 80, 180, 340, {0}, 4060),
        market_list(200, 80, 430, 320, {0, 110, 150, 180, 210, 280, 330}, 4059),
        market_text(200, 410, 430, 6286),
        market_ok(),
    };
    return d;
}

// Control ids need to be unique within one dialog, not across them: 6040 is a check item here and
// an option group in the search order, and 6148 and 6149 appear in both dialogs.
RchDialog market_player_search() {
    RchDialog d = sample_dialog(154, "Spielersuche");
    d.controls = {
        rch_item(10, 10, 30, 180, 18, "", edit_tail(19), 2602),
        market_combo(200, 30, 130, 2630),
        market_combo(340, 30, 140, 2631),
        market_combo(10, 60, 180, 2632),
        market_combo(200, 60, 180, 2633),
    };
    // The check items: one deselectable option each, in rows of eight.
    const std::vector<std::pair<std::uint16_t, std::string>> checks = {
        {2603, "1"},   {2604, "2"},   {2605, "3"},   {2606, "4"},    {2607, "5"},    {2608, "6"},   {2609, "7"},
        {2610, "8"},   {6038, "9"},   {6039, "10"},  {6173, "11"},   {6174, "12"},   {6175, "13"},  {2611, "17-19"},
        {2612, "20-22"}, {2613, "23-25"}, {2614, "26-28"}, {2615, "29-31"}, {2616, "32+"}, {2617, "TW"}, {2619, "LV"},
        {2618, "IV"},  {2620, "RV"},  {2621, "LIB"}, {2624, "DM"},   {2622, "LM"},   {2623, "RM"},  {2625, "OM"},
        {2626, "ST"},  {6040, "Tore"}, {6166, "6+"},  {6169, "11+"},  {6170, "16+"},  {6171, "21+"}, {6172, "26+"},
    };
    // The row and column follow from the index: k = 13 ("17-19") is in column 5 of row 1, so x =
    // 10 + 76 * 5 = 390 and y = 124. The 35 items fill five rows, the last one ending at 196 + 18
    // = 214; a seventh row would run into the controls below, and a sixth already overlaps the
    // check boxes at 230.
    for (std::size_t k = 0; k < checks.size(); ++k) {
        const auto x = static_cast<std::uint32_t>(10 + 76 * (k % 8));
        const auto y = static_cast<std::uint32_t>(100 + 24 * (k / 8));
        // A group of its own for each item keeps the choices independent; in one common group they
        // would exclude each other. The option's 70 x 16 pixels fit into the control's 72 x 18.
        d.controls.push_back(rch_item(11, x, y, 72, 18, "", market_options({checks[k].second}, 18, 70, 0x400), checks[k].first));
    }
    const std::vector<std::pair<std::uint16_t, std::string>> boxes = {
        {6041, "Vertrag endet"}, {6042, "Mit Preis"}, {6287, "Schwach"}, {6288, "Besonders"}};
    // The ids do not follow each other, so each is listed with its caption. The fourth box starts
    // at 10 + 150 * 3 = 460 and ends at 600, so there is no room for a fifth in this row.
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        d.controls.push_back(rch_item(13, static_cast<std::uint32_t>(10 + 150 * k), 230, 140, 14, file_text(boxes[k].second),
                                      check_tail(false), boxes[k].first));
    }
    d.controls.push_back(rch_item(8, 10, 260, 16, 40, "", slider_tail(0, 0), 6148));
    d.controls.push_back(rch_item(7, 40, 260, 40, 40, "", {}, 6149));
    // The number 2634 serves twice here, as the picture and as the control id. The two are
    // separate number ranges, so changing one does not call for changing the other.
    d.controls.push_back(market_button(420, 440, "Suchen", 2634, 2634));
    d.controls.push_back(market_button(500, 440, "Abbruch", 1260, 2));
    return d;
}

RchDialog market_search_results() {
    RchDialog d = sample_dialog(155, "Suchergebnis");
    d.controls = {market_list(10, 40, 620, 380, {0, 110, 150, 200, 230, 260, 290, 330, 440, 470}, 2636), market_ok()};
    return d;
}

// The two closing buttons carry the ids 2671 and 2672 here, not the 1 and 2 of the other dialogs,
// so a test that presses OK by the id 1 does not find it in this dialog.
RchDialog market_search_order() {
    RchDialog d = sample_dialog(156, "Suchauftrag");
    d.controls = {
        rch_item(10, 10, 30, 180, 18, "", edit_tail(19), 6150),
        rch_item(11, 10, 60, 150, 40, "", market_options({"Sofort", "Später"}, 18), 2642),
        rch_item(11, 170, 60, 150, 60, "", market_options({"Abwehr", "Mittelfeld", "Angriff"}, 18), 2650),
        rch_item(11, 330, 60, 150, 40, "", market_options({"Feldspieler", "Torwart"}, 18), 2656),
        rch_item(11, 490, 60, 140, 40, "", market_options({"Alle", "Junge"}, 18), 6040),
        market_combo(10, 130, 140, 2666),
        market_combo(160, 130, 140, 2667),
        market_combo(310, 130, 140, 2668),
        market_combo(460, 130, 140, 2669),
        rch_item(13, 10, 170, 200, 14, file_text("Neu beginnen"), check_tail(false), 2640),
        rch_item(8, 10, 200, 300, 16, "", slider_tail(0, 0), 2670),
        market_text(320, 200, 200, 2641),
        rch_item(8, 10, 240, 16, 40, "", slider_tail(0, 0), 6148),
        rch_item(7, 40, 240, 40, 40, "", {}, 6149),
        market_button(420, 440, "OK", 1272, 2671),
        market_button(500, 440, "Abbruch", 1260, 2672),
    };
    return d;
}

std::vector<RchText> market_text_records() {
    // Some records are format texts whose placeholders must stay in number, kind and order: 2219
    // turns "800.000" into "800.000 + Leihe", and 4432 takes a text, a number with one decimal and
    // another text.
    std::vector<RchText> texts = {
        {2171, "V"},
        {2172, "T"},
        {2173, "K"},
        {2174, "S"},
        {2178, "neu"},
        {2217, "Vertrag bis"},
        {2218, "Preis %s"},
        {2219, "%s + Leihe"},
        {2271, "egal"},
        {2272, "nur Inland"},
        {2273, file_text("Inland oder ohne Pass")},
        {2274, file_text("ohne Pass")},
        {2275, file_text("mit Pass oder Ausland")},
        {2276, "mit Pass"},
        {2277, "nur Ausland"},
        {2345, "Alle Ligen"},
        {2346, "1. Liga"},
        {2347, "2. Liga"},
        {2348, "Unterklassig"},
        {2349, "Ausland"},
        {2350, "Sie bieten schon."},
        {2360, "Der Spieler steht auf der Transferliste."},
        {2392, "Niemand steht auf der Liste."},
        {2393, "Ein Spieler steht auf der Liste."},
        {2436, "Die Liste ist voll."},
        {2503, "An diesem Tag ist schon etwas geplant."},
        {2609, "Amateur"},
        {2611, "Kein Spieler beobachtet."},
        {2612, "Ein Spieler beobachtet."},
        {3052, file_text("Er wird schon beobachtet. Das kostet 10.000.")},
        {3053, file_text("Er spielt für Sie.")},
        {3069, "Vertrag bis"},
        {3070, "Leihe"},
        {3071, "Der Preis ist zu hoch."},
        {3077, file_text("Der Spieler ist nicht verfügbar.")},
        {3217, "Es gibt ein Angebot."},
        {3311, "Vertrag endet"},
        {4073, "Das Geld reicht nicht."},
        {4133, "%s ist beauftragt."},
        {4134, "Der Scout Inland"},
        {4135, "Der Scout Ausland"},
        {4136, "Der Jugendscout"},
        {4137, "Die Agentur"},
        {4138, "Das Netzwerk"},
        {4181, "Der Spieler ist gefragt."},
        {4232, file_text("Dieser Dienst läuft schon.")},
        {4237, "Sie haben diese Woche genug geboten."},
        {4307, file_text("Er spielt für Sie.")},
        {4432, "%s: Schnitt %.1f%s"},
        {4626, "Der Dienst kostet %s. Beauftragen?"},
        {4627, file_text("Ein anderer Dienst läuft schon.")},
        {4806, "nur Leihe"},
        {4963, "Der Verein verhandelt schon genug."},
    };
    const char* const days[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
    // The ids run from 1779 for Monday to 1785 for Sunday, so the order of the names is part of
    // the data: "Donnerstag" has to be 1779 + 3 = 1782.
    for (std::uint16_t d = 0; d < 7; ++d) texts.push_back({static_cast<std::uint16_t>(1779 + d), days[d]});
    // The search tables' labels.
    const char* const options[] = {"beliebig", "Kopfball", "Tempo", "Technik", "Reflexe", "Kampf"};
    // The position in this array is what market_exe refers to: its open + 4 is 7604, "Reflexe".
    // Moving a label changes the option lists without any error, so new labels belong at the end,
    // with the loop's limit raised.
    for (std::uint16_t k = 0; k < 6; ++k) texts.push_back({static_cast<std::uint16_t>(kDemoSearchTexts + k), options[k]});
    return texts;
}

// A row of the transfer list block ("0x1c49278": 8-byte header, rows of 28) with its amounts.
void market_listing_row(std::vector<std::uint8_t>& block, std::size_t row, const ListingSpec& listing,
                        std::int32_t price, std::int32_t second) {
    // The row is packed by building a block of one row and taking what follows its 8-byte header.
    // The two amounts are then written over the copy at 16 and 20, so whatever the packed row held
    // there is lost. The caller must have made sure that the block has room up to 8 + 28 * (row +
    // 1) bytes, and it raises the row count itself.
    const std::vector<std::uint8_t> one = transfer_list_block({listing}, 1);
    std::uint8_t* at = block.data() + 8 + 28 * row;
    std::copy(one.begin() + 8, one.end(), at);
    le::put_u32(at + 16, static_cast<std::uint32_t>(price));
    le::put_u32(at + 20, static_cast<std::uint32_t>(second));
}

// Returns the block of this name, or adds it with the bytes of `empty` when there is none; an
// existing block keeps its rows and `empty` is dropped. The result refers to the bytes inside
// world.blocks, and market_world is done with one block before it asks for the next, so no
// reference is held while a block is added.
std::vector<std::uint8_t>& market_block(WorldBuilder& world, const std::string& name, std::vector<std::uint8_t> empty) {
    auto block = std::find_if(world.blocks.begin(), world.blocks.end(), [&](const auto& b) { return b.first == name; });
    if (block != world.blocks.end()) return block->second;
    world.blocks.push_back({name, std::move(empty)});
    return world.blocks.back().second;
}

// The facts in which the four players differ; market_world writes the ones they share as
// constants. `club` counts within `country`, so it leads to a Team record only together with the
// saved nation.
struct MarketPlayer {
    std::uint16_t id;
    std::uint8_t country;
    std::uint8_t club;
    std::uint8_t position;
    std::uint8_t strength;
    std::uint16_t years;  // left on the contract
    std::uint16_t price;  // units of 10,000
    const char* first;
    const char* last;
};

}  // namespace

void market_dialogs(GameInstallationPlan& plan) {
    // The elements of an initializer list are const, so the loop takes each dialog by value and
    // moves that copy into the plan. With a reference here the move would quietly become a copy.
    for (RchDialog dialog : {market_transfer_list(), market_bid(), market_small_bid(), market_offers(), market_watch_list(),
                             market_watched(), market_stars(), market_club_browser(), market_player_search(),
                             market_search_results(), market_search_order()}) {
        plan.dialogs.push_back(std::move(dialog));
    }
    for (RchText& text : market_text_records()) plan.texts.push_back(std::move(text));
}

void market_exe(PeBuilder& exe) {
    // The region texts (the low halves of eight u32) and the default list of regions.
    const std::array<std::uint32_t, 8> regions = {2345, 2346, 2347, 2348, 2349, 2349, 2349, 2345};
    // Entry k is at the base plus 4 * k, so region 3 is at 0x885C68. Entries 4 to 6 share the text
    // "Ausland", and the last one repeats the first, "Alle Ligen".
    for (std::size_t k = 0; k < regions.size(); ++k) exe.poke_u32(static_cast<std::uint32_t>(kDemoRegionTexts + 4 * k), regions[k]);
    // Three regions are in the list and the first 255 ends it; the bytes after it are filled with
    // 255 as well, so the list can be lengthened by overwriting them.
    const std::array<std::uint8_t, 8> list = {0, 1, 2, 255, 255, 255, 255, 255};
    exe.poke_bytes(kDemoRegionList, list);
    // The option lists: (text, bit) pairs, the first without restriction; the goalkeepers' bit
    // carries the flag 0x8000.
    const std::uint32_t open = kDemoSearchTexts;
    // The order matches kDemoOptionLists, whose addresses do not ascend. In the second list
    // "Tempo" has bit 0, "Technik" bit 1 and "Reflexe" bit 0 with the goalkeepers' flag, which
    // gives 0x8000.
    const std::array<std::vector<std::pair<std::uint32_t, std::uint32_t>>, 6> lists = {{
        {{open, 100}, {open + 1, 0}, {open + 5, 1}},
        {{open, 100}, {open + 2, 0}, {open + 3, 1}, {open + 4, 0x8000}},
        {{open, 100}, {open + 1, 0}},
        {{open, 100}, {open + 2, 0}, {open + 4, 0x8000}},
        {{open, 100}, {open + 5, 1}},
        {{open, 100}, {open + 3, 1}},
    }};
    for (std::size_t l = 0; l < lists.size(); ++l) {
        // A list takes 8 bytes per pair and 4 for its end, so four pairs need 36 bytes. The
        // closest two addresses, 0x885EE8 and 0x885F20, are 56 bytes apart: the list at the first
        // of them can grow to six pairs (52 bytes) before it overwrites its neighbour.
        std::uint32_t at = kDemoOptionLists[l];
        for (const auto& [text, bit] : lists[l]) {
            exe.poke_u32(at, text);
            exe.poke_u32(at + 4, bit);
            at += 8;
        }
        exe.poke_u32(at, 0);  // the list ends before a pair whose text is 0
    }
}

// The area adds no files of its own; its dialogs name pictures by number and leave the plan's
// graphics as they are.
void market_files(GameInstallationPlan&) {}

void market_world(WorldBuilder& world) {
    const std::uint16_t year = kSavedSeasonYear;
    const MarketPlayer players[] = {
        {kDemoStriker, kSavedNation, 0, 10, 9, 2, 120, "Lars", "Brandt"},
        {kDemoMidfielder, kSavedNation, 3, 6, 7, 1, 0, "Timo", "Eckert"},
        {kDemoForeigner, kDemoForeignCountry, 0, 4, 8, 3, 0, "Joao", "Ferreira"},
        {kDemoKeeper, kSavedNation, 1, 1, 8, 2, 0, "Ole", "Hansen"},
    };
    for (const MarketPlayer& m : players) {
        Player& p = world.players[m.id];
        // A player stores the index of a name, which is the list's size less one right after the
        // name was added. If 40 names are there, "Lars" becomes 40 and "Brandt" 41.
        world.names.push_back(m.first);
        put_u16(p, 414, static_cast<std::uint16_t>(world.names.size() - 1));
        world.names.push_back(m.last);
        put_u16(p, 416, static_cast<std::uint16_t>(world.names.size() - 1));
        put_u16(p, 412, m.id);
        put_u8(p, 509, m.position);
        put_u8(p, 508, m.strength);
        // Country and club share one word, the country in the low byte and the club in the high
        // one: club 3 adds 0x300. Both have to stay below 256.
        put_u16(p, 512, static_cast<std::uint16_t>(m.country | (m.club << 8)));
        put_u8(p, 517, m.country);
        // The contract is stored as its last year and not as its length: the striker, with two
        // years left, gets the season's year plus 2.
        put_u16(p, 316, static_cast<std::uint16_t>(year + m.years));
        put_u16(p, 304, 80);
        // The striker's 120 stands for 1,200,000 and agrees with the asking price of his listing
        // below; change the two together.
        put_u16(p, 310, m.price);
        put_u8(p, 328, 14);
        put_u8(p, 329, 5);
        // The remainder spreads the birth years by player id: 61 gives 1973 and 64 gives 1976.
        put_u16(p, 330, static_cast<std::uint16_t>(1972 + m.id % 5));
        put_u8(p, 321, 2);
        // A player of a club with a Team record is in its squad.
        if (m.country == kSavedNation) {
            Team& team = world.teams[static_cast<std::size_t>(kSavedFirstTeam) + m.club];
            // The count is also the index of the first free squad slot. With 20 players the id
            // goes to 466 + 40 = 506 and the count becomes 21; without the new count the id would
            // lie behind the end of the squad.
            const std::uint16_t count = team.get_at<records::U16>(242, "market_world");
            put_u16(team, 466 + 2 * std::size_t{count}, m.id);
            put_u16(team, 242, static_cast<std::uint16_t>(count + 1));
        }
    }

    // Three listings behind the rows another area put on the list: a new one with an asking
    // price, one with price and loan three weeks old, and one of a country that is not simulated.
    std::vector<std::uint8_t>& list = market_block(world, "0x1c49278", transfer_list_block({}));
    // The amounts are kept beside the row because market_listing_row writes them separately;
    // `second` is the loan amount, 0 when there is none.
    struct Listed {
        ListingSpec row;
        std::int32_t price;
        std::int32_t second;
    };
    const Listed listed[] = {
        {{kDemoStriker, static_cast<std::int16_t>(kSavedDay - 3), 2, 1, static_cast<std::uint8_t>(kSavedNation), 0},
         1'200'000, 0},
        {{kDemoMidfielder, static_cast<std::int16_t>(kSavedDay - 21), 3, 1, static_cast<std::uint8_t>(kSavedNation), 3},
         800'000, 200'000},
        {{kDemoForeigner, static_cast<std::int16_t>(kSavedDay - 8), 1, 1, static_cast<std::uint8_t>(kDemoForeignCountry), 0},
         0, 0},
    };
    for (const Listed& l : listed) {
        // The row count is a signed 16-bit number in the first two bytes, low byte first; a
        // negative one counts as an empty list. It is read again for each listing because the loop
        // raises it.
        const auto rows = static_cast<std::size_t>(std::max<std::int16_t>(0, static_cast<std::int16_t>(list[0] | (list[1] << 8))));
        // With five rows present the block needs 8 + 28 * 6 = 176 bytes to take another. When it
        // is full, this listing and those after it are left out, and their players do not get the
        // mark below either.
        if (list.size() < 8 + 28 * (rows + 1)) break;
        market_listing_row(list, rows, l.row, l.price, l.second);
        list[0] = static_cast<std::uint8_t>(rows + 1);
        list[1] = static_cast<std::uint8_t>((rows + 1) >> 8);
        Player& p = world.players[l.row.player];
        // Sets the lowest bit for a listed player and keeps the other bits of the byte.
        put_u8(p, 591, static_cast<std::uint8_t>(p.get_at<records::U8>(591, "market_world") | 1));
    }

    // An offer of club 0 for the midfielder, to be negotiated three days from now.
    const OfferSpec offer{.player = static_cast<std::int16_t>(kDemoMidfielder),
                          .day = static_cast<std::int16_t>(kSavedDay + 3),
                          .bids = {{static_cast<std::uint8_t>(kSavedNation), 3, 0}, {static_cast<std::uint8_t>(kSavedNation), 0, 10}},
                          .value = 1};
    std::vector<std::uint8_t>& offers = market_block(world, "0x1c54000", offers_block({}));
    const auto offer_rows = static_cast<std::size_t>(std::max<std::int16_t>(0, static_cast<std::int16_t>(le::u16(offers.data()))));
    // This block has a 4-byte header and rows of 76 bytes: with two offers present it needs 4 + 76
    // * 3 = 232 bytes. Without that room the offer is left out and the count stays as it is.
    if (offers.size() >= 4 + 76 * (offer_rows + 1)) {
        const std::vector<std::uint8_t> one = offers_block({offer}, 1);
        std::copy(one.begin() + 4, one.end(), offers.begin() + static_cast<std::ptrdiff_t>(4 + 76 * offer_rows));
        le::put_u16(offers.data(), static_cast<std::uint16_t>(offer_rows + 1));
    }

    // The human's watch list (his Extra slot 1): the striker and the keeper, with observations.
    std::vector<std::uint8_t>& watch = market_block(world, "0xa4d0f8[0]", watch_list_block({}));
    // Each entry holds the player, his marks, the latest mark, the number of observations and
    // their sum. The average is not stored but follows from the last two: the keeper's is 15 / 2 =
    // 7.5.
    const std::array<std::tuple<std::uint16_t, std::uint32_t, std::uint8_t, std::int16_t, std::int32_t>, 2> seen = {{
        {kDemoStriker, 0x44424020, 0x10, 4, 33},  // marks "V", "-", "1", "2", then "T"; 33 / 4 = 8.25
        {kDemoKeeper, 0x00000042, 0, 2, 15},
    }};
    // A row whose player is 0 is free. The index is not reset between the entries: the row just
    // written is no longer free, so the search goes on behind it, and gaps among rows already
    // present are filled first.
    std::size_t free_row = 0;
    for (const auto& [player, marks, last, count, sum] : seen) {
        while (free_row < 50 && le::u16(watch.data() + 4 + 16 * free_row) != 0) ++free_row;
        // The list has 50 rows of 16 bytes behind its 4-byte header; when none is free, the
        // remaining entries are dropped.
        if (free_row == 50) break;
        std::uint8_t* row = watch.data() + 4 + 16 * free_row;
        le::put_u16(row, player);
        // The marks begin at offset 2, right behind the player's id, and so are not aligned to
        // four bytes. Bytes 7, 10 and 11 of the row are not written and keep what the block held.
        le::put_u32(row + 2, marks);
        row[6] = last;
        le::put_u16(row + 8, static_cast<std::uint16_t>(count));
        le::put_u32(row + 12, static_cast<std::uint32_t>(sum));
        // The header counts the occupied rows, so it rises with each row filled, whether that row
        // was a gap or at the end.
        le::put_u16(watch.data(), static_cast<std::uint16_t>(le::u16(watch.data()) + 1));
    }

    // The stars: the striker of the attack, the midfielder of the centre, the keeper; the
    // striker for the field players' first ability, the keeper for the goalkeepers' first.
    put_i16(world.globals, 5192 + 2 * 10, static_cast<std::int16_t>(kDemoStriker));
    // The slot follows from the player's position, two bytes each: the midfielder's 6 gives 5204,
    // the striker's 10 gives 5212. A changed position in the table above needs its slot changed
    // here.
    put_i16(world.globals, 5192 + 2 * 6, static_cast<std::int16_t>(kDemoMidfielder));
    put_i16(world.globals, 5192 + 2 * 1, static_cast<std::int16_t>(kDemoKeeper));
    // The ability slots start at 5214, straight after position 10. The goalkeepers' start at 5246,
    // 32 bytes or 16 slots later.
    put_i16(world.globals, 5214, static_cast<std::int16_t>(kDemoStriker));
    put_i16(world.globals, 5246, static_cast<std::int16_t>(kDemoKeeper));

    // The club has the search service: the team menu opens the search and the search order.
    put_u8(world.teams[static_cast<std::size_t>(kSavedFirstTeam) + kSavedClub], 2106, 1);
}

void market_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
