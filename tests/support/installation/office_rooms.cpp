/*
 * Builds the dialogs behind the office hub and its navigation bar, together with a few texts they
 * use and the small tiles for dragged symbols. The short helpers at the top each turn position, id
 * and caption into one control, and rooms_dialog wraps a list of such controls into a numbered
 * dialog with its closing buttons. The functions below them append finished dialogs and texts to
 * the shared plan, and office_rooms_dialogs runs them in order. Control ids need to be unique only
 * within a dialog, so several recur here. Coordinates are worked out by hand, so a changed size or
 * step can push one control into the next.
 */
#include "support/installation/office_rooms.hpp"

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "support/picture_writer.hpp"
#include "support/readable_look.hpp"

namespace qz::testkit::installation {
namespace {

// An empty caption makes a blank line that is reached through its id. The height is fixed at 16,
// which the row spacing of the callers relies on.
RchControl rooms_text(std::uint32_t left, std::uint32_t top, std::int32_t width, std::uint16_t id,
                      std::string caption = {}) {
    return rch_item(1, left, top, width, 16, file_text(caption), text_tail({0, 0, 0}, 0), id);
}
// All labels share the id 0xFFFF, so a label cannot be picked out by its id. Use rooms_text with
// an id of its own for a line that has to change.
RchControl rooms_label(std::uint32_t left, std::uint32_t top, std::int32_t width, std::string caption) {
    return rooms_text(left, top, width, 0xFFFF, std::move(caption));
}
// Makes one control that holds all the items. Item k starts at k * step inside the control and is
// step - 2 high, which leaves a gap of 2. Four labels at step 18 give tops 0, 18, 36 and 54, items
// 16 high and a control 72 high. A step below 2 would wrap around in the cast of the height.
RchControl rooms_options(std::uint32_t left, std::uint32_t top, std::int32_t width, std::uint16_t id,
                         const std::vector<std::string>& labels, std::uint16_t step = 18) {
    std::vector<RchOption> items;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        items.push_back({0, static_cast<std::uint16_t>(k * step), static_cast<std::uint16_t>(width),
                         static_cast<std::uint16_t>(step - 2), 0, 0, file_text(labels[k]), ""});
    }
    return rch_item(11, left, top, width, static_cast<std::int32_t>(step * labels.size()), "",
                    options_tail(items, 0, 0, {{{0, 0, 0}, {255, 0, 0}, {128, 128, 128}}}), id);
}
// Each entry of `columns` is the left edge of one column within the list; the other two values of
// a stop are the same for all. The default is a single column at 0.
RchControl rooms_list(std::uint32_t left, std::uint32_t top, std::int32_t width, std::int32_t height, std::uint16_t id,
                      const std::vector<std::uint16_t>& columns = {0}) {
    std::vector<RchTabStop> stops;
    for (const std::uint16_t x : columns) stops.push_back({x, 255, 0});
    return rch_item(4, left, top, width, height, "", list_tail(stops, {}, 14, 0), id);
}
// The width is fixed at 200, so narrower places build their check box with rch_item directly.
RchControl rooms_check(std::uint32_t left, std::uint32_t top, std::uint16_t id, std::string caption) {
    return rch_item(13, left, top, 200, 14, file_text(caption), check_tail(false), id);
}
// A button with its picture and hover picture (drawn with the caption by the buttons pass); with
// picture 0 a text button, which shows the text its screen writes into it (an option's value).
RchControl rooms_button(std::uint32_t left, std::uint32_t top, std::int32_t width, std::uint16_t picture,
                        std::uint16_t id, std::string caption) {
    if (picture == 0) return rch_item(2, left, top, width, 24, file_text(caption), button_tail(0, 0, true), id);
    // The hover picture is the number after the normal one, so a caller's picture takes up two
    // numbers. That is why the pictures passed in go up in twos: 3901 brings 3902 with it, and the
    // next button starts at 3903.
    return rch_item(2, left, top, width, 24, file_text(caption),
                    button_tail(picture, static_cast<std::uint16_t>(picture + 1), false), id);
}
// Only for the flat horizontal sliders. The year planner's two upright ones need another size and
// tail and are built in place.
RchControl rooms_slider(std::uint32_t left, std::uint32_t top, std::int32_t width, std::uint16_t id) {
    return rch_item(8, left, top, width, 16, "", slider_tail(0, 0), id);
}
// Replaces the controls of the sample dialog with the given ones, then appends OK as id 1 and, if
// wanted, Cancel as id 2. Callers must therefore keep ids 1 and 2 free, as well as the strip from
// x 490 to 620 below y 440.
RchDialog rooms_dialog(std::uint16_t number, std::string title, std::vector<RchControl> controls, bool cancel = true) {
    RchDialog d = sample_dialog(number, file_text(title));
    d.controls = std::move(controls);
    d.controls.push_back(rch_item(2, 490, 440, 60, 24, "OK", button_tail(kOkPicture, kOkHoverPicture, false), 1));
    if (cancel) {
        d.controls.push_back(
            rch_item(2, 560, 440, 60, 24, "Abbruch", button_tail(kCancelPicture, kCancelHoverPicture, false), 2));
    }
    return d;
}
// Counts from 1, so ("Tag", 7) gives "Tag 1" to "Tag 7"; n = 0 gives an empty list.
std::vector<std::string> rooms_numbered(const char* word, std::size_t n) {
    std::vector<std::string> labels;
    for (std::size_t k = 0; k < n; ++k) labels.push_back(fmt::format("{} {}", word, k + 1));
    return labels;
}

// The game menu's settings: music (mode, sounds, playlist), the options (each value a button
// that steps it, the auto-save interval on a slider) and the 3D settings.
void rooms_settings(GameInstallationPlan& plan) {
    plan.dialogs.push_back(rooms_dialog(
        259, "Musik",
        {rooms_label(40, 40, 200, "Musik:"),
         rooms_options(40, 60, 200, 6451, {"Aus", "Zufällig", "Der Reihe nach", "Eigene Liste"}),
         rooms_check(40, 140, 3696, "Geräusche"), rooms_options(40, 170, 200, 6452, {"Stück spielen"}),
         rooms_label(300, 40, 200, "Eigene Liste:"), rooms_list(300, 60, 300, 300, 6453)}));

    std::vector<RchControl> options;
    // Each switch by what the game does with it, the auto-save first, where a newcomer looks; a
    // switch whose use the game does not tell keeps its number among the game's options.
    struct OptionRow {
        // The id of the button that carries the value. The label beside it is a plain rooms_label.
        std::uint16_t control;
        std::string label;
    };
    // The order here is the order on screen, first down the left column and then down the right.
    // The numbers in the labels do not simply follow the ids (6331 is "Option 11", 6330 is "Option
    // 12"), so move a row as a pair and do not compute one half from the other.
    const OptionRow rows[] = {
        {6335, "Automatisch speichern"}, {6322, "Vorschau vor dem Spiel"}, {6342, "Ereignisse"},
        {6350, "Vornamen tauschen"},     {6320, "Option 1"},              {6321, "Option 2"},
        {6323, "Option 4"},              {6324, "Option 5"},              {6325, "Option 6"},
        {6326, "Option 7"},              {6327, "Option 8"},              {6328, "Option 9"},
        {6329, "Option 10"},             {6331, "Option 11"},             {6330, "Option 12"},
        {6332, "Option 13"},             {6333, "Option 14"},             {6334, "Option 15"},
        {6336, "Option 17"},             {6337, "Option 18"},             {6338, "Option 19"},
        {6339, "Option 20"},             {6340, "Option 21"},             {6341, "Option 22"},
        {6343, "Option 24"},             {6344, "Option 25"},             {6345, "Option 26"},
        {6349, "Option 31"},
    };
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        // Fourteen rows to a column: k = 13 lands at (20, 378), k = 14 at (330, 40) and k = 27,
        // the last, at (330, 378). The 28 rows fill both columns; one more would open a third at x
        // 640, to the right of everything else in the dialog.
        const auto x = static_cast<std::uint32_t>(20 + 310 * (k / 14));
        const auto y = static_cast<std::uint32_t>(40 + 26 * (k % 14));
        // The label is 16 high and the button 24, so 4 down centres the one on the other.
        options.push_back(rooms_label(x, y + 4, 170, rows[k].label));
        options.push_back(rooms_button(x + 175, y, 120, 0, rows[k].control, ""));
    }
    // The grid's last buttons end at y 402, so this line at 412 and the two buttons at 436 fit
    // below it. Making the rows taller than 26 means moving these too.
    options.push_back(rooms_label(20, 412, 150, "Speichern alle Wochen:"));
    options.push_back(rooms_slider(180, 412, 200, 6348));
    options.push_back(rooms_text(390, 412, 90, 6347));
    // This button and the next are also made without a caption, so rooms_value_captions fills them
    // along with those of the grid.
    options.push_back(rooms_button(20, 436, 140, 0, 6346, ""));
    options.push_back(rooms_button(170, 436, 140, 0, 6352, ""));
    plan.dialogs.push_back(rooms_dialog(503, "Optionen", std::move(options)));
    // Text 4653 + v is the wording of value v: 4653 "Aus", 4654 "Ein", 4655 "Stufe 2", up to 4685
    // "Stufe 32". The block takes 33 consecutive text numbers.
    for (std::uint16_t v = 0; v <= 32; ++v) {
        plan.texts.push_back({static_cast<std::uint16_t>(4653 + v), v == 0 ? "Aus" : v == 1 ? "Ein" : fmt::format("Stufe {}", v)});
    }

