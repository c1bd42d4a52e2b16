// The statistics dialog of the demo game, seen through the program: a script loads the saved
// game, opens the statistics dialog from the office's bar and chooses rows of its category combo
// and topic list, then stays on the page or goes back to the office. The transcript such a
// script writes, and the picture of the final dialog: its table's area, whose text lines tell
// how many rows the page shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "program_run.hpp"
#include "qz_files/files.hpp"
#include "qz_screens/host/pictures.hpp"
#include "support/game_installation.hpp"
#include "support/installation/statistics.hpp"

namespace brenlow_3_1 {

// One choice in the statistics dialog: the row chosen in a control.
struct StatisticsStep {
    std::uint16_t control = 0;
    std::size_t row = 0;
};
inline StatisticsStep statistics_category(std::size_t row) {
    return {qz::testkit::installation::kDemoStatisticsCategories, row};
}
inline StatisticsStep statistics_topic(std::size_t row) { return {qz::testkit::installation::kDemoStatisticsTopics, row}; }

// The script from the start menu through the office's bar into the statistics dialog, where it
// takes the steps in order; with `back` the bar's first button then brings it back to the office.
inline std::string statistics_script(const std::vector<StatisticsStep>& steps, bool back) {
    std::string script = fmt::format("seed 7\non 2 wait\non 381 wait\n"
                                     "until dialog 9\nnow choose {} 1; ok\n"
                                     "until dialog 424\nnow row 5144 0; ok\n"
                                     "until dialog 147\nnow click bar 14\n"
                                     "until dialog {}\n",
                                     qz::testkit::kStartMenuChoices, qz::testkit::installation::kDemoStatisticsDialog);
    for (const StatisticsStep& step : steps) script += fmt::format("now row {} {}\n", step.control, step.row);
    if (back) script += "now click bar 0\nuntil dialog 147\n";
    return script;
}

// The transcript the program writes for `statistics_script` of the same steps.
inline std::string statistics_transcript(const std::vector<StatisticsStep>& steps, bool back) {
    std::string transcript =
        fmt::format("screen 9\n  Choose({}, 1)\n  Ok\nscreen 424\n  Row(5144, 0)\n  Ok\nscreen 147\n  Bar(14)\nscreen {}\n",
                    qz::testkit::kStartMenuChoices, qz::testkit::installation::kDemoStatisticsDialog);
    for (const StatisticsStep& step : steps) transcript += fmt::format("  Row({}, {})\n", step.control, step.row);
    if (back) transcript += "  Bar(0)\nscreen 147\n";
    return transcript;
}

// Plays the steps there and back once on the demo game: the run ends well and writes the
// transcript. Gives what the run drew.
inline std::string expect_statistics_trip(ProgramGame& game, const std::vector<StatisticsStep>& steps,
                                          const std::string& name) {
    const std::string script = game.dir.write(name + ".txt", statistics_script(steps, true)).string();
    const auto [run, draws] = play_program_script(game.dir.path(), script, game.game, name);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, statistics_transcript(steps, true)) << run.err;
    return draws;
}

// The same trip twice: the second run draws exactly what the first drew.
inline void expect_statistics_round_trip(ProgramGame& game, const std::vector<StatisticsStep>& steps,
                                         const std::string& name) {
    const std::string first = expect_statistics_trip(game, steps, name + "-first");
    const std::string second = expect_statistics_trip(game, steps, name + "-second");
    EXPECT_EQ(second, first);
}

// The run that takes the steps and stays on the page, and the picture of its final dialog; none
// when the run left no readable picture.
struct StatisticsShot {
    ProgramRun run;
    std::optional<qz::RgbaImage> picture;
};
inline StatisticsShot statistics_shot(ProgramGame& game, const std::vector<StatisticsStep>& steps, const std::string& name) {
    const std::string script = game.dir.write(name + ".txt", statistics_script(steps, false)).string();
    const std::filesystem::path shot = game.dir.path() / (name + ".png");
    StatisticsShot out;
    out.run = run_program(game.dir.path(),
                          fmt::format("--script {} --shot {} {}", program_quoted(script), program_quoted(shot.string()),
                                      program_quoted(game.game.string())),
                          {}, name);
    if (const auto bytes = qz::files::read_file(shot)) {
        if (auto picture = qz::pictures::decode_by_content(*bytes)) out.picture = std::move(*picture);
    }
    return out;
}

// An area of the statistics dialog, such as its table's, as RGB rows of a picture of the dialog
// (scaled to the picture's size).
struct StatisticsTableArea {
    std::size_t width = 0;
    std::size_t height = 0;
    std::vector<std::uint8_t> rgb;
};

