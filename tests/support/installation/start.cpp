#include "support/installation/start.hpp"

#include <cstdint>
#include <vector>

#include "support/media_writer.hpp"

namespace qz::testkit::installation {

void start_dialogs(GameInstallationPlan&) {}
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
