/*
 * Puts the training area into the demo installation: its dialogs, texts and pictures, the tables
 * of the program image that refer to them, and the records of the saved world. Names and setting
 * pictures are numbered as a base constant plus an index, and the exe functions write the same
 * numbers into tables, so a name array, its table and the counts in the loops have to change
 * together. training_dialogs, training_exe and training_world each end by calling their
 * training_plan_ counterpart, which adds the season plan, the individual training, the rooms and
 * the career. Calling both halves from outside would therefore append the second half's dialogs
 * and texts twice.
 */
#include "support/installation/training.hpp"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "qz_core/players/training_plans.hpp"
#include "qz_core/world/individual_plan.hpp"
#include "support/data_folder.hpp"
#include "support/picture_writer.hpp"
#include "support/readable_look.hpp"

namespace qz::testkit::installation {
namespace {

// Colour triples that training_options hands to options_tail, so the option groups of the dialogs
// below all change together.
const std::array<std::array<std::uint8_t, 3>, 3> kTrainingOptionColours{{{0, 0, 0}, {200, 0, 0}, {128, 128, 128}}};

// The unit groups of the unit buttons: their places and unit codes (each code is also the index
// of its name).
struct TrainingGroupPlan {
    // The place is stored here in 16 bits, but training_exe writes each coordinate as a 32-bit
    // word, x first.
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    // Ten codes at most: training_exe gives each group 80 bytes at eight per code, so an eleventh
    // would run into the next group's items. The largest group here has eight.
    std::vector<std::uint8_t> codes;
};
// Seven groups that together hold each code from 0 to 38 once, matching the 39 unit names. The
// number of groups is bounded by the image: seven counts of four bytes from 0x88B6A0 end exactly
// at 0x88B6BC, where the places begin, so an eighth count would overwrite the first group's x. The
// list is built on the first call and lives until the program ends, so the reference stays valid.
const std::vector<TrainingGroupPlan>& training_groups() {
    static const std::vector<TrainingGroupPlan> groups = {
        {20, 40, {0, 1, 2, 3, 4}},       {140, 40, {5, 6, 7, 8, 9}},     {260, 40, {10, 11, 12, 13, 14, 15}},
        {380, 40, {16, 17, 18, 19, 20}}, {20, 200, {21, 22, 23, 24, 25}}, {140, 200, {26, 27, 28, 29, 30}},
        {260, 200, {31, 32, 33, 34, 35, 36, 37, 38}}};
    return groups;
}

// The position in this array is the unit code: entry 5, "Technik", becomes text kDemoUnitNameTexts
// + 5. Inserting a name in the middle renames every unit after it.
constexpr std::array<const char*, 39> kTrainingUnitNames = {
    "Kondition", "Ausdauer",   "Kraft",       "Sprint",    "Dehnung",   "Technik",   "Ballgefühl", "Kopfball",
    "Flanken",   "Torschuss",  "Passspiel",   "frei",      "Taktik",    "Abwehr",    "Pressing",   "Konter",
    "Standards", "Elfmeter",   "Torwart",     "Stellung",  "Spielzug",  "Zweikampf", "Dribbling",  "Laufwege",
    "Video",     "Regenerat.", "Massage",     "Sauna",     "Waldlauf",  "Schwimmen", "Gymnastik",  "Koordin.",
    "Spiel 5:5", "Spiel 11:11", "Trainingsspiel", "Fitness", "Mental",   "Teamgeist", "Lauftest"};
// The names of the setting values 0 to 6, in that order. Text kDemoSettingsTexts + 7, directly
// after them, is the "?" of training_text_records, so an eighth name would collide with it.
constexpr std::array<const char*, 7> kTrainingSettingNames = {"kaum", "wenig", "etwas", "mittel",
                                                              "viel", "sehr viel", "voll"};

// Fills the labels down a column and then starts the next one to the right. Columns lie width + 4
// apart and rows `step` apart, with two pixels left free below each item. With 18 labels, step 16,
// width 145 and nine per column, label k = 10 falls in column 1, row 1, at x 149, y 16, and is 14
// high. A per_column of 1 puts all labels side by side in one row; 0 would divide by zero, and a
// step below 2 would wrap the height.
RchBytes training_options(const std::vector<std::string>& labels, std::uint16_t step, std::uint16_t width,
                          std::size_t per_column = 100) {
    std::vector<RchOption> items;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        const auto column = static_cast<std::uint16_t>(k / per_column);
        const auto row = static_cast<std::uint16_t>(k % per_column);
        items.push_back({static_cast<std::uint16_t>(column * (width + 4)), static_cast<std::uint16_t>(row * step), width,
                         static_cast<std::uint16_t>(step - 2), 0, 0, file_text(labels[k]), ""});
    }
    return options_tail(items, 0, 0, kTrainingOptionColours);
}

// Converts the caption with file_text itself, so callers pass plain strings. Fixed captions such
// as "Tag 1" share the id 0xFFFF; texts with a number of their own can start empty.
RchControl training_text(std::uint32_t left, std::uint32_t top, std::int32_t width, std::uint16_t id,
                         const std::string& caption = "") {
    return rch_item(1, left, top, width, 14, file_text(caption), text_tail({0, 0, 0}, 0), id);
}

// The picture number stands for a pair: 1272 uses 1272 and 1273. For the demo's own button
// pictures training_files registers such pairs, the normal one on the even offset and the hovered
// one after it.
RchControl training_button(std::uint32_t left, std::uint32_t top, const std::string& caption, std::uint16_t picture,
                           std::uint16_t id) {
    return rch_item(2, left, top, 60, 24, file_text(caption),
                    button_tail(picture, static_cast<std::uint16_t>(picture + 1), false), id);
}

// The first number of each stop is the column's x within the list, so the stops are given in
// rising order; the other two are the same in all lists here.
RchControl training_list(std::uint32_t left, std::uint32_t top, std::int32_t width, std::int32_t height,
                         std::vector<RchTabStop> stops, std::uint16_t id) {
    return rch_item(4, left, top, width, height, "", list_tail(stops, {}, 14, 0), id);
}

// Counts from 1 in the label although the index starts at 0: "Programm" with 18 gives "Programm 1"
// to "Programm 18", and n = 0 gives no labels.
std::vector<std::string> training_numbered(const char* word, std::size_t n) {
    std::vector<std::string> labels;
    for (std::size_t k = 0; k < n; ++k) labels.push_back(fmt::format("{} {}", word, k + 1));
    return labels;
}

// The training week: the grid of seven days of three units, the programs, the squad, the own
// club's figures and settings beside those of the opponent, two switches and the switch to the
// other form. `pictures`: the settings are pictures (513) rather than texts (346).
RchDialog training_week(std::uint16_t number, bool pictures) {
    // Both forms are built by this one function, so that they keep the same ids and places and
    // differ only in the setting controls and the picture of the switch button.
    RchDialog week = sample_dialog(number, file_text("Trainingswoche"));
    week.controls = {training_button(560, 420, "OK", 1272, 1)};
    // Days run across, 85 pixels apart and 80 wide, so the seventh ends at 610; the three units of
    // a day stand below its caption.
    for (std::uint16_t d = 0; d < 7; ++d) {
        week.controls.push_back(training_text(20 + 85u * d, 30, 80, 0xFFFF, fmt::format("Tag {}", d + 1)));
        for (std::uint16_t u = 0; u < 3; ++u) {
            // Ids count unit by unit and then day by day: day index 2, unit 1 is 3831 + 6 + 1 =
            // 3838, and the last cell is 3851.
            week.controls.push_back(training_text(20 + 85u * d, 46 + 16u * u, 80, static_cast<std::uint16_t>(3831 + 3 * d + u)));
        }
    }
    // The 18 programs make two columns of nine: 9 * 16 = 144 fits the height of 150, and 149 + 145
    // = 294 fits the width of 300.
    week.controls.push_back(rch_item(11, 20, 110, 300, 150, "", training_options(training_numbered("Programm", 18), 16, 145, 9), 5035));
    week.controls.push_back(training_list(330, 110, 290, 150, {{0, 255, 0}, {150, 255, 0}, {230, 255, 0}}, 4427));
    // Places one setting under the same id in either form. The picture control is 40 by 14, the
    // size of the setting pictures that training_files writes.
    const auto setting = [&](std::uint32_t left, std::uint32_t top, std::uint16_t id) {
        if (pictures) {
            week.controls.push_back(rch_item(7, left, top, 40, 14, "", {}, id));
        } else {
            week.controls.push_back(training_text(left, top, 60, id));
        }
    };
    // The two arrays are read in parallel: entry k is the same setting for both clubs, the
    // opponent's id being the own id plus one. The order of the entries, not the size of the ids,
    // decides the place: entry 4 (4438 and 4439) goes to column 1, row 1.
    const std::array<std::uint16_t, 6> own = {4434, 4430, 4436, 4432, 4438, 4428};
    const std::array<std::uint16_t, 6> other = {4435, 4431, 4437, 4433, 4439, 4429};
    week.controls.push_back(training_text(20, 270, 150, 0xFFFF, "Eigener Verein"));
    week.controls.push_back(training_text(330, 270, 150, 4426));
    // Three figures for each club: ids 4419 to 4421 on the left for the own one, 4422 to 4424 on
    // the right for the opponent.
    for (std::uint16_t k = 0; k < 3; ++k) {
        week.controls.push_back(training_text(20 + 50u * k, 288, 45, static_cast<std::uint16_t>(4419 + k)));
        week.controls.push_back(training_text(330 + 50u * k, 288, 45, static_cast<std::uint16_t>(4422 + k)));
    }
    for (std::uint16_t k = 0; k < 6; ++k) {
        setting(20 + 50u * (k % 3), 306 + 18u * (k / 3), own[k]);
        setting(330 + 50u * (k % 3), 306 + 18u * (k / 3), other[k]);
    }
    week.controls.push_back(rch_item(7, 500, 288, 32, 32, "", {}, 4440));
    week.controls.push_back(rch_item(13, 20, 350, 200, 14, file_text("Regeneration"), check_tail(false), 4425));
    week.controls.push_back(rch_item(13, 20, 368, 200, 14, file_text("Einzeltraining"), check_tail(false), 4441));
    // The button names the form it leads to. The text form takes the pair at offset 2 ("Bilder"),
    // the picture form the pair at offset 4 ("Texte"), in the order of the buttons array in
    // training_files.
    const auto picture = static_cast<std::uint16_t>(kDemoTrainingButtonPictures + (pictures ? 4 : 2));
    week.controls.push_back(rch_item(2, 330, 350, 100, 24, "", button_tail(picture, static_cast<std::uint16_t>(picture + 1), false), 6480));
    return week;
}

// The unit chooser: its unit buttons come from the unit groups; control 3882 cancels.
RchDialog training_chooser() {
    RchDialog chooser = sample_dialog(362, file_text("Trainingseinheit"));
    chooser.controls = {training_button(560, 420, "Abbruch", 1260, 3882)};
    return chooser;
}

// The program editor: the grid, the programs' names, the name field and OK; the patch adds the
// unit buttons on the left.
RchDialog training_editor() {
    RchDialog editor = sample_dialog(350, file_text("Trainingsprogramm"));
    // The ids have to be listed because they don't follow the cells: 4477 + 3 * day + unit would
    // give 4479 for the third unit of the first day, but 4479 is the first unit of the second day.
    // The table uses each id from 4477 to 4497 once.
    constexpr std::array<std::array<std::uint16_t, 3>, 7> kGrid = {{{4477, 4478, 4480},
                                                                    {4479, 4481, 4483},
                                                                    {4482, 4484, 4486},
                                                                    {4485, 4487, 4489},
                                                                    {4488, 4490, 4492},
                                                                    {4491, 4493, 4495},
                                                                    {4494, 4496, 4497}}};
    editor.controls = {training_button(560, 420, "OK", 1272, 1),
                       rch_item(10, 370, 20, 200, 20, "", edit_tail(30), 4499),
                       training_list(20, 330, 300, 84, {{0, 255, 0}}, 5651)};
    // Here the days run down and the units across, the other way round from the grid of
    // training_week.
    for (std::uint16_t d = 0; d < 7; ++d) {
        for (std::uint16_t u = 0; u < 3; ++u) editor.controls.push_back(training_text(370 + 88u * u, 50 + 18u * d, 84, kGrid[d][u]));
    }
    return editor;
}

// Each slider has a text beside it for its value, and the two are tied only by their ids: 4796
// with 4798, 4797 with 4799, and in the rows below 4786 + k with 4800 + k.
RchDialog training_settings() {
    RchDialog settings = sample_dialog(391, file_text("Trainingseinstellungen"));
    settings.controls = {
        training_text(20, 40, 120, 0xFFFF, "Trainingstage"),
        rch_item(8, 150, 36, 16, 24, "", slider_tail(0, 0), 4796),
        training_text(180, 40, 40, 4798),
        training_text(20, 70, 120, 0xFFFF, "Einheiten"),
        rch_item(8, 150, 66, 16, 24, "", slider_tail(0, 0), 4797),
        training_text(180, 70, 40, 4799),
    };
    // Nine rows, as many as the share bytes that training_world stores from offset 10250 on. The
    // last row stands at y 286, above the text at 320, whose id 4809 directly follows the row
    // values 4800 to 4808.
    for (std::uint16_t k = 0; k < 9; ++k) {
        const std::uint32_t y = 110 + 22u * k;
        settings.controls.push_back(training_text(20, y, 120, 0xFFFF, fmt::format("Bereich {}", k + 1)));
        settings.controls.push_back(rch_item(8, 150, y, 160, 14, "", slider_tail(0, 0), static_cast<std::uint16_t>(4786 + k)));
        settings.controls.push_back(training_text(320, y, 40, static_cast<std::uint16_t>(4800 + k)));
    }
    settings.controls.push_back(training_text(20, 320, 120, 4809));
    settings.controls.push_back(rch_item(13, 20, 345, 250, 14, file_text("Der Trainer wählt das Programm"), check_tail(false), 4925));
    settings.controls.push_back(training_button(480, 420, "OK", 1272, 1));
    settings.controls.push_back(training_button(560, 420, "Abbruch", 1260, 2));
    return settings;
}

// The two upper lists share the stops in `players`, so a change there moves the columns of both.
RchDialog training_performance() {
    RchDialog performance = sample_dialog(406, file_text("Leistung"));
    const std::vector<RchTabStop> players = {{0, 255, 0}, {110, 255, 0}, {150, 255, 0}, {175, 255, 0}};
    performance.controls = {
        training_list(10, 30, 305, 168, players, 4821),
        training_list(325, 30, 305, 168, players, 4822),
        training_list(10, 210, 305, 196, {{0, 255, 0}, {200, 255, 0}, {250, 255, 0}}, 4823),
        rch_item(15, 325, 210, 260, 102, "", {}, 5526),
        training_button(560, 420, "OK", 1272, 1),
    };
    return performance;
}

// The twelve topics stay in one column, since training_options only starts a second one after 100
// labels: 12 * 18 = 216 pixels fit the height of 220. Button 5838 is 100 by 24 rather than the
// usual 60 by 24, because its "Info" picture has that size.
RchDialog training_talk() {
    RchDialog talk = sample_dialog(461, file_text("Gespräch"));
    const std::vector<std::string> topics = {"Form",        "Einsatz",   "Vertrag", "Gehalt",   "Position", "Versprechen",
                                             "Mannschaft",  "Trainer",   "Privat",  "Verletzung", "Status", "Zukunft"};
    talk.controls = {
        training_text(20, 30, 300, 5833),
        rch_item(7, 520, 30, 64, 80, "", {}, 1256),
        training_text(20, 50, 100, 5834),
        training_text(130, 50, 100, 5835),
        training_text(20, 68, 100, 5836),
        training_text(130, 68, 100, 5837),
        rch_item(1, 20, 330, 600, 60, "", text_tail({0, 0, 0}, 0), 1416),
        rch_item(11, 20, 100, 300, 220, "", training_options(topics, 18, 280), 5839),
        rch_item(2, 340, 100, 100, 24, "",
                 button_tail(kDemoTrainingButtonPictures, static_cast<std::uint16_t>(kDemoTrainingButtonPictures + 1), false),
                 5838),
        training_button(560, 420, "OK", 1272, 1),
    };
    return talk;
}

// Ids 1 and 2 are "OK" and "Abbruch" here, as in the settings and career dialogs; the unit chooser
// and the focus dialog use numbers of their own.
RchDialog training_player_choice() {
    RchDialog choice = sample_dialog(281, file_text("Spielerwahl"));
    choice.controls = {
        training_text(20, 30, 600, 3828, "Wählen Sie einen Spieler"),
        training_list(20, 50, 400, 350, {{0, 255, 0}, {180, 255, 0}, {240, 255, 0}}, 3827),
        training_button(480, 420, "OK", 1272, 1),
        training_button(560, 420, "Abbruch", 1260, 2),
    };
    return choice;
}

// Collects the fixed texts first and then the two numbered series. Entries with umlauts go through
// file_text; those given directly are plain ASCII. The %s stands for a name put in later and has
// to survive any rewording.
std::vector<RchText> training_text_records() {
    std::vector<RchText> texts = {
        // 1091 "kein Spieler" is the tactics area's.
        {3215, "Spieltag"},
        {3653, "Trainingswoche von"},
        {4110, file_text("%s freut sich über Ihr Versprechen.")},
        {4111, file_text("%s ist enttäuscht.")},
        {4115, file_text("%s verträgt sich wieder.")},
        {4116, file_text("%s will davon nichts wissen.")},
        {4117, file_text("%s denkt darüber nach.")},
        {4118, file_text("%s hat keine Lust.")},
        {4096, file_text("%s fühlt sich wohl im Verein.")},
        {4098, file_text("%s ist rundum zufrieden.")},
        {4119, "Status besprechen"},
        {4139, file_text("Mit wem soll sich %s vertragen?")},
        {4428, file_text("normal")},
        {4429, file_text("stark")},
        {4430, file_text("schwache Technik")},
        {4431, file_text("schwache Kondition")},
        {4442, file_text("Versprechen einlösen")},
        {4943, "halber Tag"},
        {4944, file_text("Dieser Tag ist vorbei.")},
        {static_cast<std::uint16_t>(kDemoSettingsTexts + 7), "?"},
    };
    // Produces the texts that the unit name table of training_exe points to, under the same base
    // plus code.
    for (std::size_t u = 0; u < kTrainingUnitNames.size(); ++u) {
        texts.push_back({static_cast<std::uint16_t>(kDemoUnitNameTexts + u), file_text(kTrainingUnitNames[u])});
    }
    for (std::size_t k = 0; k < kTrainingSettingNames.size(); ++k) {
        texts.push_back({static_cast<std::uint16_t>(kDemoSettingsTexts + k), file_text(kTrainingSettingNames[k])});
    }
    return texts;
}

// Writes the values as consecutive 32-bit words from va on and doesn't check what lies behind
// them: 40 values at 0x8A88D8 fill everything up to 0x8A8978.
void training_poke_u32s(PeBuilder& exe, std::uint32_t va, const std::vector<std::uint32_t>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) exe.poke_u32(static_cast<std::uint32_t>(va + 4 * i), values[i]);
}

}  // namespace

