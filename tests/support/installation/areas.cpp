// The demo installation (`demo_game()`, what `qz_make_installation` and scripts/demo write) is
// the small installation plus the parts of the screen areas listed in kAreas below. An area is
// one file pair here, <area>.hpp and <area>.cpp, with five functions that add its kind of parts:
//
//   <area>_dialogs(GameInstallationPlan&)  dialogs (plan.dialogs) and texts (plan.texts, the
//                                          text list; plan.string_table, the dialog file's
//                                          table). They run before the readable look, which
//                                          gives every dialog the background of its family.
//   <area>_exe(PeBuilder&)                 tables poked into the fake executable at their
//                                          addresses, after the small installation's calendar.
//   <area>_files(GameInstallationPlan&)    graphics (plan.graphics) with their archive entries
//                                          (main_archive, second_archive, flags_archive) and
//                                          loose files (plan.files). They run after the
//                                          readable look.
//   <area>_world(WorldBuilder&)            the saved game "saves/Demo.qtx": records of clubs,
//                                          players and managers, Globals fields, and further
//                                          blocks in `WorldBuilder::blocks`, on top of
//                                          `small_game_world()`.
//   <area>_save(SaveBuilder&)              raw fields and block encodings of that savegame,
//                                          after the world's blocks and the header are set.
//
// A screen issue fills only its own area's file: give each screen's parts a function of its
// own in the area's .cpp and call it from the area's function on a line of its own, so that two
// issues of one area touch different lines. Put the numbers a test needs (dialog and control
// numbers, addresses) in the area's header. Take dialog numbers, text and graphic numbers,
// archive names, file paths and executable addresses that no other area and no part of the
// small installation uses: the test DemoInstallation.NoTwoPartsShareANumberOrName fails on two
// of a kind. An area that changes something of the small installation (a dialog, a text) takes
// the old one out before it adds its own. Name file-local helpers after the area: the testkit may
// be compiled as a unity build.
//
// A new area is a new file pair and one row at the end of kAreas. The areas run in the order of
// the table, each phase over all areas before the next: an area sees what earlier rows added.
// `small_game()` and `full_size_game()` take no part of any area. Once every area's files are
// in, support/installation/buttons.hpp draws the pictures of the text buttons that no area drew.
#include <algorithm>
#include <string>
#include <utility>

#include "support/game_installation.hpp"
#include "support/installation/buttons.hpp"
#include "support/installation/contacts.hpp"
#include "support/installation/contracts.hpp"
#include "support/installation/dealings.hpp"
#include "support/installation/finances.hpp"
#include "support/installation/game_menu.hpp"
#include "support/installation/grounds.hpp"
#include "support/installation/honours.hpp"
#include "support/installation/honours_pages.hpp"
#include "support/installation/market.hpp"
#include "support/installation/merchandise.hpp"
#include "support/installation/medical.hpp"
#include "support/installation/office.hpp"
#include "support/installation/office_reach.hpp"
#include "support/installation/office_rooms.hpp"
#include "support/installation/remastered.hpp"
#include "support/installation/season.hpp"
#include "support/installation/squad.hpp"
#include "support/installation/staff.hpp"
#include "support/installation/start.hpp"
#include "support/installation/statistics.hpp"
#include "support/installation/statistics_cups.hpp"
#include "support/installation/statistics_managers.hpp"
#include "support/installation/statistics_country.hpp"
#include "support/installation/statistics_rankings.hpp"
#include "support/installation/statistics_own_club.hpp"
#include "support/installation/statistics_history.hpp"
#include "support/installation/statistics_club.hpp"
#include "support/installation/training.hpp"
#include "support/installation/youth.hpp"
#include "support/readable_look.hpp"

