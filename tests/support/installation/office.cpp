#include "support/installation/office.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "support/picture_writer.hpp"
#include "support/readable_look.hpp"

namespace qz::testkit::installation {
namespace {

// The bar's buttons, each named after where it leads; the last one continues the week.
constexpr std::array<const char*, kOfficeBarButtons> kOfficeBarLabels = {
    "Büro",      "Vergleich",    "Taktik",       "Saisontraining", "Trainingswoche", "Einzeltraining", "Jahresplaner",
    "Termine",   "Finanzen",     "Bilanz",       "Mannschaft",     "Stadion",        "Kontakte",       "Vorstand",
    "Statistik", "Nationalteam", "Persönliches", "Menü",           "Weiter"};

// Button b of the bar starts at this x and is 32 pixels wide, as the bar's positions in the
// executable say.
constexpr std::uint32_t office_bar_left(std::uint16_t b) { return 16u + 32u * b; }
constexpr std::uint32_t kOfficeBarWidth = 640;
constexpr std::uint32_t kOfficeBarHeight = 32;
constexpr std::uint32_t kOfficeBarFace = 32;

// What a face of 32 pixels can show of a label: its first four letters; the last button says
// where it leads.
std::string office_bar_short(std::uint16_t b) {
    if (b + 1 == kOfficeBarButtons) return ">>";
    std::string shown;
    std::string_view label = kOfficeBarLabels[b];
    // Four letters, a letter of two UTF-8 bytes counted once.
    for (int letters = 0; !label.empty() && letters < 4; ++letters) {
        const std::size_t n = (static_cast<unsigned char>(label[0]) & 0xE0) == 0xC0 ? 2 : 1;
        shown += label.substr(0, n);
        label.remove_prefix(n);
    }
    return shown;
}

// One look of the whole bar (plain, current, covered or hovered): a raised face with its short
// label for every button at its place, mixed `tint_share` percent towards `tint`. The bar cuts
// the columns of a button out of the look it needs, so every look carries every face.
Pixels office_bar_picture(bool hovered, std::array<std::uint8_t, 3> tint, std::uint32_t tint_share) {
    Pixels bar = button_picture(kOfficeBarWidth, kOfficeBarHeight, "", false);
    for (std::uint16_t b = 0; b < kOfficeBarButtons; ++b) {
        // The picture's captions are drawn from UTF-8, as the program shows texts.
        const Pixels face = button_picture(kOfficeBarFace, kOfficeBarHeight, office_bar_short(b), hovered);
        for (std::uint32_t y = 0; y < kOfficeBarHeight; ++y) {
            const auto from = face.rgba.begin() + static_cast<std::ptrdiff_t>(std::size_t{y} * kOfficeBarFace * 4);
            const auto to = bar.rgba.begin() + static_cast<std::ptrdiff_t>((std::size_t{y} * kOfficeBarWidth + office_bar_left(b)) * 4);
            std::copy(from, from + kOfficeBarFace * 4, to);
        }
    }
    for (std::size_t i = 0; i < bar.rgba.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            bar.rgba[i + c] = static_cast<std::uint8_t>((bar.rgba[i + c] * (100 - tint_share) + tint[c] * tint_share) / 100);
        }
    }
    return bar;
}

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

    // The line-up's tips take the upper left (the pitch, x 14..413, y 52..256) and the
    // substitutes' tips the upper right (x 530..629); between them the page button, the list's
    // mode, the match and strength texts; below, the squad list with its actions and, beside it,
    // the sort panels.
    RchDialog hub = sample_dialog(147, file_text("Büro"));
    hub.controls = {
        rch_item(2, 500, 420, 60, 24, "OK", button_tail(1272, 1273, false), 1),
        // Under the pitch, wide enough for the office's eleven columns and the status picture at
        // 403, clear of the scroll bar.
        rch_item(4, 10, 262, 440, 108, "", list_tail({{0, 255, 0}, {150, 255, 0}, {200, 255, 0}}, {}, 14, 0), 2509),
    };
    for (std::uint16_t k = 0; k < 18; ++k) {
        hub.controls.push_back(rch_item(7, 0, 0, 99, 24, "", {}, static_cast<std::uint16_t>(2510 + k)));
    }
    for (std::uint16_t k = 0; k < 6; ++k) {
        hub.controls.push_back(
            rch_item(1, 420, static_cast<std::uint32_t>(150 + 16 * k), 90, 14, "", text_tail({0, 0, 0}, 0),
                     static_cast<std::uint16_t>(2549 + k)));
    }
    // Between the pitch and the substitutes: the line-up's page, the list's mode, the next match
    // and the line's figures.
    hub.controls.push_back(rch_item(3, 420, 30, 32, 24, "", state_button_tail({kBmpGraphic, kBmpGraphic}, false), 2571));
    hub.controls.push_back(rch_item(11, 420, 60, 105, 36, "", options({"Aufstellung", "Ersatzbank"}, 18, 100, 110), 2572));
    hub.controls.push_back(rch_item(1, 420, 100, 105, 14, "", text_tail({0, 0, 0}, 0), 2547));
    hub.controls.push_back(rch_item(1, 420, 116, 105, 14, "", text_tail({0, 0, 0}, 0), 2548));
    hub.controls.push_back(rch_item(1, 420, 132, 100, 14, "", text_tail({0, 0, 0}, 0), 2556));
    // The actions in two rows under the squad list.
    const std::vector<std::string> actions = {"Kaderansicht", "Formationen", "Formation speichern", "Aufgaben",
                                              "Jugend",       "Amateure",    "Medizin",             "Gegner"};
    hub.controls.push_back(rch_item(11, 10, 374, 440, 36, "", options(actions, 18, 2, 110), 5266));
    // Beside the squad list, two columns of rows 18 pixels apart: a row of the remastered look is
    // 16 high.
    hub.controls.push_back(rch_item(11, 455, 262, 180, 108, "", options(numbered("Sortierung", 11), 18, 6, 90), 5514));
    hub.controls.push_back(rch_item(11, 455, 262, 180, 108, "", options(numbered("Spalte", 10), 18, 6, 90), 5515));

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
    for (std::uint16_t b = 0; b < kOfficeBarButtons; ++b) {
        texts.push_back({static_cast<std::uint16_t>(kOfficeBarTexts + b), file_text(kOfficeBarLabels[b])});
    }
    return texts;
}

