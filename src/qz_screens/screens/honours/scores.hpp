// The highscore tables (dialog 95): the five best open-ended careers (table 9) and the best game of
// each fixed length of 1, 2, 3, 4, 5, 10, 20, 50 and 100 years (tables 0 to 8). The tables are the
// files "Highscore/high00" .. "high09" of the game folder; a table that the end of a career changed
// waits in the queue of files written at exit, and that queued version is the one shown.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::honours::scores {

inline constexpr std::uint16_t kCaptionId = 9944;
inline constexpr std::uint16_t kCareerList = 2010;
inline constexpr std::uint16_t kGameList = 2011;
inline constexpr std::uint16_t kTables = 10;
inline constexpr std::size_t kRecordSize = 48;
// No table holds more than five entries; a longer file is read no further than this, so a forged
// file costs no more than a real one.
inline constexpr std::size_t kMostRecords = 100;

// One decoded 48-byte record.
struct ScoreRow {
    std::string first_name;
    std::string surname;
    std::int32_t seasons = 0;
    std::int32_t score = 0;
    std::uint8_t day = 0;
    std::uint8_t month = 0;
    std::uint16_t year = 0;
    std::int16_t years_or_age = 0;
    std::int16_t first_counter = 0;
    std::int16_t second_counter = 0;
    std::uint8_t level = 0;
    friend bool operator==(const ScoreRow&, const ScoreRow&) = default;
};

// "Highscore/high" and the table number in two digits.
std::string table_file_name(std::uint16_t table);
// The whole records in file order, at most `kMostRecords`; a shorter tail is ignored.
std::vector<ScoreRow> parse_entries(std::span<const std::uint8_t> bytes);
// The table's file from the game folder; empty when it is missing or cannot be read.
std::vector<ScoreRow> read_highscore_file(const Game& game, std::uint16_t table);
// The table as the player will find it: the queued version when one waits, else the file.
std::vector<ScoreRow> load_table(const ScreenContext& context, std::uint16_t table);
// One list line: position, names, the shown value, the score, the score per `divisor` (0 below 1),
// the level, the counters' sum and the date.
std::string score_line(const Game& game, std::int64_t position, const ScoreRow& row, std::int64_t shown,
                       std::int64_t divisor);

// Dialog 95: inserts the empty caption 9944 at the front.
void patch_dialog(rch::DialogMap& dialogs);

class ScoresScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::honours::scores
