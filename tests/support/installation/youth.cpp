/*
 * Builds the youth part of the demo installation as test data: dialogs with their texts, two
 * messages poked into the executable, animation frames, world records and a partner table for the
 * saved game. The helpers at the top wrap the general control builders with fixed sizes and
 * colours, and the dialog functions are put together from them. The five public functions feed
 * separate builders and don't call one another, but numbers tie them together: text and picture
 * numbers, the player ids from the header and the saved club have to agree across them.
 */
#include "support/installation/youth.hpp"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/players/youth.hpp"
#include "qz_core/players/youth_league.hpp"
#include "qz_files/le.hpp"
#include "support/picture_writer.hpp"
#include "support/readable_look.hpp"
#include "support/youth_blocks.hpp"

namespace qz::testkit::installation {
namespace {

constexpr std::array<std::array<std::uint8_t, 3>, 3> kYouthOptionColours{{{0, 0, 0}, {200, 0, 0}, {128, 128, 128}}};
// Team index of the saved club: club numbers count up from the first team, so the neighbouring
// club 1 is found at this index minus one.
constexpr std::size_t kYouthOwnTeam = static_cast<std::size_t>(kSavedFirstTeam) + kSavedClub;

// Stacks the options in one column: option k starts at k * step and is step - 2 high, which leaves
// two rows free between neighbours. With a step of 18 the tops are 0, 18 and 36 and the height is
// 16. The control's own left and top don't enter into these positions.
RchBytes youth_options(const std::vector<std::string>& labels, std::uint16_t step, std::uint16_t width = 180) {
    std::vector<RchOption> items;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        items.push_back({0, static_cast<std::uint16_t>(k * step), width, static_cast<std::uint16_t>(step - 2), 0, 0,
                         file_text(labels[k]), ""});
    }
    return options_tail(items, 0, 0, kYouthOptionColours);
}

// A text line of fixed height 14. The caption goes through file_text here, so callers hand over
// the plain literal.
RchControl youth_text(std::uint32_t left, std::uint32_t top, std::int32_t width, std::uint16_t id,
                      const std::string& caption = "") {
    return rch_item(1, left, top, width, 14, file_text(caption), text_tail({0, 0, 0}, 0), id);
}

// The second picture is taken as picture + 1, so a button needs two graphics with neighbouring
// numbers: 1272 brings 1273 with it, 1260 brings 1261.
RchControl youth_button(std::uint32_t left, std::uint32_t top, const std::string& caption, std::uint16_t picture,
                        std::uint16_t id) {
    return rch_item(2, left, top, 60, 24, file_text(caption), button_tail(picture, static_cast<std::uint16_t>(picture + 1), false), id);
}

// Each entry of columns becomes one tab stop at that x. An empty vector gives a list without tab
// stops, as both lists of the youth tables dialog have.
RchControl youth_list(std::uint32_t left, std::uint32_t top, std::int32_t width, std::int32_t height,
                      const std::vector<std::uint16_t>& columns, std::uint16_t id) {
    std::vector<RchTabStop> stops;
    for (const std::uint16_t x : columns) stops.push_back({x, 255, 0});
    return rch_item(4, left, top, width, height, "", list_tail(stops, {}, 14, 0), id);
}

// The field is 40 by 40 because the ball frames drawn in youth_files have that size; change both
// together.
RchControl youth_anim(std::uint32_t left, std::uint32_t top) { return rch_item(6, left, top, 40, 40, "", {}, 1336); }

// The youth squad: the setting, the three age-class lists, the choice of the youth table, OK.
RchDialog youth_squad_dialog() {
    RchDialog d = sample_dialog(428, "Jugend");
    // The three age-class lists share one set of ten columns, so their entries line up under each
    // other.
    const std::vector<std::uint16_t> columns = {0, 120, 150, 180, 200, 240, 300, 330, 350, 370};
    d.controls = {
        rch_item(5, 20, 30, 200, 20, "", combo_tail({}, 120, 0), 5270),
        youth_list(10, 60, 620, 100, columns, 5262),
        youth_list(10, 170, 620, 100, columns, 5263),
        youth_list(10, 280, 620, 100, columns, 5264),
        rch_item(11, 20, 390, 200, 60, "", youth_options({"A-Jugend", "B-Jugend", "C-Jugend"}, 18), 5271),
        youth_button(560, 440, "OK", 1272, 1),
    };
    return d;
}

// The question has two %s places, so it must be formatted with two strings, in the order of the
// sentence: the one who gets the contract comes first.
RchDialog youth_offer_dialog() {
    RchDialog d = sample_dialog(325, "Jugendvertrag");
    d.controls = {
        youth_text(20, 40, 400, 4189, "Soll %s einen Vertrag für %s bekommen?"),
        youth_anim(440, 40),
        youth_button(300, 420, "Ja", 1272, 4190),
        youth_button(370, 420, "Nein", 1260, 4191),
    };
    return d;
}

// There is no button here; the answer is given through the three options alone, with Abbrechen as
// the way out.
RchDialog youth_promotion_dialog() {
    RchDialog d = sample_dialog(11, "Beförderung");
    d.controls = {
        youth_text(20, 40, 400, 1252, "Was geschieht mit %s?"),
        rch_item(11, 20, 70, 200, 60, "", youth_options({"In den Kader", "Planen", "Abbrechen"}, 18), 1254),
        youth_anim(440, 40),
    };
    return d;
}

RchDialog youth_pool_dialog() {
    RchDialog d = sample_dialog(107, "Talente");
    d.controls = {
        youth_list(10, 40, 620, 360, {0, 80, 200, 230, 260, 290, 360, 440}, 2124),
        youth_button(560, 440, "OK", 1272, 1),
    };
    return d;
}

RchDialog youth_amateur_dialog() {
    RchDialog d = sample_dialog(427, "Amateure");
    d.controls = {
        youth_list(10, 40, 620, 360, {0, 150, 180, 210, 230, 300, 340, 370}, 5261),
        youth_button(560, 440, "OK", 1272, 1),
    };
    return d;
}

// The options use a step of 14 instead of 18 because there are four of them: the last one runs
// from 42 to 54 and fits the control's height of 60, while a step of 18 would need 70.
RchDialog youth_tables_dialog() {
    RchDialog d = sample_dialog(430, "Jugendtabellen");
    d.controls = {
        rch_item(11, 20, 30, 200, 60, "", youth_options({"Liga 1", "Liga 2", "Liga 3", "Extra"}, 14), 3723),
        youth_list(10, 100, 620, 120, {}, 3728),
        youth_list(10, 230, 620, 200, {}, 3729),
        youth_button(560, 440, "OK", 1272, 1),
    };
    return d;
}

// Each check box stands right above the combo box of its side, at the same left edge: 6298 over
// 6296 and 6299 over 6297.
RchDialog youth_partner_dialog() {
    RchDialog d = sample_dialog(494, "Partnerverein");
    d.controls = {
        rch_item(5, 40, 60, 220, 20, "", combo_tail({}, 120, 0), 6296),
        rch_item(5, 340, 60, 220, 20, "", combo_tail({}, 120, 0), 6297),
        rch_item(13, 40, 40, 200, 14, file_text("Höhere Klasse"), check_tail(false), 6298),
        rch_item(13, 340, 40, 200, 14, file_text("Niedrigere Klasse"), check_tail(false), 6299),
        youth_button(490, 440, "OK", 1272, 1),
        youth_button(560, 440, "Zurück", 1260, 2),
    };
    return d;
}

RchDialog youth_naturalisation_dialog() {
    RchDialog d = sample_dialog(492, "Einbürgerung");
    d.controls = {
        youth_list(10, 40, 400, 360, {0, 200, 260}, 6212),
        youth_button(560, 440, "OK", 1272, 1),
    };
    return d;
}

// The OK button carries the id 1638 here, unlike the other OK buttons of the youth dialogs, which
// have id 1.
RchDialog youth_licence_dialog() {
    RchDialog d = sample_dialog(64, "Lizenz");
    d.controls = {
        rch_item(1, 20, 40, 600, 200, "", text_tail({0, 0, 0}, 0), 1637),
        rch_item(1, 20, 260, 600, 60, "", text_tail({0, 0, 0}, 0), 1636),
        youth_button(560, 440, "OK", 1272, 1638),
    };
    return d;
}

RchDialog youth_play_time_dialog() {
    RchDialog d = sample_dialog(158, "Spielzeit");
    // Starts from an empty list because the controls are appended one by one below; anything left
    // from sample_dialog would stay in front of them.
    d.controls = {};
    // The ids don't run in sequence, so they are spelled out. Index k in both arrays is one row: k
    // = 3 puts 6411 and 6412 side by side at top 100.
    const std::uint16_t days[] = {2685, 2686, 2688, 6411};
    const std::uint16_t clocks[] = {2690, 2691, 2692, 6412};
    for (std::uint32_t k = 0; k < 4; ++k) {
        d.controls.push_back(youth_text(200, 40 + 20 * k, 100, days[k]));
        d.controls.push_back(youth_text(320, 40 + 20 * k, 100, clocks[k]));
    }
    d.controls.push_back(youth_text(200, 140, 100, 2687));
    d.controls.push_back(youth_text(200, 160, 100, 2689));
    d.controls.push_back(youth_button(560, 440, "OK", 1272, 1));
    return d;
}

std::vector<RchText> youth_text_records() {
    std::vector<RchText> texts = {
        {3446, "Keine Vorgabe"}, {3447, "Talente suchen"}, {3448, "Breite fördern"}, {3449, "Spitze fördern"},
        {3450, "Torhüter"}, {3451, "Abwehr"}, {3452, "Angriff"},
        {4074, "Normal"}, {4075, "Talent"}, {4076, "Großes Talent"},
        {2616, "ohne Vertrag"}, {2435, "Der Spieler ist zu jung."}, {2462, "Der Kader ist voll."},
        {3115, "Der Spieler ist schon eingeplant."}, {4302, "%s in den Kader holen?"}, {4289, "Aus der Jugend"},
        {2920, "Der Spieler ist verletzt."}, {2461, "Der Spieler ist schon oben."},
        {2921, "Schon eingeplant."}, {2922, "Heute nicht."},
        {1674, "C-Jugend"}, {1675, "B-Jugend"}, {1676, "A-Jugend"},
        {2168, "Die Jugend ist voll."}, {4198, "Keine Amateure erlaubt."}, {4199, "Zu wenige Amateure."},
        {4200, "Zu wenige fitte Amateure."}, {5118, "Genug Torhüter."}, {4283, "Freie Auswahl"},
        {2465, "Amateur"}, {2466, "Vertragsamateur"}, {2467, "Gastspieler"}, {4153, "gewählt"}, {4154, "frei gewählt"},
        {2759, "Jugendtabellen"}, {4120, "Pokal"}, {4121, "A-Jugend"}, {4122, "B-Jugend"}, {4123, "C-Jugend"},
        {4124, "Nicht dabei"}, {4125, "Runde"}, {4126, "Finale"},
        {4128, "Ausgeschieden"}, {4129, "Runde 1"}, {4130, "Runde 2"}, {4131, "Halbfinale"}, {4132, "Sieger"},
        {4945, "Keine Wahl"}, {4704, "Partnerschaft über %d Jahre mit %s?"},
        {4452, "Zu stark für eine Einbürgerung."}, {4453, "Der Versuch kann teuer werden."},
        {4454, "Die Einbürgerung ist gescheitert."}, {4455, "Die Einbürgerung ist gelungen."},
        {2811, "Geld: %s"}, {2438, "Zuschauer: %d"}, {2439, "Bürgschaft: %s"}, {2440, "Etat: %s"},
        {2441, "Flutlicht"}, {2442, "Jugendabteilung"}, {2443, "Etat offen"}, {2444, "Keine Auflagen"}, {3297, "Rücklage: %s"},
        {2812, "Lizenz erteilt"}, {2813, "Lizenz erteilt (Ausland)"}, {2814, "Lizenz verweigert"},
        {2815, "Lizenz gefährdet. "}, {2816, "Fehlbetrag klein"}, {2817, "Fehlbetrag mittel"}, {2818, "Fehlbetrag groß"},
        {2819, "Lizenz sicher. "}, {2820, "Rest klein"}, {2821, "Rest mittel"}, {2822, "Rest groß"},
        {1597, "1 Tag"}, {1598, "%d Tage"},
    };
    // One pass converts all entries, so a new text is added above as a plain literal; calling
    // file_text there as well would apply it twice.
    for (RchText& t : texts) t.text = file_text(t.text);
    return texts;
}

// The player record of a young or amateur player of the demo: names, birth date, position and
// strength.
void youth_player(WorldBuilder& b, std::uint16_t id, const std::string& first, const std::string& last,
                  std::uint16_t birth_year, std::uint8_t position, std::uint8_t strength) {
    Player& p = b.players[id];
    // A name's number is its place in the names block.
    put_u16(p, 414, static_cast<std::uint16_t>(b.names.size()));
    // The number was taken before this push, so it points at the entry added now: with 100 names
    // present the first name gets 100 and the last name 101. Pushing first would shift both by
    // one.
    b.names.push_back(first);
    put_u16(p, 416, static_cast<std::uint16_t>(b.names.size()));
    b.names.push_back(last);
    // These two bytes of the birth date are the same for everybody created here, so only the year
    // makes one player older than another.
    put_u8(p, 328, 1);
    put_u8(p, 329, 3);
    put_u16(p, 330, birth_year);
    put_u8(p, 509, position);
    put_u8(p, 508, strength);
    put_u8(p, 517, static_cast<std::uint8_t>(kSavedNation));
}

// The youth league of the top level and youngest class: four clubs, each meeting each other at
// home and away over six matchdays, the first matchday played.
std::vector<std::uint8_t> youth_league_bytes() {
    std::vector<std::uint8_t> block(youth_league::kBlockSize, 0);
    constexpr std::size_t at = 2;  // level 0, class 0
    const std::uint16_t clubs[] = {0, 1, 2, 3};
    // The 4 has to agree with the number of club entries written from at + 8 on, two bytes each.
    le::put_u16(block.data() + at + 2, 4);
    le::put_u16(block.data() + at + 4, 1);
    for (std::size_t i = 0; i < 4; ++i) le::put_u16(block.data() + at + 8 + 2 * i, clubs[i]);
    // The result table has 24 rows of 96 bytes: a row per home club, with four bytes per away
    // club. It is filled with 255 because zeros would look like a goalless match. The fill has to
    // come before the results are written, or it would wipe them out.
    std::fill_n(block.begin() + static_cast<std::ptrdiff_t>(at + 1160), 24 * 96, std::uint8_t{255});
    // Matchday 1: 0 against 1, 2 (the saved club) against 3; the later matchdays not yet played.
    // A row left empty would read as club 0 against itself.
    const std::array<std::array<std::pair<int, int>, 2>, 6> schedule{{
        {{{0, 1}, {2, 3}}},
        {{{1, 2}, {3, 0}}},
        {{{0, 2}, {3, 1}}},
        {{{1, 0}, {3, 2}}},
        {{{2, 1}, {0, 3}}},
        {{{2, 0}, {1, 3}}},
    }};
    // A matchday takes 24 bytes, with a home and an away byte per match. The m + 1 leaves slot 0
    // unused, so matchday 1 starts at at + 56 and reads 0, 1, 2, 3. The schedule holds each
    // ordered pair of the four clubs once; its last three rows are the first three with home and
    // away swapped.
    for (std::size_t m = 0; m < schedule.size(); ++m) {
        for (std::size_t k = 0; k < 2; ++k) {
            block[at + 32 + 24 * (m + 1) + 2 * k] = static_cast<std::uint8_t>(schedule[m][k].first);
            block[at + 32 + 24 * (m + 1) + 2 * k + 1] = static_cast<std::uint8_t>(schedule[m][k].second);
        }
    }
    // Picks the row by home club and the cell by away club, so the return match has a cell of its
    // own. For 2 against 3 the offset is 96 * 2 + 4 * 3 = 204, which gives at + 1364.
    const auto result = [&](int home, int away, std::array<std::uint8_t, 4> goals) {
        std::copy(goals.begin(), goals.end(), block.begin() + static_cast<std::ptrdiff_t>(at + 1160 + 96 * home + 4 * away));
    };
    // Both results belong to pairings of matchday 1 in the schedule above; results for other
    // pairings would contradict a league with only that day played.
    result(0, 1, {2, 1, 1, 0});
    result(2, 3, {3, 0, 1, 0});
    return block;
}

}  // namespace