// The calendar: the backgrounds of its dialogs with two to five days (one picture for all four),
// the day marker (seven frames of 120 × 56 one under the other, 63 pixels apart) and the frame's
// picture.
void office_calendar_files(GameInstallationPlan& plan) {
    const std::string background = "Hintergruende/Kalendertage.bmp";
    for (const std::uint16_t number : kOfficeCalendarBackgrounds) plan.graphics.push_back({number, background});
    plan.main_archive.push_back({background, bmp_file(dialog_background(kCalendarBackground)), false});

    Pixels marker = filled_pixels(120, 63 * 6 + 56, 240, 240, 236);
    for (std::uint32_t m = 0; m < 7; ++m) {
        for (std::uint32_t y = 63 * m; y < 63 * m + 56; ++y) {
            for (std::uint32_t x = 0; x < 120; ++x) {
                const bool edge = x < 3 || x >= 117 || y < 63 * m + 3 || y >= 63 * m + 53;
                std::uint8_t* at = &marker.rgba[(std::size_t{y} * marker.width + x) * 4];
                at[0] = edge ? 210 : 252;
                at[1] = edge ? 150 : 240;
                at[2] = edge ? 30 : 200;
            }
        }
    }
    plan.graphics.push_back({kOfficeDayMarker, "Bilder/Tagesmarke.bmp"});
    plan.main_archive.push_back({"Bilder/Tagesmarke.bmp", bmp_file(marker), false});

    // The frame's picture beside the note (160 × 48, as its control).
    plan.graphics.push_back({kOfficeCalendarFrame, "Bilder/Kalenderrahmen.bmp"});
    plan.main_archive.push_back({"Bilder/Kalenderrahmen.bmp", bmp_file(filled_pixels(160, 48, 200, 214, 190, 255)), false});
}

// The bar's looks in place of the readable look's plain strips, which show no button.
void office_bar_files(GameInstallationPlan& plan) {
    struct Look {
        std::uint16_t graphic;
        const char* name;
        bool hovered;
        std::array<std::uint8_t, 3> tint;
        std::uint32_t share;
    };
    const Look looks[] = {
        {kOfficeBarPicture, "Leisten/BueroLeiste.bmp", false, {226, 224, 218}, 0},
        {kOfficeBarCurrent, "Leisten/BueroAktuell.bmp", false, {110, 140, 200}, 45},
        {kOfficeBarHover, "Leisten/BueroHover.bmp", true, {244, 226, 150}, 30},
        {kOfficeBarCovered, "Leisten/BueroGesperrt.bmp", false, {150, 150, 150}, 65},
        {kOfficeBarHoverOdd, "Leisten/BueroHover2.bmp", true, {244, 226, 150}, 30},
    };
    for (const Look& look : looks) {
        const std::uint16_t number = look.graphic;
        std::vector<std::string> old_names;
        for (const RchText& g : plan.graphics) {
            if (g.number == number) old_names.push_back(g.text);
        }
        std::erase_if(plan.graphics, [number](const RchText& g) { return g.number == number; });
        std::erase_if(plan.main_archive, [&old_names](const ArchiveEntry& e) {
            return std::find(old_names.begin(), old_names.end(), e.name) != old_names.end();
        });
        plan.graphics.push_back({number, look.name});
        plan.main_archive.push_back({look.name, bmp_file(office_bar_picture(look.hovered, look.tint, look.share)), false});
    }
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
        const std::uint32_t x = office_bar_left(b);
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
    office_bar_files(plan);
    office_calendar_files(plan);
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
