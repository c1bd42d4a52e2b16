#include "support/installation/squad_tactics.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "support/market_blocks.hpp"
#include "support/picture_writer.hpp"
#include "support/readable_look.hpp"

namespace qz::testkit::installation {
namespace {

const std::array<std::array<std::uint8_t, 3>, 3> kTacticsOptionColours{{{0, 0, 0}, {200, 0, 0}, {128, 128, 128}}};

// The texts of the tactics buttons' options, from this number on (the executable's tables
// name them).
constexpr std::uint16_t kTacticsOptionTexts = 8100;
// Where the crest name of the saved nation lies in the executable.
constexpr std::uint32_t kCrestNameAddress = 0x8AFF00;
constexpr std::uint32_t kCrestNames = 0x8A4AF8;
constexpr const char* kCrestName = "demo";

RchBytes tactics_options(const std::vector<std::string>& labels, std::uint16_t step, std::uint16_t flags = 0,
                         std::uint16_t width = 150) {
    std::vector<RchOption> items;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        items.push_back({0, static_cast<std::uint16_t>(k * step), width, static_cast<std::uint16_t>(step - 2), 0, 0,
                         file_text(labels[k]), ""});
    }
    return options_tail(items, 0, flags, kTacticsOptionColours);
}

// Items "0", "1", ... side by side, `step` pixels apart.
RchBytes tactics_row_options(std::size_t n, std::uint16_t step) {
    std::vector<RchOption> items;
    for (std::size_t k = 0; k < n; ++k) {
        items.push_back({static_cast<std::uint16_t>(k * step), 0, static_cast<std::uint16_t>(step - 2), 16, 0, 0,
                         std::to_string(k), ""});
    }
    return options_tail(items, 0, 0, kTacticsOptionColours);
}

RchControl tactics_text(std::uint32_t left, std::uint32_t top, std::int32_t width, std::uint16_t id,
                        const std::string& caption = "") {
    return rch_item(1, left, top, width, 14, file_text(caption), text_tail({0, 0, 0}, 0), id);
}

RchControl tactics_ok(std::uint16_t id = 1) {
    return rch_item(2, 560, 440, 60, 24, "OK", button_tail(1272, 1273, false), id);
}

// A list over the given columns with 14-pixel rows.
RchControl tactics_list(std::uint32_t left, std::uint32_t top, std::int32_t width, std::int32_t height,
                        std::vector<std::uint16_t> columns, std::uint16_t id) {
    std::vector<RchTabStop> stops;
    for (const std::uint16_t x : columns) stops.push_back({x, 255, 0});
    return rch_item(4, left, top, width, height, "", list_tail(stops, {}, 14, 0), id);
}

std::vector<std::uint16_t> tactics_columns(std::size_t n, std::uint16_t first, std::uint16_t step) {
    std::vector<std::uint16_t> out;
    for (std::size_t k = 0; k < n; ++k) out.push_back(static_cast<std::uint16_t>(first + step * k));
    return out;
}

RchDialog tactics_extensions() {
    RchDialog d = sample_dialog(92, file_text("Vertragsverlängerungen"));
    d.controls = {
        rch_item(11, 10, 30, 200, 36, "", tactics_options({"Angebote", "Wünsche"}, 18), kDemoExtensionModes),
        tactics_list(10, 70, 620, 350, tactics_columns(13, 20, 46), kDemoExtensionList),
        tactics_ok(),
    };
    return d;
}

RchDialog tactics_values() {
    RchDialog d = sample_dialog(217, file_text("Vertragswerte"));
    d.controls = {tactics_list(10, 30, 620, 390, {0, 120, 160, 190, 270, 340, 400, 460, 540}, 3307), tactics_ok()};
    return d;
}

RchDialog tactics_next_season() {
    RchDialog d = sample_dialog(219, file_text("Nächste Saison"));
    d.controls = {
        tactics_text(10, 30, 300, 3317),
        // Fourteen cells: the name, the positions, nine figures with the nation among them, the
        // salary, the contract's end as a whole date and the next season's salary.
        tactics_list(10, 50, 620, 360, {0, 90, 130, 170, 195, 220, 250, 280, 340, 365, 390, 415, 465, 525}, 3318),
        tactics_text(10, 420, 300, 3322),
        tactics_ok(),
    };
    return d;
}

RchDialog tactics_incoming() {
    RchDialog d = sample_dialog(300, file_text("Zugänge"));
    d.controls = {tactics_list(10, 30, 620, 390, tactics_columns(11, 20, 54), 4029), tactics_ok()};
    return d;
}

RchDialog tactics_formations() {
    RchDialog d = sample_dialog(244, file_text("Formationen"));
    std::vector<std::string> names;
    for (int k = 0; k < 9; ++k) names.push_back(fmt::format("Formation {}", k + 1));
    d.controls = {
        rch_item(11, 520, 40, 110, 170, "", tactics_options(names, 18, 0, 110), kDemoFormationNames),
        rch_item(11, 520, 240, 110, 40, "", tactics_options({"Ansicht", "Details"}, 18, 0, 110), 3387),
        tactics_ok(),
        rch_item(2, 490, 440, 60, 24, file_text("Abbruch"), button_tail(1260, 1261, false), 2),
    };
    return d;
}

// The tactics dialog: the five multi-state buttons (with their state counts) and their labels,
// the choices, flags and sliders of the club's tactics, the match lines, the four player lists
// and the head-to-head picture. Its OK makes way for the navigation bar at start.
RchDialog tactics_dialog() {
    RchDialog d = sample_dialog(271, file_text("Taktik"));
    const auto state_button = [](std::uint32_t top, std::size_t states, std::uint16_t id) {
        return rch_item(3, 10, top, 32, 24, "", state_button_tail(std::vector<std::uint16_t>(states, kBmpGraphic), false), id);
    };
    const auto slider = [](std::uint32_t top, std::uint16_t id) {
        return rch_item(8, 330, top, 160, 16, "", slider_tail(0, 0), id);
    };
    d.controls = {
        tactics_text(10, 30, 620, 3735),
        tactics_text(10, 46, 620, 3736),
        state_button(70, 7, 3737),
        tactics_text(50, 74, 260, 6278, "Spielweise"),
        state_button(100, 5, 3738),
        tactics_text(50, 104, 260, 6277, "Härte"),
        state_button(130, 5, 3739),
        tactics_text(50, 134, 260, 6276, "Taktik"),
        state_button(160, 4, 3756),
        tactics_text(50, 164, 260, 3754, "Raum"),
        state_button(190, 2, 3757),
        rch_item(11, 10, 222, 150, 36, "", tactics_options({"Abseitsfalle", "ohne"}, 18), 3742),
        rch_item(11, 170, 222, 150, 36, "", tactics_options({"Pressing", "ohne"}, 18), 3745),
        rch_item(11, 10, 262, 150, 36, "", tactics_options({"Konter", "ohne"}, 18), 5523),
        rch_item(11, 170, 262, 150, 36, "", tactics_options({"Manndeckung", "ohne"}, 18), 3751),
        rch_item(11, 10, 302, 300, 18, "", tactics_row_options(8, 36), 3762),
        rch_item(11, 10, 342, 150, 18, "", tactics_options({"Flanken"}, 18, 0x400), 5517),
        rch_item(11, 170, 342, 150, 18, "", tactics_options({"Weitschüsse"}, 18, 0x400), 6293),
        rch_item(11, 10, 362, 150, 18, "", tactics_options({"Standards"}, 18, 0x400), 6294),
        slider(70, 5520),
        slider(94, 5521),
        slider(118, 5522),
        slider(142, 5519),
        tactics_text(500, 142, 130, 5518),
        tactics_text(500, 70, 130, 3741),
        tactics_list(330, 170, 140, 100, {0}, 3767),
        tactics_list(480, 170, 140, 100, {0}, 5525),
        tactics_list(330, 280, 140, 100, {0}, 3769),
        tactics_list(480, 280, 140, 100, {0}, 5524),
        rch_item(7, 330, 390, 32, 32, "", {}, 3770),
        tactics_ok(),
    };
    return d;
}

// The report dialogs: 81 the crest and name, 82 the stadium as well, 83 the whole report.
RchDialog tactics_report(std::uint16_t number, std::uint16_t crest, std::uint16_t name, std::uint16_t stadium,
                         bool report) {
    RchDialog d = sample_dialog(number, file_text("Gegnerbericht"));
    d.controls = {rch_item(7, 10, 30, 64, 64, "", {}, crest), tactics_text(90, 30, 400, name)};
    if (stadium != 0) d.controls.push_back(tactics_text(90, 46, 400, stadium));
    if (report) {
        d.controls.push_back(tactics_text(90, 62, 400, 1770, "Bericht über %s"));
        std::uint32_t y = 100;
        for (const std::uint16_t id : {1844, 1846, 1845, 1847, 1848, 1829, 1830, 1831, 1826}) {
            d.controls.push_back(tactics_text(10, y, 400, id));
            y += 16;
        }
        for (std::uint16_t k = 0; k < 12; ++k) {
            d.controls.push_back(tactics_text(10 + 100 * (k % 3), 250 + 16 * (k / 3), 95, static_cast<std::uint16_t>(1832 + k)));
        }
        for (std::uint16_t k = 0; k < 5; ++k) {
            d.controls.push_back(tactics_text(420, 100 + 16 * k, 200, static_cast<std::uint16_t>(1849 + k)));
        }
        d.controls.push_back(tactics_list(10, 320, 420, 110, {0, 60, 100, 140, 200, 240}, 5248));
    }
    d.controls.push_back(tactics_ok());
    return d;
}

std::vector<RchText> tactics_text_records() {
    std::vector<RchText> texts = {
        {1091, "kein Spieler"},
        {1431, "%s %s %s (%s)"},
        {1443, "Finale"},
        {1462, file_text("%1 (%2 Plätze)")},
        {1463, "Zuschauerschnitt %1"},
        {1464, "keine Punkte"},
        {1465, "ein Punkt"},
        {1466, "%1 Punkte"},
        {1468, "ein Spiel"},
        {1469, "%1 Spiele"},
        {1478, "Form"},
        {1485, "unerfahren"},
        {1486, "erfahren"},
        {1487, "sehr erfahren"},
        {1510, "%s: Runde %d, Spiel %d"},
        {1517, "nicht im Pokal"},
        {1518, "ausgeschieden"},
        {1519, "2. Runde"},
        {1520, "Achtelfinale"},
        {1521, "Viertelfinale"},
        {1522, "Halbfinale"},
        {1525, "eine Runde weiter"},
        {1526, "im Pokal gescheitert"},
        {1527, "%s gegen %s"},
        {1528, "1. Runde"},
        {1686, file_text("Kader der nächsten Saison")},
        {1996, "unbekannt"},
        {2488, "nicht international"},
        {2492, "im %s"},
        {2494, "im %s"},
        {3110, "Der Spieler lehnt ab."},
        {3664, "%s (Heim)"},
        {3665, file_text("%s (Auswärts)")},
        {4178, file_text("%s verlängert um ein Jahr.")},
        {4242, "%s (Heim, %d.)"},
        {4243, file_text("%s (Auswärts, %d.)")},
        {4299, file_text("Im Mai und Juni keine Verlängerungen.")},
        {4361, "Formationen"},
    };
    const char* const boards[] = {"ruhig", "geduldig", "kritisch", "unruhig", "streng", "ungeduldig"};
    for (std::uint16_t k = 0; k < 6; ++k) texts.push_back({static_cast<std::uint16_t>(1040 + k), boards[k]});
    texts.push_back({1058, "%1%2"});
    for (std::uint16_t p = 0; p <= 9; ++p) texts.push_back({static_cast<std::uint16_t>(1059 + p), "."});
    for (std::uint16_t p = 10; p <= 24; ++p) texts.push_back({static_cast<std::uint16_t>(1520 + p), "."});
    const std::pair<std::uint16_t, const char*> counts[] = {
        {1453, "%1 Siege"}, {1454, "%1 Sieg"}, {1459, "keine Siege"},
        {1455, "%1 Remis"}, {1456, "%1 Remis"}, {1460, "kein Remis"},
        {1457, "%1 Niederlage"}, {1458, "%1 Niederlagen"}, {1461, "keine Niederlagen"},
    };
    for (const auto& [n, text] : counts) texts.push_back({n, text});
    const char* const money[] = {"hoch verschuldet", "verschuldet", "knapp", "solide", "wohlhabend", "reich"};
    for (std::uint16_t k = 0; k < 6; ++k) texts.push_back({static_cast<std::uint16_t>(1479 + k), money[k]});
    for (std::uint16_t k = 0; k < 8; ++k) texts.push_back({static_cast<std::uint16_t>(1864 + k), fmt::format("Runde {} %s", k + 1)});
    for (std::uint16_t k = 0; k < 21; ++k) {
        texts.push_back({static_cast<std::uint16_t>(kTacticsOptionTexts + k), fmt::format("Stufe {}", k % 7 + 1)});
    }
    return texts;
}

// The demo manager's nine formations on the classic pitch (x 0 to about 400, y from the halfway
// line at 0 to the own goal at about 215): a keeper and ten field players, each formation its
// lines a little further up and to the right.
std::array<std::pair<std::int16_t, std::int16_t>, 11> tactics_formation(int f) {
    std::array<std::pair<std::int16_t, std::int16_t>, 11> points{};
    points[0] = {150, 210};
    const int lines[3] = {4, 4, 2};
    std::size_t i = 1;
    for (int line = 0; line < 3; ++line) {
        const int n = lines[line];
        for (int k = 0; k < n; ++k) {
            const auto x = static_cast<std::int16_t>((n == 2 ? 100 : 0) + 100 * k + 10 * (f % 3));
            const auto y = static_cast<std::int16_t>(150 - 60 * line - 3 * f);
            points[i++] = {x, y};
        }
    }
    return points;
}

// The first two players of the opponent's squad: the saved world numbers the players of the
// country file's clubs one after another from 1.
std::array<std::uint16_t, 2> tactics_deal_players() {
    const InstallationPlan plan = small_installation();
    const auto& clubs = plan.countries.at(0).clubs;
    std::size_t first = 1;
    for (std::size_t k = 0; k < kDemoOpponentClub; ++k) first += clubs.at(k).players.size();
    return {static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(first + 1)};
}

}  // namespace