void training_dialogs(GameInstallationPlan& plan) {
    // Takes each dialog by value because the elements of a braced list are const and couldn't be
    // moved from; the copy can.
    for (RchDialog dialog : {training_week(346, false), training_week(513, true), training_chooser(), training_editor(),
                             training_settings(), training_performance(), training_talk(), training_player_choice()}) {
        plan.dialogs.push_back(std::move(dialog));
    }
    for (RchText& text : training_text_records()) plan.texts.push_back(std::move(text));
    training_plan_dialogs(plan);
}

// Writes the tables at fixed addresses of the program image. Several of them touch their
// neighbours, so a longer table overwrites the next one without any error.
void training_exe(PeBuilder& exe) {
    // The unit groups: item counts, places and items (name index, unused word, unit value).
    const auto& groups = training_groups();
    for (std::uint32_t g = 0; g < groups.size(); ++g) {
        exe.poke_u32(0x88B6A0 + 4 * g, static_cast<std::uint32_t>(groups[g].codes.size()));
        exe.poke_u32(0x88B6BC + 8 * g, groups[g].x);
        exe.poke_u32(0x88B6BC + 8 * g + 4, groups[g].y);
        for (std::uint32_t k = 0; k < groups[g].codes.size(); ++k) {
            // Items are 8 bytes and groups 80 bytes apart: group 2, item 3 lies at 0x88B818 + 160
            // + 24 = 0x88B8D0 and holds code 13, once as the name index and once as the unit
            // value.
            const std::uint32_t va = 0x88B818 + 80 * g + 8 * k;
            exe.poke_u16(va, groups[g].codes[k]);
            exe.poke_u16(va + 2, 0);
            exe.poke_u16(va + 4, groups[g].codes[k]);
        }
    }
    // The table has 40 words for 39 names; the last one stays 0.
    std::vector<std::uint32_t> names(40, 0);
    for (std::uint32_t u = 0; u < kTrainingUnitNames.size(); ++u) names[u] = kDemoUnitNameTexts + u;
    training_poke_u32s(exe, 0x8A88D8, names);
    std::vector<std::uint32_t> setting_texts;
    std::vector<std::uint32_t> setting_pictures;
    // Texts and pictures are indexed by the same value 0 to 6, so value 3 reads "mittel" in one
    // form and shows picture kDemoSettingsPictures + 3 in the other.
    for (std::uint32_t k = 0; k < 7; ++k) {
        setting_texts.push_back(kDemoSettingsTexts + k);
        setting_pictures.push_back(kDemoSettingsPictures + k);
    }
    training_poke_u32s(exe, 0x88B354, setting_texts);
    // The eighth word directly behind the seven texts (0x88B354 + 28 = 0x88B370) names the "?"
    // text.
    exe.poke_u32(0x88B370, kDemoSettingsTexts + 7);
    training_poke_u32s(exe, 0x88B420, setting_pictures);
    // The visibility of the opponents' settings: 31 entries per cost class, two of three shown.
    std::vector<std::uint8_t> visible(155);
    // Adding the class number shifts the pattern, so that neighbouring classes hide different
    // entries. Entry 0 gives 0 and is hidden, entry 1 is shown; entry 33 is place 2 of class 1, 2
    // + 1 = 3, and hidden. The 155 bytes are five classes of 31 and end one byte before the
    // setting texts at 0x88B354, so a sixth class would overwrite them.
    for (std::size_t i = 0; i < visible.size(); ++i) visible[i] = static_cast<std::uint8_t>((i % 31 + i / 31) % 3 != 0);
    exe.poke_bytes(0x88B2B8, visible);
    training_plan_exe(exe);
}

