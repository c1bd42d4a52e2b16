/*
 * Reads the raw cup and league data and keeps no state between calls. The cup status walks the
 * fixture records from the highest index down, so the first filled one stands for the latest draw
 * and the first naming the club is its own latest. Their rounds are compared before the result is
 * looked at. The other functions filter rows or step through a range and return a new list.
 */
#include "qz_core/matches/queries.hpp"

#include <algorithm>
#include <optional>

#include "qz_core/matches/national_cup.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_files/le.hpp"

namespace qz {
namespace matches {
namespace {

constexpr int kReportLastFixture = 62;
constexpr std::size_t kCupSizeAt = 4;
constexpr int kLargestCupSize = 5;

struct ReportFixture {
    int index = 0;
    std::span<const std::uint8_t> bytes;
};

}  // namespace

CupStatus opponent_report_lines(const World& world, const Team& club) {
    const auto* block = world.block(group_block_name(kNationalCupAddress, world.countries.active_slot(club.country())));
    if (block == nullptr) return cup_status::NotDrawn{};
    const std::span<const std::uint8_t> cup(*block);
    // A block too short for the size byte counts as size 0, and a larger byte is held at 5.
    const int size = cup.size() > kCupSizeAt ? std::min<int>(cup[kCupSizeAt], kLargestCupSize) : 0;

    std::optional<ReportFixture> latest, own;
    for (int i = kReportLastFixture; i >= 0 && !own; --i) {
        const std::size_t at = kCupFixturesAt + kCupFixtureBytes * static_cast<std::size_t>(i);
        // Byte 0, the country, is 0 in an empty record. A record past the block's end is skipped
        // instead of ending the walk, since lower indexes may still fit.
        if (at + kCupFixtureBytes > cup.size() || cup[at] == 0) continue;
        const ReportFixture f{i, cup.subspan(at, kCupFixtureBytes)};
        if (!latest) latest = f;
        const std::uint16_t number = club.club_number();
        if (le::u16(&f.bytes[2]) == number || le::u16(&f.bytes[6]) == number) own = f;
    }
    if (!own) return cup_status::NotDrawn{};

    const auto latest_round = cup_round_of_fixture(size, latest->index);
    const auto own_round = cup_round_of_fixture(size, own->index);
    // A fixture without a round value is the final, so two fixtures agree when both have none or
    // both have the same number.
    if (latest_round.has_value() != own_round.has_value() || (latest_round && *latest_round != *own_round)) {
        return cup_status::Out{};
    }

    const bool first_side = le::u16(&own->bytes[2]) == club.club_number();
    if ((own->bytes[12] & fixture_flags::kDecided) != 0) {
        // Byte 13 is 0 when the side at byte 2 won. For the side at byte 6 with byte 13 set, both
        // flags are false, so they agree and the club is through.
        const bool first_won = own->bytes[13] == 0;
        if (first_won == first_side) return cup_status::Through{};
        return cup_status::Lost{};
    }
    const std::uint8_t country = own->bytes[0];
    const std::uint16_t opponent = first_side ? le::u16(&own->bytes[6]) : le::u16(&own->bytes[2]);
    const Team* other = lookups::country_team(world, country, opponent);
    return cup_status::Next{other != nullptr ? other->name() : std::string{},
                            own_round ? kCupRoundTexts[*own_round] : kCupFinalText};
}

std::uint32_t fixture_preview(const World& world, const CalendarTemplate& calendar, const Team& a, const Team& b) {
    const auto block = league_blocks::league_block(world, a.country(), a.league());
    if (!block) return 0;
    std::uint32_t answer = 0;
    const auto rows = league_blocks::league_fixtures_of_team(world, calendar, a);
    // Each fixture is read on its own match day: in a league with a bye a fixture's place in the
    // list is not its match day.
    for (const league_blocks::SeasonFixture& row : rows) {
        if (row.opponent != b.club_number()) continue;
        const auto f = block->fixture_of_team(row.matchday, a.league_slot());
        if (!f || !f->played) continue;
        const std::uint8_t own = row.home ? f->home_goals : f->away_goals;
        const std::uint8_t their = row.home ? f->away_goals : f->home_goals;
        // A later row overwrites an earlier one. A 2 to 1 win for A gives 1 + 2 x 256 + 65536 =
        // 66049.
        answer = 1u | (std::uint32_t{own} << 8) | (std::uint32_t{their} << 16);
    }
    return answer;
}

std::vector<std::uint16_t> collect_qualified_teams(const World& world, std::uint16_t country, std::uint16_t first,
                                                   std::uint16_t end) {
    std::vector<std::uint16_t> out;
    for (std::uint32_t k = first; k < end; ++k) {
        if (lookups::is_without_league(world, country, static_cast<std::uint16_t>(k))) {
            out.push_back(static_cast<std::uint16_t>(k));
        }
    }
    return out;
}

std::vector<std::uint16_t> collect_days_in_range(std::int16_t first, std::int16_t last, std::int16_t step) {
    std::vector<std::uint16_t> out;
    if (first > last) return out;
    if (step < 1) return {static_cast<std::uint16_t>(first)};
    // The 32-bit counter can pass 32767 without wrapping: 32760 to 32767 by 5 gives 32760 and
    // 32765, then 32770 ends the loop. A negative day keeps its bits, so -1 becomes 65535.
    for (std::int32_t d = first; d <= last; d += step) out.push_back(static_cast<std::uint16_t>(d));
    return out;
}

}  // namespace matches

namespace season {

std::vector<std::int32_t> teams_in_range(std::span<const PlaceRow> rows, std::uint8_t lowest, std::uint8_t highest) {
    std::vector<std::int32_t> out;
    for (const PlaceRow& row : rows) {
        if (row.place_kind >= lowest && row.place_kind <= highest) {
            // The product is taken unsigned, so a huge strength wraps instead of overflowing a
            // signed integer.
            out.push_back(static_cast<std::int32_t>(10u * static_cast<std::uint32_t>(row.strength)));
        }
    }
    return out;
}

}  // namespace season
}  // namespace qz
