// Learning an archive's masks from its own entry names and first chunks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "qz_files/cpr.hpp"
#include "qz_files/cpr_masks.hpp"
#include "qz_files/le.hpp"
#include "support/baum_writer.hpp"
#include "support/cpu_time.hpp"
#include "support/scratch.hpp"

namespace qz {
namespace {

using MaskBytes = std::array<std::uint8_t, 4>;

// The graphics list of an archive's names: every third one as a user's list might write it, in
// small letters and with slashes, which the archive's normalisation matches.
cpr::ExpectedNames list_of(const std::vector<std::string>& names) {
    std::vector<std::string> listed;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string name = names[i];
        if (i % 3 == 0) {
            std::replace(name.begin(), name.end(), '\\', '/');
            std::transform(name.begin(), name.end(), name.begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
        }
        listed.push_back(name);
    }
    return cpr::ExpectedNames(listed, "the graphics list");
}

struct MaskCase {
    const char* what;
    cpr::Masks masks;
};

const MaskCase kMaskCases[] = {
    {"zero masks", {{0x00, 0x00, 0x00, 0x00}, 0x00}},
    {"mixed bytes", {{0x9C, 0x3A, 0xE7, 0x51}, 0xA5}},
    // XOR with 0x20 flips a letter's case, XOR with 0xDF is one flip away from 0xFF: the names
    // read as the same letters under the flipped masks, and only the other characters tell.
    {"case flippers", {{0x20, 0xDF, 0x20, 0xDF}, 0x20}},
    // '.' is stored as a letter at every place ('a', 'B', 'C', 'G').
    {"dot as a letter", {{0x4F, 0x6C, 0x6D, 0x69}, 0x5C}},
};

TEST(ArchiveMasks, FoundFromTheNamesAndEveryEntryReadsBack) {
    testkit::ScratchDir dir;
    for (const std::size_t count : {std::size_t{50}, std::size_t{5000}}) {
        const auto names = testkit::picture_names(count, static_cast<std::uint32_t>(count));
        const auto expected = list_of(names);
        for (const MaskCase& c : kMaskCases) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(count) + " entries");
            const auto archive = testkit::named_archive(names, c.masks.name, c.masks.chunk);
            const auto found = cpr::find_masks(archive.file, expected);
            ASSERT_TRUE(found) << found.error().message;
            EXPECT_EQ(cpr::name_mask_text(found->name), cpr::name_mask_text(c.masks.name));
            EXPECT_EQ(found->chunk, c.masks.chunk);

            auto opened = cpr::BaumArchive::open(dir.write("a.cpr", archive.file), *found);
            ASSERT_TRUE(opened);
            EXPECT_EQ(opened->entries().size(), names.size());
            for (const auto& [name, data] : archive.entries) {
                auto bytes = opened->read(name);
                ASSERT_TRUE(bytes) << name << ": " << bytes.error().message;
                ASSERT_EQ(*bytes, data) << name;
            }
        }
    }
}

// Archives whose names cannot tell a mask fail with the reason, never with a wrong mask.
TEST(ArchiveMasks, NamesThatDoNotDecideFailWithTheReason) {
    const MaskBytes mask = {0x9C, 0x3A, 0xE7, 0x51};
    const auto listed = testkit::picture_names(300, 3);
    const auto expected = list_of(listed);

    std::vector<std::string> random;
    std::uint32_t x = 99;
    for (int i = 0; i < 300; ++i) {
        std::string name;
        for (int k = 0; k < 6 + i % 15; ++k) {
            x = x * 1103515245u + 12345u;
            name.push_back(static_cast<char>(x >> 16));
        }
        random.push_back(name);
    }
    // Letters at every place that mask byte 3 touches: flipping their case changes neither the
    // names that match nor the characters the names are made of.
    const std::vector<std::string> letters = {"1_.bAcdE", "9-xyzw.Q"};
    const cpr::ExpectedNames letter_list(letters, "the graphics list");

    struct FailCase {
        const char* what;
        std::vector<std::string> names;
        const cpr::ExpectedNames* expected;
        std::string message;
    };
    const FailCase cases[] = {
        {"random bytes", random, &expected, "its entry names match none of the graphics list under any mask"},
        {"no entry", {}, &expected, "its entry names match none of the graphics list under any mask"},
        {"a single entry", {listed[7]}, &expected,
         "only one of its entry names matches the graphics list: too few to tell the mask"},
        {"one listed among random ones", [&] {
             auto names = random;
             names.push_back(listed[1]);
             return names;
         }(),
         &expected, "only one of its entry names matches the graphics list: too few to tell the mask"},
        {"letters at every place of one mask byte", letters, &letter_list,
         "its entry names read as the graphics list equally well under the masks 9c3ae751 and 9c3ae771: the "
         "names do not decide"},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto archive = testkit::named_archive(c.names, mask, 0xA5);
        const auto found = cpr::find_masks(archive.file, *c.expected);
        ASSERT_FALSE(found) << cpr::name_mask_text(found->name);
        EXPECT_EQ(found.error().kind, ErrorKind::InvalidData);
        EXPECT_EQ(found.error().message, c.message);
    }
}

