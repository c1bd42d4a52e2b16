/*
 * Supplies the pages behind the personal page: nine dialogs with their texts, a table of person
 * names in the executable, a highscore file, grade pictures, and the world data these pages show.
 * Dialogs and texts are tied by numbers alone, so a shifted id breaks a link without any compile
 * error. The binary blocks start as zeroed buffers of fixed size and are filled at set offsets by
 * three small writers, which leaves unwritten fields at zero. honours_pages_world then writes into
 * the first manager and one player directly, and its values refer to the name table that
 * honours_pages_exe lays out.
 */
#include "support/installation/honours_pages.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "qz_files/text.hpp"
#include "support/picture_writer.hpp"
#include "support/readable_look.hpp"
#include "support/world_builder.hpp"

namespace qz::testkit::installation {
namespace {

// Writes the low byte first and does not check the length: the buffer must already reach at + 2.
void pages_put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
// The low word goes first, so 61,200 (0xEF10) is stored as 10 EF 00 00.
void pages_put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    pages_put16(b, at, static_cast<std::uint16_t>(v));
    pages_put16(b, at + 2, static_cast<std::uint16_t>(v >> 16));
}
// Copies at most `room` bytes and adds no terminator. A shorter name is ended by the zeros already
// in the buffer, so the target must not have been used before. The limit counts encoded bytes, and
// as Windows-1252 has one byte per character, a cut never splits a letter.
void pages_name(std::vector<std::uint8_t>& b, std::size_t at, const std::string& name, std::size_t room) {
    const std::vector<std::uint8_t> bytes = encode_windows_1252(name);
    std::copy_n(bytes.begin(), std::min(bytes.size(), room), b.begin() + static_cast<std::ptrdiff_t>(at));
}

// The unnamed namespace of honours.cpp hides its makers from other source files, so this one has
// its own OK button and list of the same shape.
RchControl pages_ok() { return rch_item(2, 560, 440, 60, 24, "OK", button_tail(1272, 1273, false), 1); }
RchControl pages_list(std::uint32_t x, std::uint32_t y, std::int32_t w, std::int32_t h, std::uint16_t id,
                      std::size_t columns) {
    std::vector<RchTabStop> stops;
    for (std::size_t k = 0; k < columns; ++k) {
        // Nine columns over 600 pixels start at 0, 66, 133, 200 and so on; the product is formed
        // first so that rounding does not add up.
        stops.push_back({static_cast<std::uint16_t>(k * static_cast<std::size_t>(w) / columns), 255, 0});
    }
    return rch_item(4, x, y, w, h, "", list_tail(stops, {}, 14, 0), id);
}

// The highscores 95: the careers above, the games of fixed length below.
RchDialog pages_scores_dialog() {
    RchDialog d = sample_dialog(kDemoScoresDialog, "Highscores");
    // Both lists have the same width and column count, so their columns stand exactly below one
    // another.
    d.controls = {pages_ok(), pages_list(20, 40, 600, 90, 2010, 9), pages_list(20, 150, 600, 270, 2011, 9)};
    return d;
}

// `own` comes before `width`, so a caller that wants another width has to pass a caption too, if
// only an empty one.
RchControl pages_text(std::uint32_t x, std::uint32_t y, std::uint16_t id, std::string own = {}, std::int32_t width = 140) {
    return rch_item(1, x, y, width, 14, std::move(own), text_tail({0, 0, 0}, 0), id);
}

// The coach's career 405: his values in two columns, the achievements, the stations and the chart.
RchDialog pages_coach_dialog() {
    RchDialog d = sample_dialog(kDemoCoachCareerDialog, "Trainererfolge");
    d.controls = {pages_ok(), pages_text(20, 30, 5928, "", 300), pages_text(20, 46, 5929, "", 300),
                  pages_text(20, 62, 5930, "Stufe %d", 300), pages_text(330, 30, 6300, "Erfolge in %s", 290)};
    std::vector<std::uint16_t> values;
    // The ids stop at 5946 and resume at 5949, because 5948 is the list of stations added below.
    for (std::uint16_t id = 5931; id <= 5946; ++id) values.push_back(id);
    for (std::uint16_t id : {5949, 5950, 5951, 5952, 5953, 5954, 5955, 5956, 5957, 5958}) values.push_back(id);
    // 26 values fill rows of twelve: the last one (k = 25) is in column 1 of the third row, at x
    // 70, y 114. It ends at 128, above the list at 140.
    for (std::size_t k = 0; k < values.size(); ++k) {
        d.controls.push_back(pages_text(20 + 50 * static_cast<std::uint32_t>(k % 12), 82 + 16 * static_cast<std::uint32_t>(k / 12), values[k], "", 46));
    }
    d.controls.push_back(pages_list(20, 140, 600, 80, 6002, 3));
    d.controls.push_back(pages_list(20, 230, 600, 100, 5948, 6));
    d.controls.push_back(rch_item(15, 20, 340, 500, 90, "", {}, 5991));
    return d;
}

RchDialog pages_confidence_dialog() {
    RchDialog d = sample_dialog(kDemoConfidenceDialog, "Vertrauen");
    // 4157 is a control id here. pages_texts uses the same number for an unrelated text; controls
    // and texts are kept in separate lists.
    d.controls = {pages_ok(), pages_text(20, 40, 4157, "", 600), rch_item(15, 20, 80, 440, 300, "", {}, 4156)};
    return d;
}

RchDialog pages_popularity_dialog() {
    RchDialog d = sample_dialog(kDemoPopularityDialog, file_text("Beliebtheit"));
    // This page's OK button has the id 1319 and its own pictures, so pages_ok, which always gives
    // the id 1, does not serve here.
    d.controls = {rch_item(2, 560, 440, 60, 24, "OK", button_tail(kOkPicture, kOkHoverPicture, false), 1319), pages_text(20, 30, 1320, "", 300)};
    // Each row holds a narrow text, a wide text and a picture. The last row breaks the numbering
    // of the first three, so the ids are listed.
    const std::array<std::array<std::uint16_t, 3>, 4> rows = {{{5644, 1316, 1321}, {5645, 1317, 1322}, {5646, 1318, 1323}, {5647, 5590, 5589}}};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto y = static_cast<std::uint32_t>(60 + 60 * r);
        d.controls.push_back(pages_text(20, y, rows[r][0], "", 60));
        d.controls.push_back(pages_text(90, y, rows[r][1], "", 200));
        // 48 by 48 is the size of the grade pictures that honours_pages_files draws. With a row
        // step of 60 this leaves 12 pixels between pictures.
        d.controls.push_back(rch_item(7, 300, y, 48, 48, "", {}, rows[r][2]));
    }
    d.controls.push_back(pages_text(20, 310, 1327, "Saison:", 600));
    d.controls.push_back(pages_text(20, 340, 1328, "Erfolge:", 600));
    return d;
}

