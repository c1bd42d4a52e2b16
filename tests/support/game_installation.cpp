#include "support/game_installation.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include <fmt/format.h>

#include "qz_core/world/calendar.hpp"
#include "qz_core/world/world.hpp"
#include "qz_files/qtx.hpp"
#include "support/baum_writer.hpp"
#include "support/font_writer.hpp"
#include "support/full_size_world.hpp"
#include "support/picture_writer.hpp"
#include "support/readable_look.hpp"
#include "support/scratch.hpp"

namespace qz::testkit {
namespace fs = std::filesystem;
namespace {

void write_text(const fs::path& path, const std::string& text) {
    write_fixture_file(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Renames every entry below `dir` to its name in ASCII upper case, the deepest first so that
// the paths still to be renamed stay valid.
void upper_case_installation_names(const fs::path& dir) {
    std::vector<fs::path> entries(fs::recursive_directory_iterator(dir), fs::recursive_directory_iterator{});
    std::sort(entries.begin(), entries.end(), [](const fs::path& a, const fs::path& b) {
        return std::distance(a.begin(), a.end()) > std::distance(b.begin(), b.end());
    });
    for (const fs::path& entry : entries) {
        std::string name = entry.filename().string();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
        if (name != entry.filename().string()) fs::rename(entry, entry.parent_path() / name);
    }
}

std::vector<std::uint8_t> archive(const std::vector<ArchiveEntry>& entries, const GameInstallationPlan& plan) {
    BaumBlock block;
    for (const auto& entry : entries) {
        block.slots.push_back(
            BaumSlot{entry.name, entry.packed ? baum_pack(entry.bytes, plan.chunk_mask, plan.first_chunk) : entry.bytes});
    }
    return write_baum(std::vector<BaumBlock>{block}, plan.name_mask);
}

// The six font strips of the classic look, each a bar font for the printable characters.
std::vector<ArchiveEntry> font_strips() {
    return {
        {"MSSans8_Neu.bmp", bmp_file(picture_pixels(bar_strip(14, 13, 3))), false},
        {"MSSans10_Neu.bmp", bmp_file(picture_pixels(bar_strip(14, 16, 4))), false},
        {"font15_18px.tga", tga_file(picture_pixels(bar_strip(14, 18, 5))), false},
        {"MSSans8Kursiv.bmp", bmp_file(picture_pixels(bar_strip(14, 13, 3))), false},
        {"MSSansBold8.bmp", bmp_file(picture_pixels(bar_strip(14, 13, 4))), false},
    };
}

// "d.m.yyyy" as the country files write a birthday.
std::array<int, 3> day_month_year(const std::string& text) {
    std::array<int, 3> parts{};
    if (std::sscanf(text.c_str(), "%d.%d.%d", &parts[0], &parts[1], &parts[2]) != 3) {
        throw std::invalid_argument("not a birthday: " + text);
    }
    return parts;
}


// The position class a player section's main code (line 8) stands for, as the game reads it.
std::uint8_t position_of_main_code(int code) {
    constexpr std::array<std::uint8_t, 11> kClasses = {0, 1, 2, 3, 4, 5, 8, 7, 6, 9, 10};
    return code >= 0 && code <= 10 ? kClasses[static_cast<std::size_t>(code)] : 0;
}

// The own club's eleven places, a 4-4-2 from the keeper up, on the classic pitch: x from 0 to
// about 400 across it, y from the halfway line (0) down to the own goal (about 215). The office
// shows a place's tip 14 to the right of and 22 below its point; the comparison puts the own
// half below the opponent's and spreads the whole pitch over its zone view from the same points.
constexpr std::array<std::pair<std::uint16_t, std::uint16_t>, 11> kOwnPitch{{{150, 210},
                                                                             {0, 150},
                                                                             {100, 150},
                                                                             {200, 150},
                                                                             {300, 150},
                                                                             {0, 90},
                                                                             {100, 90},
                                                                             {200, 90},
                                                                             {300, 90},
                                                                             {100, 30},
                                                                             {200, 30}}};
}  // namespace

RchControl rch_item(std::uint8_t kind, std::uint32_t left, std::uint32_t top, std::int32_t width, std::int32_t height,
                    std::string caption, RchBytes tail, std::uint16_t id) {
    RchControl control;
    control.kind = kind;
    control.left = left;
    control.top = top;
    control.width = width;
    control.height = height;
    control.caption = std::move(caption);
    control.id = id;
    control.tail = std::move(tail);
    return control;
}

RchDialog sample_dialog(std::uint16_t number, std::string title) {
    RchDialog dialog;
    dialog.number = number;
    dialog.title = std::move(title);
    dialog.identifier = fmt::format("IDD_DIALOG{}", number);
    dialog.background = kBmpGraphic;
    dialog.controls = {
        rch_item(1, 10, 10, 200, 14, "Titel", text_tail({0, 0, 0}, 0)),
        rch_item(2, 500, 440, 60, 24, "OK", button_tail(1272, 1273, false), 1),
        rch_item(2, 570, 440, 60, 24, "Abbruch", button_tail(1260, 1261, false), 2),
        rch_item(4, 10, 40, 300, 200, "", list_tail({{0, 255, 0}, {120, 2, 60}}, {}, 14, 0)),
        rch_item(5, 330, 40, 150, 20, "", combo_tail({}, 120, 0)),
        rch_item(11, 330, 80, 150, 60, "", options_tail({{0, 0, 100, 14, 0, 0, "Eins", ""}, {0, 20, 100, 14, 0, 0, "Zwei", ""}}, 0, 0,
                                        {{{0, 0, 0}, {255, 0, 0}, {128, 128, 128}}})),
        rch_item(13, 330, 150, 150, 14, "Haken", check_tail(false)),
        rch_item(10, 330, 180, 150, 14, "", edit_tail(20)),
        rch_item(8, 500, 40, 20, 100, "", slider_tail(1, 0x100)),
    };
    return dialog;
}

static GameInstallationPlan build_small_game() {
    GameInstallationPlan plan;
    plan.dialogs = {sample_dialog(9, "Hauptmenü"), sample_dialog(380, "Nachricht"), sample_dialog(423, "Hilfe"),
                    sample_dialog(424, "Spielstände")};
    plan.dialogs[2].width = 480;
    plan.dialogs[2].height = 400;
    // The start menu's choices can be named by a script; the saved-games list has the list of
    // games and the list of the chosen game's details.
    plan.dialogs[0].controls[5].id = kStartMenuChoices;
    plan.dialogs[0].background = kScreenGraphic;
    plan.dialogs[3].background = kScreenGraphic;
    auto& saved = plan.dialogs[3].controls;
    saved[3].id = 5144;
    saved[3].height = 120;
    saved.push_back(saved[3]);
    saved.back().top = 170;
    saved.back().height = 80;
    saved.back().id = 5146;
    plan.texts = {{100, "Text der Liste"}, {101, "Nur in der Liste"}, {2155, "Mio."}};
    plan.string_table = {{100, "Text des Dialogs"}, {102, "Nur im Dialog"}};
    plan.graphics = {{kBmpGraphic, "Bilder/Leiste.BMP"}, {kPngGraphic, "Bilder/Knopf.png"},
                     {kFlagGraphic, "Flaggen/Land1.bmp"}, {kScreenGraphic, "Bilder/Hintergrund.bmp"}};
    plan.main_archive = font_strips();
    plan.main_archive.push_back({"Bilder/Leiste.BMP", bmp_file(pattern_pixels(4, 3)), true});
    plan.main_archive.push_back({"Bilder/Hintergrund.bmp", bmp_file(pattern_pixels(640, 480, 3)), false});
    plan.main_archive.push_back({"ScrGelbV.tga", tga_file(filled_pixels(2, 2, 255, 255, 0, 128)), false});
    plan.second_archive = {{"Bilder/Knopf.png", png_file(pattern_pixels(5, 2, 7)), false}};
    plan.flags_archive = {{"Flaggen/Land1.bmp", bmp_file(pattern_pixels(3, 2, 9)), false}};
    plan.files = {{"Sounds/CLICK.WAV", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}}};
    plan.files.push_back({std::string("saves/") + kSmallSaveName + ".qtx", small_game_save()});
    plan.exe_pokes = small_game_calendar;
    return plan;
}

void small_game_calendar(PeBuilder& exe) {
    using Calendar = CalendarTemplate;
    std::vector<std::uint8_t> cells(Calendar::kRows * Calendar::kDays * 4, 0);
    std::vector<std::uint8_t> first_rows(Calendar::kNations * 2, 0);
    first_rows[2 * kSavedNation] = 1;
    const std::size_t levels = small_installation().countries[0].leagues.size();
    for (std::size_t level = 0; level < levels; ++level) {
        const std::size_t row = 1 + level;
        for (std::size_t m = 0; m < kMatchDays.size(); ++m) {
            // A league day's cell is its match day number, counted from 1.
            cells[4 * (row * Calendar::kDays + kMatchDays[m])] = static_cast<std::uint8_t>(m + 1);
        }
    }
    exe.poke_bytes(calendar::kDayCellsAddress, cells);
    exe.poke_bytes(calendar::kFirstRowAddress, first_rows);
}

static WorldBuilder build_small_game_world() {
    const InstallationPlan data = small_installation();
    const CountryPlan& country = data.countries[0];
    WorldBuilder b;

    // Nation 1 holds its clubs as Team records from kSavedFirstTeam on, club k of the country
    // file as club number k; no other nation has Team records.
    for (std::size_t n = 0; n < 117; ++n) put_i16(b.countries, 952 + 2 * n, -1);
    put_i16(b.countries, 718 + 2 * kSavedNation, static_cast<std::int16_t>(country.clubs.size()));
    put_i16(b.countries, 952 + 2 * kSavedNation, kSavedFirstTeam);
    put_i16(b.countries, 1420 + 2 * kSavedNation, static_cast<std::int16_t>(country.leagues.size()));
    put_u8(b.countries, 1654 + kSavedNation, 1);

    // The players of each club are those of its section in the country file.
    std::uint16_t next_player = 1;
    std::uint16_t next_name = 1;
    auto name_ref = [&](const std::string& text) {
        b.names.push_back(text);
        return next_name++;
    };
    std::vector<std::uint16_t> own_players;
    for (std::size_t k = 0; k < country.clubs.size(); ++k) {
        Team& team = b.teams[static_cast<std::size_t>(kSavedFirstTeam) + k];
        const std::size_t level = k / 4;  // four clubs to a league, the leagues in level order
        put_u8(team, 269, static_cast<std::uint8_t>(kSavedNation));
        put_u8(team, 265, static_cast<std::uint8_t>(k));
        put_u8(team, 270, static_cast<std::uint8_t>(level));
        const auto& players = country.clubs[k].players;
        put_u16(team, 242, static_cast<std::uint16_t>(players.size()));
        for (std::size_t i = 0; i < players.size(); ++i) {
            Player& player = b.players[next_player];
            put_u16(player, 414, name_ref(players[i].first_text));
            // The position the data file gives: the squad list shows only players with one.
            put_u8(player, 509, position_of_main_code(players[i].main_code));
            put_u16(player, 416, name_ref(players[i].second_text));
            const auto [day, month, year] = day_month_year(players[i].birth);
            put_u8(player, 328, static_cast<std::uint8_t>(day));
            put_u8(player, 329, static_cast<std::uint8_t>(month));
            put_u16(player, 330, static_cast<std::uint16_t>(year));
            // His club, a strength and a contract running one to three more seasons, as a
            // classic saved game gives every player of a club: without them the market and the
            // search list him without a club, at strength 0, under contract for 50 years.
            put_u16(player, 512, static_cast<std::uint16_t>(kSavedNation | (k << 8)));
            put_u8(player, 508, static_cast<std::uint8_t>(3 + (k + i) % 5));
            put_u16(player, 316, static_cast<std::uint16_t>(kSavedSeasonYear + 1 + k % 3));
            if (k == kSavedClub) own_players.push_back(next_player);
            put_u16(team, 466 + 2 * i, next_player++);
        }
    }

    // The human's club: managed by human 1, with his Extra record (slot 1), and its next match
    // on match day 3 at home against club 3 (the fixture list's third day for four clubs).
    Team& own = b.teams[static_cast<std::size_t>(kSavedFirstTeam) + kSavedClub];
    put_human_club(own, 1);
    put_u8(own, 149, 1);
    put_u16(own, 560, kMatchDays[2]);
    put_u8(own, 562, static_cast<std::uint8_t>(kSavedNation));
    put_i16(own, 564, 3);
    // Its line-up: the squad's players in the first starting places, in squad order.
    for (std::size_t i = 0; i < own_players.size() && i < 11; ++i) put_u16(own, 296 + 2 * i, own_players[i]);
    // The places on the pitch, keeper first: without them every place would sit on one spot.
    for (std::size_t k = 0; k < kOwnPitch.size(); ++k) {
        put_u16(own, static_cast<std::int64_t>(372 + 4 * k), kOwnPitch[k].first);
        put_u16(own, static_cast<std::int64_t>(374 + 4 * k), kOwnPitch[k].second);
    }

    Manager& manager = b.managers[0];
    put_text(manager, 0, kSavedFirstName);
    put_text(manager, 10, kSavedLastName);
    put_u16(manager, 30, kSavedNation);
    put_u16(manager, 32, kSavedClub);
    put_u8(manager, 34, 3);  // he runs a club
    put_u8(manager, 35, 4);
    put_u8(manager, 46, 14);
    put_u8(manager, 47, 5);
    put_u16(manager, 48, 1961);

    Globals& g = b.globals;
    put_i16(g, 10, 1);  // the turn order: human 1 alone
    put_i16(g, 12, -1);
    put_i16(g, 14, -1);
    put_i16(g, 16, -1);
    put_i16(g, 20, 1);  // human slot 0 takes part
    put_i16(g, 40, static_cast<std::int16_t>(kSavedNation));  // the main country
    put_u16(g, 66, kSavedSeasonYear);
    g.set_season_calendar(kSavedSeasonYear - 1);  // the season's first day and its year
    put_u16(g, 76, kSavedDay);
    // The planners' week: the running game starts each week there, so a game saved in the office
    // holds the day its week began on.
    put_i16(g, 78, static_cast<std::int16_t>(kSavedDay));
    put_u16(g, 82, kSavedDate[0]);  // today: the date of the saved day
    put_u16(g, 84, kSavedDate[1]);
    put_u16(g, 86, kSavedDate[2]);
    put_u16(g, 88, kSavedDayOfYear);
    put_u8(g, 90, static_cast<std::uint8_t>(kSavedNation));  // the human's club
    put_u16(g, 92, kSavedClub);
    put_i16(g, 122, 1);
    return b;
}

SaveBuilder saved_game_builder(const WorldBuilder& world) {
    const InstallationPlan data = small_installation();
    // The header the saved-games list shows: the manager's names, his club and his country.
    std::vector<std::uint8_t> header(kHeaderFieldBytes, 0);
    auto put = [&header](std::size_t offset, std::size_t width, const std::string& text) {
        const auto bytes = encode_windows_1252(text);
        std::copy_n(bytes.begin(), std::min(bytes.size(), width - 1), header.begin() + static_cast<std::ptrdiff_t>(offset));
    };
    put(6, 10, kSavedFirstName);
    put(16, 16, kSavedLastName);
    put(32, 20, data.countries[0].clubs[kSavedClub].name);
    put(52, 20, data.nations[kSavedNation]);
    SaveBuilder save = world.save_builder();
    save.set_raw(fmt::format("{:#x}[0]", kHeaderFieldAddress), header);
    return save;
}

// The small installation, its world and its saved game are each built once a process (about a
// fifth of a second each under the sanitizers) and then handed out as copies.
GameInstallationPlan small_game() {
    static const GameInstallationPlan plan = build_small_game();
    return plan;
}

WorldBuilder small_game_world() {
    static const WorldBuilder world = build_small_game_world();
    return world;
}

std::vector<std::uint8_t> small_game_save() {
    static const std::vector<std::uint8_t> bytes = saved_game_builder(small_game_world()).bytes();
    return bytes;
}

GameInstallationPlan full_size_game() {
    GameInstallationPlan plan = small_game();
    // The data folder, calendar and saved game of the full-size world.
    const FullSizeWorld& world = full_size_world();
    plan.data = world.data;
    plan.exe_pokes = full_size_calendar;
    std::erase_if(plan.files, [](const auto& f) { return f.first.starts_with("saves/"); });
    plan.files.push_back({std::string("saves/") + kFullSizeSaveName + ".qtx", world.file});
    plan.dialogs.clear();
    // Every dialog the screens serve, and the two classic dialogs the calendar dialogs are made of.
    const std::vector<std::uint16_t> numbers = {
        9, 424, 140, 209, 212, 304, 352, 374, 491, 256, 474, 473, 416, 99, 103, 102, 104, 384, 380, 241, 242,
        243, 506, 381, 1000, 1001, 1002, 1003, 1004, 147, 429, 302, 244, 386, 418, 151, 210, 81, 82, 83, 399,
        402, 400, 401, 483, 504, 501, 195, 85, 86, 87, 88, 392, 412, 413, 397, 511, 259, 503, 358, 201, 158,
        489, 430, 394, 348, 349, 417, 16, 335, 138, 24, 448, 450, 451, 458, 457, 446, 447, 454, 453, 459, 122,
        137, 125, 115, 56, 57, 372, 442, 130, 246, 218, 216, 217, 219, 300, 92, 305, 262, 205, 292, 500, 464,
        463, 249, 510, 466, 404, 439, 18, 175, 378, 320, 431, 432, 433, 411, 410, 423, 84, 174, 95, 405, 443,
        26, 211, 166, 492, 398, 58, 494, 493, 66, 15, 12, 13, 14, 35, 32, 31, 34, 37, 39, 36, 38, 467, 465,
        468, 469, 306, 154, 155, 156, 107, 325, 428, 427, 11, 287, 462, 25, 290, 289, 27, 28, 461, 281, 271,
        78, 476, 346, 513, 362, 350, 345, 347, 365, 391, 406, 407, 403, 488, 285, 50, 72, 63, 64, 2, 460};
    for (std::uint16_t n : numbers) {
        RchDialog dialog = sample_dialog(n, fmt::format("Dialog {}", n));
        // Larger dialogs carry a few dozen controls.
        for (int k = 0; k < 16; ++k) {
            dialog.controls.push_back(rch_item(1, 10, static_cast<std::uint32_t>(250 + k * 12), 200, 12, fmt::format("Zeile {} von Dialog {}", k, n), text_tail({0, 0, 0}, 0)));
        }
        plan.dialogs.push_back(std::move(dialog));
    }
    for (std::uint16_t t = 1; t <= 6000; ++t) plan.texts.push_back({t, fmt::format("Klassischer Text Nummer {}", t)});
    for (std::uint16_t t = 1; t <= 1500; ++t) plan.string_table.push_back({static_cast<std::uint16_t>(t * 3), fmt::format("Dialogtext {}", t)});
    for (std::uint16_t g = 3000; g < 6000; ++g) {
        const std::string name = fmt::format("Bilder/Bild{}.bmp", g);
        plan.graphics.push_back({g, name});
        auto& target = g % 3 == 0 ? plan.main_archive : g % 3 == 1 ? plan.second_archive : plan.flags_archive;
        target.push_back({name, bmp_file(pattern_pixels(48, 32, static_cast<std::uint8_t>(g))), g % 2 == 0});
    }
    make_readable(plan);
    return plan;
}

GameInstallationPlan masked_game(GameInstallationPlan plan) {
    plan.name_mask = kMaskedNameMask;
    plan.chunk_mask = kMaskedChunkMask;
    plan.first_chunk = 2;
    for (ArchiveEntry& track : plan.music_archive) track.packed = true;
    return plan;
}

void write_game_installation(const fs::path& dir, const GameInstallationPlan& plan) {
    write_installation(dir, plan.data, plan.exe_pokes);
    write_fixture_file(dir / "deb/MeineDialoge.rch", write_rch(plan.dialogs, plan.string_table));
    write_text(dir / "deb/ListeDerTexte.rh", text_list_source(plan.texts));
    write_text(dir / "deb/ListeDerGrafik.rh", graphic_list_source(plan.graphics));
    write_fixture_file(dir / "Archives/grafik.cpr", archive(plan.main_archive, plan));
    if (plan.write_second_archive) write_fixture_file(dir / "Archives/grafik1.cpr", archive(plan.second_archive, plan));
    if (plan.write_flags_archive) write_fixture_file(dir / "Archives/flaggen.cpr", archive(plan.flags_archive, plan));
    if (!plan.music_archive.empty()) write_fixture_file(dir / "Data/music.cpr", archive(plan.music_archive, plan));
    for (const auto& [relative, bytes] : plan.files) {
        // A saved game of the installation is one the program loads and saves again: read, made
        // a world as the start menu's load makes it, and written back with every block compared
        // as the office save writes it. A plan that fails any step is refused here rather than
        // found by a user.
        if (relative.starts_with("saves/") && relative.ends_with(".qtx")) {
            auto parsed = QtxSave::parse(bytes);
            if (!parsed) throw std::invalid_argument(fmt::format("{}: {}", relative, parsed.error().message));
            auto world = World::from_save(std::move(*parsed));
            if (!world) throw std::invalid_argument(fmt::format("{}: {}", relative, world.error().message));
            if (auto written = world->to_save().encode_checked(); !written) {
                throw std::invalid_argument(fmt::format("{}: {}", relative, written.error().message));
            }
        }
        write_fixture_file(dir / relative, bytes);
    }
    if (plan.upper_case_names) upper_case_installation_names(dir);
}

}  // namespace qz::testkit