// The rooms' drag picture: it marks each taken place and follows the pointer while a name is
// dragged to another place.
static void training_rooms_files(GameInstallationPlan& plan) {
    // The name ties two entries together: the graphics list maps the number to it and the archive
    // holds the bitmap under it. Both have to use the same string, as with the other pictures
    // below.
    const std::string name = "Bilder/ZimmerName.bmp";
    plan.graphics.push_back({kDemoRoomsDragPicture, name});
    plan.main_archive.push_back({name, bmp_file(filled_pixels(12, 12, 230, 190, 60, 255)), false});
}

void training_files(GameInstallationPlan& plan) {
    training_rooms_files(plan);
    // The picture buttons: the talk's player information and the week's switch to the settings
    // as pictures (346) or as texts (513), each normal and hovered.
    const std::array<std::pair<const char*, const char*>, 3> buttons = {
        {{"Info", "Info"}, {"Bilder", "TrainingBilder"}, {"Texte", "TrainingTexte"}}};
    // Each button yields two numbers, 2 * b for normal and one more for hovered, the order
    // training_button relies on. The hovered "Texte" (b = 2) is offset 5 and the file
    // Bilder/TrainingTexteH.bmp.
    for (std::size_t b = 0; b < buttons.size(); ++b) {
        for (const bool hovered : {false, true}) {
            const std::string name = fmt::format("Bilder/{}{}.bmp", buttons[b].second, hovered ? "H" : "");
            plan.graphics.push_back({static_cast<std::uint16_t>(kDemoTrainingButtonPictures + 2 * b + (hovered ? 1 : 0)), name});
            plan.main_archive.push_back({name, bmp_file(button_picture(100, 24, buttons[b].first, hovered)), false});
        }
    }
    // The settings pictures: bars growing with the value, and a grey one for an unknown value.
    for (std::uint16_t k = 0; k < 8; ++k) {
        // The last round makes the picture for an unknown value, which has a number constant of
        // its own and the file name TrainingX.bmp instead of a digit.
        const bool unknown = k == 7;
        const std::uint16_t number = unknown ? kDemoUnknownSettingPicture : static_cast<std::uint16_t>(kDemoSettingsPictures + k);
        const std::string name = fmt::format("Bilder/Training{}.bmp", unknown ? std::string("X") : std::to_string(k));
        // Only this colour component changes with the value, from 60 for 0 to 210 for 6; the size
        // stays 40 by 14. The 235 computed in the last round still fits a byte but isn't used, as
        // that picture is grey.
        const std::uint8_t level = static_cast<std::uint8_t>(60 + 25 * k);
        plan.graphics.push_back({number, name});
        plan.main_archive.push_back({name, bmp_file(unknown ? filled_pixels(40, 14, 160, 160, 160, 255)
                                                            : filled_pixels(40, 14, level, 40, 40, 255)),
                                     false});
    }
}

