/*
 * Fills the installation plan with the squad's dialogs, texts and pictures, and the saved world
 * with three players in prepared contract situations. Small helpers build single controls, one
 * function per screen puts them together, and squad_dialogs moves the results into the plan. The
 * dialogs, exe, files, world and save hooks each call their squad_tactics counterpart too. In
 * squad_world that call comes first, because the code after it appends to the club's squad, the
 * names and the transfer list as it finds them.
 */
#include "support/installation/squad.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "support/installation/squad_tactics.hpp"
#include "support/market_blocks.hpp"
#include "support/picture_writer.hpp"
#include "support/readable_look.hpp"

namespace qz::testkit::installation {
namespace {

// Three RGB triples shared by the option groups built here, the page arrows included, so a changed
// colour shows in several dialogs at once.
const std::array<std::array<std::uint8_t, 3>, 3> kSquadOptionColours{{{0, 0, 0}, {200, 0, 0}, {128, 128, 128}}};

// An option group of one item per label, `step` pixels apart, within the control.
RchBytes squad_options(const std::vector<std::string>& labels, std::uint16_t step, std::uint16_t width = 150) {
    // Item k starts k × step pixels below the control's top and is step - 2 high, which leaves a
    // gap of two: with step 20 the fourth item covers rows 60 to 77. The step must be at least 2,
    // or the height wraps round in 16 bits.
    std::vector<RchOption> items;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        items.push_back({0, static_cast<std::uint16_t>(k * step), width, static_cast<std::uint16_t>(step - 2), 0, 0,
                         file_text(labels[k]), ""});
    }
    return options_tail(items, 0, 0, kSquadOptionColours);
}

// The control is 14 pixels high, so lines set 16 or more apart do not overlap.
RchControl squad_text(std::uint32_t left, std::uint32_t top, std::int32_t width, std::uint16_t id,
                      const std::string& caption = "") {
    return rch_item(1, left, top, width, 14, file_text(caption), text_tail({0, 0, 0}, 0), id);
}

// Takes two pictures, the given number and the one after it: a button with 1272 also refers to
// 1273.
RchControl squad_button(std::uint32_t left, std::uint32_t top, const std::string& caption, std::uint16_t picture,
                        std::uint16_t id) {
    return rch_item(2, left, top, 60, 24, file_text(caption), button_tail(picture, static_cast<std::uint16_t>(picture + 1), false), id);
}

// The team menu: the squad group opens the squad dialogs, the market group the market's.
RchDialog squad_team_menu() {
    RchDialog menu = sample_dialog(218, file_text("Mannschaft"));
    // The groups must be at least labels × step high. Seven squad entries take 140 of 150 pixels
    // and eight market entries 160 of 170, so one more entry in either needs a taller control. An
    // item's place follows from its place in the list, so a label put in the middle moves the ones
    // behind it.
    menu.controls = {
        squad_button(560, 440, "OK", 1272, 1),
        rch_item(11, 40, 60, 200, 150,
                 "", squad_options({"Kader", "Nächste Saison", "Jugend", "Jugendtabelle", "Verträge", "Zugänge", "Werte"}, 20), kDemoSquadMenu),
        rch_item(11, 320, 60, 200, 170, "",
                 squad_options({"Transfermarkt", "Angebote", "Beobachtet", "Jugendmarkt", "Suche", "Berater", "Scouts",
                                "Agenten"},
                               20),
                 kDemoMarketMenu),
    };
    return menu;
}

// The squad list: fifteen columns, the summary and salary lines, the actions, the relations
// button and OK.
RchDialog squad_list() {
    RchDialog list = sample_dialog(216, file_text("Kader"));
    std::vector<RchTabStop> stops;
    // The nation's column takes the widest nation name ("Nation 119") with room to spare.
    constexpr std::array<std::uint16_t, 15> kColumns = {0, 110, 140, 180, 200, 220, 250, 275, 335, 365, 390, 415, 485, 525, 545};
    // The stops count from the list's left edge and must stay within its width of 620; the last
    // column, at 545, has 75 pixels left.
    for (const std::uint16_t x : kColumns) stops.push_back({x, 255, 0});
    // The action group uses a step of 14 to fit seven entries into 98 of its 100 pixels.
    list.controls = {
        rch_item(4, 10, 40, 620, 280, "", list_tail(stops, {}, 14, 0), kDemoSquadList),
        squad_text(10, 330, 300, 3299),
        squad_text(10, 350, 300, 6046, "Gehälter: %s"),
        rch_item(11, 330, 330, 150, 100, "",
                 squad_options({"Vertrag", "Entlassen", "Transferliste", "Prämie", "Strafe", "Training", "Leihe"}, 14),
                 kDemoSquadActions),
        rch_item(2, 500, 330, 100, 24, file_text("Beziehungen"),
                 button_tail(kDemoRelationsPicture, static_cast<std::uint16_t>(kDemoRelationsPicture + 1), false), 6280),
        squad_button(560, 440, "OK", 1272, 1),
    };
    return list;
}

// The list here has the same control number as the one in the squad list (kDemoSquadList), so the
// number alone does not tell which of the two dialogs is meant.
RchDialog squad_relations() {
    RchDialog relations = sample_dialog(500, file_text("Beziehungen"));
    std::vector<RchTabStop> stops = {{0, 255, 0}, {150, 255, 0}, {180, 255, 0}, {330, 255, 0}};
    relations.controls = {
        rch_item(11, 10, 40, 200, 40, "", squad_options({"Freunde", "Feinde"}, 18), 1884),
        squad_text(220, 40, 300, 6281),
        rch_item(4, 10, 90, 620, 330, "", list_tail(stops, {}, 14, 0), kDemoSquadList),
        squad_button(560, 440, "OK", 1272, 1),
    };
    return relations;
}

// A pop-up of 440 x 300 in the middle of the screen; its controls are placed within it.
RchDialog squad_popup(std::uint16_t number, const std::string& title) {
    // The sample dialog gets its new size here, before the callers add controls, and nothing clips
    // or moves them afterwards. They have to fit into 440 x 300 themselves: a button at (370, 260)
    // ends at (430, 284).
    RchDialog popup = sample_dialog(number, file_text(title));
    popup.width = 440;
    popup.height = 300;
    return popup;
}

// Each of the three amounts has a caption, a text field and a slider in one row, and their numbers
// do not run in step: 3962, 3963, 3971, then 3964, 3967, 3972, then 3965, 3968, 3973. The slider
// is 22 high and starts four pixels above the 14-pixel text, which centres both on the same line.
RchDialog squad_listing() {
    RchDialog listing = squad_popup(292, "Transferliste");
    listing.controls = {
        squad_text(10, 30, 400, 3966, "%s auf die Transferliste"),
        squad_text(10, 60, 200, 3962, "Preis: %s"),
        squad_text(10, 90, 200, 3964, "Leihe: %s"),
        squad_text(10, 120, 200, 3965, "Ablöse: %s"),
        squad_text(220, 60, 120, 3963),
        squad_text(220, 90, 120, 3967),
        squad_text(220, 120, 120, 3968),
        rch_item(8, 350, 56, 16, 22, "", slider_tail(0, 0), 3971),
        rch_item(8, 350, 86, 16, 22, "", slider_tail(0, 0), 3972),
        rch_item(8, 350, 116, 16, 22, "", slider_tail(0, 0), 3973),
        rch_item(11, 10, 160, 200, 18, "", squad_options({"Mit Leihe"}, 18), 3974),
        rch_item(11, 10, 184, 200, 18, "", squad_options({"Nur Ablöse"}, 18), 3975),
        squad_button(300, 260, "OK", 1272, 3969),
        squad_button(370, 260, "Abbruch", 1260, 3970),
    };
    return listing;
}

// The options are given 280 pixels instead of the default 150, still inside the group's 300, to
// leave room for the longer labels.
RchDialog squad_release() {
    RchDialog release = squad_popup(205, "Entlassung");
    release.controls = {
        squad_text(10, 30, 420, 3020, "%s hat Vertrag bis %s."),
        squad_text(10, 50, 420, 3021, "Abfindung: %s"),
        rch_item(11, 10, 80, 300, 60, "", squad_options({"Auf die Transferliste", "Mit ihm reden"}, 20, 280), 3022),
        rch_item(13, 10, 150, 300, 14, file_text("Leihe erlaubt"), check_tail(false), 6047),
        rch_item(6, 360, 80, 60, 60, "", {}, 1336),
    };
    return release;
}

// Picture control 1336 has the same number and place here as in the release and notice pop-ups.
RchDialog squad_question() {
    RchDialog question = squad_popup(305, "Vertrag");
    question.controls = {
        squad_text(10, 30, 420, 4056, "%s möchte einen neuen Vertrag. Einverstanden?"),
        rch_item(6, 360, 80, 60, 60, "", {}, 1336),
        squad_button(300, 260, "Ja", 1272, 4057),
        squad_button(370, 260, "Nein", 1260, 4058),
    };
    return question;
}

RchDialog squad_notice() {
    RchDialog notice = squad_popup(262, "Hinweis");
    notice.controls = {
        squad_text(10, 30, 420, 3704, "%s hat gerade keine Zeit."),
        rch_item(6, 360, 80, 60, 60, "", {}, 1336),
        squad_button(370, 260, "OK", 1272, 3705),
    };
    return notice;
}

// The current page of the player information, with its arrows and the controls of its own.
RchDialog squad_player_page() {
    RchDialog page = sample_dialog(399, file_text("Spieler"));
    // Each pair of page arrows side by side: the remastered look gives each arrow a round dot.
    const RchBytes arrows =
        options_tail({{0, 0, 40, 18, 0, 0, "<", ""}, {50, 0, 40, 18, 0, 0, ">", ""}}, 0, 0, kSquadOptionColours);
    // Both arrow groups use the same bytes, so item 0 is "<" and item 1 is ">" in each, and only
    // the control number, 4888 or 4889, tells them apart.
    page.controls = {
        squad_text(10, 30, 300, 4825),
        squad_text(10, 46, 300, 4826),
        squad_text(10, 62, 300, 4827),
        rch_item(7, 560, 30, 60, 60, "", {}, 5481),
        rch_item(11, 10, 440, 120, 20, "", arrows, 4888),
        rch_item(11, 140, 440, 120, 20, "", arrows, 4889),
        squad_button(560, 440, "OK", 1272, 1),
    };
    // The running height of the text lines, counted on past the bottom of the left column; the
    // lambda below turns it into a column and a row.
    std::uint32_t y = 90;
    // Lines with y below 420 go to the left column, later ones to the right column 330 pixels
    // higher. The 21st line has y = 410 and stays left; the 22nd has 426 and lands at (330, 96).
    // The order of the calls therefore decides the place, and an inserted line moves every later
    // one. The 38 lines end at row 366 on the right, above the marks at row 400, with room for two
    // more.
    const auto line = [&](std::uint16_t id, const std::string& caption = "") {
        page.controls.push_back(squad_text(y < 420 ? 10 : 330, y < 420 ? y : y - 330, 300, id, caption));
        y += 16;
    };
    for (const std::uint16_t id : {4828, 4829, 4830, 6032, 6015, 4847, 4848, 4849, 4878, 4831, 4832, 4833, 5842}) line(id);
    line(6026, "Kapitän");
    for (const std::uint16_t id : {4834, 4835, 4836, 4837, 4838, 4839, 4840, 4841, 4842, 4843}) line(id);
    line(4850, "spielberechtigt");
    line(4844, "Vertrag bis %s (%s)");
    line(4845, "ausgeliehen");
    for (const std::uint16_t id : {4846, 6230, 6244, 6249, 4971, 4972, 4973, 4974, 6246, 6247, 6248}) line(id);
    const std::uint16_t pictures[] = {5495, 5494, 5493};
    // The array's order gives the place, so the numbers fall from left to right: 5495 at 500, 5493
    // at 540.
    for (std::size_t k = 0; k < 3; ++k) {
        page.controls.push_back(rch_item(7, static_cast<std::uint32_t>(500 + 20 * k), 120, 12, 80, "", {}, pictures[k]));
    }
    const std::uint16_t marks[] = {5033, 6207, 6418, 5829, 5830, 5482, 5483, 5484};
    // The eighth mark spans 582 to 614; a ninth at this spacing would pass the screen's right edge
    // at 640.
    for (std::size_t k = 0; k < 8; ++k) {
        page.controls.push_back(rch_item(7, static_cast<std::uint32_t>(330 + 36 * k), 400, 32, 24, "", {}, marks[k]));
    }
    return page;
}

// Texts with letters outside ASCII go through file_text, and the ones given directly are pure
// ASCII. The padded groups keep the zeros of an amount: with "%s %d.%03d.%03d" the parts 1, 50 and
// 0 print as 1.050.000.
std::vector<RchText> squad_text_records() {
    return {
        {1028, "ja"},
        {1029, "nein"},
        {1587, "%d Jahre"},
        {1595, file_text("Stärke %s")},
        {1677, "%d Spieler, Durchschnitt %.1f"},
        {1678, "Keine Spieler im Kader"},
        {2156, "%s %d.%03d"},
        {2157, "%s %d"},
        {2179, file_text("Er will bleiben und ist beleidigt.")},
        {2180, file_text("Er lehnt ab und trainiert schlechter.")},
        {2181, file_text("Er ist einverstanden, will aber noch nachdenken.")},
        {2182, file_text("Er geht auf die Transferliste.")},
        {2183, file_text("Er geht gern.")},
        {2184, file_text("Er will nicht gehen.")},
        {2215, file_text("Gesperrte Spieler können nicht gelistet werden.")},
        {2216, "Der Spieler steht schon auf der Transferliste."},
        {2358, "Es stehen schon %d Spieler auf der Liste."},
        {2362, "Der Spieler ist gesperrt."},
        {2381, file_text("Der Spieler ist gerade verhandelt.")},
        {2445, "%s %d.%03d.%03d"},
        {2487, "verdeckt"},
        {2499, "%s %d.%03d"},
        {2500, "%s %d"},
        {2504, "kein Preis"},
        {2511, "Die Zeit ist um."},
        {2512, "Der Spieler wechselt schon."},
        {2513, "Der Spieler steht nun auf der Liste."},
        {2520, "Mannschaft"},
        {2694, "%s hat keinen Termin frei."},
        {3135, "Das geht bei diesem Vertrag nicht."},
        {3189, "%s ist zufrieden."},
        {3190, "Der Spieler ist anders gelistet."},
        {3191, "Der Spieler ist zu neu im Verein."},
        {3192, "Die Transferzeit ist vorbei."},
        {3315, "Nicht bei diesem Spieler."},
        {3846, "Der Spieler steht nun auf der Transferliste."},
        {4034, "%d Jahre (%s)"},
        {4072, "%s von der Transferliste nehmen?"},
        {4179, "Der Vertrag ist zu kurz."},
        {4180, "%s will nicht gelistet werden."},
        {4426, "Freunde"},
        {4427, "Feinde"},
        {4444, "Nicht bei diesem Spieler."},
        {4445, "Nicht bei diesem Spieler."},
        {4803, "%s redet nicht mehr."},
        {4951, "Sondervertrag"},
    };
}

// Row `row` of the transfer list block ("0x1c49278": 8-byte header, rows of 28).
void squad_listing_row(std::vector<std::uint8_t>& block, std::size_t row, const ListingSpec& listing) {
    // Builds a block of a single row and copies what follows its header, so the row's layout stays
    // in transfer_list_block alone. Row 2 goes to byte 8 + 28 × 2 = 64. The size is not checked
    // here; the caller has to make sure that the row fits.
    const std::vector<std::uint8_t> one = transfer_list_block({listing}, 1);
    std::copy(one.begin() + 8, one.end(), block.begin() + static_cast<std::ptrdiff_t>(8 + 28 * row));
}

}  // namespace

