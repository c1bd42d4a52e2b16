#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "qz_files/cpr.hpp"
#include "qz_files/files.hpp"
#include "qz_files/text.hpp"
#include "support/scratch.hpp"

#include <sys/resource.h>

namespace qz {
namespace {

TEST(U32At, ReadsInsideAndRefusesPastTheEnd) {
    std::vector<std::uint8_t> b = {1, 0, 0, 0, 0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(*cpr::u32_at(b, 0), 1u);
    EXPECT_EQ(*cpr::u32_at(b, 4), 0x12345678u);
    for (std::size_t offset : {std::size_t{5}, std::size_t{8}, std::size_t{9}, SIZE_MAX, SIZE_MAX - 3}) {
        auto r = cpr::u32_at(b, offset);
        ASSERT_FALSE(r) << offset;
        EXPECT_EQ(r.error(), invalid_data("truncated file"));
    }
}

TEST(Cp1252, DecodesEveryKindOfByte) {
    struct Case {
        std::vector<std::uint8_t> in;
        std::string out;
    };
    const Case cases[] = {
        {{}, ""},
        {{0x80}, "\xE2\x82\xAC"},
        {{0x81}, "\xC2\x81"},
        {{0x8A}, "\xC5\xA0"},
        {{0x9F}, "\xC5\xB8"},
        {{0xE4}, "\xC3\xA4"},
        {{'a', 0, 'b'}, std::string("a\0b", 3)},
        // Runs of plain bytes between others, at either end and none between two others.
        {{'M', 0xFC, 'l', 'l', 'e', 'r'}, "M\xC3\xBCller"},
        {{0x80, 0x8A, 'x'}, "\xE2\x82\xAC\xC5\xA0x"},
        {{'a', 'b', 0xE4}, "ab\xC3\xA4"},
    };
    for (const auto& c : cases) EXPECT_EQ(cp1252_to_string(c.in), c.out);
}

TEST(Cp1252, DecodingAppendsToTheTextThere) {
    std::string text = "x";
    decode_cp1252(std::vector<std::uint8_t>{0xE4, 'a', 0x80}, text);
    EXPECT_EQ(text, "x\xC3\xA4" "a\xE2\x82\xAC");
    decode_cp1252(std::vector<std::uint8_t>{'b', 'c'}, text);
    EXPECT_EQ(text, "x\xC3\xA4" "a\xE2\x82\xAC" "bc");
    decode_cp1252({}, text);
    EXPECT_EQ(text.size(), 9u);
}

TEST(Cp1252, EveryByteRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        std::vector<std::uint8_t> one = {static_cast<std::uint8_t>(b)};
        EXPECT_EQ(encode_windows_1252(cp1252_to_string(one)), one) << b;
    }
}

TEST(Cp1252, EncodesScalars) {
    EXPECT_EQ(cp1252_byte(U'\u20AC'), std::optional<std::uint8_t>(0x80));
    EXPECT_EQ(cp1252_byte(U'\u00E9'), std::optional<std::uint8_t>(0xE9));
    EXPECT_EQ(cp1252_byte(U'\u0081'), std::optional<std::uint8_t>(0x81));
    EXPECT_EQ(cp1252_byte(U'\u0080'), std::nullopt);
    EXPECT_EQ(cp1252_byte(U'\u0100'), std::nullopt);
    EXPECT_EQ(encode_windows_1252("\xE2\x82\xAC" "5"), (std::vector<std::uint8_t>{0x80, 0x35}));
    EXPECT_EQ(encode_windows_1252("\xE4\xB8\xAD"), (std::vector<std::uint8_t>{'?'}));
    // Broken UTF-8 still gives one byte per (mis)read unit and never hangs.
    EXPECT_EQ(encode_windows_1252("\xC3"), (std::vector<std::uint8_t>{'?'}));
}

TEST(Utf8, StrictValidation) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"Sch\xC3\xBCtze \xE2\x82\xAC \xF0\x9F\x98\x80", true},
        {"\xC3", false},                  // cut short
        {"\xC0\xAF", false},             // overlong slash
        {"\xE0\x80\xAF", false},         // overlong, three bytes
        {"\xED\xA0\x80", false},         // a surrogate
        {"\xF4\x90\x80\x80", false},     // above U+10FFFF
        {"\xF8\x88\x80\x80\x80", false}, // five-byte form
        {"a\x80" "b", false},            // a lone continuation byte
    };
    for (const Case& c : cases) EXPECT_EQ(valid_utf8(c.text), c.valid) << c.text;
}

TEST(Files, PlainNames) {
    for (const char* ok : {"a.qtx", "Auto1.qtx", "x..y"}) EXPECT_TRUE(files::is_plain_name(ok)) << ok;
    for (const char* bad : {"", ".", "..", "../a", "a/b", "a\\b", "C:a", "/etc/passwd"})
        EXPECT_FALSE(files::is_plain_name(bad)) << bad;
    EXPECT_FALSE(files::join_plain("/tmp", "../x"));
}

