/*
 * Tests how savegames get from a folder into the load dialog. Helpers build a save with known
 * header texts and write it with a chosen local time into the "saves" folder of a scratch
 * directory. The list functions read those files back, and dialog 424 shows the games in one list
 * and the details of the selected one in another. The files are written before open(), which fills
 * both lists. A confirmed choice ends up in state.save_name without its extension.
 */
#include <chrono>
#include <ctime>

#include <gtest/gtest.h>

#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/save.hpp"
#include "qz_screens/screens/start/start.hpp"
#include "qz_screens/start/rig.hpp"
#include "support/save_builder.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace {

namespace fs = std::filesystem;
using namespace screens;
using namespace screens::start;
using testkit::DialogBuilder;
using testkit::kCancel;
using testkit::kDone;
using testkit::kStay;
using testkit::SaveBuilder;
using testkit::ScratchDir;
using testkit::ScreenRig;
using Kind = rch::ControlKind;

// Writes no closing zero, so the buffer has to supply it; at() throws when the text would run past
// the end.
void put(std::vector<std::uint8_t>& bytes, std::size_t at, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) bytes.at(at + i) = static_cast<std::uint8_t>(text[i]);
}

// A savegame whose first header field names the manager, his club and country.
std::vector<std::uint8_t> savegame(std::string_view first, std::string_view surname, std::string_view club,
                                   std::string_view country) {
    // The zeros end a text that is shorter than its field: "Otto" takes bytes 6 to 9 and byte 10
    // stops it. A first name of ten characters would reach right up to the surname at 16.
    std::vector<std::uint8_t> header(kHeaderFieldBytes, 0);
    put(header, 6, first);
    put(header, 16, surname);
    put(header, 32, club);
    put(header, 52, country);
    return SaveBuilder().set_raw("0x1b990d8[0]", header).bytes();
}

// The local time given, as a file time.
fs::file_time_type local_time(int year, int month, int day, int hour, int minute) {
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so March 2024 is 124 and 2.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    // With -1 mktime works out whether summer time applies; a fixed 0 would shift summer dates by
    // an hour where it does.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    return std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(t));
}

fs::path write_save(const ScratchDir& dir, std::string_view name, std::span<const std::uint8_t> bytes,
                    fs::file_time_type when) {
    const fs::path path = dir.write(std::string("saves/") + std::string(name), bytes);
    // This has to follow the write, which itself sets the time to now.
    fs::last_write_time(path, when);
    return path;
}

TEST(SaveList, ReadsTheHeaderAsLatin1UpToTheFirstZero) {
    std::array<std::uint8_t, save::kHeaderBytes> bytes{};
    // Ten letters fill bytes 6 to 15, so only the end of the field can stop the first name before
    // the surname.
    for (std::size_t i = 6; i < 16; ++i) bytes[i] = static_cast<std::uint8_t>('a' + i - 6);  // no zero byte
    // Latin-1 bytes map to the code points of the same value, so 0xE4 and 0x80 become one
    // character each, and the zero at 18 hides the x after it.
    bytes[16] = 0xE4;
    bytes[17] = 0x80;
    bytes[18] = 0;
    bytes[19] = 'x';
    const auto header = save::parse_header(bytes);
    EXPECT_EQ(header.first_name, "abcdefghij");
    EXPECT_EQ(header.surname, "\u00e4\u0080");
    EXPECT_EQ(header.club, "");
}

TEST(SaveList, TakesSaveFilesOnlyAndPutsTheNewestFirst) {
    ScratchDir dir;
    const auto game = savegame("Otto", "Kranzbichler", "Lindenau", "Deutschland");
    write_save(dir, "a.QTX", game, local_time(2024, 3, 1, 10, 0));
    write_save(dir, "b.qtx", savegame("Ede", "Z", "Club", "Land"), local_time(2024, 3, 2, 10, 0));
    write_save(dir, "Mixed.QtX", game, local_time(2023, 1, 1, 10, 0));
    // Dated later than the real saves, so a wrongly accepted file would come first in the list.
    for (const char* other : {"c.qtx.bak", "d", "e.qtx1", "g.qt"}) write_save(dir, other, game, local_time(2025, 1, 1, 0, 0));
    // 71 bytes are too few for the header, so the file is left out although its extension fits.
    write_save(dir, "f.qtx", std::vector<std::uint8_t>(game.begin(), game.begin() + 71), local_time(2025, 1, 1, 0, 0));
    fs::create_directories(dir.path() / "saves" / "ordner.qtx");

    const auto entries = save::list_saves_in(dir.path() / "saves");
    // The extension is compared without regard to case and is cut off the name. The folder
    // "ordner.qtx" does not count, whatever it is called.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "b");
    EXPECT_EQ(entries[1].name, "a");
    EXPECT_EQ(entries[2].name, "Mixed");
    EXPECT_EQ(entries[1].manager, "Otto Kranzbichler");
    EXPECT_EQ(entries[1].club, "Lindenau");
    EXPECT_EQ(entries[1].country, "Deutschland");
    EXPECT_GT(entries[0].modified, entries[1].modified);

    EXPECT_TRUE(save::list_saves_in(dir.path() / "fehlt").empty());
}