void training_world(WorldBuilder& world) {
    // The manager's first three programs.
    std::vector<training::TrainingProgram> programs(3);
    // The names follow the units given below: program p draws on the codes 5 * p to 5 * p + 4.
    programs[0].name = "Kondition";
    programs[1].name = "Technik";
    programs[2].name = "Taktik";
    for (std::size_t p = 0; p < programs.size(); ++p) {
        for (std::size_t i = 0; i < programs[p].units.size(); ++i) {
            // Every third unit is free. Program 1 begins with 5, 6, free, 8, 9, free, and then 6
            // again, because i = 6 gives 6 % 5 = 1.
            programs[p].units[i] = i % 3 == 2 ? training::kFreeUnit : static_cast<std::uint8_t>(5 * p + i % 5);
        }
    }
    // The programs are stored through the game's own encoder, so the bytes from offset 1238 on
    // follow its format; only the offset is fixed here.
    const std::vector<std::uint8_t> block = training::encode_programs(programs);
    Manager& manager = world.managers[0];
    for (std::size_t i = 0; i < block.size(); ++i) put_u8(manager, 1238 + i, block[i]);

    // The club's settings: six values from the Team record, money enough for cost class 3, and
    // the opponent's own settings.
    Team& own = world.teams[static_cast<std::size_t>(kSavedFirstTeam) + kSavedClub];
    // Four settings share this word, at bits 12, 6, 3 and 0: 3, 4, 1 and 2 give 0x310A, with bits
    // 9 to 11 left zero. The other two of the six are whole bytes at 165 and 167. A value has to
    // stay below 8 or it spills into the bits above it.
    put_u16(own, 168, static_cast<std::uint16_t>((3 << 12) | (4 << 6) | (1 << 3) | 2));
    put_u8(own, 165, 2);
    put_u8(own, 167, 5);
    put_u32(own, 1236, 120000);
    // The opponent of the week (club 3) carries its name in its Team record, as a saved game's
    // clubs do.
    Team& opponent = world.teams[static_cast<std::size_t>(kSavedFirstTeam) + 3];
    // The club index 3 here and in the record chosen above have to agree, or the record would
    // carry another club's name.
    put_text(opponent, 0, small_installation().countries[0].clubs[3].name);
    // The same packing as for the own club, with different values: 5, 2, 6 and 1 give 0x50B1. Two
    // clubs with equal settings would hide a mix-up of the sides.
    put_u16(opponent, 168, static_cast<std::uint16_t>((5 << 12) | (2 << 6) | (6 << 3) | 1));
    put_u8(opponent, 165, 4);
    put_u8(opponent, 167, 3);

    // The manager's Extra record: this week's schedule (the later weeks free), the training
    // settings, the unit counters of the season and the performance list.
    Extra& extra = world.extras[0];
    // Six weeks of 21 bytes, one per unit, from offset 592 to 717; week 0 is the current one.
    for (std::size_t r = 0; r < 6; ++r) {
        for (std::size_t i = 0; i < 21; ++i) {
            // In the current week the first two units of each day are filled and the third is
            // free: unit i = 4 gets (12 + 1) % 39 = 13. Should the formula hit the code of the
            // free unit in a filled place, the next line stores 0 instead, so that the place still
            // counts as training.
            const std::uint8_t unit = r == 0 && i % 3 != 2 ? static_cast<std::uint8_t>((3 * i + 1) % 39) : training::kFreeUnit;
            put_u8(extra, 592 + 21 * r + i, unit == training::kFreeUnit && r == 0 && i % 3 != 2 ? 0 : unit);
        }
    }
    put_u16(extra, 10246, 5);
    put_u16(extra, 10248, 10);
    // The nine shares add up to 10, the number stored just before at 10248; keep the two in step
    // when changing either.
    const std::array<std::uint8_t, 9> shares = {2, 2, 1, 1, 1, 1, 1, 1, 0};
    for (std::size_t k = 0; k < shares.size(); ++k) put_u8(extra, 10250 + k, shares[k]);
    // Two counters per unit: a byte from 757 on and a 16-bit word from 796 on. The 39 bytes end
    // exactly where the words begin. The word is 3 * u + 1, so each unit shows a number of its
    // own, except the free unit, which has 0.
    for (std::size_t u = 0; u < 39; ++u) {
        put_u8(extra, 757 + u, static_cast<std::uint8_t>(u % 4));
        put_u16(extra, 796 + 2 * u, static_cast<std::uint16_t>(u == training::kFreeUnit ? 0 : 3 * u + 1));
    }
    put_u16(extra, 2928, static_cast<std::uint16_t>(kDemoPerformanceEntries));
    // Entries of seven bytes follow the count word directly; bytes 0, 1, 2 and 5 of each are not
    // written here. Entry 1 gets 96, 135 and 12. The values fit their bytes for up to 28 entries;
    // at j = 28 the first would be 258 and wrap.
    for (std::size_t j = 0; j < kDemoPerformanceEntries; ++j) {
        const std::size_t at = 2930 + 7 * j;
        put_u8(extra, at + 3, static_cast<std::uint8_t>(90 + 6 * j));
        put_u8(extra, at + 4, static_cast<std::uint8_t>(140 - 5 * j));
        put_u8(extra, at + 6, static_cast<std::uint8_t>(10 + 2 * j));
    }

    // A talk with one of the club's players on the second day of the coming week.
    world.planners[0].set_entry_head(kDemoTalkDay, std::uint64_t{25} << 32 | kDemoTalkPlayer);
    training_plan_world(world);
}