    plan.dialogs.push_back(rooms_dialog(
        511, "3D-Einstellungen",
        {rooms_label(40, 40, 200, "Darstellung:"), rooms_options(40, 60, 200, 6466, {"Einfach", "Mittel", "Fein"}),
         rooms_label(300, 40, 200, "Kamera:"), rooms_options(300, 60, 200, 6475, {"Nah", "Mittel", "Weit"}),
         rooms_check(40, 140, 6467, "Schatten"), rooms_check(40, 160, 6468, "Zuschauer"),
         rooms_check(40, 180, 6472, "Wetter"), rooms_check(40, 200, 6473, "Zeitlupe"),
         rooms_check(40, 220, 6474, "Spielernamen"), rooms_label(300, 140, 200, "Auflösung:"),
         rch_item(5, 300, 160, 150, 20, "", combo_tail({}, 120, 0), 6469)}));
}

// The hub's own dialogs: the duties, the special dialog (its menu closes it with the chosen
// automatic line-up), the bonus and the fine.
void rooms_hub_dialogs(GameInstallationPlan& plan) {
    // Six items of 18 end at y 148, just above the list at 160. A seventh would end at 166 and
    // overlap it.
    plan.dialogs.push_back(rooms_dialog(
        418, "Aufgaben",
        {rooms_options(20, 40, 600, 5340,
                       {"Kapitän", "Elfmeter", "Freistöße", "Ecken", "Einwürfe", "Spielmacher"}, 18),
         rooms_list(20, 160, 600, 240, 5339, {0, 200, 260, 320}), rooms_text(20, 410, 600, 5341)},
        false));
    // The line-up variants the hub's automatic line-up knows, as the menu's items.
    plan.dialogs.push_back(rooms_dialog(
        386, "Sonderwünsche",
        {rooms_options(20, 40, 200, 5330, rooms_numbered("Aufstellung", 11), 18),
         rooms_label(240, 40, 180, "Stammspieler:"), rooms_list(240, 60, 180, 300, 5336, {0, 120, 150}),
         rooms_label(440, 40, 180, "Reservisten:"), rooms_list(440, 60, 180, 300, 5337, {0, 120, 150}),
         rooms_check(240, 380, 5338, "Jugend bevorzugen"), rooms_check(240, 400, 6355, "Erfahrene bevorzugen")},
        false));
    plan.dialogs.push_back(rooms_dialog(
        195, "Prämie",
        {rooms_options(20, 40, 200, 2947, {"Für einen Spieler", "Für die Mannschaft"}),
         rooms_list(20, 90, 250, 300, 2945), rooms_label(300, 90, 200, "Betrag:"), rooms_slider(300, 110, 250, 2942),
         rooms_text(300, 130, 250, 2941)}));
    plan.dialogs.push_back(rooms_dialog(
        85, "Strafe",
        {rooms_list(20, 40, 250, 330, 1866), rooms_label(300, 40, 200, "Betrag:"), rooms_slider(300, 60, 250, 1865),
         rooms_text(300, 80, 250, 1863), rooms_options(300, 120, 250, 6196, {"Locker", "Normal", "Streng"}),
         rooms_button(300, 200, 100, 3907, 1867, "Bestrafen"), rooms_button(410, 200, 100, 3909, 1868, "Gespräch")}));
}

