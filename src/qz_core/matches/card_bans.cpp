/*
 * Turns a card count or red-card state into a yes or no for one match. The match kind selects the
 * test, the competition key selects the rule numbers and, for cups, which yellow count is read;
 * the rule then decides on that count alone, except where the league level matters. Nothing is
 * stored, so a ban lasts as long as the count or state matches.
 */
#include "qz_core/matches/card_bans.hpp"

#include "qz_core/matches/match_fields.hpp"
#include "qz_files/le.hpp"

namespace qz::discipline {

namespace f = matches::fields;

namespace {

bool default_rule(std::uint8_t c) { return c % 5 == 4; }

}  // namespace

CardRules card_rules(const World& world, int k) {
    // The range test must come before the slot lookup. The zeros returned here match no numbered
    // case, so both switches take their default.
    if (k < 0 || k >= kCountryCount) return {};
    const auto v = world.countries.slot_value(k);
    return {le::u32(v.data()), le::u32(v.data() + 4)};
}

bool league_rule_bans(std::uint32_t rule, int league_level, std::uint8_t c) {
    switch (rule) {
    case 1: return c % 4 == 3;
    // The lower bound keeps a count of 0 from banning, since 0 % 3 is also 0; bans fall at 3, 6,
    // 9, 12.
    case 2: return c == 3 || (c >= 6 && c % 3 == 0);
    // From 8 on every count bans, so further cards do not lift it; 7 does not ban.
    case 3: return c == 3 || c == 6 || c >= 8;
    case 4: return (league_level == 0 || league_level == 1) && default_rule(c);
    case 5: return c % 7 == 6;
    case 6: return c == 4 || (c >= 8 && c % 4 == 0);
    default: return default_rule(c);
    }
}

// Rules 4 and 6 have no case here and fall to the default: a count of 4 bans under either,
// whatever the league level.
bool cup_rule_bans(std::uint32_t rule, std::uint8_t c) {
    switch (rule) {
    case 1: return c % 4 == 3;
    case 2: return c == 3 || (c >= 6 && c % 3 == 0);
    case 3: return c == 3 || c == 6 || c >= 8;
    case 5: return c != 0;
    default: return default_rule(c);
    }
}

bool league_count_bans(const World& world, int k, int league_level, std::uint8_t c) {
    return league_rule_bans(card_rules(world, k).league, league_level, c);
}

bool yellow_rule(const World& world, int k, int league_level, const Player& player) {
    return league_count_bans(world, k, league_level, f::get(player, f::kLeagueYellow));
}

bool card_ban(const World& world, int k, const Player& player) {
    // The key changes only the count that is read; the rule is still the cup number of k.
    const std::uint8_t c = k == kLeagueCountedCup ? f::get(player, f::kLeagueYellow) : f::get(player, f::kCupYellow);
    return cup_rule_bans(card_rules(world, k).cup, c);
}

bool red_card_state(const Player& player) {
    const std::uint8_t s = f::get(player, f::kRedCardState);
    return s == 2 || (s >= 4 && s % 2 == 0);
}

bool card_ban_for(const World& world, int k, int league_level, int match_kind, const Player& player) {
    // Wider than `red_card_state`: states 3 and 5 ban here but are false there.
    if (match_kind >= 5 && match_kind <= 10) return f::get(player, f::kRedCardState) >= 2;
    if (match_kind == 2 || match_kind == 11) return yellow_rule(world, k, league_level, player);
    if (match_kind == 3 || match_kind == 4) return card_ban(world, k, player);
    return false;
}

}  // namespace qz::discipline
