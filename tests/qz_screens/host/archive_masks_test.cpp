// The masks the game opens its archives with: remembered, kept, or found from the names; and a
// masked installation loading as an unmasked one does.
#include "qz_screens/host/archive_masks.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qz_files/files.hpp"
#include "qz_screens/host/game.hpp"
#include "support/baum_writer.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace archive_masks_test {

namespace fs = std::filesystem;
using archive_masks::Source;

const cpr::Masks kWritten{{0x9C, 0x3A, 0xE7, 0x51}, 0xA5};

struct MaskedArchive {
    testkit::ScratchDir scratch;
    std::vector<std::string> names = testkit::picture_names(60, 21);
    cpr::ExpectedNames expected{names, "the graphics list"};
    fs::path path;
    fs::path folder = scratch.path() / "cache" / "masks";

    explicit MaskedArchive(const cpr::Masks& masks = kWritten)
        : path(scratch.write("grafik.cpr", testkit::named_archive(names, masks.name, masks.chunk).file)) {}

    Result<archive_masks::Opened> open(std::span<const cpr::Masks> try_first = {}) const {
        return archive_masks::open(path, "Archives/grafik.cpr", expected, try_first, folder);
    }
    fs::path remembered() const {
        auto index = cpr::read_stored_index(*files::read_file(path));
        return archive_masks::remembered_path(folder, *index);
    }
    std::string remembered_text() const {
        auto bytes = files::read_file(remembered());
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }
    void remember(const std::string& text) const {
        fs::create_directories(folder);
        ASSERT_TRUE(files::write_file(remembered(), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
    }
    std::string fresh_text(const cpr::Masks& masks) const {
        auto index = cpr::read_stored_index(*files::read_file(path));
        return archive_masks::remembered_text("Archives/grafik.cpr", *index, masks);
    }
};

// The first opening searches and remembers; the next one reads the remembered masks.
TEST(ArchiveMasksOpen, FoundOnceThenRemembered) {
    const MaskedArchive a;
    auto first = a.open();
    ASSERT_TRUE(first) << first.error().message;
    EXPECT_EQ(first->source, Source::Found);
    EXPECT_EQ(first->masks, kWritten);
    EXPECT_EQ(a.remembered_text(), a.fresh_text(kWritten));
    EXPECT_NE(a.remembered_text().find("names 9c3ae751\nchunks a5\n"), std::string::npos);

    auto second = a.open();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->source, Source::Remembered);
    EXPECT_EQ(second->masks, kWritten);
    auto bytes = second->archive.read(a.names[0]);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, testkit::signed_data(a.names[0], 24, 0));
}

// A remembered file is a hint, never trusted over the archive: damaged, foreign or wrong ones
// are ignored and written anew.
TEST(ArchiveMasksOpen, RememberedFilesThatDoNotFitAreIgnoredAndRewritten) {
    const MaskedArchive a;
    const cpr::Masks wrong{{0x9C, 0x3A, 0xE7, 0x71}, 0xA5};
    std::string foreign = a.fresh_text(kWritten);
    foreign.replace(foreign.find("\nindex ") + 7, 4, "0000");
    const std::string damaged_cases[] = {
        "nonsense",
        a.fresh_text(kWritten).substr(0, 60),
        foreign,                                            // another index's file
        a.fresh_text(kWritten) + "names 00000000\n",        // a field twice
        a.fresh_text(wrong),                                // masks that do not read the names
    };
    for (const std::string& text : damaged_cases) {
        SCOPED_TRACE(text);
        a.remember(text);
        auto opened = a.open();
        ASSERT_TRUE(opened) << opened.error().message;
        EXPECT_EQ(opened->source, Source::Found);
        EXPECT_EQ(opened->masks, kWritten);
        EXPECT_EQ(a.remembered_text(), a.fresh_text(kWritten));
    }
}

// Masks at hand that read the names cleanly are kept without a search: zero masks are not
// remembered, other masks are. The chunk mask still comes from the archive's chunks.
TEST(ArchiveMasksOpen, MasksThatReadTheNamesAreKept) {
    const MaskedArchive zero(cpr::Masks{});
    const cpr::Masks none[] = {cpr::Masks{}};
    auto kept = zero.open(none);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->source, Source::Kept);
    EXPECT_FALSE(fs::exists(zero.folder));

    const MaskedArchive masked;
    const cpr::Masks tried[] = {cpr::Masks{}, cpr::Masks{kWritten.name, 0x00}};
    auto hinted = masked.open(tried);
    ASSERT_TRUE(hinted);
    EXPECT_EQ(hinted->source, Source::Kept);
    EXPECT_EQ(hinted->masks, kWritten);
    EXPECT_EQ(masked.remembered_text(), masked.fresh_text(kWritten));
}