TEST(Files, NamesEqualButForAsciiCase) {
    EXPECT_TRUE(files::same_name_ignoring_case("Data/LIGA.DAT", "data/liga.dat"));
    EXPECT_TRUE(files::same_name_ignoring_case("", ""));
    EXPECT_FALSE(files::same_name_ignoring_case("liga.dat", "liga.da"));
    EXPECT_FALSE(files::same_name_ignoring_case("a[", "A{"));  // only letters fold
    // Bytes above ASCII are compared as they are: "\xC4" (Windows-1252 capital A umlaut) is not
    // folded to "\xE4".
    EXPECT_FALSE(files::same_name_ignoring_case("\xC4.dat", "\xE4.dat"));
}

TEST(Files, ReadWriteAndMissing) {
    testkit::ScratchDir dir;
    std::vector<std::uint8_t> data = {1, 2, 3};
    ASSERT_TRUE(files::write_file(dir.path() / "f.bin", data));
    EXPECT_EQ(*files::read_file(dir.path() / "f.bin"), data);
    auto missing = files::read_file(dir.path() / "nope");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, ErrorKind::NotFound);
}

// A file of the game directory is written where it was found, whatever its case, and into a
// folder made for it when there is none: never beside the old file, never lost.
TEST(Files, WritesGoWhereTheLookupFoundTheFile) {
    const struct {
        const char* held;     // what the installation holds, "" for nothing
        const char* written;  // the name in the code
        const char* lands;    // where the bytes go
    } cases[] = {
        {"MUSIK.CFG", "musik.cfg", "MUSIK.CFG"},
        {"konfig3d.CFG", "Konfig3D.cfg", "konfig3d.CFG"},
        {"ZEIT.SAQ", "zeit.saq", "ZEIT.SAQ"},
        {"HIGHSCORE/HIGH03", "Highscore/high03", "HIGHSCORE/HIGH03"},
        {"HIGHSCORE/other", "Highscore/high03", "HIGHSCORE/high03"},  // the folder's case, the file's own
        {"", "Highscore/high03", "Highscore/high03"},                  // no folder yet: it is made
    };
    for (const auto& c : cases) {
        testkit::ScratchDir dir;
        if (*c.held) dir.write(c.held, std::string_view("old"));
        const std::vector<std::uint8_t> bytes = {4, 5, 6};
        auto written = files::write_file_ignoring_case(dir.path(), c.written, bytes);
        ASSERT_TRUE(written) << c.written << ": " << written.error().message;
        const auto landed = files::read_file(dir.path() / c.lands);
        ASSERT_TRUE(landed) << c.written;
        EXPECT_EQ(*landed, bytes) << c.written;
        auto found = files::path_ignoring_case(dir.path(), c.written);
        ASSERT_TRUE(found);
        EXPECT_EQ(*found, dir.path() / c.lands) << c.written;
        // Nothing beside it: one entry in the folder it went to (two where another file was).
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(found->parent_path())) ++entries;
        EXPECT_EQ(entries, std::string_view(c.held).ends_with("other") ? 2u : 1u) << c.written;
    }

    // A folder on the way that is a file cannot be listed: an error, nothing written.
    testkit::ScratchDir dir;
    dir.write("Highscore", std::string_view("a file"));
    EXPECT_FALSE(files::write_file_ignoring_case(dir.path(), "Highscore/high03", std::vector<std::uint8_t>{1}));
}

// A file-size limit for the process while it lives: writes past `bytes` fail (EFBIG) instead of
// ending the process, as on a disk that fills up in the middle of a write.
struct FileSizeLimit {
    rlimit before{};
    void (*signal_before)(int) = nullptr;
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before);
        signal_before = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = before;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, signal_before);
    }
};

TEST(Files, AWriteStoppedHalfwayIsAnErrorAndKeepsTheOldFile) {
    testkit::ScratchDir dir;
    const auto target = dir.path() / "Konfig3D.cfg";
    const std::vector<std::uint8_t> old = {1, 2, 3, 4};
    ASSERT_TRUE(files::write_file(target, old));
    // Larger than the stdio buffer and than the limit: the disk "fills" after 3000 bytes.
    const std::vector<std::uint8_t> large(20000, 0x5A);
    Result<void> written;
    Result<void> in_place;
    {
        FileSizeLimit limit(3000);
        written = files::write_file(target, large);
        in_place = files::write_synced(dir.path() / "Autos.qtx.part", large);
    }
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().kind, ErrorKind::Io);
    EXPECT_EQ(*files::read_file(target), old);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Konfig3D.cfg.tmp"));
    EXPECT_FALSE(in_place);

    // Without the limit the same write goes through whole.
    ASSERT_TRUE(files::write_file(target, large));
    EXPECT_EQ(*files::read_file(target), large);
    EXPECT_TRUE(files::sync_folder(dir.path()));
    EXPECT_FALSE(files::sync_folder(dir.path() / "none"));
}