void squad_dialogs(GameInstallationPlan& plan) {
    // Elements of an initializer list are const, so the loop takes each dialog by value and moves
    // that copy into the plan.
    for (RchDialog dialog : {squad_team_menu(), squad_list(), squad_relations(), squad_listing(), squad_release(),
                             squad_question(), squad_notice(), squad_player_page()}) {
        plan.dialogs.push_back(std::move(dialog));
    }
    for (RchText& text : squad_text_records()) plan.texts.push_back(std::move(text));
    squad_tactics_dialogs(plan);
}

void squad_exe(PeBuilder& exe) { squad_tactics_exe(exe); }
void squad_files(GameInstallationPlan& plan) {
    squad_tactics_files(plan);
    // The office squad list's mark of a player whose contract has run out (the ending one).
    plan.graphics.push_back({1282, "Bilder/Vertrag.bmp"});
    plan.main_archive.push_back({"Bilder/Vertrag.bmp", bmp_file(filled_pixels(12, 12, 240, 200, 40, 255)), false});
    // The relations button of the squad list, normal and hovered.
    for (const bool hovered : {false, true}) {
        // One string serves both entries, because the graphics number reaches the picture through
        // its path. The hovered picture must have the number after the normal one, as the button
        // in squad_list refers to it that way.
        const std::string name = hovered ? "Bilder/BeziehungenH.bmp" : "Bilder/Beziehungen.bmp";
        plan.graphics.push_back({static_cast<std::uint16_t>(kDemoRelationsPicture + (hovered ? 1 : 0)), name});
        plan.main_archive.push_back({name, bmp_file(button_picture(100, 24, "Beziehungen", hovered)), false});
    }
}

