#include "support/installation/office.hpp"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "support/picture_writer.hpp"
#include "support/readable_look.hpp"

namespace qz::testkit::installation {
namespace {

// The office of the running game: the hub with its squad list, line-up places, panels and
// action groups (147), the menu hub of a manager without a club (302), the question pop-up
// (384), and the frame (2) and panel (460) the calendar dialogs are made of.
std::vector<RchDialog> office_dialog_records() {
    // Items `step` pixels apart, in columns of `per_column` items `column` pixels apart.
    const auto options = [](const std::vector<std::string>& labels, std::uint16_t step, std::size_t per_column = 100,
                            std::uint16_t column = 150) {
        std::vector<RchOption> items;
        for (std::size_t k = 0; k < labels.size(); ++k) {
            const auto x = static_cast<std::uint16_t>(column * (k / per_column));
            const auto y = static_cast<std::uint16_t>(step * (k % per_column));
            items.push_back({x, y, static_cast<std::uint16_t>(column - 5), static_cast<std::uint16_t>(step - 2), 0, 0,
                             file_text(labels[k]), ""});
        }
        return options_tail(items, 0, 0, {{{0, 0, 0}, {255, 0, 0}, {128, 128, 128}}});
    };
    const auto numbered = [](const char* word, std::size_t n) {
        std::vector<std::string> labels;
        for (std::size_t k = 0; k < n; ++k) labels.push_back(fmt::format("{} {}", word, k));
        return labels;
    };

    RchDialog hub = sample_dialog(147, file_text("Büro"));
    hub.controls = {
        rch_item(2, 500, 420, 60, 24, "OK", button_tail(1272, 1273, false), 1),
        // Wide enough for the office's eleven columns and the status picture at 403, clear of the
        // scroll bar.
        rch_item(4, 10, 40, 440, 144, "", list_tail({{0, 255, 0}, {150, 255, 0}, {200, 255, 0}}, {}, 14, 0), 2509),
    };
    for (std::uint16_t k = 0; k < 18; ++k) {
        hub.controls.push_back(rch_item(7, 0, 0, 99, 24, "", {}, static_cast<std::uint16_t>(2510 + k)));
    }
    for (std::uint16_t k = 0; k < 6; ++k) {
        hub.controls.push_back(
            rch_item(1, 330, static_cast<std::uint32_t>(250 + 16 * k), 90, 14, "", text_tail({0, 0, 0}, 0),
                     static_cast<std::uint16_t>(2549 + k)));
    }
    hub.controls.push_back(rch_item(1, 10, 250, 300, 14, "", text_tail({0, 0, 0}, 0), 2547));
    hub.controls.push_back(rch_item(1, 10, 266, 300, 14, "", text_tail({0, 0, 0}, 0), 2548));
    hub.controls.push_back(rch_item(1, 10, 282, 100, 14, "", text_tail({0, 0, 0}, 0), 2556));
    // Under the squad list, beside the line's figures: the list's mode and the line-up's page.
    hub.controls.push_back(rch_item(3, 280, 282, 32, 24, "", state_button_tail({kBmpGraphic, kBmpGraphic}, false), 2571));
    hub.controls.push_back(rch_item(11, 120, 282, 150, 36, "", options({"Aufstellung", "Ersatzbank"}, 18), 2572));
    // The actions in two rows under the squad list, clear of the column of substitutes on the
    // right, whose tips would cover them.
    const std::vector<std::string> actions = {"Kaderansicht", "Formationen", "Formation speichern", "Aufgaben",
                                              "Jugend",       "Amateure",    "Medizin",             "Gegner"};
    hub.controls.push_back(rch_item(11, 10, 190, 440, 36, "", options(actions, 18, 2, 110), 5266));
    // Two columns of rows 18 pixels apart: a row of the remastered look is 16 high.
    hub.controls.push_back(rch_item(11, 10, 320, 300, 120, "", options(numbered("Sortierung", 11), 18, 6), 5514));
    hub.controls.push_back(rch_item(11, 10, 320, 300, 120, "", options(numbered("Spalte", 10), 18, 6), 5515));

    RchDialog menu = sample_dialog(302, file_text("Menü"));
    menu.controls = {
        rch_item(2, 500, 420, 60, 24, "OK", button_tail(1272, 1273, false), 1),
        rch_item(11, 40, 60, 200, 200, "",
                 options({"Spiel", "Musik", "Spiel speichern", "Hauptmenü", "Spiel beenden", "Karriere beenden",
                          "Optionen", "3D-Einstellungen", "Spielzeit"},
                         20),
                 4035),
    };

    RchDialog question = sample_dialog(384, "Frage");
    question.controls = {
        rch_item(1, 20, 20, 400, 40, "", text_tail({0, 0, 0}, 0), 4738),
        rch_item(2, 300, 420, 60, 24, "Ja", button_tail(1272, 1273, false), 4741),
        rch_item(2, 370, 420, 60, 24, "Nein", button_tail(1260, 1261, false), 2),
    };

    // The calendar's controls lie where the remastered look sets its cards and bands, across the
    // width of the classic dialog: laid out over a narrower span, those would run past the
    // canvas's right edge. The frame's note and picture at the foot, each panel's lines, figures,
    // charts and crest within its 507 x 100 pixels.
    const auto text = [](std::uint32_t left, std::uint32_t top, std::int32_t width, std::uint16_t id,
                         const char* caption = "") {
        return rch_item(1, left, top, width, 14, file_text(caption), text_tail({0, 0, 0}, 0), id);
    };
    const auto picture = [](std::uint32_t left, std::uint32_t top, std::int32_t width, std::int32_t height,
                            std::uint16_t id) { return rch_item(7, left, top, width, height, "", {}, id); };
    RchDialog frame = sample_dialog(2, "Kalender");
    frame.controls = {rch_item(2, 578, 440, 60, 24, "OK", button_tail(1272, 1273, false), 1), text(110, 444, 288, 5844),
                      picture(410, 420, 160, 48, 5811)};
    RchDialog panel = sample_dialog(460, "Tag");
    panel.controls = {text(6, 2, 495, 5826),       text(6, 22, 168, 1020),  text(6, 36, 168, 1021),
                      text(6, 56, 80, 5824),       text(90, 56, 80, 5825),  text(6, 68, 80, 5827),
                      text(90, 68, 80, 5828),      picture(180, 20, 40, 74, 5802), picture(231, 20, 40, 74, 5803),
                      text(285, 26, 140, 5959, "Form"), text(285, 44, 140, 5960, "Stimmung"),
                      picture(440, 26, 56, 56, 5801)};
    return {std::move(hub), std::move(menu), std::move(question), std::move(frame), std::move(panel)};
}

// The texts of the office: captions, the navigation bar's labels, the pop-up's entries and the
// questions and messages the hub asks and shows.
std::vector<RchText> office_text_records() {
    std::vector<RchText> texts = {
        {1997, "%1.%2.%3"},
        {2515, file_text("Büro von")},
        {2527, file_text("Menü von")},
        {3238, file_text("Für diese Woche ist nichts geplant. Trotzdem weiter?")},
        {4036, "Info"},
        {4044, "Beobachten"},
        {4045, file_text("Gespräch")},
        {4046, "Sperren"},
        {4066, file_text("Prämie")},
        {4067, "Strafe"},
        {2689, file_text("Zurück zum Hauptmenü?")},
        {2690, "Spiel beenden?"},
        {2691, "Karriere beenden?"},
        {3131, file_text("Diese Aufstellung ist für den Verein nicht möglich.")},
        {4594, "Im Netzwerkspiel kann nicht gespeichert werden."},
        {5071, "Formation %s speichern?"},
        {2502, "Nachricht"},
    };
    // Each button named after where it leads; the last one continues the week.
    constexpr std::array<const char*, kOfficeBarButtons> kBarLabels = {
        "Büro",       "Vergleich",     "Taktik",     "Saisontraining", "Trainingswoche", "Einzeltraining", "Jahresplaner",
        "Termine",    "Finanzen",      "Bilanz",     "Mannschaft",     "Stadion",        "Kontakte",       "Vorstand",
        "Statistik",  "Nationalteam",  "Persönliches", "Menü",         "Weiter"};
    for (std::uint16_t b = 0; b < kOfficeBarButtons; ++b) {
        texts.push_back({static_cast<std::uint16_t>(kOfficeBarTexts + b), file_text(kBarLabels[b])});
    }
    return texts;
}
// The hub's second variant (429), which the office shows once "Kaderansicht" is chosen: the
// controls of 147, whose line-up places the program turns into pitch markers.
RchDialog office_second_hub(const std::vector<RchDialog>& dialogs) {
    const auto hub = std::find_if(dialogs.begin(), dialogs.end(), [](const RchDialog& d) { return d.number == 147; });
    RchDialog second = *hub;
    second.number = 429;
    second.identifier = "IDD_DIALOG429";
    return second;
}
}  // namespace

void office_dialogs(GameInstallationPlan& plan) {
    for (RchDialog& dialog : office_dialog_records()) plan.dialogs.push_back(std::move(dialog));
    plan.dialogs.push_back(office_second_hub(plan.dialogs));
    for (RchText& text : office_text_records()) plan.texts.push_back(std::move(text));
    // The week overlay, shown after every week the game plays.
    plan.dialogs.push_back(sample_dialog(381, file_text("Woche")));
}

void office_exe(PeBuilder& exe) {
    // The navigation bar: 19 buttons of 32 pixels side by side, each with its label text.
    std::vector<std::uint8_t> positions;
    std::vector<std::uint8_t> labels;
    for (std::uint16_t b = 0; b < kOfficeBarButtons; ++b) {
        const std::uint32_t x = 16u + 32u * b;
        const std::uint32_t text = kOfficeBarTexts + b;
        for (int i = 0; i < 2; ++i) positions.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
        for (int i = 0; i < 4; ++i) labels.push_back(static_cast<std::uint8_t>(text >> (8 * i)));
    }
    exe.poke_bytes(kNavigationBarPositions, positions);
    exe.poke_bytes(kNavigationBarLabels, labels);
    // The duty marks of the line-up places: one small picture for all six.
    std::vector<std::uint8_t> marks;
    for (int k = 0; k < 6; ++k) {
        for (int i = 0; i < 4; ++i) marks.push_back(static_cast<std::uint8_t>(kDutyMarkPicture >> (8 * i)));
    }
    exe.poke_bytes(kDutyMarkTexts, marks);
}

void office_files(GameInstallationPlan& plan) {
    // The frames of the office's player tips and the background of its second panel. The card
    // look writes its name and marks in white and its grades in green, blue and red: its frame is
    // dark.
    for (const auto& [number, name, pixels] :
         {std::tuple{std::uint16_t{1253}, "Bilder/Karte.bmp", filled_pixels(99, 24, 44, 62, 80, 255)},
          std::tuple{std::uint16_t{1255}, "Bilder/Rahmen.bmp", filled_pixels(99, 24, 236, 236, 236, 255)},
          std::tuple{std::uint16_t{2259}, "Bilder/Tafel.bmp", filled_pixels(300, 120, 210, 220, 200, 255)},
          std::tuple{kDutyMarkPicture, "Bilder/Aufgabe.bmp", filled_pixels(10, 10, 200, 40, 40, 255)}}) {
        plan.graphics.push_back({number, name});
        plan.main_archive.push_back({name, bmp_file(pixels), false});
    }
}

// The saved game's squad, line-up and pitch places come with the small installation's world.
void office_world(WorldBuilder&) {}
void office_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