RchDialog pages_pay_dialog() {
    RchDialog d = sample_dialog(kDemoPayDialog, "Gehalt");
    d.controls = {pages_ok(), pages_list(20, 40, 400, 300, 5248, 2), pages_text(20, 360, 1860), pages_text(20, 380, 5591)};
    return d;
}

RchDialog pages_abilities_dialog() {
    RchDialog d = sample_dialog(kDemoAbilitiesDialog, file_text("Fähigkeiten"));
    d.controls = {pages_ok(), pages_text(20, 30, 4727)};
    // Six consecutive ids and then 5611, so a table serves where counting up would not.
    const std::array<std::uint16_t, 7> values = {4695, 4696, 4697, 4698, 4699, 4700, 5611};
    for (std::size_t k = 0; k < values.size(); ++k) d.controls.push_back(pages_text(20, 50 + 18 * static_cast<std::uint32_t>(k), values[k]));
    return d;
}

RchDialog pages_records_dialog() {
    RchDialog d = sample_dialog(kDemoSeasonRecordsDialog, "Saisonrekorde");
    d.controls = {pages_ok(), pages_list(20, 40, 600, 380, 2830, 5)};
    return d;
}

// Three season records and an empty one between them.
std::vector<std::uint8_t> pages_records_block() {
    // Room for ten records of 64 bytes; the four written here leave the last six zero.
    std::vector<std::uint8_t> b(640, 0);
    const std::array<std::tuple<const char*, std::uint32_t, std::uint8_t>, 4> records = {
        {{"Meiste Tore", 94, 1}, {"", 0, 0}, {"Zuschauer", 61'200, 1}, {"Höchster Sieg", 8, 0}}};
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::size_t at = 64 * i;
        // The name may take 51 bytes while the value starts at 52, so byte 51 stays zero and ends
        // even the longest name.
        pages_name(b, at, std::get<0>(records[i]), 51);
        pages_put32(b, at + 52, std::get<1>(records[i]));
        b[at + 56] = std::get<2>(records[i]);
        // The remaining fields are written for the empty record as well: it differs by its missing
        // name, zero value and zero flag, not by being all zero.
        pages_put16(b, at + 58, 1);
        b[at + 60] = static_cast<std::uint8_t>(3 + i);
        b[at + 61] = 4;
        pages_put16(b, at + 62, 1999);
    }
    return b;
}

// The comparison 211: nine criteria (groups of one item that a second click clears) beside the
// rows of four columns.
RchDialog pages_comparison_dialog() {
    RchDialog d = sample_dialog(kDemoComparisonDialog, "Managervergleich");
    d.controls = {pages_ok()};
    const std::array<const char*, 9> criteria = {"Erfolge", "Tabelle", "Pokal", "Europa", "Finanzen",
                                                 "Stadion", "Jugend", "Transfers", "Stufe"};
    for (std::size_t k = 0; k < criteria.size(); ++k) {
        const auto y = static_cast<std::uint32_t>(60 + 24 * k);
        // Each criterion is a control of its own with a single item, not one group of nine, so
        // choosing one does not by itself belong to a common group with the others.
        const std::vector<RchOption> item = {{0, 0, 100, 16, 0, 0, file_text(criteria[k]), ""}};
        d.controls.push_back(rch_item(11, 20, y, 110, 18, "", options_tail(item, 0, 0x400, {{{0, 0, 0}, {255, 0, 0}, {128, 128, 128}}}),
                                      static_cast<std::uint16_t>(3061 + k)));
    }
    for (std::uint32_t c = 0; c < 4; ++c) {
        for (std::uint32_t k = 0; k < 12; ++k) {
            // The ids run down a column before moving to the next: column 1 starts at 3082, and
            // column 3 ends at 3117. They follow directly on the criteria's 3061 to 3069, so a
            // tenth criterion would collide with the first cell.
            d.controls.push_back(pages_text(150 + 120 * c, 30 + 24 * k, static_cast<std::uint16_t>(3070 + 12 * c + k), "", 110));
        }
    }
    return d;
}

// The private life 443: the money, the partner, five children, the household and the three
// possession rows (a text and a buy button each).
RchDialog pages_privates_dialog() {
    RchDialog d = sample_dialog(kDemoPrivatesDialog, "Privatleben");
    d.controls = {pages_ok(), pages_text(20, 30, 5282, "", 200), pages_text(20, 50, 5599, "", 200),
                  pages_text(230, 50, 5607, "", 60), rch_item(7, 320, 30, 64, 64, "", {}, 5592)};
    // The pairs are a child's two texts, left and right. The first three are numbered 3 apart and
    // the last two 2 apart.
    const std::array<std::pair<std::uint16_t, std::uint16_t>, 5> children = {{{5593, 5596}, {5594, 5597}, {5595, 5598}, {5603, 5605}, {5604, 5606}}};
    for (std::size_t k = 0; k < children.size(); ++k) {
        const auto y = static_cast<std::uint32_t>(110 + 18 * k);
        d.controls.push_back(pages_text(20, y, children[k].first, "", 200));
        d.controls.push_back(pages_text(230, y, children[k].second, "", 120));
    }
    d.controls.push_back(pages_text(20, 210, 6487, "", 200));
    // A text and its button do not share an order: the first row has 5609 and the second 5608.
    // Sorting either column would join a button to the wrong text.
    const std::array<std::pair<std::uint16_t, std::uint16_t>, 3> rows = {{{5600, 5609}, {5601, 5608}, {5602, 5610}}};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto y = static_cast<std::uint32_t>(250 + 40 * r);
        d.controls.push_back(pages_text(20, y, rows[r].first, "", 260));
        // A text button: it shows the offer its page writes into it.
        d.controls.push_back(rch_item(2, 300, y, 320, 24, "Kaufen", button_tail(0, 0, true), rows[r].second));
    }
    return d;
}

std::vector<RchText> pages_texts() {
    // The literals stay unconverted here, since the loop at the end passes the complete list
    // through file_text; an entry wrapped on its own would be converted twice.
    std::vector<RchText> texts = {
        {4157, "Meister"}, {4162, "Pokalsieger"}, {4158, "Aufstieg"},
        {1098, "entlassen"}, {1099, "gewechselt"}, {1100, "Vertrag erfüllt"}, {4699, "%s: %s %s (%d Spiele, %d Siege)"},
        {2470, "%s gehört Ihnen."}, {2471, "Man vertraut Ihnen voll."}, {2472, "Man vertraut Ihnen."},
        {2473, "Man ist zufrieden."}, {2474, "Man ist skeptisch."}, {2475, "Man zweifelt."}, {2476, "Man will Sie loswerden."},
        {1500, "Die Fans jubeln."}, {1501, "Die Fans sind zufrieden."}, {1502, "Die Fans murren."},
        {1503, "Die Fans pfeifen."}, {1504, "Die Fans toben."}, {3072, "Der Kader ist zu teuer."},
        {3073, "Oben dabei."}, {3074, "Lange nicht verloren."}, {1505, "Viele Titel."}, {1506, "Einige Titel."},
        {1507, "Ein paar Titel."}, {1508, "Kaum Titel."}, {1509, "Keine Titel."},
    };
    const std::array<const char*, 9> grades = {"hervorragend", "sehr gut", "gut", "befriedigend", "ausreichend",
                                               "mäßig", "mangelhaft", "schlecht", "ungenügend"};
    // The nine grades take 1491 to 1499 and end right before the fan texts at 1500, so there is no
    // room for a tenth.
    for (std::size_t g = 0; g < grades.size(); ++g) texts.push_back({static_cast<std::uint16_t>(1491 + g), grades[g]});
    // The private life's possessions: the levels of the three rows and their offers.
    const std::array<const char*, 7> villas = {"eine Wohnung", "ein Reihenhaus", "ein Haus", "ein Landhaus",
                                               "eine Villa", "ein Anwesen", "ein Schloss"};
    const std::array<const char*, 7> cars = {"ein Kleinwagen", "ein Kombi", "eine Limousine", "ein Geländewagen",
                                             "ein Sportwagen", "ein Oldtimer", "ein Rennwagen"};
    // One loop fills two ranges that touch: the cars take 4518 to 4524 and the villas 4525 to
    // 4531. Both arrays need the same length, because the bound is taken from the villas alone.
    for (std::size_t k = 0; k < villas.size(); ++k) {
        texts.push_back({static_cast<std::uint16_t>(4525 + k), villas[k]});
        texts.push_back({static_cast<std::uint16_t>(4518 + k), cars[k]});
    }
    const std::array<const char*, 9> hobbies = {"kein Hobby", "Angeln", "Golf", "Segeln", "Reiten",
                                                "Tauchen", "Fliegen", "eine Jacht", "ein Rennstall"};
    texts.push_back({4629, hobbies[0]});
    // Entry 0 has the separate number 4629, so counting starts at 1 and gives 4532 to 4539,
    // directly after the villas.
    for (std::size_t k = 1; k < hobbies.size(); ++k) texts.push_back({static_cast<std::uint16_t>(4531 + k), hobbies[k]});
    // Offer k names the hobby one level higher: 4540 offers "Angeln", 4547 the last hobby. The
    // bound k + 1 keeps that look-ahead inside the array, and 4548 then serves the top level.
    for (std::size_t k = 0; k + 1 < hobbies.size(); ++k) {
        texts.push_back({static_cast<std::uint16_t>(4540 + k), std::string("Jetzt: ") + hobbies[k + 1]});
    }
    texts.push_back({4548, "Mehr geht nicht."});
    texts.push_back({4630, "für"});
    // Runs after the last push_back so that the texts composed in the loops are converted too.
    for (RchText& t : texts) t.text = file_text(t.text);
    return texts;
}

// The manager's evaluation: counters, two achievements, a club and a national team station.
std::vector<std::uint8_t> pages_evaluation_block() {
    std::vector<std::uint8_t> b(2700, 0);
    // The counters become 1, 4, 7 up to 55, no two alike, so a page that reads the wrong one shows
    // a visibly different number.
    for (std::size_t k = 0; k < 19; ++k) pages_put16(b, 2 * k, static_cast<std::uint16_t>(3 * k + 1));
    // Two achievements follow this count, 8 bytes each, at 42 and 50. Within an entry the bytes
    // are at +0 and +4 and the words at +2 and +6.
    pages_put16(b, 38, 2);
    b[42] = 1;
    pages_put16(b, 44, 7);
    b[46] = 1;
    pages_put16(b, 48, 1);
    b[50] = 2;
    pages_put16(b, 52, 8);
    b[54] = 1;
    pages_put16(b, 56, 1);
    pages_put16(b, 442, 4);
    pages_put16(b, 444, 2);
    b[450] = 1;
    b[451] = 1;
    // Fills the first 28 bytes of a station. An `end_day` of 0 leaves the whole end date zero; any
    // other value ends the station in month 6 two years after `year`.
    const auto station = [&b](std::size_t at, std::uint16_t club, std::uint16_t year, std::uint8_t end_day) {
        b[at] = 1;
        pages_put16(b, at + 2, club);
        b[at + 4] = 1;
        b[at + 5] = 7;
        pages_put16(b, at + 6, year);
        b[at + 8] = end_day;
        b[at + 9] = end_day != 0 ? 6 : 0;
        pages_put16(b, at + 10, end_day != 0 ? static_cast<std::uint16_t>(year + 2) : 0);
        b[at + 12] = 1;
        for (std::size_t c = 0; c < 4; ++c) b[at + 24 + c] = static_cast<std::uint8_t>(10 + c);
    };
    // The first station begins in 1996 and ends in 1998, while the second has no end.
    station(452, 1, 1996, 30);
    station(1572, 200, 1997, 0);
    return b;
}

}  // namespace

