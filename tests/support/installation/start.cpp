#include "support/installation/start.hpp"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "support/media_writer.hpp"
#include "support/readable_look.hpp"

namespace qz::testkit::installation {
namespace {

RchDialog start_setup_dialog(std::uint16_t number, std::string_view title) {
    RchDialog d = sample_dialog(number, file_text(title));
    d.controls = {
        rch_item(2, 500, 420, 60, 24, "OK", button_tail(1272, 1273, false), 1),
        rch_item(2, 570, 420, 60, 24, "Abbruch", button_tail(1260, 1261, false), 2),
    };
    return d;
}

void start_new_game_dialogs(GameInstallationPlan& plan) {
    plan.dialogs.push_back(start_setup_dialog(140, "Spielrahmen"));
    plan.dialogs.push_back(start_setup_dialog(209, "Anzahl der Trainer"));
    RchDialog name = start_setup_dialog(212, "Name");
    name.controls.push_back(rch_item(10, 40, 60, 200, 16, "", edit_tail(20), kNewGameFirstName));
    name.controls.push_back(rch_item(10, 40, 90, 200, 16, "", edit_tail(20), kNewGameLastName));
    plan.dialogs.push_back(std::move(name));
    plan.dialogs.push_back(start_setup_dialog(374, "Fähigkeiten"));
    plan.dialogs.push_back(start_setup_dialog(491, "Geburtstag"));
    // The summary 256 that ends the set-up is the finances area's.
}

// The message dialog with the controls its screen fills: the caption (9924) and the text (4730)
// in place of the small installation's sample controls.
void start_message_dialog(GameInstallationPlan& plan) {
    std::erase_if(plan.dialogs, [](const RchDialog& d) { return d.number == 380; });
    RchDialog message = sample_dialog(380, "Nachricht");
    message.controls = {
        rch_item(2, 290, 420, 60, 24, "OK", button_tail(1272, 1273, false), 1),
        rch_item(1, 20, 10, 600, 16, "", text_tail({0, 0, 0}, 0), 9924),
        rch_item(1, 20, 40, 600, 300, "", text_tail({0, 0, 0}, 0), 4730),
    };
    plan.dialogs.push_back(std::move(message));
}

}  // namespace

void start_dialogs(GameInstallationPlan& plan) {
    start_new_game_dialogs(plan);
    start_message_dialog(plan);
}
void start_exe(PeBuilder&) {}

void start_files(GameInstallationPlan& plan) {
    // Two seconds of intro, fading from dark to light, and two short music tracks.
    IntroPlan intro;
    intro.width = 640;
    intro.height = 480;
    intro.levels.clear();
    for (int i = 0; i < 20; ++i) intro.levels.push_back(static_cast<std::uint8_t>(20 + 10 * i));
    plan.files.emplace_back("videos/Intro.sks", intro_video(intro));
    plan.music_archive = {{"1987.wav", music_track(22050 * 4, 22050, 1)}, {"qyback.wav", music_track(22050 * 3, 22050, 2)}};
    // A playlist of those two, with sound effects on: the other modes choose tracks it lacks.
    plan.files.emplace_back("musik.cfg", std::vector<std::uint8_t>{3, 0, 1, 0, 3, 0, 0, 0});
}

void start_world(WorldBuilder&) {}
void start_save(SaveBuilder&) {}

}  // namespace qz::testkit::installation
