// A highscore table file of any bytes and any length, read as the highscores dialog reads it:
// whole records only, never more than the reader's bound, every one giving a list line; and the
// dialog opened on the same bytes queued for all ten tables fills its lists without fault.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "fuzz_target.hpp"

#include "qz_screens/host/game.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/honours/scores.hpp"
#include "support/honours_page_dialogs.hpp"

namespace fuzz_highscore_files {

QZ_FUZZ_TARGET(highscore_files)(const std::uint8_t* data, std::size_t size) {
    using namespace qz;
    namespace scores = screens::honours::scores;
    static Game game{{}, {}, nullptr, {{1997, "%1.%2.%3"}}, {}};
    static const rch::DialogTemplate dialog = testkit::scores_dialog();
    const std::span<const std::uint8_t> bytes(data, size);

    const std::vector<scores::ScoreRow> rows = scores::parse_entries(bytes);
    if (rows.size() != std::min(size / scores::kRecordSize, scores::kMostRecords)) std::abort();
    for (const scores::ScoreRow& row : rows) {
        if (row.first_name.empty() && row.surname.empty() && row.score == 0) continue;
        if (scores::score_line(game, 1, row, row.years_or_age, row.seasons).find('\t') == std::string::npos) std::abort();
    }

    SharedState state;
    for (std::uint16_t n = 0; n < scores::kTables; ++n) {
        state.pending_files.push_back({scores::table_file_name(n), std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
    }
    View view = View::make(dialog, 95);
    ScreenContext context{game, dialog, state};
    scores::ScoresScreen screen;
    screen.open(context, view, args::Plain{});
    const auto* list = screen::control_state<widget::List>(dialog, view, scores::kCareerList);
    if (list == nullptr || list->items.size() > rows.size()) std::abort();
    return 0;
}

}  // namespace fuzz_highscore_files