// --- The season plan, the individual training, the rooms and the career ---

namespace {

// The position is the area number, used for the text, for the word in the table at 0x8887E0 and
// for the class byte in training_plan_exe. Sixteen is the limit, as the keepers' table follows
// directly.
constexpr std::array<const char*, 16> kTrainingFieldAreas = {
    "Schusskraft", "Kopfball", "Technik", "Zweikampf", "Tempo", "Ausdauer", "Passspiel", "Flanken",
    "Dribbling", "Abschluss", "Stellungsspiel", "Übersicht", "Antritt", "Freistoß", "Elfmeter", "Laufstärke"};
// Numbered separately from the field areas, so the same number means a different area for a
// keeper: area 0 is "Reflexe" here and "Schusskraft" there.
constexpr std::array<const char*, 9> kTrainingKeeperAreas = {"Reflexe", "Strafraum", "Abschlag", "Fangen", "Faustabwehr",
                                                             "Stellung", "Herauslaufen", "Elfmeter", "Spieleröffnung"};

RchDialog training_long_term() {
    RchDialog d = sample_dialog(345, file_text("Saisonplanung"));
    const std::vector<RchTabStop> weeks = {{0, 255, 0}, {30, 255, 0}, {180, 255, 0}, {300, 255, 0}, {360, 255, 0}, {400, 255, 0}};
    // The program list keeps the id 5035 it has in training_week, but its columns are only 80
    // wide, so that two of them (84 + 80 = 164) fit the width of 170. The three week ranges use
    // one label per column and stand side by side at x 0, 99 and 198.
    d.controls = {
        training_button(560, 420, "OK", 1272, 1),
        training_list(10, 30, 440, 354, weeks, 4407),
        rch_item(11, 10, 388, 300, 16, "", training_options({"1-25", "26-50", "51-75"}, 16, 95, 1), 4403),
        rch_item(11, 460, 30, 170, 150, "", training_options(training_numbered("Programm", 18), 16, 80, 9), 5035),
        rch_item(11, 460, 190, 170, 100, "",
                 training_options({"Speichern", "Laden", "Standard", "Plan speichern", "Plan laden", "Rest leeren"}, 16, 160), 5652),
        rch_item(5, 10, 410, 150, 20, "", combo_tail({}, 120, 0), 4405),
        rch_item(5, 170, 410, 150, 20, "", combo_tail({}, 120, 0), 4406),
        rch_item(8, 330, 408, 16, 24, "", slider_tail(0, 0), 4408),
        rch_item(8, 350, 408, 16, 24, "", slider_tail(0, 0), 4409),
        rch_item(8, 370, 408, 16, 24, "", slider_tail(0, 0), 4410),
        // Two states: off (picture 0) and on (picture 1).
        rch_item(3, 460, 296, 32, 24, file_text("Regeneration"),
                 state_button_tail({kDemoTrainingButtonPictures, kDemoTrainingButtonPictures}, false), 5344),
        // Text buttons, each reading what it opens: the talk's 100-pixel "Info" picture would
        // lie over its neighbour.
        rch_item(2, 460, 320, 60, 24, file_text("Einst."), button_tail(0, 0, true), 4417),
        rch_item(2, 525, 320, 60, 24, file_text("Leistung"), button_tail(0, 0, true), 4418),
        rch_item(2, 460, 350, 60, 24, file_text("Zimmer"), button_tail(0, 0, true), 4890),
        rch_item(2, 525, 350, 60, 24, file_text("Füllen"), button_tail(0, 0, true), 6465),
    };
    return d;
}

RchDialog training_individual() {
    RchDialog d = sample_dialog(347, file_text("Einzeltraining"));
    std::vector<RchTabStop> cells;
    // The ability icons stand at 130..178, the focus icon at 186 and its bar from 210 on: the
    // cells after the name and position leave them room.
    for (const std::uint16_t x : {0, 80, 128, 205, 335, 365, 395, 425, 455, 525, 565}) cells.push_back({x, 255, 0});
    d.controls = {training_button(560, 420, "OK", 1272, 1), training_list(10, 30, 620, 340, cells, 3298)};
    // Four buttons with the ids 4782 to 4785 and three states each. All three states show the same
    // picture, so a change of state can't be seen from the picture alone.
    for (std::uint16_t g = 0; g < 4; ++g) {
        d.controls.push_back(rch_item(3, 10 + 40u * g, 380, 32, 24, "",
                                      state_button_tail(std::vector<std::uint16_t>(3, kDemoTrainingButtonPictures), false),
                                      static_cast<std::uint16_t>(4782 + g)));
    }
    d.controls.push_back(training_button(200, 380, "Karriere", kDemoTrainingButtonPictures, 6151));
    return d;
}

// "OK" and "Abbruch" have the ids 4601 and 4602 here instead of the usual 1 and 2. The %s in the
// caption stands for a name filled in later.
RchDialog training_focus() {
    RchDialog d = sample_dialog(365, file_text("Schwerpunkt"));
    d.controls = {
        training_text(20, 30, 400, 4603, "Schwerpunkt für %s"),
        training_list(20, 50, 300, 340, {{0, 255, 0}, {30, 255, 0}}, 4600),
        training_button(480, 420, "OK", 1272, 4601),
        training_button(560, 420, "Abbruch", 1260, 4602),
    };
    return d;
}

RchDialog training_rooms() {
    RchDialog d = sample_dialog(407, file_text("Zimmerverteilung"));
    // The order of this list is the order of the places, and two neighbours form a room. The ids
    // jump about, with 4910 and 4911 before 4908 and 4909, so sorting them would put them in other
    // rooms. The four runs give 8 + 6 + 14 + 12 = 40 places.
    std::vector<std::uint16_t> ids;
    for (std::uint16_t i = 4810; i <= 4817; ++i) ids.push_back(i);
    for (const std::uint16_t i : {4910, 4911, 4908, 4909, 4906, 4907}) ids.push_back(i);
    for (std::uint16_t i = 4892; i <= 4905; ++i) ids.push_back(i);
    for (std::uint16_t i = 4912; i <= 4923; ++i) ids.push_back(i);
    d.controls = {training_button(560, 420, "OK", 1272, 1)};
    // Twenty rooms, four across and five down, with the two places of a room 16 pixels apart.
    // Place 9 (id 4911) is the second one of room 4, so it stands in column 0, row 1, at x 10, y
    // 30 + 36 + 16 = 82.
    for (std::size_t place = 0; place < ids.size(); ++place) {
        const auto room = static_cast<std::uint32_t>(place / 2);
        d.controls.push_back(training_text(10 + 160 * (room % 4), 30 + 36 * (room / 4) + 16 * static_cast<std::uint32_t>(place % 2), 150, ids[place]));
    }
    d.controls.push_back(training_text(10, 400, 150, 4824));
    return d;
}

RchDialog training_career() {
    RchDialog d = sample_dialog(403, file_text("Trainerlaufbahn"));
    d.controls = {
        rch_item(8, 20, 40, 16, 24, "", slider_tail(0, 0), 6133),
        rch_item(8, 60, 40, 16, 24, "", slider_tail(0, 0), 6134),
        rch_item(8, 100, 40, 16, 24, "", slider_tail(0, 0), 6135),
        training_list(20, 80, 280, 300, {{0, 255, 0}}, 6137),
        training_list(320, 80, 280, 300, {{0, 255, 0}}, 6138),
        training_button(480, 420, "OK", 1272, 1),
        training_button(560, 420, "Abbruch", 1260, 2),
    };
    return d;
}

// As in training_text_records, fixed texts come first and the numbered series after them;
// training_plan_exe writes the numbers of those series into its tables.
std::vector<RchText> training_plan_texts() {
    std::vector<RchText> texts = {
        // 1443, 3131, 3311 and 4036 are other areas' texts, shown here as they stand.
        {3652, "Saisonplanung von"},
        {5032, file_text("kein Spieler")},
        {4231, file_text("Trainer: %d Einheiten an %d Tagen")},
        {1439, "-"},
        {1440, "leicht"},
        {1441, "mittel"},
        {1442, "schwer"},
        {2686, "Trainingslager"},
        {2687, "Urlaub"},
        {4638, " *"},
        {3606, file_text("In dieser Woche ist kein Programm möglich.")},
        {3885, file_text("Den Rest des Plans leeren?")},
        {3654, "Einzeltraining von"},
        {4957, "gesperrt"},
        {4695, "geschlossen"},
    };
    // Six options here and five classes below: the same counts are written out as 6 and 5 in
    // training_plan_exe, so a longer array needs the number there changed as well.
    const std::array<const char*, 6> options = {"Ausgewogen", "Kondition", "Technik", "Taktik", "Jugend", "Regeneration"};
    for (std::size_t k = 0; k < options.size(); ++k) texts.push_back({static_cast<std::uint16_t>(kDemoPlanOptionTexts + k), file_text(options[k])});
    const std::array<const char*, 5> classes = {"keine", "leicht", "normal", "hart", "sehr hart"};
    for (std::size_t k = 0; k < classes.size(); ++k) texts.push_back({static_cast<std::uint16_t>(kDemoIntensityTexts + k), file_text(classes[k])});
    for (std::size_t k = 0; k < kTrainingFieldAreas.size(); ++k) {
        texts.push_back({static_cast<std::uint16_t>(kDemoFieldAreaTexts + k), file_text(kTrainingFieldAreas[k])});
    }
    for (std::size_t k = 0; k < kTrainingKeeperAreas.size(); ++k) {
        texts.push_back({static_cast<std::uint16_t>(kDemoKeeperAreaTexts + k), file_text(kTrainingKeeperAreas[k])});
    }
    return texts;
}

// Builds the content of a table whose entries point to consecutive texts: first 100 and n = 3 give
// 100, 101, 102.
std::vector<std::uint32_t> training_numbers_from(std::uint32_t first, std::size_t n) {
    std::vector<std::uint32_t> numbers(n);
    for (std::size_t k = 0; k < n; ++k) numbers[k] = first + static_cast<std::uint32_t>(k);
    return numbers;
}

}  // namespace