// Masks found for an archive read its names cleanly; a mask one case flip away does not, as
// soon as one name has a digit or a dot under the flipped byte; zero masks do not read a masked
// archive's names. Names that no list holds read cleanly only when they are plain names.
TEST(ArchiveMasks, CleanReadingOfTheNames) {
    const MaskBytes mask = {0x9C, 0x3A, 0xE7, 0x51};
    const auto names = testkit::picture_names(40, 5);
    const auto expected = list_of(names);
    const auto file = testkit::named_archive(names, mask, 0xA5).file;
    auto index = cpr::read_stored_index(file);
    ASSERT_TRUE(index);
    EXPECT_TRUE(cpr::names_read_cleanly(*index, expected, mask));
    for (std::size_t p = 0; p < 4; ++p) {
        MaskBytes flipped = mask;
        flipped[p] ^= 0x20;
        EXPECT_FALSE(cpr::names_read_cleanly(*index, expected, flipped)) << p;
    }
    EXPECT_FALSE(cpr::names_read_cleanly(*index, expected, MaskBytes{}));
    const std::vector<std::string> others = {"anderes.bmp"};
    const cpr::ExpectedNames other_list(others, "a list");
    EXPECT_TRUE(cpr::names_read_cleanly(*index, other_list, mask));

    const std::vector<std::string> odd = {"Bild(1).bmp", "Tor+Netz.jpg"};
    const auto odd_file = testkit::named_archive(odd, mask, 0xA5).file;
    auto odd_index = cpr::read_stored_index(odd_file);
    ASSERT_TRUE(odd_index);
    EXPECT_FALSE(cpr::names_read_cleanly(*odd_index, other_list, mask));
    EXPECT_TRUE(cpr::names_read_cleanly(*odd_index, cpr::ExpectedNames(odd, "a list"), mask));
}

