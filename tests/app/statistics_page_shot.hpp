// What a statistics page of the demo game shows, seen through the program: a script loads the
// saved game, opens the statistics dialog from the office's bar, chooses a category and a topic
// and stays on the page; the picture of the final dialog gives the table's area, whose text
// lines tell how many rows the page shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "program_run.hpp"
#include "qz_files/files.hpp"
#include "qz_screens/host/pictures.hpp"
#include "support/game_installation.hpp"
#include "support/installation/statistics.hpp"

namespace brenlow_3_1 {

// The table's area of the statistics dialog, (162, 54) to (639, 420) of the 640 x 480 dialog,
// as RGB rows of a picture of the dialog (scaled to the picture's size).
struct StatisticsTableArea {
    std::size_t width = 0;
    std::size_t height = 0;
    std::vector<std::uint8_t> rgb;
};

inline std::optional<StatisticsTableArea> statistics_table_area(const std::filesystem::path& shot) {
    const auto bytes = qz::files::read_file(shot);
    if (!bytes) return std::nullopt;
    const auto picture = qz::pictures::decode_by_content(*bytes);
    if (!picture || picture->width == 0 || picture->height == 0) return std::nullopt;
    const std::size_t w = picture->width;
    const std::size_t h = picture->height;
    StatisticsTableArea area;
    const std::size_t x0 = 162 * w / 640;
    const std::size_t x1 = 639 * w / 640;
    const std::size_t y0 = 54 * h / 480;
    const std::size_t y1 = 420 * h / 480;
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

// The bands of pixel rows that hold ink (a pixel with a dark channel: black or red text, not
// the dialog's light background): one band per text line of the table. The table's right edge,
// where a long page has its scroll bar, is left out.
inline std::size_t statistics_text_lines(const StatisticsTableArea& page) {
    const std::size_t columns = page.width * 85 / 100;
    std::size_t lines = 0;
    bool in_line = false;
    for (std::size_t y = 0; y < page.height; ++y) {
        bool ink = false;
        for (std::size_t x = 0; x < columns && !ink; ++x) {
            const std::uint8_t* p = page.rgb.data() + 3 * (page.width * y + x);
            ink = p[0] < 96 || p[1] < 96 || p[2] < 96;
        }
        if (ink && !in_line) ++lines;
        in_line = ink;
    }
    return lines;
}

// The demo game played from the start menu to the statistics dialog, where the category of row
// `category_row` of the combo (none: the first, as the dialog opens) and the topic of row
// `topic_row` are chosen; the run ends on that page. Its table's area, none when the run left no
// picture. `out` gets the run.
inline std::optional<StatisticsTableArea> statistics_page_area(ProgramGame& game, std::optional<std::size_t> category_row,
                                                               std::size_t topic_row, const std::string& name,
                                                               ProgramRun* out = nullptr) {
    namespace demo = qz::testkit::installation;
    std::string choose;
    if (category_row) choose = fmt::format("now row {} {}\n", demo::kDemoStatisticsCategories, *category_row);
    const std::string script =
        game.dir
            .write(name + ".txt",
                   fmt::format("seed 7\non 2 wait\non 381 wait\n"
                               "until dialog 9\nnow choose {} 1; ok\n"
                               "until dialog 424\nnow row 5144 0; ok\n"
                               "until dialog 147\nnow click bar 14\n"
                               "until dialog {}\n{}now row {} {}\n",
                               qz::testkit::kStartMenuChoices, demo::kDemoStatisticsDialog, choose,
                               demo::kDemoStatisticsTopics, topic_row))
            .string();
    const std::filesystem::path shot = game.dir.path() / (name + ".png");
    ProgramRun run = run_program(game.dir.path(),
                                 fmt::format("--script {} --shot {} {}", program_quoted(script),
                                             program_quoted(shot.string()), program_quoted(game.game.string())),
                                 {}, name);
    if (out != nullptr) *out = run;
    if (run.code != 0) return std::nullopt;
    return statistics_table_area(shot);
}

}  // namespace brenlow_3_1
