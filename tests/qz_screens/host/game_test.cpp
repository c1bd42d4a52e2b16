/*
 * Tests Game against small installations written to a scratch directory. Installed writes one from
 * a plan, a test may then damage or remove files, and Game::load reads the result. The load tests
 * fix which files are required, which may be absent, and whose error comes back. The others look
 * up single files by name, read archive entries across up to three archives, and fetch the help. A
 * plan has to be changed before Installed is built from it, and files on disk before Game::load
 * runs.
 */
#include "qz_screens/host/game.hpp"

#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "qz_files/rh.hpp"
#include "support/baum_writer.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace {

namespace fs = std::filesystem;
using testkit::GameInstallationPlan;
using testkit::ScratchDir;

// A game directory one level below the scratch directory, which leaves room for files that exist
// but lie outside the game.
struct Installed {
    ScratchDir scratch;
    // Must be declared after scratch: members are initialised in the order of declaration, and
    // this one needs the path of the first.
    fs::path dir = scratch.path() / "game";

    explicit Installed(const GameInstallationPlan& plan = testkit::small_game()) {
        testkit::write_game_installation(dir, plan);
    }
};

TEST(GameLoad, LoadsDialogsTextsGraphicsAndArchives) {
    Installed installed;
    auto game = Game::load(installed.dir);
    // An assertion, because the lines below reach into the result, which holds a game only if the
    // load succeeded.
    ASSERT_TRUE(game) << game.error().message;
    EXPECT_EQ(game->game_dir(), installed.dir);
    EXPECT_EQ(game->dialogs().size(), 4u);  // 9, 380, 423 and 424
    ASSERT_NE(game->dialog(380), nullptr);
    EXPECT_EQ(game->dialog(380)->title, "Nachricht");
    // An unknown dialog number gives a null pointer, so callers have to test before they use it.
    EXPECT_EQ(game->dialog(381), nullptr);
    EXPECT_EQ(game->graphics().at(testkit::kBmpGraphic), "Bilder/Leiste.BMP");
    EXPECT_TRUE(game->has_second_archive());
    EXPECT_TRUE(game->has_flags_archive());
    ASSERT_TRUE(game->base());
    EXPECT_EQ(game->base()->game_dir, installed.dir);
}

TEST(GameLoad, StringTableTextsReplaceThoseOfTheTextList) {
    Installed installed;
    auto game = Game::load(installed.dir);
    ASSERT_TRUE(game) << game.error().message;
    // The three ids cover a text held by both sources, by the list alone and by the dialog file
    // alone. Reading one source only, or merging them the other way round, fails at least one
    // line.
    EXPECT_EQ(game->text(100), "Text des Dialogs");  // in both: the dialog file wins
    EXPECT_EQ(game->text(101), "Nur in der Liste");
    EXPECT_EQ(game->text(102), "Nur im Dialog");
    // An unknown text id gives an empty string, not an error.
    EXPECT_EQ(game->text(9999), "");
}

TEST(GameLoad, SucceedsWithoutTheOptionalArchives) {
    auto plan = testkit::small_game();
    // Set before Installed is built, since its constructor writes the files.
    plan.write_second_archive = false;
    plan.write_flags_archive = false;
    Installed installed(plan);
    auto game = Game::load(installed.dir);
    ASSERT_TRUE(game) << game.error().message;
    EXPECT_FALSE(game->has_second_archive());
    EXPECT_FALSE(game->has_flags_archive());
}

TEST(GameLoad, DamagedOptionalArchivesAreLeftOut) {
    Installed installed;
    {
        // The first file does not start with BAUM; the second does, but only filler follows, so a
        // wrong start and a wrong body are both covered. Each stream is a temporary that closes at
        // the end of its statement, so the contents are on disk before the load.
        std::ofstream(installed.dir / "Archives/grafik1.cpr", std::ios::binary | std::ios::trunc) << "NOPE, not a BAUM archive at all";
        std::ofstream(installed.dir / "Archives/flaggen.cpr", std::ios::binary | std::ios::trunc) << "BAUMxxxxxxxxxxxxxxxxxxxxxxxx";
    }
    auto game = Game::load(installed.dir);
    // Damage to an optional archive is treated like its absence: the load succeeds and the archive
    // is reported as not there.
    ASSERT_TRUE(game) << game.error().message;
    EXPECT_FALSE(game->has_second_archive());
    EXPECT_FALSE(game->has_flags_archive());
}