// A rectangle of the 640 x 480 dialog as RGB rows of a picture of it.
inline std::optional<StatisticsTableArea> statistics_dialog_area(const std::optional<qz::RgbaImage>& picture,
                                                                 std::size_t left, std::size_t top, std::size_t right,
                                                                 std::size_t bottom) {
    if (!picture || picture->width == 0 || picture->height == 0) return std::nullopt;
    const std::size_t w = picture->width;
    const std::size_t h = picture->height;
    StatisticsTableArea area;
    const std::size_t x0 = left * w / 640;
    const std::size_t x1 = right * w / 640;
    const std::size_t y0 = top * h / 480;
    const std::size_t y1 = bottom * h / 480;
    area.width = x1 - x0;
    area.height = y1 - y0;
    for (std::size_t y = y0; y < y1; ++y) {
        for (std::size_t x = x0; x < x1; ++x) {
            const std::size_t i = 4 * (y * w + x);
            area.rgb.insert(area.rgb.end(), picture->pixels.begin() + static_cast<std::ptrdiff_t>(i),
                            picture->pixels.begin() + static_cast<std::ptrdiff_t>(i + 3));
        }
    }
    return area;
}

// The table's area, (162, 54) to (639, 420) of the 640 x 480 dialog.
inline std::optional<StatisticsTableArea> statistics_table_area(const std::optional<qz::RgbaImage>& picture) {
    return statistics_dialog_area(picture, 162, 54, 639, 420);
}

// The header line above the table, (162, 34) to (639, 52): the page's column captions.
inline std::optional<StatisticsTableArea> statistics_header_area(const std::optional<qz::RgbaImage>& picture) {
    return statistics_dialog_area(picture, 162, 34, 639, 52);
}

inline bool statistics_ink(const StatisticsTableArea& area, std::size_t x, std::size_t y) {
    const std::uint8_t* p = area.rgb.data() + 3 * (area.width * y + x);
    return p[0] < 96 || p[1] < 96 || p[2] < 96;
}

// The words of a line of text, as the spans of pixel columns with ink that lie further apart than
// `gap` pixels (the letters of a word stand closer): their first and last column each.
inline std::vector<std::pair<std::size_t, std::size_t>> statistics_words(const StatisticsTableArea& line, std::size_t gap) {
    std::vector<std::pair<std::size_t, std::size_t>> words;
    for (std::size_t x = 0; x < line.width; ++x) {
        bool ink = false;
        for (std::size_t y = 0; y < line.height && !ink; ++y) ink = statistics_ink(line, x, y);
        if (!ink) continue;
        if (!words.empty() && x - words.back().second <= gap) {
            words.back().second = x;
        } else {
            words.emplace_back(x, x);
        }
    }
    return words;
}

// The bands of pixel rows that hold ink (a pixel with a dark channel: black or red text, not
// the dialog's light background) and are no taller than a line of text: one band per text line
// of the table. The empty page's red cross over the whole table is one band as tall as the
// table, and so counts as no line. The table's right edge, where a long page has its scroll
// bar, is left out.
inline std::size_t statistics_text_lines(const StatisticsTableArea& page) {
    const std::size_t columns = page.width * 85 / 100;
    // Some fifteen lines fit the table: a band of more than an eighth of it is no text.
    const std::size_t tallest_line = page.height / 8;
    std::size_t lines = 0;
    std::size_t band = 0;
    for (std::size_t y = 0; y <= page.height; ++y) {
        bool ink = false;
        for (std::size_t x = 0; y < page.height && x < columns && !ink; ++x) ink = statistics_ink(page, x, y);
        if (ink) {
            ++band;
        } else {
            if (band > 0 && band <= tallest_line) ++lines;
            band = 0;
        }
    }
    return lines;
}

// The demo game played from the start menu to the statistics dialog, where the category of row
// `category_row` of the combo (none: the first, as the dialog opens) and the topic of row
// `topic_row` are chosen; the run ends on that page. Its table's area, none when the run failed
// or left no picture. `out` gets the run.
inline std::optional<StatisticsTableArea> statistics_page_area(ProgramGame& game, std::optional<std::size_t> category_row,
                                                               std::size_t topic_row, const std::string& name,
                                                               ProgramRun* out = nullptr) {
    std::vector<StatisticsStep> steps;
    if (category_row) steps.push_back(statistics_category(*category_row));
    steps.push_back(statistics_topic(topic_row));
    StatisticsShot shot = statistics_shot(game, steps, name);
    if (out != nullptr) *out = shot.run;
    if (shot.run.code != 0) return std::nullopt;
    return statistics_table_area(shot.picture);
}

// The page of `statistics_page_area` shows `lines` text lines.
inline void expect_statistics_page_lines(ProgramGame& game, std::optional<std::size_t> category_row, std::size_t topic_row,
                                         const std::string& name, std::size_t lines) {
    ProgramRun run;
    const auto page = statistics_page_area(game, category_row, topic_row, name, &run);
    ASSERT_TRUE(page) << name << ": " << run.out << run.err;
    EXPECT_EQ(statistics_text_lines(*page), lines) << name;
}

}  // namespace brenlow_3_1