// Turns the records into the highscore file's form, 48 bytes each, with no header and no count, so
// the length of the result alone tells how many there are. An empty list gives an empty file.
std::vector<std::uint8_t> highscore_bytes(const std::vector<HighscoreSpec>& records) {
    std::vector<std::uint8_t> out(48 * records.size(), 0);
    for (std::size_t k = 0; k < records.size(); ++k) {
        const HighscoreSpec& r = records[k];
        const std::size_t at = 48 * k;
        // The names fill their fields of 10 and 16 bytes completely if they are long enough, and
        // then no zero separates them from what follows.
        pages_name(out, at, r.first_name, 10);
        pages_name(out, at + 10, r.surname, 16);
        pages_put16(out, at + 26, static_cast<std::uint16_t>(r.years_or_age));
        pages_put32(out, at + 28, static_cast<std::uint32_t>(r.seasons));
        pages_put32(out, at + 32, static_cast<std::uint32_t>(r.score));
        // The level is stored twice, in neighbouring bytes.
        out[at + 36] = r.level;
        out[at + 37] = r.level;
        // The cast keeps the bits of a negative counter: -3 is stored as FD FF.
        pages_put16(out, at + 38, static_cast<std::uint16_t>(r.first_counter));
        pages_put16(out, at + 40, static_cast<std::uint16_t>(r.second_counter));
        out[at + 42] = r.day;
        out[at + 43] = r.month;
        pages_put16(out, at + 44, r.year);
    }
    return out;
}