// The navigation bar's rooms: the comparison with the next opponent, the year planner (its
// symbols are texts that a player picks up and drags onto a day), the week's appointments with
// their appointment dialog, and the board.
void rooms_bar_dialogs(GameInstallationPlan& plan) {
    // The comparison: the pitch takes the left (x 14..509, where the screen puts the tokens), its
    // choices and the two clubs' figures stand in the column at the right.
    std::vector<RchControl> pitch;
    // The tokens get the consecutive ids 5620 to 5641 and all start at (0, 0), since their real
    // places are set later by the screen.
    for (std::uint16_t k = 0; k < 22; ++k) pitch.push_back(rch_item(7, 0, 0, 60, 16, "", {}, static_cast<std::uint16_t>(5620 + k)));
    pitch.push_back(rooms_options(515, 30, 120, 5618, {"Deckung", "Räume"}));
    pitch.push_back(rch_item(5, 515, 70, 120, 20, "", combo_tail({}, 120, 0), 5619));
    // Built directly because the column is only 120 wide, from x 515 to 635, and rooms_check would
    // make the box 200 wide.
    pitch.push_back(rch_item(13, 515, 96, 120, 14, file_text("Pressing"), check_tail(false), 5662));
    pitch.push_back(rch_item(13, 515, 114, 120, 14, file_text("Abseitsfalle"), check_tail(false), 5663));
    pitch.push_back(rooms_button(515, 136, 120, 3905, 5664, "Gegner"));
    // These arrays are read in parallel: index k of own, other and bars makes up one row, and
    // own_lines and other_lines pair up the same way. The ids follow no regular pattern, so
    // reordering one array alone would put figures of different kinds side by side.
    const std::uint16_t own[] = {5612, 5613, 5614, 5615, 5616, 5617};
    const std::uint16_t other[] = {1744, 1745, 1746, 1747, 1748, 1749};
    const std::uint16_t own_lines[] = {1730, 5661, 1732, 1733};
    const std::uint16_t other_lines[] = {1734, 1735, 1736, 1737};
    const std::uint16_t bars[] = {1710, 1701, 1703, 1700, 1706, 1708};
    for (std::uint32_t k = 0; k < 6; ++k) {
        // Each row takes 24: texts 16 high, the bar of 4 right below them and 4 free. The sixth
        // row's bar ends at y 310, which leaves room for the plain lines from 320.
        pitch.push_back(rooms_text(515, 170 + 24 * k, 58, own[k]));
        pitch.push_back(rooms_text(577, 170 + 24 * k, 58, other[k]));
        pitch.push_back(rch_item(15, 515, 186 + 24 * k, 120, 4, "", {}, bars[k]));
    }
    for (std::uint32_t k = 0; k < 4; ++k) {
        pitch.push_back(rooms_text(515, 320 + 20 * k, 58, own_lines[k]));
        pitch.push_back(rooms_text(577, 320 + 20 * k, 58, other_lines[k]));
    }
    plan.dialogs.push_back(rooms_dialog(78, "Vergleich", std::move(pitch), false));
    plan.texts.push_back({4241, "%s gegen %s"});
    plan.dialogs.push_back(rooms_dialog(476, "Kader des Gegners", {rooms_list(20, 40, 600, 380, 5261, {0, 200, 260})}, false));

    plan.dialogs.push_back(rooms_dialog(
        348, "Jahresplaner",
        {rooms_options(20, 40, 100, 4776, {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August",
                                           "September", "Oktober", "November", "Dezember"}),
         rooms_list(130, 40, 370, 390, 4459, {0, 90, 250}), rooms_text(510, 44, 95, 5133, "Termin A"),
         rch_item(8, 608, 40, 20, 40, "", slider_tail(1, 0x100), 5134), rooms_text(510, 94, 95, 5135, "Termin B"),
         rch_item(8, 608, 90, 20, 40, "", slider_tail(1, 0x100), 5136),
         rooms_text(510, 144, 118, 5038, "Trainingslager"), rooms_text(510, 174, 118, 5137, "Freundschaft")},
        false));

    plan.dialogs.push_back(rooms_dialog(
        413, "Termine",
        {rooms_text(20, 40, 600, 3811), rooms_options(20, 70, 300, 5034, rooms_numbered("Tag", 7), 40),
         rooms_button(360, 70, 120, 3901, 5036, "Notizen"), rooms_button(360, 100, 120, 3903, 6215, "Vorschau")},
        false));
    // Uses the same options id, 5034, as dialog 413, but with a step of 30 instead of 40. Seven
    // days then end at y 250, above the text at 260; with 40 they would reach 320 and cover it.
    plan.dialogs.push_back(rooms_dialog(
        412, "Termin", {rooms_options(20, 40, 300, 5034, rooms_numbered("Tag", 7), 30), rooms_text(20, 260, 600, 5037)}));
    plan.texts.push_back({1778, "%1.%2."});
    plan.texts.push_back({3876, file_text("Wählen Sie einen Tag für den Termin.")});

    // The six requests end at y 278 and the area beside them at 290, so the lines from 310 on
    // clear both.
    plan.dialogs.push_back(rooms_dialog(
        439, "Vorstand",
        {rooms_text(20, 40, 300, 5362), rooms_text(20, 60, 600, 5360), rooms_text(20, 100, 150, 5364),
         rooms_text(180, 100, 300, 5365), rch_item(7, 500, 40, 100, 60, "", {}, 5363), rooms_text(20, 130, 600, 5370),
         rooms_options(20, 170, 300, 5387, rooms_numbered("Anfrage", 6)), rch_item(7, 340, 170, 280, 120, "", {}, 5379),
         rooms_text(20, 310, 300, 5361), rooms_text(20, 330, 300, 5371), rooms_text(20, 350, 300, 5375)},
        false));
}

