#include "support/installation/office_reach.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "qz_core/players/training_plans.hpp"
#include "support/picture_writer.hpp"
#include "support/readable_look.hpp"

namespace qz::testkit::installation {
namespace {

// Pictures of the text buttons of these dialogs; support/installation/buttons.cpp draws them
// with their captions.
constexpr std::uint16_t kReachClearPicture = 6900;
constexpr std::uint16_t kReachOkPicture = 1272;
constexpr std::uint16_t kReachCancelPicture = 1260;

RchControl reach_text(std::uint32_t left, std::uint32_t top, std::uint16_t id, const std::string& caption = "",
                      std::int32_t width = 300) {
    return rch_item(1, left, top, width, 14, file_text(caption), text_tail({0, 0, 0}, 0), id);
}

RchControl reach_button(std::uint32_t left, std::uint32_t top, const std::string& caption, std::uint16_t picture,
                        std::uint16_t id) {
    return rch_item(2, left, top, 60, 24, file_text(caption), button_tail(picture, static_cast<std::uint16_t>(picture + 1), false),
                    id);
}

RchControl reach_ok(std::uint32_t left = 560, std::uint32_t top = 440) { return reach_button(left, top, "OK", kReachOkPicture, 1); }
RchControl reach_cancel(std::uint32_t left = 490, std::uint32_t top = 440) {
    return reach_button(left, top, "Abbruch", kReachCancelPicture, 2);
}

RchControl reach_list(std::uint32_t left, std::uint32_t top, std::int32_t width, std::int32_t height, std::uint16_t id,
                      const std::vector<RchTabStop>& stops = {{0, 255, 0}}) {
    return rch_item(4, left, top, width, height, "", list_tail(stops, {}, 14, 0), id);
}

RchControl reach_options(std::uint32_t left, std::uint32_t top, std::uint16_t id, const std::vector<std::string>& labels,
                         std::uint16_t step = 18, std::uint16_t item_width = 150, bool side_by_side = false) {
    std::vector<RchOption> items;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        const auto at = static_cast<std::uint16_t>(k * step);
        items.push_back({side_by_side ? at : std::uint16_t{0}, side_by_side ? std::uint16_t{0} : at, item_width,
                         static_cast<std::uint16_t>(16), 0, 0, file_text(labels[k]), ""});
    }
    const auto extent = static_cast<std::int32_t>(labels.size() * step);
    return rch_item(11, left, top, side_by_side ? extent : item_width, side_by_side ? 18 : extent, "",
                    options_tail(items, 0, 0, {{{0, 0, 0}, {255, 0, 0}, {128, 128, 128}}}), id);
}

RchControl reach_static(std::uint32_t left, std::uint32_t top, std::int32_t width, std::int32_t height, std::uint16_t id) {
    return rch_item(7, left, top, width, height, "", {}, id);
}

// A dialog of its own title with `controls`.
RchDialog reach_dialog(std::uint16_t number, const std::string& title, std::vector<RchControl> controls) {
    RchDialog d = sample_dialog(number, file_text(title));
    d.controls = std::move(controls);
    return d;
}

// Controls `ids` as text lines from (left, top) down, in columns of `rows` lines.
void reach_lines(std::vector<RchControl>& controls, std::uint32_t left, std::uint32_t top, const std::vector<std::uint16_t>& ids,
                 std::size_t rows = 20, std::int32_t width = 140) {
    for (std::size_t k = 0; k < ids.size(); ++k) {
        controls.push_back(reach_text(left + static_cast<std::uint32_t>((k / rows) * (width + 10)),
                                      top + static_cast<std::uint32_t>((k % rows) * 16), ids[k], "", width));
    }
}

std::vector<std::uint16_t> reach_range(std::uint16_t first, std::uint16_t last) {
    std::vector<std::uint16_t> ids;
    for (std::uint16_t id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}

// The notepad (397): the note, its clear button, OK and Cancel.
void reach_notepad(GameInstallationPlan& plan) {
    plan.dialogs.push_back(reach_dialog(397, "Notizen",
                                        {rch_item(10, 20, 40, 600, 18, "", edit_tail(64), 5414),
                                         reach_button(20, 440, "Löschen", kReachClearPicture, 5416), reach_cancel(), reach_ok()}));
}

// The long-term training's file notices (241 save, 242 load, 243 standard plan) and the plan
// files' pop-up (506): its list of files and the name being typed.
void reach_training_files(GameInstallationPlan& plan) {
    const std::array<std::pair<std::uint16_t, const char*>, 3> notices = {
        {{241, "Trainingsprogramme speichern"}, {242, "Trainingsprogramme laden"}, {243, "Standardplan"}}};
    for (const auto& [number, title] : notices) {
        plan.dialogs.push_back(reach_dialog(number, title,
                                            {reach_text(20, 40, 3378, "Die Programme werden in den Ordner \"plan\" geschrieben.", 600),
                                             rch_item(6, 20, 80, 60, 60, "", {}, 1336), reach_cancel(), reach_ok()}));
    }
    plan.dialogs.push_back(reach_dialog(506, "Datei",
                                        {reach_list(20, 40, 600, 300, 5261, {{0, 255, 0}, {320, 255, 0}, {460, 255, 0}}),
                                         rch_item(10, 20, 360, 300, 18, "", edit_tail(40), 6361), reach_cancel(), reach_ok()}));
    plan.texts.push_back({3468, kReachPlanEnding});
    plan.texts.push_back({3470, kReachProgramsEnding});
    plan.texts.push_back({3213, "Die Datei konnte nicht geladen werden."});
    plan.texts.push_back({3214, "Die Datei konnte nicht gespeichert werden."});
    plan.texts.push_back({3669, "Der Jahresplan wird in den Ordner \"plan\" geschrieben."});
    plan.texts.push_back({3670, "Jahresplan laden"});
    plan.texts.push_back({3671, "Jahresplan speichern"});
}

// What a fine leads to: the three notices that name the player (86, 87, 88) and the result with
// his value before and after (392).
void reach_fine_results(GameInstallationPlan& plan) {
    const std::array<std::tuple<std::uint16_t, std::uint16_t, const char*>, 3> notices = {
        {{86, 1869, "%s verspricht Besserung."}, {87, 1871, "%s wurde schon bestraft."}, {88, 1873, "%s hat sich nichts zuschulden kommen lassen."}}};
    for (const auto& [number, id, text] : notices) {
        plan.dialogs.push_back(reach_dialog(number, "Strafe", {reach_text(20, 40, id, text, 600), rch_item(6, 20, 80, 60, 60, "", {}, 1336), reach_ok()}));
    }
    plan.dialogs.push_back(reach_dialog(392, "Strafe",
                                        {reach_text(20, 40, 4949, "", 600), reach_text(20, 70, 4950, "", 300),
                                         reach_text(20, 90, 4945, "", 60), reach_text(100, 90, 4947, "", 60),
                                         reach_static(20, 110, 240, 14, 5331), reach_ok()}));
    plan.texts.push_back({5324, file_text("%s zahlt die Strafe.")});
    plan.texts.push_back({4771, file_text("Moral vorher und nachher")});
}

// The other three pages of the player information: career (400), private life (401) and season
// (402), each with its header, the face, the two arrow groups and OK.
void reach_player_pages(GameInstallationPlan& plan) {
    const auto page = [](std::uint16_t number, const std::string& title, std::array<std::uint16_t, 3> header) {
        std::vector<RchControl> controls;
        reach_lines(controls, 10, 30, {header[0], header[1], header[2]}, 3, 300);
        controls.push_back(reach_static(560, 30, 60, 60, 5481));
        controls.push_back(reach_options(10, 440, 4888, {"<", ">"}, 40, 30, true));
        controls.push_back(reach_options(140, 440, 4889, {"<", ">"}, 40, 30, true));
        controls.push_back(reach_ok());
        return reach_dialog(number, title, std::move(controls));
    };

    RchDialog career = page(400, "Karriere", {4883, 4884, 4885});
    career.controls.push_back(reach_list(10, 90, 300, 120, 4980, {{0, 255, 0}, {60, 255, 0}, {200, 255, 0}}));
    reach_lines(career.controls, 330, 90, reach_range(4995, 5029), 18, 70);
    career.controls.push_back(reach_text(10, 220, 4981));
    for (const auto& [id, left] : {std::pair{std::uint16_t{5491}, 10u}, std::pair{std::uint16_t{5492}, 170u}}) {
        career.controls.push_back(rch_item(15, left, 240, 150, 80, "", {}, id));
    }
    plan.dialogs.push_back(std::move(career));

    RchDialog private_page = page(401, "Privat", {4886, 5496, 4887});
    for (std::uint16_t id = 4933; id <= 4937; ++id) {
        private_page.controls.push_back(rch_item(13, 10, 90 + 16 * (id - 4933u), 140, 14, "", check_tail(false), id));
    }
    private_page.controls.push_back(rch_item(13, 10, 170, 140, 14, "", check_tail(false), 4944));
    for (std::uint16_t id = 4940; id <= 4943; ++id) {
        private_page.controls.push_back(reach_list(160 + 120 * (id - 4940u), 90, 110, 60, id));
    }
    std::vector<std::uint16_t> lines = {4938, 4939, 4961, 4962, 4963, 4977, 5507, 5508, 5509, 5648, 5650, 6003};
    for (std::uint16_t id = 4956; id <= 4960; ++id) lines.push_back(id);
    reach_lines(private_page.controls, 10, 200, lines, 12, 140);
    reach_lines(private_page.controls, 330, 200, reach_range(4964, 4970), 7, 60);
    for (std::uint16_t id = 5497; id <= 5506; ++id) {
        private_page.controls.push_back(reach_static(400 + 20 * (id - 5497u), 320, 12, 80, id));
    }
    plan.dialogs.push_back(std::move(private_page));

    RchDialog season = page(402, "Saison", {4851, 4852, 4853});
    reach_lines(season.controls, 10, 90, reach_range(4854, 4882), 15, 140);
    for (std::uint16_t id = 5486; id <= 5490; ++id) {
        season.controls.push_back(rch_item(15, 330 + 60 * (id - 5486u), 340, 50, 80, "", {}, id));
    }
    plan.dialogs.push_back(std::move(season));
}

// The year planner's training camp: the map (488, its markers added by the program for the
// camps of the year table), a camp's details (285) and a group's choice (50); and its friendly
// (72) with the offers and the free clubs of other human managers.
void reach_camp_and_friendly(GameInstallationPlan& plan) {
    plan.dialogs.push_back(reach_dialog(488, "Trainingslager", {reach_static(40, 40, 16, 16, 6156), reach_cancel()}));
    std::vector<RchControl> details = {reach_text(20, 40, 3901, "", 600), reach_text(20, 60, 6153, "", 600),
                                       reach_static(20, 90, 200, 150, 6154), reach_static(240, 90, 200, 150, 6155)};
    for (std::uint16_t id = 3914; id <= 3916; ++id) details.push_back(reach_static(460 + 20 * (id - 3914u), 90, 16, 16, id));
    details.push_back(reach_cancel());
    details.push_back(reach_ok());
    plan.dialogs.push_back(reach_dialog(285, "Trainingslager", std::move(details)));
    plan.dialogs.push_back(reach_dialog(50, "Trainingslager",
                                        {reach_text(20, 40, 1445, "", 600), rch_item(6, 540, 40, 60, 60, "", {}, 1336),
                                         reach_text(20, 60, 1450), reach_options(20, 90, 1447, {"", "", ""}, 20, 300), reach_ok()}));
    plan.texts.push_back({1775, "%1, %2.%3.%4"});
    // The weekdays 1779.. are the market area's.
    plan.texts.push_back({4587, file_text("Welches Lager der Gruppe soll es sein?")});
    plan.texts.push_back({4588, "Dieses Lager ist noch nicht zu haben."});
    constexpr std::array<const char*, 5> kCamps = {"Sporthotel am See", "Bergcamp", "Inselgruppe", "Inselhotel Nord", "Inselhotel Süd"};
    for (std::uint16_t k = 0; k < kCamps.size(); ++k) {
        plan.texts.push_back({static_cast<std::uint16_t>(kReachCampNames + k), file_text(kCamps[k])});
    }

    std::vector<RchControl> friendly = {reach_list(20, 40, 600, 200, 1666, {{0, 255, 0}, {300, 255, 0}, {380, 255, 0}, {480, 255, 0}})};
    reach_lines(friendly, 20, 260, {1667, 1668, 1669}, 3, 300);
    std::vector<std::string> pairs;
    for (int k = 0; k < 3; ++k) {
        pairs.push_back("Heim");
        pairs.push_back("Auswärts");
    }
    friendly.push_back(reach_options(340, 260, 1675, pairs, 16, 150));
    friendly.push_back(reach_button(490, 440, "Schließen", kReachCancelPicture, 1679));
    friendly.push_back(reach_ok());
    plan.dialogs.push_back(reach_dialog(72, "Freundschaftsspiel", std::move(friendly)));
    plan.texts.push_back({1772, "frei"});
    plan.texts.push_back({1786, "Heim"});
    plan.texts.push_back({1787, file_text("Auswärts")});
}

// The pre-match views of the week planner's "Vorschau" and of the office turn: 358 before a
// league match, 201 before any other.
void reach_prematch(GameInstallationPlan& plan) {
    const auto view = [](std::uint16_t number, const std::string& title, bool league) {
        std::vector<RchControl> controls;
        reach_lines(controls, 20, 30, {2973, 2974}, 2, 600);
        controls.push_back(reach_static(20, 70, 48, 48, 2971));
        controls.push_back(reach_static(572, 70, 48, 48, 2972));
        reach_lines(controls, 80, 70, {2975, 2976, 2978}, 3, 200);
        reach_lines(controls, 340, 70, {2977, 2980, 2979}, 3, 200);
        reach_lines(controls, 80, 130, {2981, 2982, 2983, 2984, 2985}, 5, 480);
        if (league) controls.push_back(reach_list(330, 210, 290, 200, 4570, {{0, 255, 0}, {130, 1, 20}, {160, 255, 0}}));
        controls.push_back(reach_ok());
        return reach_dialog(number, title, std::move(controls));
    };
    plan.dialogs.push_back(view(358, "Vorschau", true));
    plan.dialogs.push_back(view(201, "Vorschau", false));
}

// The grounds editor's information pages: the items held (465), what the fans say (468) and the
// buildings under construction (469).
void reach_grounds_pages(GameInstallationPlan& plan) {
    plan.dialogs.push_back(reach_dialog(465, "Gelände: Ausstattung", {reach_list(20, 40, 600, 380, 5261), reach_ok()}));
    plan.dialogs.push_back(reach_dialog(468, "Gelände: Fans", {reach_list(20, 40, 600, 380, 5996), reach_ok()}));
    plan.dialogs.push_back(reach_dialog(469, "Gelände: Baustellen",
                                        {reach_list(20, 40, 600, 380, 5261, {{0, 255, 0}, {40, 255, 0}, {400, 255, 0}}), reach_ok()}));
    plan.texts.push_back({4362, "Zur Zeit wird nichts gebaut."});
    plan.texts.push_back({4363, "%d\\t%s\\t%s"});
}

// The works planner's picture of the stadium placed on its site (249), beside the loose one of
// the grounds area (510).
void reach_stadium_picture(GameInstallationPlan& plan) {
    plan.dialogs.push_back(reach_dialog(249, "Stadionbild", {reach_text(10, 30, 6450), reach_ok()}));
}

// The network game's birth date (473): the date's texts and spin arrows, the same choice as 474.
void reach_network_date(GameInstallationPlan& plan) {
    std::vector<RchControl> controls = {reach_text(40, 30, 0xFFFF, "Trainer %d: %s, wann ist Ihr Geburtstag?", 560)};
    for (std::uint16_t k = 0; k < 3; ++k) {
        controls.push_back(reach_text(40 + 100 * k, 70, static_cast<std::uint16_t>(6197 + k), "", 50));
        controls.push_back(rch_item(8, 92 + 100 * k, 66, 16, 20, "", slider_tail(0, 0), static_cast<std::uint16_t>(6200 + k)));
    }
    controls.push_back(reach_options(40, 120, 6203, {"Profi", "Amateur", "Neuling"}, 20, 200));
    controls.push_back(reach_ok());
    plan.dialogs.push_back(reach_dialog(473, "Netzwerkspiel", std::move(controls)));
}

// The network game's lobby (416) that follows it: the players and their seats.
void reach_network_lobby(GameInstallationPlan& plan) {
    plan.dialogs.push_back(reach_dialog(416, "Netzwerkspiel",
                                        {rch_item(9, 40, 40, 400, 16, file_text("Trainer\\tPlatz\\tStatus"),
                                                  tab_text_tail({{0, 255, 0}, {150, 255, 0}, {205, 255, 0}}, 0)),
                                         reach_list(40, 58, 400, 200, 4979, {{0, 255, 0}, {150, 255, 0}, {205, 255, 0}}),
                                         reach_cancel(), reach_ok()}));
}

// The labels of the office's destinations, in the order of the office overlay's buttons.
constexpr std::array<const char*, 18> kReachDestinations = {
    "Büro",       "Vergleich",     "Taktik",     "Saisontraining", "Trainingswoche", "Einzeltraining",
    "Jahresplaner", "Termine",     "Finanzen",   "Bilanz",         "Mannschaft",     "Stadion",
    "Kontakte",   "Vorstand",      "Statistik",  "Nationalteam",   "Persönliches",   "Menü"};

// The office of the other two office kinds that the options offer: the overlay in its two sizes
// (483, 504), one button per destination (their ids as the overlay names them), the continue
// button and the manager's and the next fixture's lines; and the menu-text office (501), the
// destinations in seven menus, the hub, announcement and continue buttons and its four lines.
void reach_other_offices(GameInstallationPlan& plan) {
    constexpr std::array<std::uint16_t, 18> kOverlayButtons = {6116, 6117, 6124, 6127, 6128, 6129, 6118, 6123, 6126,
                                                               6125, 6120, 5777, 6130, 6122, 6115, 6315, 6119, 6121};
    for (const std::uint16_t number : {std::uint16_t{483}, std::uint16_t{504}}) {
        std::vector<RchControl> controls = {reach_text(20, 20, 6353, "", 600), reach_text(20, 40, 6354, "", 600)};
        for (std::size_t k = 0; k < kOverlayButtons.size(); ++k) {
            controls.push_back(rch_item(2, 20 + static_cast<std::uint32_t>(k % 6) * 100, 80 + static_cast<std::uint32_t>(k / 6) * 40,
                                        96, 30, file_text(kReachDestinations[k]),
                                        button_tail(static_cast<std::uint16_t>(6902 + 2 * k), static_cast<std::uint16_t>(6903 + 2 * k), false),
                                        kOverlayButtons[k]));
        }
        controls.push_back(reach_button(560, 440, "Weiter", 6940, 6131));
        plan.dialogs.push_back(reach_dialog(number, "Büro", std::move(controls)));
    }

    // The seven menus and the destinations they hold, in item order.
    const std::array<std::pair<std::uint16_t, std::vector<std::size_t>>, 7> menus = {{{6302, {0, 1, 2, 3, 4, 5}},
                                                                                      {6303, {6, 7}},
                                                                                      {6304, {10}},
                                                                                      {6305, {8, 9, 11}},
                                                                                      {6306, {13, 12}},
                                                                                      {6307, {14, 16}},
                                                                                      {6308, {15}}}};
    std::vector<RchControl> controls = {reach_text(20, 20, 9937, "", 600), reach_text(20, 40, 6478, "", 200),
                                        reach_text(20, 60, 6313, "", 600), reach_text(20, 80, 6314, "", 200)};
    for (std::size_t m = 0; m < menus.size(); ++m) {
        std::vector<std::string> labels;
        for (const std::size_t entry : menus[m].second) labels.push_back(kReachDestinations[entry]);
        controls.push_back(reach_options(20 + static_cast<std::uint32_t>(m % 4) * 150, 120 + static_cast<std::uint32_t>(m / 4) * 140,
                                         menus[m].first, labels, 18, 140));
    }
    controls.push_back(reach_button(360, 440, "Büro", 6942, 6309));
    controls.push_back(reach_button(430, 440, "Vorschau", 6944, 6310));
    controls.push_back(reach_button(560, 440, "Weiter", 6940, 6311));
    plan.dialogs.push_back(reach_dialog(501, "Menü", std::move(controls)));
}

// One camp of the year table, as the camp screens read it.
struct ReachCamp {
    std::uint16_t cost = 0;
    std::int16_t x = -1;
    std::int16_t y = 0;
    std::int16_t group = 0;
    std::uint8_t stars = 0;
};

}  // namespace

void office_reach_dialogs(GameInstallationPlan& plan) {
    reach_notepad(plan);
    reach_training_files(plan);
    reach_fine_results(plan);
    reach_player_pages(plan);
    reach_camp_and_friendly(plan);
    reach_prematch(plan);
    reach_grounds_pages(plan);
    reach_stadium_picture(plan);
    reach_network_date(plan);
    reach_network_lobby(plan);
    reach_other_offices(plan);
}

void office_reach_exe(PeBuilder& exe) {
    // Two camps on their own, one that stands for a group and the group's two hotels (no marker
    // of their own); the year table's other records are no camps (no marker, no name).
    constexpr std::array<ReachCamp, 5> kCamps = {{{60, 180, 160, 0, 3}, {90, 320, 120, 0, 4}, {40, 420, 260, 1, 1},
                                                  {45, -1, 0, 1, 2}, {55, -1, 0, 1, 2}}};
    std::vector<std::uint8_t> table(kReachCamps * 56, 0);
    const auto put16 = [&table](std::size_t at, std::uint16_t v) {
        table[at] = static_cast<std::uint8_t>(v);
        table[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    for (std::size_t k = 0; k < kReachCamps; ++k) {
        const std::size_t at = 56 * k;
        const ReachCamp camp = k < kCamps.size() ? kCamps[k] : ReachCamp{};
        table[at + 1] = camp.stars;
        put16(at + 6, camp.cost);
        put16(at + 8, static_cast<std::uint16_t>(camp.x));
        put16(at + 10, static_cast<std::uint16_t>(camp.y));
        put16(at + 18, static_cast<std::uint16_t>(camp.group));
        if (k < kCamps.size()) put16(at + 54, static_cast<std::uint16_t>(kReachCampNames + k));
    }
    exe.poke_bytes(kReachCampTable, table);
}

void office_reach_files(GameInstallationPlan& plan) {
    // The folder the plan files are saved into and loaded from, with one file of each kind.
    plan.files.push_back({std::string("plan/Standard") + kReachProgramsEnding, training::encode_programs({})});
    plan.files.push_back({std::string("plan/Standard") + kReachPlanEnding,
                          training::encode_plan_entries(std::vector<training::WeekPlanEntry>(50))});
    // The fine result's bar: red below 80, yellow to 99, green from 100.
    for (const auto& [number, name, r, g, b] :
         {std::tuple{std::uint16_t{2653}, "Bilder/BalkenGelb.bmp", 230, 200, 40},
          std::tuple{std::uint16_t{2654}, "Bilder/BalkenRot.bmp", 200, 40, 40},
          std::tuple{std::uint16_t{2655}, "Bilder/BalkenGruen.bmp", 40, 170, 60}}) {
        const bool present = std::any_of(plan.graphics.begin(), plan.graphics.end(), [n = number](const RchText& t) { return t.number == n; });
        if (present) continue;
        plan.graphics.push_back({number, name});
        plan.main_archive.push_back({name, bmp_file(filled_pixels(240, 14, static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                                                  static_cast<std::uint8_t>(b), 255)),
                                     false});
    }
}

void office_reach_world(WorldBuilder&) {}

void office_reach_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