// Five records, sorted by falling score except for the empty second one, which puts a gap in the
// middle of the list.
std::vector<HighscoreSpec> demo_career_scores() {
    return {{"Karl", "Brenner", 58, 12, 4800, 11, 30, 12, 30, 6, 2011},
            {},
            {"Ilse", "Vogt", 49, 8, 3100, 9, 20, 7, 15, 5, 2007},
            {"Uwe", "Lang", 51, 5, 2250, 7, 11, -3, 1, 7, 2004},
            {"Rolf", "Heinz", 44, 2, 900, 4, 4, 1, 20, 5, 2001}};
}

void honours_pages_dialogs(GameInstallationPlan& plan) {
    plan.dialogs.push_back(pages_scores_dialog());
    plan.dialogs.push_back(pages_coach_dialog());
    plan.dialogs.push_back(pages_confidence_dialog());
    plan.dialogs.push_back(pages_popularity_dialog());
    plan.dialogs.push_back(pages_pay_dialog());
    plan.dialogs.push_back(pages_abilities_dialog());
    plan.dialogs.push_back(pages_records_dialog());
    plan.dialogs.push_back(pages_comparison_dialog());
    plan.dialogs.push_back(pages_privates_dialog());
    // The loop keeps the returned vector alive while its texts are moved into the plan.
    for (RchText& t : pages_texts()) plan.texts.push_back(std::move(t));
}

