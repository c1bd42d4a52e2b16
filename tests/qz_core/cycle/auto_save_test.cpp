#include "qz_core/cycle/auto_save.hpp"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scratch.hpp"
#include "support/world_builder.hpp"

// What each fsync of the program synced while a test watches: the path of the file or folder,
// and whether "Autos.qtx" was in place at that moment.
struct SyncSeen {
    std::string path;
    bool autos_there = false;
};
struct SyncWatch {
    std::filesystem::path autos;
    std::vector<SyncSeen> seen;
};
std::atomic<SyncWatch*> sync_watch{nullptr};

// The program's fsync: the system call itself, noted for a watching test.
extern "C" int fsync(int fd) {
    if (SyncWatch* w = sync_watch.load()) {
        char target[4096];
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        const ::ssize_t n = ::readlink(link.c_str(), target, sizeof target);
        w->seen.push_back({n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string{},
                           std::filesystem::exists(w->autos)});
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace qz {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> file_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct AutoSaveTest : ::testing::Test {
    testkit::ScratchDir dir;
    // A world read from a whole savegame file, as a loaded game has it.
    World world = World::from_save(QtxSave::parse(testkit::WorldBuilder().file_bytes()).value()).value();

    void SetUp() override { fs::create_directories(dir.path() / "saves"); }
    void set_options(std::uint8_t on, std::uint8_t interval) {
        world.globals.put_at<records::U8>(1460 + 15, on, "test");
        world.globals.put_at<records::U8>(1460 + 31, interval, "test");
    }
    // Marks the world so that each save can be told apart.
    void mark(std::uint16_t week) { world.globals.put_at<records::U16>(76, week, "test"); }
    std::uint16_t mark_of(const fs::path& p) {
        auto save = QtxSave::read(p);
        EXPECT_TRUE(save) << p;
        if (!save) return 0xFFFF;
        auto loaded = World::from_save(std::move(*save));
        EXPECT_TRUE(loaded);
        return loaded ? loaded->globals.season_day() : 0xFFFF;
    }
    fs::path autos() const { return cycle::autos_path(dir.path()); }
    fs::path auto1() const { return cycle::auto1_path(dir.path()); }
    fs::path auto2() const { return cycle::auto2_path(dir.path()); }
};

TEST_F(AutoSaveTest, SwitchAndIntervalDecideWhichWeeksAreSaved) {
    struct Row {
        std::uint8_t on, interval;
        std::uint64_t week;
        cycle::AutoSaveOutcome outcome;
    };
    using O = cycle::AutoSaveOutcome;
    for (const Row& r : {Row{1, 0, 1, O::Saved}, Row{1, 0, 3, O::Saved}, Row{1, 4, 4, O::Saved},
                         Row{1, 4, 8, O::Saved}, Row{1, 4, 6, O::Off}, Row{0, 0, 1, O::Off}, Row{2, 0, 1, O::Off}}) {
        set_options(r.on, r.interval);
        EXPECT_EQ(cycle::auto_save(world, dir.path(), r.week), r.outcome)
            << int(r.on) << " every " << int(r.interval) << " week " << r.week;
    }
}

TEST_F(AutoSaveTest, RotatesThreeFiles) {
    set_options(1, 0);
    for (std::uint16_t week = 1; week <= 4; ++week) {
        mark(week);
        ASSERT_EQ(cycle::auto_save(world, dir.path(), week), cycle::AutoSaveOutcome::Saved);
        if (week == 1) {
            EXPECT_TRUE(fs::exists(autos()));
            EXPECT_FALSE(fs::exists(auto1()));
            EXPECT_FALSE(fs::exists(auto2()));
        }
        if (week == 2) {
            EXPECT_EQ(mark_of(auto1()), 1);
            EXPECT_FALSE(fs::exists(auto2()));
        }
    }
    EXPECT_EQ(mark_of(autos()), 4);
    EXPECT_EQ(mark_of(auto1()), 3);
    EXPECT_EQ(mark_of(auto2()), 2);
    // Nothing else is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "saves"), fs::directory_iterator{}), 3);
}

// An installation copied with upper-case names: the rotation moves its own files on, under the
// names the folder spells them by, and puts no second file of a name beside them.
TEST_F(AutoSaveTest, RotatesTheFilesUnderTheNamesTheFolderSpellsThem) {
    for (const char* folder : {"saves", "SAVES"}) {
        fs::remove_all(dir.path() / "saves");
        const fs::path saves = dir.path() / folder;
        fs::create_directories(saves);
        set_options(1, 0);
        for (const auto& [name, week] : {std::pair{"AUTO1.QTX", std::uint16_t{1}}, std::pair{"AUTOS.QTX", std::uint16_t{2}}}) {
            mark(week);
            const auto bytes = world.to_save().encode().value();
            ASSERT_TRUE(files::write_file(saves / name, bytes)) << folder;
        }
        for (std::uint16_t week = 3; week <= 4; ++week) {
            mark(week);
            ASSERT_EQ(cycle::auto_save(world, dir.path(), week), cycle::AutoSaveOutcome::Saved) << folder;
        }
        std::vector<fs::path> held(fs::directory_iterator(saves), fs::directory_iterator{});
        std::sort(held.begin(), held.end());
        EXPECT_EQ(held, (std::vector<fs::path>{saves / "AUTO1.QTX", saves / "AUTOS.QTX", saves / "Auto2.qtx"}))
            << folder;
        EXPECT_EQ(autos(), saves / "AUTOS.QTX") << folder;
        EXPECT_EQ(mark_of(saves / "AUTOS.QTX"), 4) << folder;
        EXPECT_EQ(mark_of(saves / "AUTO1.QTX"), 3) << folder;
        EXPECT_EQ(mark_of(saves / "Auto2.qtx"), 2) << folder;
    }
}

TEST_F(AutoSaveTest, TheNewSaveIsOnTheDiskBeforeItReplacesTheLastOne) {
    set_options(1, 0);
    mark(1);
    ASSERT_EQ(cycle::auto_save(world, dir.path(), 1), cycle::AutoSaveOutcome::Saved);
    const fs::path saves = fs::canonical(dir.path() / "saves");
    SyncWatch watch{autos(), {}};
    sync_watch = &watch;
    mark(2);
    const auto outcome = cycle::auto_save(world, dir.path(), 2);
    sync_watch = nullptr;
    ASSERT_EQ(outcome, cycle::AutoSaveOutcome::Saved);
    // The temporary file while the last save is still "Autos.qtx", then the folder once the
    // renames are done.
    ASSERT_EQ(watch.seen.size(), 2u);
    EXPECT_EQ(watch.seen[0].path, (saves / "Autos.qtx.part").string());
    EXPECT_TRUE(watch.seen[0].autos_there);
    EXPECT_EQ(mark_of(auto1()), 1);
    EXPECT_EQ(watch.seen[1].path, saves.string());
    EXPECT_EQ(mark_of(autos()), 2);
}

TEST_F(AutoSaveTest, MissingSavesFolderWarnsAndTouchesNothing) {
    fs::remove_all(dir.path() / "saves");
    set_options(1, 0);
    EXPECT_EQ(cycle::auto_save(world, dir.path(), 1), cycle::AutoSaveOutcome::Failed);
    EXPECT_FALSE(fs::exists(dir.path() / "saves"));
}

TEST_F(AutoSaveTest, AWriteCutOffHalfWayLeavesThePreviousSavesIntact) {
    set_options(1, 0);
    mark(1);
    ASSERT_EQ(cycle::auto_save(world, dir.path(), 1), cycle::AutoSaveOutcome::Saved);
    mark(2);
    ASSERT_EQ(cycle::auto_save(world, dir.path(), 2), cycle::AutoSaveOutcome::Saved);
    const auto before = file_bytes(autos());

    // A disk that fills up after half the bytes.
    const files::Writer half = [](const fs::path& p, std::span<const std::uint8_t> bytes) -> Result<void> {
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size() / 2));
        return Error{ErrorKind::Io, "No space left on device"};
    };
    mark(3);
    EXPECT_EQ(cycle::auto_save(world, dir.path(), 3, half), cycle::AutoSaveOutcome::Failed);
    EXPECT_EQ(file_bytes(autos()), before);
    EXPECT_EQ(mark_of(autos()), 2);
    EXPECT_EQ(mark_of(auto1()), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "saves"), fs::directory_iterator{}), 2);

    // The game goes on and the next week saves as usual.
    mark(4);
    EXPECT_EQ(cycle::auto_save(world, dir.path(), 4), cycle::AutoSaveOutcome::Saved);
    EXPECT_EQ(mark_of(autos()), 4);
    EXPECT_EQ(mark_of(auto1()), 2);
    EXPECT_EQ(mark_of(auto2()), 1);
}