TEST(ArchiveMasksOpen, UntoldMasksNameTheArchive) {
    testkit::ScratchDir scratch;
    const std::vector<std::string> listed = {"Bilder/Logo.bmp"};
    const cpr::ExpectedNames expected(listed, "the graphics list");
    const std::vector<std::string> names = {"Bilder/Tor.bmp", "Bilder/Netz.bmp"};
    const auto path = scratch.write("a.cpr", testkit::named_archive(names, kWritten.name, 0).file);
    auto opened = archive_masks::open(path, "Archives/grafik.cpr", expected, {}, scratch.path() / "masks");
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().message,
              "Archives/grafik.cpr: its entry names match none of the graphics list under any mask");
    EXPECT_TRUE(archive_masks::masks_untold(opened.error(), "Archives/grafik.cpr"));

    auto broken = archive_masks::open(scratch.write("b.cpr", std::string(20, 'x')), "Archives/grafik.cpr", expected,
                                      {}, scratch.path() / "masks");
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.error().message, "not a BAUM archive");
    EXPECT_FALSE(archive_masks::masks_untold(broken.error(), "Archives/grafik.cpr"));
}

// The small installation written with masks loads as the unmasked one: the main archive's masks
// are found, the other two archives are read with them; an archive written with masks of its
// own gets them.
TEST(ArchiveMasksOpen, AMaskedInstallationLoads) {
    testkit::ScratchDir scratch;
    auto plan = testkit::masked_game(testkit::small_game());
    // More flags, and the flags archive written with masks of its own.
    const std::vector<std::string> flags = {"Flaggen/Land1.bmp", "Flaggen/Nation_12.bmp", "Flaggen/Land-7a.jpg",
                                            "Flaggen/gross/D.bmp"};
    for (std::size_t i = 1; i < flags.size(); ++i) {
        plan.graphics.push_back({static_cast<std::uint16_t>(testkit::kFlagGraphic + i), flags[i]});
    }
    const fs::path masked = scratch.path() / "masked";
    const fs::path plain = scratch.path() / "plain";
    testkit::write_game_installation(masked, plan);
    testkit::write_game_installation(plain, testkit::small_game());
    const cpr::Masks own{{0x01, 0xF0, 0x5A, 0x33}, 0x6B};
    const auto flags_file = testkit::named_archive(flags, own.name, own.chunk);
    ASSERT_TRUE(files::write_file(masked / "Archives/flaggen.cpr", flags_file.file));
    ASSERT_TRUE(files::write_file(plain / "Archives/flaggen.cpr",
                                  testkit::named_archive(flags, {0, 0, 0, 0}, 0).file));

    const fs::path folder = scratch.path() / "masks";
    auto game = Game::load(masked, {}, folder);
    ASSERT_TRUE(game) << game.error().message;
    auto unmasked = Game::load(plain, {}, folder);
    ASSERT_TRUE(unmasked) << unmasked.error().message;
    EXPECT_TRUE(game->has_second_archive());
    EXPECT_TRUE(game->has_flags_archive());
    // A packed picture (a masked first chunk), a plain one, and the second archive's PNG.
    for (const std::uint16_t graphic : {testkit::kBmpGraphic, testkit::kScreenGraphic}) {
        auto a = game->graphic(graphic);
        auto b = unmasked->graphic(graphic);
        ASSERT_TRUE(a) << graphic << ": " << a.error().message;
        ASSERT_TRUE(b);
        EXPECT_EQ(*a, *b) << graphic;
    }
    auto png = game->graphic_file("Bilder/Knopf.png");
    ASSERT_TRUE(png) << png.error().message;
    EXPECT_EQ(*png, *unmasked->graphic_file("Bilder/Knopf.png"));
    for (const auto& [name, data] : flags_file.entries) {
        auto bytes = game->read_archive_entry(name);
        ASSERT_TRUE(bytes) << name;
        EXPECT_EQ(*bytes, data);
    }
    // All three are remembered; the unmasked installation's zero masks are not.
    std::size_t remembered = 0;
    for (const auto& entry : fs::directory_iterator(folder)) remembered += entry.is_regular_file();
    EXPECT_EQ(remembered, 3u);
}

// The main archive's names read under no mask: the load fails naming it. An optional archive's
// names: it is left out.
TEST(ArchiveMasksOpen, AnInstallationWhoseNamesTellNoMask) {
    testkit::ScratchDir scratch;
    const auto plan = testkit::masked_game(testkit::small_game());
    const fs::path dir = scratch.path() / "game";
    testkit::write_game_installation(dir, plan);
    const std::vector<std::string> strangers = {"Fremd/Eins.bmp", "Fremd/Zwei.bmp"};
    ASSERT_TRUE(files::write_file(dir / "Archives/flaggen.cpr",
                                  testkit::named_archive(strangers, {0x01, 0xF0, 0x5A, 0x33}, 0).file));
    auto game = Game::load(dir, {}, scratch.path() / "masks");
    ASSERT_TRUE(game) << game.error().message;
    EXPECT_TRUE(game->has_second_archive());
    EXPECT_FALSE(game->has_flags_archive());

    ASSERT_TRUE(files::write_file(dir / "Archives/grafik.cpr",
                                  testkit::named_archive(strangers, {0x01, 0xF0, 0x5A, 0x33}, 0).file));
    auto failed = Game::load(dir, {}, scratch.path() / "masks");
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message,
              "Archives/grafik.cpr: its entry names match none of the graphics list under any mask");
}

}  // namespace archive_masks_test
}  // namespace qz
