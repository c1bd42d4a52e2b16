/*
 * Answers yes-or-no questions about a club's season and the topics of the statistics screen, and
 * copies out a human manager's season entries. topic_applies is the outer test: it unpacks a topic
 * entry and asks topic_condition, which in turn relies on has_played_as and manager_seasons for
 * some kinds. All of them only read the world and hold no state.
 */
#include "qz_core/statistics/entries.hpp"

#include <algorithm>
#include <optional>

#include "qz_core/statistics/store.hpp"
#include "qz_core/statistics/table.hpp"
#include "qz_core/world/block_read.hpp"

namespace qz::statistics {

namespace rd = block_read;

namespace {

constexpr std::uint64_t kSecondListAt = 4124;
constexpr std::int32_t kMaxManagerSeasons = 18;
constexpr int kTopicFlags = 121;

// True when one of the given record bytes is not 0 for at least one listed player. Id 0 and ids
// beyond the player list are passed over, so an empty list gives false.
bool any_player(const TopicContext& c, std::initializer_list<int> bytes) {
    for (const std::uint16_t id : c.players) {
        if (id == 0 || id >= c.world.players.size()) continue;
        const Player& p = c.world.players[id];
        for (const int at : bytes) {
            if (p.get_at<records::U8>(at, "topic_condition") != 0) return true;
        }
    }
    return false;
}

}  // namespace

bool has_played_as(const Team* team, const LeagueBlock* given, bool home) {
    if (team == nullptr || given == nullptr || given->bytes.size() < 72) return false;
    std::vector<std::uint8_t> mended;
    const LeagueBlock league = bounded_league(*given, mended);
    const std::uint8_t slot = team->league_slot();
    // The stored count of played days is capped, so a damaged value cannot make the scan run on; a
    // negative one gives no days at all.
    const int days = std::min(league.matchdays_played(), league.matchday_count() + 2 * kLeagueSlots);
    for (int d = 0; d < days; ++d) {
        for (const LeagueResult& r : league.matchday_results(d)) {
            if (r.played && (home ? r.home : r.away) == slot) return true;
        }
    }
    return false;
}

std::vector<ManagerSeason> manager_seasons(const World& world, const Team& team, bool second) {
    std::vector<ManagerSeason> out;
    const std::uint8_t human = team.extra_slot();
    if (human == 0) return out;
    // Extra slots count from 1 and 0 means no human, so slot 1 reads group block 0. The test above
    // must come first, or the subtraction would wrap.
    const auto block = whole_block(world, group_block_name(kManagerSeasonsAddress, human - 1u));
    const std::uint64_t list_at = second ? kSecondListAt : 0;
    if (!rd::fits(block, list_at, 4)) return out;
    const std::int32_t count = std::min(rd::i32(block, list_at), kMaxManagerSeasons);
    for (std::int32_t i = 0; i < count; ++i) {
        // Each list is an i32 count followed by its entries. Entry 1 of the second list is at 4124
        // + 4 + 184 = 4312.
        const std::uint64_t at = list_at + 4 + kManagerSeasonSize * static_cast<std::uint64_t>(i);
        if (!rd::fits(block, at, kManagerSeasonSize)) continue;
        ManagerSeason e{};
        std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(at), kManagerSeasonSize, e.begin());
        out.push_back(e);
    }
    return out;
}

bool topic_condition(const TopicContext& c, std::uint16_t kind) {
    const Globals& g = c.world.globals;
    // A word per kind in the Globals switches a topic on whatever its condition says. Only kinds 0
    // to 120 have one, so larger kinds must not reach this read.
    if (kind < kTopicFlags && g.get_at<records::U16>(5278 + 2 * kind, "topic_condition") != 0) return true;

    std::optional<LeagueBlock> league;
    // The league stays empty without a club or with a league number above 5; the cases below then
    // count 0 played days.
    if (c.club != nullptr && c.club->league() <= 5) {
        league = league_blocks::league_block(c.world, c.club->country(), c.club->league());
    }
    const auto played = [&]() { return league ? league->matchdays_played() : 0; };

    switch (kind) {
        case 6:
            return c.human != nullptr && (c.human->get_at<records::U8>(34, "topic_condition") & 0x02) != 0;
        case 7: {
            if (!league) return false;
            const int t = league->matchday_count();
            if (league->bytes.size() < 72) return t > 0 && t <= 5;
            const int p = played();
            // True in the last five match days while one is still to come: with 34 days, from 29
            // to 33 played. The shorter-block line above gives the same answer for 0 played.
            return p + 5 >= t && p < t;
        }
        case 8: return any_player(c, {550});
        case 9: return any_player(c, {552});
        case 10: return any_player(c, {540, 551});
        case 11: return any_player(c, {551});
        case 15: {
            // From the second season on this holds at once. In the first, the played days must
            // reach the i16 at 48 of the league block; without a league the 18 is out of reach, as
            // 0 days count as played.
            if (g.seasons_played() > 1) return true;
            int n = 18;
            if (league) n = league->bytes.size() < 50 ? 0 : rd::i16(league->bytes, 48);
            return played() >= n;
        }
        case 16:
            return c.club != nullptr && c.club->get_at<records::U8>(2049, "topic_condition") == 0 && g.season_day() >= 7;
        case 17:
            return c.human != nullptr && c.human->get_at<records::I16>(384, "topic_condition") > 1;
        case 18:
        case 20: return has_played_as(c.club, league ? &*league : nullptr, true);
        case 19: return has_played_as(c.club, league ? &*league : nullptr, false);
        case 38: return c.club != nullptr;
        case 39: return c.club != nullptr && !manager_seasons(c.world, *c.club, false).empty();
        case 40: return g.main_country() == 16;
        case 41:
        case 42:
        case 43:
        // Kinds 41 to 44 test the extra countries 0 to 3 one by one.
        case 44: return g.extra_countries()[kind - 41u] == 16;
        default: break;
    }
    // Kind 101 needs at least 2 seasons played, kind 110 at least 11.
    if (kind >= 101 && kind <= 110) return kind - 100 < g.seasons_played();
    return false;
}

// The word packs three demands. 0xB012 means kind 18 (bits 0 to 10), at least 3 countries
// including the main one (bits 12 to 14) and a club (bit 15). Bit 11 is ignored.
bool topic_applies(const TopicContext& c, std::int16_t value, std::span<const std::uint8_t, 12> entry) {
    const std::int16_t minimum = le::i16(entry.data() + 4);
    const std::uint16_t word = le::u16(entry.data() + 6);
    if (value < minimum) return false;
    if (!topic_condition(c, word & 0x7FF)) return false;
    if (c.world.globals.extra_country_count() + 1 < ((word >> 12) & 7)) return false;
    return (word & 0x8000) == 0 || c.club != nullptr;
}

}  // namespace qz::statistics