// Each required step breaks in turn; the load must fail with exactly the error that step's own
// reader gives for the same file, and earlier steps win over later ones.
TEST(GameLoad, FailsWithTheFirstFailingReadersErrorUnchanged) {
    // Damage and expected error are functions of the directory, because each case gets its own
    // installation, whose path is not known when the table is written.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
        std::function<Error(const fs::path&)> reader_error;
    };
    // remove_all deletes single files as well as the data folder with its contents. The inner
    // lambda copies the pointer, so the path must be a string that outlives the table, such as a
    // literal.
    const auto remove = [](const char* relative) { return [relative](const fs::path& dir) { fs::remove_all(dir / relative); }; };
    const auto garble = [](const char* relative) {
        return [relative](const fs::path& dir) { std::ofstream(dir / relative, std::ios::binary | std::ios::trunc) << "garbage! not an archive, not a dialog file"; };
    };
    // The last two rows break two steps at once and expect the error of the earlier one: the
    // dialog file is read before the main archive, and the text list before the graphics list.
    const std::vector<Case> cases = {
        {"missing dialog file", remove(game::kDialogFile),
         [](const fs::path& d) { return rch::DialogFile::open(d / game::kDialogFile).error(); }},
        {"damaged dialog file", garble(game::kDialogFile),
         [](const fs::path& d) { return rch::DialogFile::open(d / game::kDialogFile).error(); }},
        {"missing data folder", remove("Data.qz"), [](const fs::path& d) { return BaseData::load(d).error(); }},
        {"missing executable", remove("brenlow3.exe"), [](const fs::path& d) { return BaseData::load(d).error(); }},
        {"missing text list", remove(game::kTextList),
         [](const fs::path& d) { return rch::read_text_list(d / game::kTextList).error(); }},
        {"missing graphics list", remove(game::kGraphicList),
         [](const fs::path& d) { return rch::read_graphic_list(d / game::kGraphicList).error(); }},
        {"missing main archive", remove(game::kMainArchive),
         [](const fs::path& d) { return cpr::BaumArchive::open(d / game::kMainArchive).error(); }},
        {"damaged main archive", garble(game::kMainArchive),
         [](const fs::path& d) { return cpr::BaumArchive::open(d / game::kMainArchive).error(); }},
        {"dialog file and main archive missing", [&](const fs::path& d) { remove(game::kDialogFile)(d); remove(game::kMainArchive)(d); },
         [](const fs::path& d) { return rch::DialogFile::open(d / game::kDialogFile).error(); }},
        {"text list and graphics list missing", [&](const fs::path& d) { remove(game::kTextList)(d); remove(game::kGraphicList)(d); },
         [](const fs::path& d) { return rch::read_text_list(d / game::kTextList).error(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new installation for each case keeps the damage of one from reaching the next.
        Installed installed;
        c.damage(installed.dir);
        auto game = Game::load(installed.dir);
        ASSERT_FALSE(game);
        // The reader runs on the same damaged directory and the whole Error is compared, not just
        // its kind, so a load that rewords or wraps the error fails.
        EXPECT_EQ(game.error(), c.reader_error(installed.dir));
    }
}

TEST(GameFindFile, MatchesEveryPartWithoutRegardToCase) {
    Installed installed;
    auto game = Game::load(installed.dir);
    ASSERT_TRUE(game) << game.error().message;
    // The names differ in case in folder, file name and extension, and one of them lies in another
    // folder.
    for (const char* name : {"Sounds/CLICK.WAV", "sounds/click.wav", "SOUNDS/Click.Wav", "deb/listedertexte.rh"}) {
        SCOPED_TRACE(name);
        auto bytes = game->find_file(name);
        ASSERT_TRUE(bytes) << bytes.error().message;
        EXPECT_FALSE(bytes->empty());
    }
    auto click = game->find_file("sounds/click.wav");
    ASSERT_TRUE(click);
    // A WAV file begins with the letters RIFF, so this shows that the contents start at the first
    // byte.
    EXPECT_EQ((*click)[0], 'R');
}

TEST(GameFindFile, MissingFilesGiveTheSystemsErrorWithoutAPath) {
    Installed installed;
    auto game = Game::load(installed.dir);
    ASSERT_TRUE(game);
    // Missing file, missing folder, and a backslash: find_file does not take the backslash as a
    // separator, so the third name is not found although sounds/click.wav exists.
    for (const char* name : {"sounds/none.wav", "nowhere/click.wav", "sounds\\click.wav"}) {
        SCOPED_TRACE(name);
        auto bytes = game->find_file(name);
        ASSERT_FALSE(bytes);
        EXPECT_EQ(bytes.error().kind, ErrorKind::NotFound);
        // The message must not reveal where the game is installed.
        EXPECT_EQ(bytes.error().message.find(installed.dir.string()), std::string::npos);
    }
}

TEST(GameFindFile, NamesThatLeadOutOfTheGameDirectoryAreNotFound) {
    Installed installed;
    // Written beside the game directory, so that ../secret.txt names a file that really exists.
    // NotFound is then the result of the name being refused, not of the file being absent.
    installed.scratch.write("secret.txt", "outside");
    auto game = Game::load(installed.dir);
    ASSERT_TRUE(game);
    const std::string absolute = (installed.scratch.path() / "secret.txt").string();
    // Covers parent steps with either slash, an absolute path, a leading backslash, drive letters
    // with and without a slash, the empty name and a bare parent step.
    for (const std::string& name : {std::string("../secret.txt"), std::string("Sounds/../../secret.txt"),
                                   std::string("..\\secret.txt"), absolute, std::string("\\secret.txt"),
                                   std::string("C:/secret.txt"), std::string("c:secret.txt"), std::string(""),
                                   std::string("..")}) {
        SCOPED_TRACE(name);
        auto bytes = game->find_file(name);
        ASSERT_FALSE(bytes);
        EXPECT_EQ(bytes.error().kind, ErrorKind::NotFound);
    }
    // A single dot stays in the same folder and is accepted.
    EXPECT_TRUE(game->find_file("Sounds/./CLICK.WAV"));
}

TEST(GameStaysInside, Table) {
    // Two dots count only when they form a whole part between slashes of either kind; "...", "..b"
    // and "b.." are ordinary names. The name with a zero character is built with its length of 3,
    // since a plain literal would end at the zero and test "a" instead.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"a/b.wav", true},  {"a\\b.wav", true}, {"a/../b", false}, {"..", false},     {"/a", false},
        {"\\a", false},     {"C:\\a", false},   {"x:", false},     {"", false},       {"...", true},
        {"a/..b", true},    {"a/b..", true},    {"a\\..", false},  {std::string("a\0b", 3), false},
    };
    for (const auto& [name, inside] : cases) EXPECT_EQ(game::stays_inside(name), inside) << name;
}

TEST(GameArchives, EntriesAreLookedUpInTheMainThenSecondThenFlagsArchive) {
    Installed installed;
    auto game = Game::load(installed.dir);
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->read_archive_entry("MSSans8_Neu.bmp"));
    EXPECT_TRUE(game->read_archive_entry("Bilder/Knopf.png"));
    EXPECT_TRUE(game->read_archive_entry("flaggen/land1.BMP"));  // the archive's own name folding
    auto missing = game->read_archive_entry("nirgends.bmp");
    ASSERT_FALSE(missing);
    // Kind and text are both compared; the text repeats the name as it was asked for.
    EXPECT_EQ(missing.error(), not_found("nirgends.bmp is not in the archive"));
}