void training_plan_dialogs(GameInstallationPlan& plan) {
    for (RchDialog dialog : {training_long_term(), training_individual(), training_focus(), training_rooms(), training_career()}) {
        plan.dialogs.push_back(std::move(dialog));
    }
    for (RchText& text : training_plan_texts()) plan.texts.push_back(std::move(text));
}

// The tables lie back to back: the five intensity words at 0x88B1E0 end at 0x88B1F4, where the
// class steps begin, and the 16 field area words at 0x8887E0 end at 0x888820, where the keeper
// areas begin.
void training_plan_exe(PeBuilder& exe) {
    training_poke_u32s(exe, 0x88B53C, training_numbers_from(kDemoPlanOptionTexts, 6));
    training_poke_u32s(exe, 0x88B1E0, training_numbers_from(kDemoIntensityTexts, 5));
    for (std::uint32_t k = 0; k < kDemoClassSteps.size(); ++k) exe.poke_u16(0x88B1F4 + 2 * k, kDemoClassSteps[k]);
    training_poke_u32s(exe, 0x8887E0, training_numbers_from(kDemoFieldAreaTexts, 16));
    training_poke_u32s(exe, 0x888820, training_numbers_from(kDemoKeeperAreaTexts, 9));
    // The area classes: the bars of the first areas reach 80, the next 100, the rest 120.
    std::vector<std::uint8_t> field(16);
    // Both class tables are 16 bytes long and adjacent, so the keepers' table is filled completely
    // although only nine keeper areas have names.
    std::vector<std::uint8_t> keeper(16);
    for (std::size_t k = 0; k < 16; ++k) {
        // Field areas 0 to 4 get class 1, 5 to 9 class 2 and 10 to 15 class 3; keeper areas 0 to 2
        // get class 1 and the rest class 2, so keepers have no bar reaching 120.
        field[k] = static_cast<std::uint8_t>(k < 5 ? 1 : k < 10 ? 2 : 3);
        keeper[k] = static_cast<std::uint8_t>(k < 3 ? 1 : 2);
    }
    exe.poke_bytes(0x8AA4E4, field);
    exe.poke_bytes(0x8AA4F4, keeper);
}