// The shared listing keeps the folder's order and leaves out what cannot be read; its second form
// takes any extension, in any case, and reads nothing.
TEST(SaveList, SavedGameEntriesOfAFolder) {
    ScratchDir dir;
    const auto game = savegame("Otto", "Kranzbichler", "Lindenau", "Deutschland");
    write_save(dir, "a.QTX", game, local_time(2024, 3, 1, 10, 0));
    write_save(dir, "kurz.qtx", std::vector<std::uint8_t>(game.begin(), game.begin() + 71), local_time(2024, 3, 1, 10, 0));
    write_save(dir, "plan.TPL", game, local_time(2024, 3, 1, 10, 0));
    write_save(dir, "x.tplx", game, local_time(2024, 3, 1, 10, 0));

    const auto saves = screen::saved_game_entries(dir.path() / "saves");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].name, "a");
    EXPECT_EQ(saves[0].manager, "Otto Kranzbichler");

    // The whole extension must match, so ".tpl" finds plan.TPL but not x.tplx. This form returns
    // directory entries, hence path() in place of a name and manager.
    const auto plans = screen::saved_game_entries(dir.path() / "saves", ".tpl");
    ASSERT_EQ(plans.size(), 1u);
    EXPECT_EQ(plans[0].path().filename(), "plan.TPL");
    EXPECT_TRUE(screen::saved_game_entries(dir.path() / "fehlt", ".tpl").empty());
    EXPECT_TRUE(screen::saved_game_entries(dir.path() / "fehlt").empty());
}

TEST(SaveList, FileTimesAreWindowsFileTimes) {
    const auto epoch = std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(0));
    // Windows counts units of 100 ns from the start of 1601, which puts the Unix epoch at this
    // value. One second is 10,000,000 units, so 90 seconds more come back as 90.
    EXPECT_EQ(save::file_time_of(epoch), 116444736000000000u);
    EXPECT_EQ(save::unix_seconds_of(116444736000000000u + 10000000u * 90), 90);
}

// --- Dialog 424 ---

rch::DialogTemplate saved_games_dialog() {
    // Positions used by the clicks: the lists are 0 and 1, OK is 2 and Cancel 3.
    return DialogBuilder("Spielstände")
        .control(Kind::List{}, {10, 40, 400, 300}, kSavedGamesList)
        .control(Kind::List{}, {410, 40, 630, 120}, kSavedGameDetails)
        .button(1, 1272)
        .button(2, 1260)
        .build();
}

// Takes the game folder, not the "saves" folder inside it, and leaves the call of open() to the
// test.
struct SavedGamesRig : ScreenRig {
    explicit SavedGamesRig(const fs::path& game_dir)
        : ScreenRig(std::make_unique<SavedGames>(), saved_games_dialog(), nullptr, {}, game_dir) {}
    widget::List& games() { return state_of<widget::List>(kSavedGamesList); }
    widget::List& details() { return state_of<widget::List>(kSavedGameDetails); }
};