void squad_world(WorldBuilder& world) {
    // Has to run before the squad's count is read, so that players it may add are counted and the
    // ending player goes behind them.
    squad_tactics_world(world);
    Team& own = world.teams[static_cast<std::size_t>(kSavedFirstTeam) + kSavedClub];
    const std::uint16_t count = own.get_at<records::U16>(242, "squad_world");
    // The squad is a count at 242 and 16-bit player numbers from 466 on. With a count of 20 the
    // new number goes to 506, and the count becomes 21.
    put_u16(own, 466 + 2 * std::size_t{count}, kDemoEndingPlayer);
    put_u16(own, 242, static_cast<std::uint16_t>(count + 1));

    Player& ending = world.players[kDemoEndingPlayer];
    world.names.push_back("Kai");
    // A name's number is its index in the list, so it must be taken right after its own push_back,
    // before the surname is added.
    put_u16(ending, 414, static_cast<std::uint16_t>(world.names.size() - 1));
    world.names.push_back("Koller");
    put_u16(ending, 416, static_cast<std::uint16_t>(world.names.size() - 1));
    put_u8(ending, 509, 6);
    // The loop over the terms writes byte 508 again from the strength given there, so a new value
    // has to be set in that table.
    put_u8(ending, 508, 6);
    // The nation goes into the low byte and the club into the high byte: nation 5 and club 2 would
    // give 0x0205.
    put_u16(ending, 512, static_cast<std::uint16_t>(kSavedNation | (kSavedClub << 8)));
    put_u8(ending, 328, 17);
    put_u8(ending, 329, 3);
    put_u16(ending, 330, 1975);

    struct Terms {
        std::uint16_t player, last_year, salary, price, flags_318;
        std::uint8_t strength;
    };
    constexpr auto year = kSavedSeasonYear;
    // The last contract years are counted from the saved season's year, so the cases hold if that
    // year is changed: two more seasons for the listed player, one for the asking player and none
    // for the ending one.
    const Terms terms[] = {
        {kDemoListedPlayer, static_cast<std::uint16_t>(year + 2), 120, 45, 0, 8},
        {kDemoAskingPlayer, static_cast<std::uint16_t>(year + 1), 95, 0, 0x2000, 7},
        {kDemoEndingPlayer, year, 60, 0, 0, 6},
    };
    for (const Terms& t : terms) {
        Player& p = world.players[t.player];
        put_u16(p, 412, t.player);
        put_u16(p, 316, t.last_year);
        put_u16(p, 304, t.salary);
        put_u16(p, 310, t.price);
        // Replaces the whole field and drops flags set earlier, unlike the listed bit below, which
        // is added to its byte.
        put_u16(p, 318, t.flags_318);
        put_u8(p, 508, t.strength);
        put_u8(p, 321, 2);  // marked by a season change
    }

    // The listed player: his row on the transfer list and his listed bit. Another area may have
    // put the list into the save already; the row goes behind its rows then.
    const std::string name = "0x1c49278";
    auto block = std::find_if(world.blocks.begin(), world.blocks.end(), [&](const auto& b) { return b.first == name; });
    if (block == world.blocks.end()) {
        world.blocks.push_back({name, transfer_list_block({})});
        // push_back may move the vector's storage and make the old iterator invalid, so it is
        // taken anew from the end.
        block = world.blocks.end() - 1;
    }
    std::vector<std::uint8_t>& list = block->second;
    // The count is a signed 16-bit number, low byte first. A negative one such as 0xFFFF counts as
    // no rows; without the clamp it would become a huge row number.
    const auto rows = static_cast<std::size_t>(std::max<std::int16_t>(0, static_cast<std::int16_t>(list[0] | (list[1] << 8))));
    // With three rows present the block needs 8 + 28 × 4 = 120 bytes. If the new row does not fit,
    // neither the row, the count nor the player's bit is written, so the list and the player still
    // agree.
    if (list.size() >= 8 + 28 * (rows + 1)) {
        squad_listing_row(list, rows, ListingSpec{kDemoListedPlayer, static_cast<std::int16_t>(kSavedDay - 10), 1, 1,
                                                  static_cast<std::uint8_t>(kSavedNation), static_cast<std::int16_t>(kSavedClub)});
        list[0] = static_cast<std::uint8_t>(rows + 1);
        list[1] = static_cast<std::uint8_t>((rows + 1) >> 8);
        Player& listed = world.players[kDemoListedPlayer];
        // Keeps the other bits of the byte, which may have been set before.
        put_u8(listed, 591, static_cast<std::uint8_t>(listed.get_at<records::U8>(591, "squad_world") | 1));
    }
}

void squad_save(SaveBuilder& save) { squad_tactics_save(save); }

}  // namespace qz::testkit::installation