void training_plan_world(WorldBuilder& world) {
    // The plan player, the manager's career settings (word 744 = 1 opens the career) and an
    // individual plan of one player kept from earlier.
    Extra& extra = world.extras[0];
    // This word lies just behind the nine share bytes 10250 to 10258 that training_world writes
    // into the same record.
    put_u16(extra, 10260, kDemoPlanPlayer);
    Manager& manager = world.managers[0];
    // The three levels are packed into one constant and stored byte by byte, the lowest first:
    // 0x030201 would put 1, 2 and 3 at offsets 39, 40 and 41. Bits above the 24th are dropped.
    put_u8(manager, 39, static_cast<std::uint8_t>(kDemoCareerLevels));
    put_u8(manager, 40, static_cast<std::uint8_t>(kDemoCareerLevels >> 8));
    put_u8(manager, 41, static_cast<std::uint8_t>(kDemoCareerLevels >> 16));
    put_u16(manager, 44, kDemoCareerFirst);
    put_u16(manager, 8038, kDemoCareerSecond);
    put_u16(manager, 744, 1);
    // The plan belongs to the same player as the talk entered in training_world, so that player
    // has both. Slots not set here keep the defaults of IndividualPlan.
    training::IndividualPlan kept;
    kept.player = kDemoTalkPlayer;
    kept.slots[1] = 100;
    kept.focus = 3;
    kept.slots[3] = 42;
    kept.state = 2;
    kept.flag_a = true;
    const training::StoredPlan stored = training::encode_plan(kept);
    IndividualStore& store = world.individual_stores.at(0);
    // The encoded plan goes to the start of the store, byte 0 on, and so takes its first place.
    for (std::size_t i = 0; i < stored.size(); ++i) put_u8(store, i, stored[i]);
}

// Adds nothing: the saved state of this area is written by training_world and training_plan_world.
void training_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