// Each step of a replacement that fails leaves the target as it was and no temporary file; the
// step between the write and the rename sees the new bytes whole beside the untouched target.
TEST(Files, AReplacementThatFailsAtAnyStepKeepsTheTarget) {
    testkit::ScratchDir dir;
    const auto target = dir.path() / "Spiel.qtx";
    const auto temporary = dir.path() / "Spiel.qtx.part";
    const std::vector<std::uint8_t> old = {1, 2, 3};
    const std::vector<std::uint8_t> fresh = {7, 8, 9, 10};
    const Result<void> refused = io_error("refused");

    struct Case {
        const char* name;
        bool write_fails;
        bool before_rename_fails;
        bool target_is_a_folder;  // the rename cannot put a file over it
    };
    const Case cases[] = {
        {"write", true, false, false},
        {"before the rename", false, true, false},
        {"rename", false, false, true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(target);
        if (c.target_is_a_folder) std::filesystem::create_directories(target / "inside");
        else ASSERT_TRUE(files::write_file(target, old));
        std::optional<std::vector<std::uint8_t>> seen_beside;
        const files::ReplaceSteps steps{
            .temporary_ending = ".part",
            .write = [&](const std::filesystem::path& p, std::span<const std::uint8_t> b) -> Result<void> {
                if (c.write_fails) {
                    (void)files::write_synced(p, b.first(1));
                    return refused;
                }
                return files::write_synced(p, b);
            },
            .before_rename = [&]() -> Result<void> {
                if (auto beside = files::read_file(temporary)) seen_beside = *beside;
                return c.before_rename_fails ? refused : Result<void>{};
            },
        };
        const auto replaced = files::replace_file(target, fresh, steps);
        EXPECT_FALSE(replaced) << c.name;
        EXPECT_FALSE(std::filesystem::exists(temporary)) << c.name;
        if (c.target_is_a_folder) {
            EXPECT_TRUE(std::filesystem::is_directory(target / "inside")) << c.name;
        } else {
            EXPECT_EQ(replaced.error().message, "refused") << c.name;
            EXPECT_EQ(*files::read_file(target), old) << c.name;
        }
        EXPECT_EQ(seen_beside.has_value(), !c.write_fails) << c.name;
    }

    std::filesystem::remove_all(target);
    ASSERT_TRUE(files::write_file(target, old));
    std::optional<std::vector<std::uint8_t>> target_before_rename;
    const files::ReplaceSteps steps{.temporary_ending = ".part",
                                    .write = files::write_synced,
                                    .before_rename = [&]() -> Result<void> {
                                        target_before_rename = *files::read_file(target);
                                        return {};
                                    }};
    const auto replaced = files::replace_file(target, fresh, steps);
    ASSERT_TRUE(replaced);
    EXPECT_FALSE(replaced->unsynced_folder);
    EXPECT_EQ(target_before_rename, old);
    EXPECT_EQ(*files::read_file(target), fresh);
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

// A name the user gave keeps what it is: a link is written through, not replaced by a file.
TEST(Files, NamedFilesAreWrittenThroughWhatTheNameIs) {
    testkit::ScratchDir dir;
    const std::vector<std::uint8_t> data = {4, 5, 6};
    const auto target = dir.path() / "target.txt";
    ASSERT_TRUE(files::write_file(target, std::vector<std::uint8_t>{9, 9, 9, 9, 9}));
    std::filesystem::create_symlink(target, dir.path() / "link.txt");

    ASSERT_TRUE(files::write_named_file(dir.path() / "link.txt", data));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "link.txt"));
    EXPECT_EQ(*files::read_file(target), data);  // cut to the new length

    ASSERT_TRUE(files::write_named_file(dir.path() / "new.txt", data));
    EXPECT_EQ(*files::read_file(dir.path() / "new.txt"), data);
    ASSERT_TRUE(files::write_named_file(target, std::vector<std::uint8_t>{7}));
    EXPECT_EQ(*files::read_file(target), std::vector<std::uint8_t>{7});

    std::filesystem::create_directory(dir.path() / "folder");
    EXPECT_FALSE(files::write_named_file(dir.path() / "folder", data));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "folder"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "folder.tmp"));
}

TEST(Errors, EndOfFileIsAKindOfItsOwn) {
    // End of file is a kind of its own, beside invalid data and not found.
    const Error eof = unexpected_eof();
    EXPECT_EQ(eof.kind, ErrorKind::UnexpectedEof);
    EXPECT_EQ(eof.message, "unexpected end of file");
    EXPECT_NE(eof.kind, invalid_data("x").kind);
    EXPECT_NE(eof.kind, io_error("x").kind);
    const Error shown = with_path(eof, "game/a.sav");
    EXPECT_EQ(shown, (Error{ErrorKind::UnexpectedEof, "game/a.sav: unexpected end of file"}));
}

}  // namespace
}  // namespace qz