// A week whose save would not load again (a block past the size the layout allows it) writes
// nothing: the rotation stays as it was, and the failure names the block for the user's notice.
TEST_F(AutoSaveTest, ASaveThatWouldNotLoadAgainLeavesTheRotationAsItWas) {
    set_options(1, 0);
    const std::vector<std::uint8_t> last = {'l', 'a', 's', 't'};
    const std::vector<std::uint8_t> older = {'o', 'l', 'd'};
    std::ofstream(autos(), std::ios::binary).write(reinterpret_cast<const char*>(last.data()), 4);
    std::ofstream(auto1(), std::ios::binary).write(reinterpret_cast<const char*>(older.data()), 3);

    *world.block("0x89dcc0") = {1, 2, 3, 4, 5};  // the layout allows it 4 bytes
    std::string failure;
    EXPECT_EQ(cycle::auto_save(world, dir.path(), 3, files::write_synced, &failure),
              cycle::AutoSaveOutcome::Failed);
    EXPECT_EQ(failure.rfind("0x89dcc0 does not read back: ", 0), 0u) << failure;
    EXPECT_EQ(cycle::auto_save_notice(failure), "Der Spielstand \"Autos.qtx\" wurde nicht gespeichert: " + failure);
    EXPECT_EQ(file_bytes(autos()), last);
    EXPECT_EQ(file_bytes(auto1()), older);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "saves"), fs::directory_iterator{}), 2);
}

}  // namespace
}  // namespace qz