TEST(GameArchives, WithoutTheFlagsArchiveTheSecondArchivesErrorIsReturned) {
    auto plan = testkit::small_game();
    plan.write_flags_archive = false;
    Installed installed(plan);
    auto game = Game::load(installed.dir);
    ASSERT_TRUE(game);
    // Only the entry from the flags archive is lost; entries of the other archives are still
    // found.
    EXPECT_FALSE(game->read_archive_entry("Flaggen/Land1.bmp"));
    EXPECT_TRUE(game->read_archive_entry("Bilder/Knopf.png"));
}

// When no archive gives the entry, the error is that of the last archive tried, even when an
// earlier one had the name and failed for another reason.
TEST(GameArchives, AFailedLookupGivesTheLastArchivesError) {
    // A chunked entry whose stored chunk claims 100 bytes and holds 4.
    const std::vector<std::uint8_t> damaged = testkit::baum_chunked(4, std::vector<testkit::BaumChunk>{{-100, {1, 2, 3, 4}}});
    struct Case {
        const char* what;
        bool in_second;
        bool in_flags;
        ErrorKind expected;
    };
    // The flags archive is tried last. Damage there is therefore what the caller sees, while
    // damage in the second archive is covered by the NotFound of the flags archive, which lacks
    // the name.
    const std::vector<Case> cases = {
        {"damaged in the flags archive", false, true, ErrorKind::InvalidData},
        {"damaged in the second archive, not in the flags archive", true, false, ErrorKind::NotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto plan = testkit::small_game();
        if (c.in_second) plan.second_archive.push_back({"Kaputt.bmp", damaged, false});
        if (c.in_flags) plan.flags_archive.push_back({"Kaputt.bmp", damaged, false});
        Installed installed(plan);
        auto game = Game::load(installed.dir);
        // A damaged entry does not stop the load or drop its archive; the failure shows only when
        // the entry is read.
        ASSERT_TRUE(game) << game.error().message;
        auto bytes = game->read_archive_entry("Kaputt.bmp");
        ASSERT_FALSE(bytes);
        EXPECT_EQ(bytes.error().kind, c.expected) << bytes.error().message;
    }
}

TEST(GameHelp, ReadOnFirstUseFromTheGameDirectory) {
    Installed without;
    auto game = Game::load(without.dir);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->help(), nullptr);

    auto plan = testkit::small_game();
    plan.files.push_back({"Hilfe/brenlow3.rtf", {'{', '}'}});
    plan.files.push_back({"Hilfe/brenlow3.cnt", {}});
    Installed with(plan);
    auto helped = Game::load(with.dir);
    ASSERT_TRUE(helped);
    const help::HelpFile* first = helped->help();
    EXPECT_NE(first, nullptr);
    // The same address shows that the second call returns the help already held.
    EXPECT_EQ(helped->help(), first);
}

TEST(GameHelp, SettledHelpIsKeptAndLaterSettlingChangesNothing) {
    // Built directly from empty parts, so no installation is needed.
    Game without({}, {}, nullptr, {}, {});
    // Settling with nothing counts as settled: the help file offered next is ignored and help
    // stays null.
    without.settle_help(std::nullopt);
    without.settle_help(help::HelpFile{});
    EXPECT_EQ(without.help(), nullptr);

    Game with({}, {}, nullptr, {}, {});
    with.settle_help(help::HelpFile{});
    EXPECT_NE(with.help(), nullptr);
}

}  // namespace
}  // namespace qz