// The person names of the rule tables: the 800 addresses at 0x8A23B0 (eight lists of 100), each
// naming one of ten names laid out in free room of the data section, by the entry's place in
// its list. The private life's partner is entry 102 of them, the children 104 and 109.
static void pages_person_names(PeBuilder& exe) {
    constexpr std::uint32_t kNameAddresses = 0x8A23B0;
    constexpr std::uint32_t kNameTexts = 0x8AE000;
    const std::array<std::string_view, 10> names = {"Peter", "Klaus", "Monika", "Sabine", "Jan",
                                                    "Thomas", "Andrea", "Michael", "Petra", "Lisa"};
    std::array<std::uint32_t, 10> at{};
    std::uint32_t next = kNameTexts;
    for (std::size_t k = 0; k < names.size(); ++k) {
        at[k] = next;
        exe.poke_cstr(next, names[k]);
        // One byte more than the name's length leaves room for the terminating zero: the first
        // name takes 6 bytes, so the second starts at offset 6 and the third at 12.
        next += static_cast<std::uint32_t>(names[k].size() + 1);
    }
    // The entry's place in its list picks the name: entry 102 is place 2 and gets the third name,
    // 104 the fifth and 109 the tenth. The inner remainder starts each list of 100 afresh, which
    // would matter if the number of names did not divide 100.
    for (std::uint32_t e = 0; e < 800; ++e) exe.poke_u32(kNameAddresses + 4 * e, at[e % 100 % names.size()]);
}

