// The cup and tournament pages of the statistics dialog: the single European match, the stages of
// the cup with groups (knock-out rounds or group blocks), the rounds of the cup played in rounds
// and the rounds of a national cup or of the cup draw. Every match is one row: the European and
// tournament pages name each club with its country (`cup_match_text`), the national cup and
// the cup draw by name alone (`match_row_text`); the rows of a match of the managed side stand
// in red.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "qz_core/statistics/cups.hpp"
#include "qz_core/world/world.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/screen.hpp"
#include "qz_screens/host/view.hpp"
#include "qz_screens/screens/statistics/screen.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"

namespace qz::screens::statistics {

// One row of `cup_match_text` per match, in the given order; red when `marked_country` is given
// and either club plays for it.
void cup_match_rows(const Game& game, const World& world, std::span<const qz::statistics::CupMatch> matches,
                    std::optional<std::uint16_t> marked_country, std::vector<widget::TableRow>& out);

// Category 0 kind 16: the single match of the European block (text 2638), centred.
bool single_match_page(StatisticsState& screen, ScreenContext& context, View& view);
// Category 0 kind 13: stage `selection` of the cup with groups: its knock-out matches, then per
// group a label, the group's matches, a spacer, its table and a spacer.
bool cup_stage_page(StatisticsState& screen, ScreenContext& context, View& view);
// Category 0 kind 15: round `selection` of the cup played in rounds.
bool tournament_round_page(StatisticsState& screen, ScreenContext& context, View& view);
// The cup a round page shows and its round: `selection` counted from the cup's first round (0
// when the cup's block is missing). The cup draw has no slot; a national cup the slot of the
// country at the topic's place (bits 12..14 of its conditions), none when that place holds no
// country.
struct CupRound {
    std::optional<std::uint8_t> slot;
    std::uint16_t round = 0;
};
CupRound cup_round_of(const World& world, const StatisticsTopic& topic, std::size_t selection, bool draw);
// Category 0 kinds 19..23 (national cup, `draw` false) and 33..37 (the cup draw, `draw` true):
// the round `selection` counted from the cup's first round.
bool cup_round_page(StatisticsState& screen, ScreenContext& context, View& view, bool draw);

// Registers the pages above in the dialog's page table.
void add_cup_pages(PageTable& pages);

}  // namespace qz::screens::statistics