void youth_dialogs(GameInstallationPlan& plan) {
    // The elements of a braced list are constant and can't be moved from, so each dialog is copied
    // into d and that copy is moved into the plan.
    for (RchDialog d : {youth_squad_dialog(), youth_offer_dialog(), youth_promotion_dialog(), youth_pool_dialog(),
                        youth_amateur_dialog(), youth_tables_dialog(), youth_partner_dialog(),
                        youth_naturalisation_dialog(), youth_licence_dialog(), youth_play_time_dialog()}) {
        plan.dialogs.push_back(std::move(d));
    }
    for (RchText& text : youth_text_records()) plan.texts.push_back(std::move(text));
}

void youth_exe(PeBuilder& exe) {
    // The two built-in messages of the talent pool.
    for (const auto& [address, text] : {std::pair{0x882F2Cu, "Kein Talent an dieser Stelle."},
                                        std::pair{0x882F88u, "Dieses Talent hat keinen Verein."}}) {
        // The measured length leaves out the closing zero, so it is appended by hand. The first
        // message takes 29 + 1 = 30 bytes; a longer one must stay within the 92 bytes up to the
        // second address.
        std::vector<std::uint8_t> bytes(text, text + std::char_traits<char>::length(text));
        bytes.push_back(0);
        exe.poke_bytes(address, bytes);
    }
}

