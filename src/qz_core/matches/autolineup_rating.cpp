/*
 * Rebuilds the line-up and bench when the club's automation word asks for it, then takes
 * unavailable players out of their places. The second step does not depend on the first, so it
 * also reaches line-ups that were not rebuilt.
 */
#include "qz_core/matches/autolineup_rating.hpp"

#include "qz_core/matches/autolineup_fill.hpp"

namespace qz::autolineup {

namespace {
constexpr std::uint16_t kAutomatic = 0x2;
constexpr std::uint16_t kWithoutFormation = 0x4;
}  // namespace

void for_rating(const LineupRules& rules, ClubOverview& overview) {
    const std::uint16_t word = overview.extra_word_10244;
    if (overview.has_training_ref && (word & (kAutomatic | kWithoutFormation)) != 0) {
        // Bit 2 wins when both are set: a word of 6 fills without a formation choice.
        fill(rules, overview, (word & kWithoutFormation) != 0 ? kForeignerLimit : kForeignerLimit | kChooseFormation);
        context(rules, overview);
    }
    const Squad squad = squad_of(overview);
    for (std::size_t i = 0; i < squad.players.size(); ++i) {
        if (!available(squad, i)) overview.lineup.remove_player(i);
    }
}

void for_rating(const World&, const BaseData& base, const Team&, ClubOverview& overview) {
    for_rating(base.rules.lineup, overview);
}

}  // namespace qz::autolineup