// The chunk mask comes only from masked stored first chunks of entries whose extension says
// how they begin.
TEST(ArchiveMasks, ChunkMaskFromTheFirstChunks) {
    using testkit::BaumSlot;
    const auto chunk_of = [](const std::vector<BaumSlot>& slots) {
        testkit::BaumBlock block;
        block.slots = slots;
        const auto file = testkit::write_baum(std::vector<testkit::BaumBlock>{block}, {0x11, 0x22, 0x33, 0x44});
        auto index = cpr::read_stored_index(file);
        EXPECT_TRUE(index);
        return cpr::find_chunk_mask(*index, {0x11, 0x22, 0x33, 0x44}, cpr::memory_reader(file));
    };
    const auto bmp = testkit::signed_data("a.bmp", 300, 1);
    const auto jpeg = testkit::signed_data("a.jpg", 300, 2);
    const auto tga = testkit::signed_data("a.tga", 300, 3);

    // Nothing to judge by: no packed entry, LZ or plain stored first chunks, masked chunks of a
    // format without a signature.
    auto none = chunk_of({{"a.bmp", bmp}, {"b.bmp", testkit::baum_pack(bmp, 0x77, 0)},
                          {"c.jpg", testkit::baum_pack(jpeg, 0x77, 1)}, {"d.tga", testkit::baum_pack(tga, 0x77, 2)}});
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->has_value());

    // One chunk, and three (the first of 128 KiB).
    const auto big = testkit::signed_data("a.wav", 300000, 4);
    auto found = chunk_of({{"a.bmp", testkit::baum_pack(bmp, 0x77, 2)}, {"c.jpg", testkit::baum_pack(jpeg, 0x77, 2)}});
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, std::optional<std::uint8_t>(0x77));
    auto long_one = chunk_of({{"Musik\\Lang.WAV", testkit::baum_pack(big, 0x77, 2)}});
    ASSERT_TRUE(long_one);
    EXPECT_EQ(*long_one, std::optional<std::uint8_t>(0x77));

    // The most chunks win; an entry whose data do not fit its extension is outvoted.
    auto most = chunk_of({{"a.bmp", testkit::baum_pack(bmp, 0x77, 2)},
                          {"b.bmp", testkit::baum_pack(bmp, 0x77, 2)},
                          {"c.bmp", testkit::baum_pack(jpeg, 0x77, 2)}});
    ASSERT_TRUE(most);
    EXPECT_EQ(*most, std::optional<std::uint8_t>(0x77));

    auto unfit = chunk_of({{"a.bmp", testkit::baum_pack(tga, 0x77, 2)}});
    ASSERT_FALSE(unfit);
    EXPECT_EQ(unfit.error().message, "its masked chunks begin with no picture or sound signature under any mask");
    auto tie = chunk_of({{"a.bmp", testkit::baum_pack(bmp, 0x77, 2)}, {"b.bmp", testkit::baum_pack(bmp, 0x12, 2)}});
    ASSERT_FALSE(tie);
    EXPECT_EQ(tie.error().message,
              "its masked chunks begin with their signatures equally often under the chunk masks 12 and 77: they do "
              "not decide");
}

// Forged indexes of a megabyte: names crafted to meet the expected names' keys at every length,
// entries that each read as expected names under masks of their own, plain noise. Each search
// costs up to some 5 plain passes over the archive; one that tried every entry's mask on every
// entry would cost thousands.
// The sanitizers slow the library code far more than the plain pass: there it costs up to
// some 21 passes.
constexpr double kMasksForgedPasses = 110;

TEST(ArchiveMasks, ForgedMegabyteIndexesWithinBudget) {
    const auto listed = testkit::picture_names(20000, 11);
    const cpr::ExpectedNames expected(listed, "the graphics list");
    struct Forged {
        const char* what;
        std::vector<std::string> names;
    };
    std::vector<Forged> forged(3);
    forged[0].what = "every entry under a mask of its own";
    forged[1].what = "long names of one listed name repeated";
    forged[2].what = "noise";
    std::uint32_t x = 5;
    const auto next = [&x] {
        x = x * 1103515245u + 12345u;
        return static_cast<std::uint8_t>(x >> 16);
    };
    for (std::size_t total = 0; total < (1u << 20);) {
        const std::string& e = listed[total % listed.size()];
        std::string own = e;
        const MaskBytes m = {next(), next(), next(), next()};
        for (std::size_t k = 0; k < own.size(); ++k) own[k] = static_cast<char>(own[k] ^ m[k % 4]);
        forged[0].names.push_back(own);
        std::string repeated;
        while (repeated.size() < 240) repeated += e;
        forged[1].names.push_back(repeated);
        std::string noise;
        for (std::size_t k = 0; k < e.size(); ++k) noise.push_back(static_cast<char>(next()));
        forged[2].names.push_back(noise);
        total += 16 + e.size();
    }
    for (const Forged& f : forged) {
        SCOPED_TRACE(f.what);
        testkit::BaumBlock block;
        for (const auto& name : f.names) block.slots.push_back({name, {}});
        const auto file = testkit::write_baum(std::vector<testkit::BaumBlock>{block}, MaskBytes{});
        auto index = cpr::read_stored_index(file);
        ASSERT_TRUE(index);
        const double passes = testkit::cost_ratio_to_plain_pass(
            file, [&] { (void)cpr::find_masks(*index, expected, cpr::memory_reader(file)); });
        EXPECT_LT(passes, kMasksForgedPasses);
    }
}

}  // namespace
}  // namespace qz