void youth_files(GameInstallationPlan& plan) {
    // The frames of the small animation that the youth choice, the questions and the players'
    // dialogs play up and down: a ball that rises over nine frames (1745..1753) on a lawn.
    for (std::uint16_t f = 0; f < 9; ++f) {
        const std::string name = "Bilder/Ball" + std::to_string(f) + ".bmp";
        Pixels p = filled_pixels(40, 40, 96, 168, 88);
        // The ball climbs two rows per frame, from row 30 in frame 0 to row 14 in frame 8. With
        // its radius of 5 it touches rows 9 to 35 at most, so the unsigned rows neither wrap below
        // 0 nor leave the 40 rows of the picture.
        const std::uint32_t cy = 30 - 2 * f;
        for (std::uint32_t y = cy - 5; y <= cy + 5; ++y) {
            for (std::uint32_t x = 15; x <= 25; ++x) {
                // The casts make the differences signed, as points left of or above the centre
                // would otherwise wrap. A point with dx 3 and dy 4 gives 25 and is drawn; dx 4 and
                // dy 4 gives 32 and stays lawn.
                const auto dx = static_cast<int>(x) - 20, dy = static_cast<int>(y) - static_cast<int>(cy);
                if (dx * dx + dy * dy > 25) continue;
                std::uint8_t* at = &p.rgba[(std::size_t{y} * p.width + x) * 4];
                at[0] = at[1] = at[2] = 246;
            }
        }
        // The name joins the two entries: the graphic number refers to it and the archive stores
        // the picture under it, so both must use the same string.
        plan.graphics.push_back({static_cast<std::uint16_t>(kDemoBallFrames + f), name});
        plan.main_archive.push_back({name, bmp_file(p), false});
    }
}

