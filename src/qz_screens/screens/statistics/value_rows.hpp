// The rows of the statistics pages that list players and other persons (scorers, rankings,
// transfers, honours) and of a few pages of numbered values; and the order of a team's players
// on the generic ranking pages. Rows follow the league table rows: cells joined by tabs, rank =
// rank offset + position + 1 with a point, black text unless a builder says otherwise.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qz_core/statistics/country_lists.hpp"
#include "qz_core/statistics/global_lists.hpp"
#include "qz_core/statistics/match_lists.hpp"
#include "qz_core/statistics/player_lists.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/world.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"
#include "qz_screens/screens/statistics/table_rows.hpp"

namespace qz::screens::statistics {

struct PlayerValue {
    std::int16_t player = 0;
    std::int32_t value = 0;
};
// Player name, value; the first `limit` entries.
void player_value_rows(const World& world, std::span<const PlayerValue> entries, std::size_t limit, Rows& out);

// Rank, the person's full name, the six values. `Row` is a person with six values: first_name
// and surname names-list indexes and six i16 `values`.
template <class Row>
void person_six_value_rows(const World& world, std::span<const Row> entries, std::int64_t rank_offset, Rows& out);

// With `club`: rank, full name, club, "*" for the mark (else a blank), value_c, value_a, value_b;
// the managed club's rows in blue. Without: rank, full name, value_a, value_b, value_c and an
// empty last cell.
void person_club_value_rows(const Game& game, const World& world,
                            std::span<const qz::statistics::PersonClubRow> entries, std::int64_t rank_offset, bool club,
                            std::uint16_t country, std::optional<ClubKey> managed, Rows& out);

// Rank, name (full, or "surname, F" without `full_name`), club, the first `counts` counts (at
// most 6). The managed club's rows red in colour mode 1, else blue.
void person_club_count_rows(const Game& game, const World& world,
                            std::span<const qz::statistics::PlayerCountsRow> entries, std::int64_t rank_offset,
                            bool full_name, std::uint16_t country, std::size_t counts, int colour_mode,
                            std::optional<ClubKey> managed, Rows& out);

// Rank, full name, value, "*" for the mark (else a blank).
void person_mark_rows(const World& world, std::span<const qz::statistics::PersonMarkRow> entries,
                      std::int64_t rank_offset, Rows& out);

// Rank, value, value / divisor with one decimal (0.0 for a divisor of 0: a league of fewer than
// two clubs plays no match).
void value_average_rows(std::span<const std::int32_t> values, std::int64_t rank_offset, double divisor, Rows& out);

// Rank, player name, the page's text of the player (empty for no player).
using PlayerText = std::function<std::string(const Player&)>;
void player_ranking_rows(const World& world, std::span<const std::uint16_t> players, std::int64_t rank_offset,
                         const PlayerText& value, Rows& out);

// The team's squad ids that are no player (0, past the player list) or pass `keep`, largest key
// first by the classic exchange sort (equal keys do not always keep their order); no player's
// key is 0.
std::vector<std::uint16_t> rank_team_players(const Team& team, const PlayerBlocks& players,
                                             const std::function<bool(const Player&)>& keep,
                                             const std::function<std::int64_t(const Player&)>& key);

// The fee of a transfer in units of 10,000: "12.05 Mio" from 100 on, "70.000" below, "0".
std::string transfer_fee_text(std::uint32_t fee);
// The used transfers: rank (counting the rows made), "surname, F.", position, value, fee, the
// selling and the buying club.
void rows_texts_b(const Game& game, const World& world, std::span<const qz::statistics::TransferRow> entries,
                  std::int64_t rank_offset, Rows& out);

// One row per home match of the list: the opponent, the n-th value of `first` grouped, the n-th
// of `second` as money (n counting the rows; 0 past the 23rd).
void rows_money_b(const Game& game, const World& world, std::span<const league_blocks::SeasonFixture> matches,
                  std::uint16_t country, std::span<const std::int32_t> first, std::span<const std::int32_t> second,
                  Rows& out);

// Season, nation, "person (nation)", the entry's last byte.
void season_honour_rows(const Game& game, const World& world, std::span<const qz::statistics::ClubMatchRow> entries,
                        Rows& out);

// "i+1." and the amount grouped, for the positions [first, end) (at most 24); red from the
// threshold on.
void numbered_amount_rows(std::span<const std::int32_t> amounts, std::size_t first, std::size_t end,
                          std::int64_t threshold, Rows& out);

// The texts of the bits [first_bit, end_bit) set in the mask, ascending, at most `limit`; a bit
// past the text list names text 0.
std::vector<std::string> collect_name_cells(const Game& game, std::uint16_t mask, unsigned first_bit,
                                            unsigned end_bit, std::span<const std::uint16_t> texts, std::size_t limit);

// One row of the value rows (the text is moved in; black unless `colour` is given).
void value_row_push(Rows& out, std::string text, Rgb colour = {0, 0, 0});

template <class Row>
void person_six_value_rows(const World& world, std::span<const Row> entries, std::int64_t rank_offset, Rows& out) {
    out.reserve(out.size() + entries.size());
    for (std::size_t p = 0; p < entries.size(); ++p) {
        const Row& e = entries[p];
        std::string text = std::to_string(rank_offset + static_cast<std::int64_t>(p) + 1);
        text += ".\t";
        text += text_pair(world, e.first_name, e.surname);
        for (const auto v : e.values) {
            text += '\t';
            text += std::to_string(static_cast<std::int16_t>(v));
        }
        value_row_push(out, std::move(text));
    }
}

}  // namespace qz::screens::statistics