void honours_pages_exe(PeBuilder& exe) { pages_person_names(exe); }

void honours_pages_files(GameInstallationPlan& plan) {
    plan.files.emplace_back("Highscore/high09", highscore_bytes(demo_career_scores()));
    // The popularity page's grade pictures, 1376 for the best grade (0) to 1384 for the worst:
    // a column that shrinks and turns from green to red.
    for (std::uint16_t g = 0; g <= 8; ++g) {
        const std::string name = "Bilder/Note" + std::to_string(g) + ".bmp";
        Pixels p = filled_pixels(48, 48, 236, 236, 230);
        // The column's foot stays at 44 and its top sinks by 4 for each grade, so the height falls
        // from 40 for the best grade to 8 for the worst.
        const std::uint32_t top = 4 + 4u * g;
        for (std::uint32_t y = top; y < 44; ++y) {
            for (std::uint32_t x = 14; x < 34; ++x) {
                // Four bytes per pixel; the fourth is left as filled_pixels set it.
                std::uint8_t* at = &p.rgba[(std::size_t{y} * p.width + x) * 4];
                // Red climbs from 40 to 240 and green falls from 200 to 56. A further grade would
                // give a red of 265, which no longer fits a byte and would wrap to 9.
                at[0] = static_cast<std::uint8_t>(40 + 25 * g);
                at[1] = static_cast<std::uint8_t>(200 - 18 * g);
                at[2] = 60;
            }
        }
        // Two entries make one picture: the number points to a name, and the archive holds the
        // file under that same name.
        plan.graphics.push_back({static_cast<std::uint16_t>(kDemoPopularityGradePictures + g), name});
        plan.main_archive.push_back({name, bmp_file(p), false});
    }
}