namespace qz::testkit {
namespace {

struct InstallationArea {
    void (*dialogs)(GameInstallationPlan&);
    void (*exe)(PeBuilder&);
    void (*files)(GameInstallationPlan&);
    void (*world)(WorldBuilder&);
    void (*save)(SaveBuilder&);
};

namespace area = installation;
constexpr InstallationArea kAreas[] = {
    {area::start_dialogs, area::start_exe, area::start_files, area::start_world, area::start_save},
    {area::office_dialogs, area::office_exe, area::office_files, area::office_world, area::office_save},
    {area::squad_dialogs, area::squad_exe, area::squad_files, area::squad_world, area::squad_save},
    {area::market_dialogs, area::market_exe, area::market_files, area::market_world, area::market_save},
    {area::training_dialogs, area::training_exe, area::training_files, area::training_world, area::training_save},
    {area::youth_dialogs, area::youth_exe, area::youth_files, area::youth_world, area::youth_save},
    {area::contacts_dialogs, area::contacts_exe, area::contacts_files, area::contacts_world, area::contacts_save},
    {area::finances_dialogs, area::finances_exe, area::finances_files, area::finances_world, area::finances_save},
    {area::grounds_dialogs, area::grounds_exe, area::grounds_files, area::grounds_world, area::grounds_save},
    {area::statistics_dialogs, area::statistics_exe, area::statistics_files, area::statistics_world,
     area::statistics_save},
    {area::honours_dialogs, area::honours_exe, area::honours_files, area::honours_world, area::honours_save},
    {area::remastered_dialogs, area::remastered_exe, area::remastered_files, area::remastered_world,
     area::remastered_save},
    {area::staff_dialogs, area::staff_exe, area::staff_files, area::staff_world, area::staff_save},
    {area::merchandise_dialogs, area::merchandise_exe, area::merchandise_files, area::merchandise_world,
     area::merchandise_save},
    {area::dealings_dialogs, area::dealings_exe, area::dealings_files, area::dealings_world, area::dealings_save},
    {area::medical_dialogs, area::medical_exe, area::medical_files, area::medical_world, area::medical_save},
    {area::honours_pages_dialogs, area::honours_pages_exe, area::honours_pages_files, area::honours_pages_world,
     area::honours_pages_save},
    {area::statistics_cups_dialogs, area::statistics_cups_exe, area::statistics_cups_files,
     area::statistics_cups_world, area::statistics_cups_save},
    {area::statistics_managers_dialogs, area::statistics_managers_exe, area::statistics_managers_files,
     area::statistics_managers_world, area::statistics_managers_save},
    {area::statistics_country_dialogs, area::statistics_country_exe, area::statistics_country_files,
     area::statistics_country_world, area::statistics_country_save},
    {area::statistics_rankings_dialogs, area::statistics_rankings_exe, area::statistics_rankings_files,
     area::statistics_rankings_world, area::statistics_rankings_save},
    {area::statistics_club_dialogs, area::statistics_club_exe, area::statistics_club_files,
     area::statistics_club_world, area::statistics_club_save},
    {area::statistics_own_club_dialogs, area::statistics_own_club_exe, area::statistics_own_club_files,
     area::statistics_own_club_world, area::statistics_own_club_save},
    {area::statistics_history_dialogs, area::statistics_history_exe, area::statistics_history_files,
     area::statistics_history_world, area::statistics_history_save},
    {area::season_dialogs, area::season_exe, area::season_files, area::season_world, area::season_save},
    {area::game_menu_dialogs, area::game_menu_exe, area::game_menu_files, area::game_menu_world,
     area::game_menu_save},
    {area::contracts_dialogs, area::contracts_exe, area::contracts_files, area::contracts_world,
     area::contracts_save},
    {area::office_rooms_dialogs, area::office_rooms_exe, area::office_rooms_files, area::office_rooms_world,
     area::office_rooms_save},
    {area::office_reach_dialogs, area::office_reach_exe, area::office_reach_files, area::office_reach_world,
     area::office_reach_save},
};

}  // namespace

static WorldBuilder build_demo_game_world() {
    WorldBuilder world = small_game_world();
    for (const InstallationArea& a : kAreas) a.world(world);
    return world;
}

static std::vector<std::uint8_t> build_demo_game_save() {
    SaveBuilder save = saved_game_builder(demo_game_world());
    for (const InstallationArea& a : kAreas) a.save(save);
    return save.bytes();
}

static GameInstallationPlan build_demo_game() {
    GameInstallationPlan plan = small_game();
    const std::string save_path = std::string("saves/") + kSmallSaveName + ".qtx";
    const auto saved = std::find_if(plan.files.begin(), plan.files.end(),
                                    [&save_path](const auto& file) { return file.first == save_path; });
    if (saved != plan.files.end()) saved->second = demo_game_save();
    for (const InstallationArea& a : kAreas) a.dialogs(plan);
    plan.exe_pokes = [](PeBuilder& exe) {
        small_game_calendar(exe);
        for (const InstallationArea& a : kAreas) a.exe(exe);
    };
    make_readable(plan);
    for (const InstallationArea& a : kAreas) a.files(plan);
    area::button_pictures(plan);
    return plan;
}

// Each built once a process (the installation took most of a second under the sanitizers, and
// most screen tests start from it), then handed out as copies.
WorldBuilder demo_game_world() {
    static const WorldBuilder world = build_demo_game_world();
    return world;
}

std::vector<std::uint8_t> demo_game_save() {
    static const std::vector<std::uint8_t> bytes = build_demo_game_save();
    return bytes;
}

GameInstallationPlan demo_game() {
    static const GameInstallationPlan plan = build_demo_game();
    return plan;
}

}  // namespace qz::testkit