// The network game's player: two names.
void rooms_network(GameInstallationPlan& plan) {
    // Neither edit field is given an id, so they differ only by position and by their order in
    // this list. Keep the first name ahead of the surname.
    plan.dialogs.push_back(rooms_dialog(474, "Netzwerkspiel",
                                        {rooms_label(40, 60, 200, "Vorname:"),
                                         rch_item(10, 40, 80, 200, 18, "", edit_tail(20)),
                                         rooms_label(40, 110, 200, "Nachname:"),
                                         rch_item(10, 40, 130, 200, 18, "", edit_tail(20))}));
}

// The options dialog's value buttons are text buttons that show the value their screen writes
// into them; as every button of a dialog file they carry a caption of their own, which a button
// shows until then.
void rooms_value_captions(GameInstallationPlan& plan) {
    // Searches the whole plan but changes only dialog 503, and there only buttons (kind 2) whose
    // caption is still empty. OK and Cancel already have theirs and stay as they are.
    for (RchDialog& dialog : plan.dialogs) {
        if (dialog.number != 503) continue;
        for (RchControl& c : dialog.controls) {
            if (c.kind == 2 && c.caption.empty()) c.caption = file_text("Wert");
        }
    }
}

}  // namespace

void office_rooms_dialogs(GameInstallationPlan& plan) {
    rooms_settings(plan);
    // Has to follow rooms_settings, which adds dialog 503. Run earlier, it would find nothing to
    // fill and the value buttons would stay blank without any error.
    rooms_value_captions(plan);
    rooms_hub_dialogs(plan);
    rooms_bar_dialogs(plan);
    rooms_network(plan);
}
// Empty because this area adds only dialogs, texts and pictures; the world and save steps at the
// end do nothing for the same reason.
void office_rooms_exe(PeBuilder&) {}
void office_rooms_files(GameInstallationPlan& plan) {
    // The year planner's symbols as they are dragged: one small tile each.
    for (const auto& [number, red, green, blue] : {std::tuple{std::uint16_t{2613}, 90, 150, 90},
                                                   std::tuple{std::uint16_t{2617}, 90, 120, 180},
                                                   std::tuple{std::uint16_t{2618}, 180, 150, 80},
                                                   std::tuple{std::uint16_t{2619}, 170, 90, 90}}) {
        // The name ties the two entries together: the graphics list maps the number to it and the
        // archive stores the picture under it, as "Bilder/Symbol2613.bmp" for 2613. Both are
        // appended without looking for an existing entry, so no other area may use these four
        // numbers. The colour parts are plain ints cut down to 8 bits below, so keep them within 0
        // to 255.
        const std::string name = fmt::format("Bilder/Symbol{}.bmp", number);
        plan.graphics.push_back({number, name});
        plan.main_archive.push_back({name, bmp_file(filled_pixels(24, 24, static_cast<std::uint8_t>(red),
                                                                  static_cast<std::uint8_t>(green),
                                                                  static_cast<std::uint8_t>(blue), 255)),
                                     false});
    }
}
void office_rooms_world(WorldBuilder&) {}
void office_rooms_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