void honours_pages_world(WorldBuilder& world) {
    world.blocks.emplace_back("0xa4de58[0]", pages_evaluation_block());
    world.blocks.emplace_back("0x1ba9f38", pages_records_block());
    Manager& m = world.managers[0];
    // A level history that rises and falls, the confidence of the last weeks and two own values.
    m.set_word_at(560, 4);
    const std::array<std::pair<std::uint16_t, std::uint8_t>, 4> levels = {{{1996, 4}, {1997, 6}, {1998, 5}, {1999, 8}}};
    for (std::size_t k = 0; k < levels.size(); ++k) {
        // The word at 560 counts the entries, which follow at 562 in steps of 6, so the fourth
        // starts at 580. The sixth byte of an entry is not written.
        const auto at = static_cast<std::int64_t>(562 + 6 * k);
        m.set_byte_at(at, 1);
        m.set_byte_at(at + 1, 7);
        m.set_word_at(at + 2, levels[k].first);
        m.set_byte_at(at + 4, levels[k].second);
    }
    // The first three weeks are zero, so the history has a stretch without values before its first
    // number, 62.
    const std::array<std::uint8_t, 10> weeks = {0, 0, 0, 62, 66, 71, 69, 74, 78, 75};
    for (std::size_t k = 0; k < weeks.size(); ++k) m.set_byte_at(394 + static_cast<std::int64_t>(k), weeks[k]);
    m.set_byte_at(294, 82);
    m.set_byte_at(295, 64);
    m.set_byte_at(296, 90);
    // The private life: a partner, a first level of two possessions, and two children.
    m.set_word_at(452, 2);
    m.set_byte_at(454, 3);
    m.set_byte_at(455, 1);
    m.set_byte_at(456, 14);
    m.set_byte_at(457, 5);
    m.set_word_at(458, 1962);
    m.set_byte_at(464, 1);
    m.set_byte_at(465, 2);
    Player& family = world.players[17001];
    family.set_word_at(502, 2);
    family.set_byte_at(32 + 614, 1);
    // 4 and 9 are places in the second list of 100 names, the entries 104 and 109 that
    // pages_person_names fills.
    family.set_byte_at(32 + 616, 4);
    family.set_byte_at(32 + 617, 9);
    // A date packed into one number: the year in the upper 16 bits, then a byte for the month and
    // one for the day. Here that makes 0x07C40302.
    family.set_dword_at(372, (1988u << 16) | (3u << 8) | 2u);
    family.set_dword_at(376, (1999u << 16) | (1u << 8) | 20u);
    m.set_word_at(6312, 2);
    // Three amounts in consecutive 32-bit fields: 180,000, 225,000 and 270,000.
    for (std::int64_t i = 0; i < 3; ++i) m.set_dword_at(6316 + 4 * i, static_cast<std::uint32_t>(180'000 + 45'000 * i));
}

void honours_pages_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
