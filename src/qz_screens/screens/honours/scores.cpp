/*
 * Decodes fixed-size highscore records and shows them in two lists, one for careers and one for
 * games of fixed length. For each table, open calls load_table, which takes the bytes from the
 * queue of pending files or from the game folder; parse_entries decodes them in both cases.
 * scores_lines then formats the rows through score_line. Nothing here sorts, so the places follow
 * the order of the records in the file.
 */
#include "qz_screens/screens/honours/scores.hpp"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "qz_core/season/highscore.hpp"
#include "qz_files/le.hpp"
#include "qz_files/text.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/honours/pages.hpp"

namespace qz::screens::honours::scores {
namespace {

constexpr std::array<std::uint16_t, 1> kScoresDialogs = {95};
constexpr std::uint16_t kDateText = 1997;
constexpr std::uint16_t kCareerTable = 9;

std::string scores_name(std::span<const std::uint8_t> bytes) { return cp1252_cstring(bytes); }

std::vector<std::string> scores_lines(const Game& game, const std::vector<ScoreRow>& rows, bool career) {
    std::vector<std::string> lines;
    std::int64_t position = 0;
    for (const ScoreRow& row : rows) {
        ++position;  // an empty slot keeps its place number
        if (row.score == 0) continue;
        // The flag changes the divisor, not the shown value: careers divide the score by seasons,
        // fixed-length games by years_or_age.
        lines.push_back(score_line(game, position, row, row.years_or_age, career ? row.seasons : row.years_or_age));
    }
    return lines;
}

// Takes the lines by value so that they can be moved into the list. The selection is cleared
// because an old index need not fit the new items.
void scores_fill(View& view, const DialogTemplate& d, std::uint16_t id, std::vector<std::string> lines) {
    if (auto* list = screen::control_state<widget::List>(d, view, id)) {
        list->items = std::move(lines);
        list->selected.reset();
    }
}

}  // namespace

std::string table_file_name(std::uint16_t table) { return highscore::table_file(table); }

std::vector<ScoreRow> parse_entries(std::span<const std::uint8_t> bytes) {
    // Division drops an incomplete record: 100 bytes give two records and the last 4 bytes are
    // ignored. This also keeps the fixed offsets below inside the buffer.
    const std::size_t n = std::min(bytes.size() / kRecordSize, kMostRecords);
    std::vector<ScoreRow> rows;
    rows.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint8_t* r = bytes.data() + k * kRecordSize;
        ScoreRow row;
        // The names fill fixed fields of 10 and 16 bytes, and the spans end where the next field
        // starts. Bytes 37, 46 and 47 of a record are not read.
        row.first_name = scores_name({r, 10});
        row.surname = scores_name({r + 10, 16});
        row.years_or_age = static_cast<std::int16_t>(le::u16(r + 26));
        row.seasons = static_cast<std::int32_t>(le::u32(r + 28));
        row.score = static_cast<std::int32_t>(le::u32(r + 32));
        row.level = r[36];
        row.first_counter = static_cast<std::int16_t>(le::u16(r + 38));
        row.second_counter = static_cast<std::int16_t>(le::u16(r + 40));
        row.day = r[42];
        row.month = r[43];
        row.year = le::u16(r + 44);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<ScoreRow> read_highscore_file(const Game& game, std::uint16_t table) {
    if (table >= kTables) return {};
    const auto bytes = game.find_file(table_file_name(table));
    return bytes ? parse_entries(*bytes) : std::vector<ScoreRow>{};
}

std::vector<ScoreRow> load_table(const ScreenContext& context, std::uint16_t table) {
    if (table >= kTables) return {};
    const std::string name = table_file_name(table);
    const auto& queued = context.state.pending_files;
    // The last queued version is the one the exit will leave on disk.
    const auto found = std::find_if(queued.rbegin(), queued.rend(), [&](const PendingFile& f) { return f.name == name; });
    // A queued version wins even when it holds no whole record; the table is then empty and the
    // file in the game folder is not consulted.
    if (found != queued.rend()) return parse_entries(found->bytes);
    return read_highscore_file(context.game, table);
}

std::string score_line(const Game& game, std::int64_t position, const ScoreRow& row, std::int64_t shown,
                       std::int64_t divisor) {
    // The quotient drops its fraction: a score of 1000 over 3 gives 333. A divisor of 0 or less
    // gives 0 instead of dividing.
    const std::int64_t per = divisor < 1 ? 0 : std::int64_t{row.score} / divisor;
    const std::int32_t counters = std::int32_t{row.first_counter} + std::int32_t{row.second_counter};
    std::string date = screen::replace_all(game.text(kDateText), "%1", std::to_string(row.day));
    date = screen::replace_all(std::move(date), "%2", std::to_string(row.month));
    date = screen::replace_all(std::move(date), "%3", std::to_string(row.year));
    // The tabs separate eight columns, with both names sharing one. The level is an unsigned byte,
    // which fmt prints as a number, not as a character.
    return fmt::format("{}.\t{} {}\t{}\t{}\t{}\t{}\t{}\t{}", position, row.first_name, row.surname, shown, row.score, per,
                       row.level, counters, date);
}

void patch_dialog(rch::DialogMap& dialogs) {
    if (auto it = dialogs.find(95); it != dialogs.end()) patches::insert_caption(it->second, kCaptionId, {});
}

std::span<const std::uint16_t> ScoresScreen::dialogs() const { return kScoresDialogs; }

void ScoresScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    view.set_text(d, kCaptionId, d.title);
    scores_fill(view, d, kCareerList, scores_lines(context.game, load_table(context, kCareerTable), true));
    std::vector<std::string> games;
    // Stops before table 9, which has its own list above.
    for (std::uint16_t n = 0; n < kCareerTable; ++n) {
        // Places start again at 1 for each table, so several lines of the joined list can carry
        // the same place number.
        std::vector<std::string> lines = scores_lines(context.game, load_table(context, n), false);
        games.insert(games.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    }
    scores_fill(view, d, kGameList, std::move(games));
    view.enable_all_targets(d);
}

Transition ScoresScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    return pages::close_on_ok(context.dialog_template, event);
}

}  // namespace qz::screens::honours::scores