void squad_tactics_dialogs(GameInstallationPlan& plan) {
    for (RchDialog dialog : {tactics_extensions(), tactics_values(), tactics_next_season(), tactics_incoming(),
                             tactics_formations(), tactics_dialog(), tactics_report(81, 1816, 1817, 0, false),
                             tactics_report(82, 1821, 1822, 1820, false), tactics_report(83, 1827, 1828, 1825, true)}) {
        plan.dialogs.push_back(std::move(dialog));
    }
    // Texts another part already has (the generic ones of the squad screens) are kept as they are.
    for (RchText& text : tactics_text_records()) {
        const bool known = std::any_of(plan.texts.begin(), plan.texts.end(),
                                       [&](const RchText& t) { return t.number == text.number; });
        if (!known) plan.texts.push_back(std::move(text));
    }
}

void squad_tactics_exe(PeBuilder& exe) {
    // The amount's scale: 10,000 a step up to 100,000, then 50,000.
    const std::uint32_t scale[] = {100'000, 10'000, 0xFFFFFFFFu, 50'000, 0, 0};
    for (std::size_t k = 0; k < std::size(scale); ++k) exe.poke_u32(static_cast<std::uint32_t>(0x88ABB0 + 4 * k), scale[k]);
    const auto words = [&](std::uint32_t at, std::initializer_list<std::uint16_t> values) {
        std::uint32_t a = at;
        for (const std::uint16_t v : values) {
            exe.poke_u16(a, v);
            a += 2;
        }
    };
    const auto texts = [&](std::uint32_t at, std::uint16_t first, std::uint16_t n) {
        for (std::uint16_t k = 0; k < n; ++k) exe.poke_u16(at + 2u * k, static_cast<std::uint16_t>(kTacticsOptionTexts + first + k));
    };
    texts(0x88AC08, 0, 7);   // button 3737
    texts(0x88AC18, 7, 4);   // button 3756
    texts(0x88AC20, 11, 5);  // button 3738
    texts(0x88AC48, 16, 5);  // button 3739
    words(0x88AC2C, {0, 1, 2, 3, 4, 0, 0});  // code -> position of button 3739
    words(0x88AC3C, {0, 1, 2, 3, 4});        // position -> code
    // The saved nation's crest name.
    exe.poke_cstr(kCrestNameAddress, kCrestName);
    exe.poke_u32(kCrestNames + 4 * kSavedNation, kCrestNameAddress);
}

void squad_tactics_files(GameInstallationPlan& plan) {
    // The opponent's crest: its number + 1 in the file name.
    const std::string path = fmt::format("Data.qz/Wappen/vw_{}{}.bmp", kCrestName, kDemoOpponentCrest + 1);
    plan.files.push_back({path, bmp_file(filled_pixels(48, 56, 30, 90, 160))});
    // The moods of the squad lists and the extensions (92), 1806..1809: a small square from
    // green to red.
    const std::array<std::array<std::uint8_t, 3>, 4> moods = {{{60, 170, 70}, {200, 190, 60}, {220, 130, 50}, {200, 50, 40}}};
    for (std::uint16_t k = 0; k < moods.size(); ++k) {
        const std::string name = fmt::format("Bilder/Laune{}.bmp", k);
        plan.graphics.push_back({static_cast<std::uint16_t>(kDemoMoodPictures + k), name});
        plan.main_archive.push_back({name, bmp_file(filled_pixels(12, 12, moods[k][0], moods[k][1], moods[k][2], 255)), false});
    }
}

void squad_tactics_world(WorldBuilder& world) {
    // Nine formations in the manager's record: a name of ten bytes, then eleven (x, y) words.
    Manager& manager = world.managers[0];
    for (int f = 0; f < 9; ++f) {
        const std::size_t at = 752 + 54 * static_cast<std::size_t>(f);
        put_text(manager, at, fmt::format("{}-4-2 v{}", 4, f + 1));
        const auto points = tactics_formation(f);
        for (std::size_t i = 0; i < points.size(); ++i) {
            put_u16(manager, at + 10 + 4 * i, static_cast<std::uint16_t>(points[i].first));
            put_u16(manager, at + 12 + 4 * i, static_cast<std::uint16_t>(points[i].second));
        }
    }

    // The opponent's crest in the country's simulation slot.
    const std::size_t slot = world.countries.active_slot(kSavedNation);
    put_u8(world.countries, Countries::slot_crests.offset + 108 * slot + kDemoOpponentClub, kDemoOpponentCrest);

    // The next opponent lines up in the first formation, so that the comparison sets its eleven
    // against the own on the pitch.
    Team& opponent = world.teams[static_cast<std::size_t>(kSavedFirstTeam) + kDemoOpponentClub];
    const auto points = tactics_formation(0);
    for (std::size_t k = 0; k < points.size(); ++k) {
        put_u16(opponent, static_cast<std::int64_t>(372 + 4 * k), static_cast<std::uint16_t>(points[k].first));
        put_u16(opponent, static_cast<std::int64_t>(374 + 4 * k), static_cast<std::uint16_t>(points[k].second));
    }

    // The two players the club's deals bring in (see squad_tactics_save).
    for (const std::uint16_t player : tactics_deal_players()) put_u16(world.players[player], 412, player);
}

void squad_tactics_save(SaveBuilder& save) {
    // Two of the opponent's players join the club next season: one by a deal of kind 0 for a
    // fee, one by a deal of kind 1 whose terms are taken as they stand. The deals are a sized
    // field of the savegame: 100 rows of 40 bytes behind the header.
    const auto players = tactics_deal_players();
    std::vector<DealRowSpec> deals;
    for (std::size_t k = 0; k < players.size(); ++k) {
        DealRowSpec d;
        d.player = players[k];
        d.seller_country = static_cast<std::uint8_t>(kSavedNation);
        d.seller_club = static_cast<std::int16_t>(kDemoOpponentClub);
        d.buyer_country = static_cast<std::uint8_t>(kSavedNation);
        d.buyer_club = static_cast<std::int16_t>(kSavedClub);
        d.fee = k == 0 ? 350'000 : 0;
        d.salary = 80;
        d.asking_price = 60;
        d.years = 2;
        d.terms_as_stored = static_cast<std::uint8_t>(k);
        deals.push_back(d);
    }
    std::vector<std::uint8_t> field = deals_block(deals);
    field.resize(4004);
    save.set_raw("0x1be0b40", std::move(field));
}

}  // namespace qz::testkit::installation