// Blocks and the amateur list hold player ids only, so an id listed there needs its record filled
// by youth_player as well.
void youth_world(WorldBuilder& b) {
    Team& own = b.teams[kYouthOwnTeam];
    // A youth department of its own; its partner list leaves club 3 out (the high byte).
    put_u16(own, 2130, 0x0380);
    put_i16(own, 2314, -1);
    // Licence conditions: money (2 millions) and a guarantee (1.5 millions).
    put_u8(own, 267, 0x08 | 0x40);
    // The two amounts use different units: 2096 counts whole millions, while 2098 counts tenths of
    // a million, so 15 stands for 1.5 millions.
    put_u8(own, 2096, 2);
    put_u16(own, 2098, 15);

    // Every player of the club has the club's country as his second nationality but the first.
    const std::vector<std::uint16_t> squad = own.squad();
    for (std::size_t i = 0; i < squad.size(); ++i) {
        // Only the second nationality is written, so the skipped player counts as foreign only as
        // long as his first one is another country's too.
        if (i != kDemoForeignSquadIndex) put_u8(b.players[squad[i]], 518, static_cast<std::uint8_t>(kSavedNation));
    }

    // The birth years fall from 1986 over 1983 to 1981, in line with the age classes 0, 1 and 2
    // noted beside the ids in the header.
    youth_player(b, kDemoYouthYoungest, "Timo", "Klein", 1986, 9, 1);
    youth_player(b, kDemoYouthMiddle, "Lars", "Mittel", 1983, 6, 3);
    youth_player(b, kDemoYouthOldest, "Ben", "Groß", 1981, 4, 4);
    youth_player(b, kDemoYouthUnsigned, "Nils", "Ohne", 1981, 1, 2);
    // youth_player doesn't write field 304. Only the two players meant to have a contract get a
    // value there; the other two are left without one.
    put_u16(b.players[kDemoYouthMiddle], 304, 3);
    put_u16(b.players[kDemoYouthOldest], 304, 5);
    b.blocks.push_back(youth_squad_block(kYouthOwnTeam,
                                         {kDemoYouthYoungest, kDemoYouthMiddle, kDemoYouthOldest, kDemoYouthUnsigned}));

    // Club 1 has a youth squad of its own, which a club without a youth department may use.
    youth_player(b, kDemoOtherYouth, "Eli", "Nachbar", 1982, 7, 3);
    b.blocks.push_back(youth_squad_block(kYouthOwnTeam - 1, {kDemoOtherYouth}));

    youth_player(b, kDemoPoolTalent, "Jan", "Talent", 1984, 5, 3);
    youth_player(b, kDemoPoolTalentTwo, "Ole", "Begabt", 1985, 9, 2);
    // youth_player fills the nationality byte at 517 but not this 16-bit field, so the talents of
    // the pool get the country here in addition.
    for (const std::uint16_t id : {kDemoPoolTalent, kDemoPoolTalentTwo}) {
        put_u16(b.players[id], 512, static_cast<std::uint16_t>(kSavedNation));
    }
    b.blocks.push_back(youth_pool_block({{0, kDemoPoolTalent, static_cast<std::uint8_t>(kSavedNation), -1, 40},
                                         {1, kDemoPoolTalentTwo, static_cast<std::uint8_t>(kSavedNation), -1, 60}}));

    // Three amateurs on the club's amateur list.
    const char* amateurs[] = {"Amat", "Feier", "Abend"};
    // The counter ties id, position and list place together: ids 16020 to 16022, positions 2, 5
    // and 8, and list entries at 10274, 10276 and 10278.
    for (std::uint16_t k = 0; k < 3; ++k) {
        const auto id = static_cast<std::uint16_t>(kDemoFirstAmateur + k);
        youth_player(b, id, "Kurt", amateurs[k], 1975, static_cast<std::uint8_t>(2 + 3 * k), 2);
        put_u8(b.players[id], 593, 0x40);
        put_u16(b.extras[0], 10274 + 2 * k, id);
    }
    // The length of the list just written; it has to follow the number of ids when amateurs are
    // added or removed.
    put_i16(b.extras[0], 10272, 3);

    // The block name is made from the base address and the active slot of the saved country, so
    // the league follows that country if its slot changes.
    b.blocks.emplace_back(group_block_name(youth_league::kBlockAddress, b.countries.active_slot(kSavedNation)),
                          youth_league_bytes());
}

void youth_save(SaveBuilder& save) {
    // Partner data of the clubs of the main country: the saved club's figure 600; the clubs of
    // the second level (class 1) with low figures are its higher-class partners, club 3 is left
    // out by the saved club's flags.
    std::vector<std::uint8_t> partners(432, 0);  // 108 clubs
    // Writes a club's four bytes: a 1, the class, and the figure as a signed little-endian number.
    // The -20 of club 6 becomes 0xFFEC and is stored as EC FF in bytes 26 and 27. Clubs without an
    // entry keep four zeros.
    const auto entry = [&](std::size_t club, std::uint8_t klass, std::int16_t figure) {
        partners[4 * club] = 1;
        partners[4 * club + 1] = klass;
        le::put_u16(partners.data() + 4 * club + 2, static_cast<std::uint16_t>(figure));
    };
    entry(kSavedClub, 0, 600);
    // Clubs 3 and 4 get equal values, so if only one of them shows up as a partner, the flags that
    // youth_world sets in the saved club's record make the difference.
    entry(3, 1, 100);
    entry(4, 1, 100);
    entry(5, 1, 500);  // too strong a figure
    entry(6, 2, -20);
    save.set_raw("0xb9f6a8", std::move(partners));
}


}  // namespace qz::testkit::installation