TEST(SavedGames, ShowsTheNewestGameWithItsDetails) {
    ScratchDir dir;
    write_save(dir, "Alt.qtx", savegame("Ede", "Zimmermann", "Eschental", "Deutschland"), local_time(2024, 3, 3, 21, 5));
    write_save(dir, "Neu.qtx", savegame("Otto", "Kranzbichler", "Lindenau", "Deutschland"), local_time(2024, 3, 4, 8, 30));
    // The newest file by date, but too short to read, so it must not push "Neu" off the first row.
    write_save(dir, "kaputt.qtx", std::vector<std::uint8_t>(10, 0), local_time(2025, 1, 1, 0, 0));

    SavedGamesRig rig(dir.path());
    rig.open();
    EXPECT_EQ(rig.games().items, (std::vector<std::string>{"Neu\t04.03.2024\t08:30", "Alt\t03.03.2024\t21:05"}));
    EXPECT_EQ(rig.games().tab_stops, (std::vector<float>{0, 225, 318}));
    EXPECT_EQ(rig.games().selected, std::optional<std::size_t>(0));
    EXPECT_EQ(rig.details().items, (std::vector<std::string>{"Trainer:\tOtto Kranzbichler", "Verein:\tLindenau",
                                                             "Land:\tDeutschland",
                                                             "Gespeichert:\t04.03.2024, 08:30 Uhr"}));
    EXPECT_EQ(rig.details().tab_stops, (std::vector<float>{0, 95}));
    EXPECT_EQ(rig.details().selected, std::nullopt);

    // Selecting a row shows its details; the activation of a row (the host's flag) loads it.
    EXPECT_EQ(rig.send(ev::Row{rig.index_of(kSavedGamesList), 1}), kStay);
    EXPECT_EQ(rig.details().items.at(0), "Trainer:\tEde Zimmermann");
    EXPECT_EQ(rig.details().items.at(3), "Gespeichert:\t03.03.2024, 21:05 Uhr");
    // Selecting a row stores nothing yet; the name is set by an activation or by OK.
    EXPECT_EQ(rig.state.save_name, std::nullopt);
    EXPECT_EQ(rig.send(ev::Row{rig.index_of(kSavedGamesList), 0}, true), kDone);
    EXPECT_EQ(rig.state.save_name, std::optional<std::string>("Neu"));

    rig.send(ev::Row{rig.index_of(kSavedGamesList), 1});
    EXPECT_EQ(rig.send(ev::Click{2}), kDone);
    EXPECT_EQ(rig.state.save_name, std::optional<std::string>("Alt"));
    EXPECT_EQ(rig.send(ev::Click{3}), kCancel);
}

TEST(SavedGames, AGameRemovedMeanwhileShowsNoDetailsButCanBeChosen) {
    ScratchDir dir;
    const fs::path path = write_save(dir, "Weg.qtx", savegame("A", "B", "C", "D"), local_time(2024, 1, 1, 12, 0));
    SavedGamesRig rig(dir.path());
    rig.open();
    EXPECT_EQ(rig.details().items.size(), 4u);
    fs::remove(path);
    // The row is still listed, but selecting it looks up the details again, and the file is gone.
    // OK needs only the name, which the row still has.
    rig.send(ev::Row{rig.index_of(kSavedGamesList), 0});
    EXPECT_TRUE(rig.details().items.empty());
    EXPECT_EQ(rig.send(ev::Click{2}), kDone);
    EXPECT_EQ(rig.state.save_name, std::optional<std::string>("Weg"));
}

TEST(SavedGames, WithoutAFolderOkStaysAndCancelCloses) {
    ScratchDir dir;
    SavedGamesRig rig(dir.path());
    rig.open();
    EXPECT_TRUE(rig.games().items.empty());
    EXPECT_EQ(rig.games().selected, std::nullopt);
    EXPECT_TRUE(rig.details().items.empty());
    // With no row selected OK has nothing to load, so the dialog stays open.
    EXPECT_EQ(rig.send(ev::Click{2}), kStay);
    EXPECT_EQ(rig.state.save_name, std::nullopt);
    EXPECT_EQ(rig.send(ev::Click{3}), kCancel);
}

TEST(SavedGames, TheNameEndsAtTheFirstTab) {
    // The name contains a blank, so the tab and not the first blank has to separate it from the
    // date.
    const save::SaveEntry entry{"Meister 2024", "A B", "C", "D", save::file_time_of(local_time(2024, 3, 3, 21, 5)), ""};
    EXPECT_EQ(saved_game_list_row(entry), "Meister 2024\t03.03.2024\t21:05");
    // Two entries share the name "a": the first one wins. Case counts, so "A" finds nothing.
    const std::vector<save::SaveEntry> entries = {{"a", "1", "", "", 0, ""}, {"b", "2", "", "", 0, ""}, {"a", "3", "", "", 0, ""}};
    EXPECT_EQ(collect_matching_entries(entries, "a")->manager, "1");
    EXPECT_EQ(collect_matching_entries(entries, "A"), std::nullopt);
}

}  // namespace
}  // namespace qz
