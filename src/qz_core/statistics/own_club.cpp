/*
 * Decodes a club's Extra record and the world's blocks into plain rows, and sums league results
 * and squad records into comparison figures. The functions that need the Extra record look it up
 * first and work from fixed offsets inside it, while match results come from the league block and
 * are matched to the calendar's fixtures by match day. Balance records are counted by club number,
 * completed with their goal difference and only then ordered. Stored counts are clamped before
 * they bound a loop or a copy.
 */
#include "qz_core/statistics/own_club.hpp"

#include <algorithm>
#include <utility>

#include "qz_core/statistics/extra_lists.hpp"
#include "qz_core/world/base_data.hpp"
#include "qz_core/world/history.hpp"
#include "qz_core/world/lineup_strength.hpp"

namespace qz::statistics {

namespace {

constexpr std::size_t kGoalListPlaces = 50;
constexpr std::size_t kGoalEntrySize = 22;
constexpr std::size_t kMovesRoom = 100;
constexpr std::size_t kMoveEntrySize = 20;
constexpr std::size_t kChronicleRoom = 20;
constexpr std::size_t kChronicleEntrySize = 196;
constexpr std::size_t kChronicleText = 96;
constexpr int kSeriesDays = 46;

constexpr records::Field<records::U8s<kGoalListPlaces * kGoalEntrySize>> kGoalListEntries{5520, "goal_list_entries"};
constexpr records::Field<records::I16> kMovesCount{3518, "moves_count"};
// The areas adjoin: 100 moves of 20 bytes from 3520 end at 5520, where the goal list starts. A
// change to a room or entry size therefore shifts what is read against its neighbour.
constexpr records::Field<records::U8s<kMovesRoom * kMoveEntrySize>> kMovesEntries{3520, "moves_entries"};
// Four series of 46 bytes lie back to back from 2692 up to 2876, each with one byte per position.
constexpr records::Field<records::U8s<kSeriesDays>> kOwnDayValues{2692, "own_day_values"};
constexpr records::Field<records::U8s<kSeriesDays>> kOpponentDayValues{2738, "opponent_day_values"};
constexpr records::Field<records::U8s<kSeriesDays>> kFirstSeries{2784, "first_series"};
constexpr records::Field<records::U8s<kSeriesDays>> kSecondSeries{2830, "second_series"};

// Joins two bytes with the low one first, so 0x34, 0x12 gives 0x1234. There is no bounds check:
// the caller must pass a span that reaches `at + 1`.
std::uint16_t own_club_u16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::int16_t own_club_i16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::int16_t>(own_club_u16(b, at));
}

// Keeps the low 16 bits, so a total behaves like a signed 16-bit counter: 32767 + 1 becomes
// -32768.
std::int16_t own_club_wrap(std::int32_t v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v)); }

// One match against record `r`: played, the points and the goals of both sides.
void own_club_count_match(OpponentRecord& r, std::int32_t own, std::int32_t theirs) {
    r.played = own_club_wrap(r.played + 1);
    if (own > theirs) {
        r.points = own_club_wrap(r.points + 3);
    } else if (own < theirs) {
        r.points_against = own_club_wrap(r.points_against + 3);
    } else {
        r.points = own_club_wrap(r.points + 1);
        r.points_against = own_club_wrap(r.points_against + 1);
    }
    r.goals_for = own_club_wrap(r.goals_for + own);
    r.goals_against = own_club_wrap(r.goals_against + theirs);
}

// Whether `b` ranks strictly before `a`.
bool own_club_ranks_before(const OpponentRecord& b, const OpponentRecord& a) {
    const auto key = [](const OpponentRecord& r) {
        // The arrays compare from left to right, so a later figure matters only when the earlier
        // ones are equal. Points 6 to 1 (balance 5) rank before 7 to 3 (balance 4), although 7 is
        // more than 6. The balance is wrapped to 16 bits like the stored fields.
        return std::array<std::int32_t, 4>{own_club_wrap(r.points - r.points_against), r.points, r.difference,
                                           r.goals_for};
    };
    return key(b) > key(a);
}

// The played match days of the club's league block; 0 for a block too short to hold the count.
int own_club_days_played(const LeagueBlock& block) {
    if (block.bytes.size() < 72) return 0;
    return std::max(block.matchdays_played(), 0);
}

// A's foreign test: the four countries of one football association count as one.
bool own_club_joint_country(std::int32_t c) { return c == 16 || c == 45 || c == 57 || c == 73; }

}  // namespace

// Walks all 50 places and skips the unused ones, which may lie between used ones, so an index in
// the result is not the place number in the record. Bytes 6 to 9 and 21 of an entry are not passed
// on.
std::vector<GoalListEntry> manager_list_5552(const World& world, const Team& team) {
    const Extra* extra = club_extra_record(world, team);
    if (extra == nullptr) return {};
    const auto bytes = extra->get(kGoalListEntries, "manager_list_5552");
    std::vector<GoalListEntry> out;
    for (std::size_t i = 0; i < kGoalListPlaces; ++i) {
        const std::span<const std::uint8_t> e(bytes.data() + kGoalEntrySize * i, kGoalEntrySize);
        if (e[0] == 0 && e[1] == 0) continue;
        out.push_back({e[0], e[1], own_club_u16(e, 2), own_club_u16(e, 4), own_club_u16(e, 10), own_club_u16(e, 12),
                       own_club_u16(e, 14), own_club_i16(e, 16), e[18], e[19], e[20]});
    }
    return out;
}

std::vector<PlayerMoveEntry> manager_list_rows(const World& world, const Team& team) {
    const Extra* extra = club_extra_record(world, team);
    if (extra == nullptr) return {};
    constexpr std::string_view kAccessor = "manager_list_rows";
    // The clamp must come before the cast: a negative count turned into `size_t` would be huge,
    // and the loop would run past the 2000 bytes of entries.
    const auto count = static_cast<std::size_t>(std::clamp<int>(extra->get(kMovesCount, kAccessor), 0, kMovesRoom));
    const auto bytes = extra->get(kMovesEntries, kAccessor);
    std::vector<PlayerMoveEntry> out;
    for (std::size_t i = 0; i < count; ++i) {
        const std::span<const std::uint8_t> e(bytes.data() + kMoveEntrySize * i, kMoveEntrySize);
        PlayerMoveEntry m;
        m.year = own_club_i16(e, 0);
        m.number = e[2];
        m.kind = e[3];
        m.first_name = own_club_u16(e, 4);
        m.surname = own_club_u16(e, 6);
        m.country = e[8];
        m.club = own_club_i16(e, 10);
        m.second_number = e[12];
        m.position_class = e[13];
        // The low half is at 16 and the high half at 18. The high half is widened to unsigned 32
        // bits before the shift, so a set top bit gives a negative amount without signed overflow:
        // two halves of 0xFFFF make -1.
        m.amount = static_cast<std::int32_t>(own_club_u16(e, 16) | (std::uint32_t{own_club_u16(e, 18)} << 16));
        out.push_back(m);
    }
    return out;
}

std::vector<OpponentRecord> club_history_rows(const World& world, const BaseData& base, const Team& team,
                                              std::uint8_t flags) {
    const std::int32_t n = std::max<std::int32_t>(world.countries.club_count(team.country()), 0);
    std::vector<OpponentRecord> records(static_cast<std::size_t>(n));
    // Until the ordering at the end, a record's index equals its club number; `count` relies on
    // this to find the opponent directly. Clubs never met keep zero totals and still appear in the
    // result.
    for (std::int32_t i = 0; i < n; ++i) records[static_cast<std::size_t>(i)].club = static_cast<std::int16_t>(i);
    const auto count = [&](std::int32_t opponent, std::int32_t own, std::int32_t theirs) {
        // Opponents outside the country's club numbers are dropped here, before they can index the
        // vector.
        if (opponent < 0 || opponent >= n) return;
        own_club_count_match(records[static_cast<std::size_t>(opponent)], own, theirs);
    };

    if (const auto block = league_blocks::league_block(world, team.country(), team.league())) {
        const auto fixtures = league_blocks::league_fixtures_of_team(world, base.calendar, team);
        for (const auto& f : fixtures) {
            if ((flags & (f.home ? kHomeMatches : kAwayMatches)) == 0) continue;
            // The fixture's own match day: with a bye the list position runs behind it.
            const auto result = block->fixture_of_team(f.matchday, team.league_slot());
            if (!result || !result->played) continue;
            // The stored result is in home and away order, so it is turned to the club's own side
            // before counting. An away match that ended 1:2 counts as own 2, theirs 1, a win.
            const std::int32_t own = f.home ? result->home_goals : result->away_goals;
            const std::int32_t theirs = f.home ? result->away_goals : result->home_goals;
            count(f.opponent, own, theirs);
        }
    }

    // An entry can hold two results against club e[3]: bytes 0 to 2 count as a home match and
    // bytes 4 to 6 as an away match. A 2 in e[0] ends the whole list, while a 2 in e[4] leaves out
    // only the second result. Bit 0 of each mark must be set for its result to count.
    for (const history::ClubStatisticsEntry& e : history::club_statistics(world, team)) {
        if (e[0] == 2) break;
        if (e[3] >= n) continue;
        if ((flags & kHomeMatches) != 0 && (e[0] & 1) != 0) count(e[3], e[1], e[2]);
        if (e[4] != 2 && (flags & kAwayMatches) != 0 && (e[4] & 1) != 0) count(e[3], e[5], e[6]);
    }

    // The difference is part of the ranking key, so it has to be filled in before the ordering.
    // Afterwards the index no longer gives the club; only the `club` field does.
    for (OpponentRecord& r : records) r.difference = own_club_wrap(r.goals_for - r.goals_against);
    order_opponent_records(records);
    return records;
}

void order_opponent_records(std::vector<OpponentRecord>& records) {
    // Each place against every later one; not stable, and the pages rely on the order it leaves.
    for (std::size_t i = 0; i < records.size(); ++i) {
        for (std::size_t j = i + 1; j < records.size(); ++j) {
            // An exchange can carry a record past its equals: with X1 and X2 equal and Y better,
            // the order X1, X2, Y becomes Y, X2, X1. A library sort could leave equal records in
            // another order.
            if (own_club_ranks_before(records[j], records[i])) std::swap(records[i], records[j]);
        }
    }
}

std::vector<ChronicleEntry> rows_b0a088(const World& world) {
    const std::vector<std::uint8_t>* block = world.block(kChronicleBlock);
    // A block too short for its count holds no chronicle (the save format never writes one).
    if (block == nullptr || block->size() < 2) return {};
    const std::span<const std::uint8_t> b(*block);
    const auto count = static_cast<std::size_t>(std::clamp<int>(own_club_i16(b, 0), 0, kChronicleRoom));
    std::vector<ChronicleEntry> out;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 2 + kChronicleEntrySize * i;
        // The count may promise more entries than the block holds; an entry that does not fit
        // whole is left out. Twenty full entries need 2 + 20 * 196 = 3922 bytes.
        if (at + kChronicleEntrySize > b.size()) continue;
        const auto e = b.subspan(at, kChronicleEntrySize);
        out.push_back({e[0], e[1], own_club_i16(e, 2), records::text(e, 4, kChronicleText, "chronicle", "rows_b0a088"),
                       records::text(e, 100, kChronicleText, "chronicle", "rows_b0a088")});
    }
    return out;
}

// Makes one pass over the squad that counts and sums, then divides. The sums are 64-bit and are
// kept apart from the result, whose average places are filled only after the loop.
SquadAverages squad_averages(const World& world, const Team& team, const Date& date) {
    SquadAverages s{};
    constexpr std::string_view kAccessor = "squad_averages";
    const std::int32_t country = team.country();
    std::int64_t age_sum = 0;
    std::int64_t v_sum = 0;
    std::int64_t a_sum = 0;
    std::int64_t c_sum = 0;
    std::array<std::int64_t, 4> grade_sums{};
    std::int32_t players = 0;
    for (const std::uint16_t id : team.squad()) {
        // Skipped ids do not raise `players`, so empty places and ids past the player table do not
        // lower the averages.
        if (id == 0 || id >= world.players.size()) continue;
        const Player& p = world.players[id];
        ++players;
        const std::int32_t age = p.age_on(date);
        // Multiplying by ten before the integer division keeps one decimal place: ages 20, 21 and
        // 21 give 620 / 3 = 206, that is 20.6.
        age_sum += std::int64_t{age} * 10;
        if (age < 22) ++s[kYoungPlayers];
        if (age >= 33) ++s[kOldPlayers];
        // The words are not contiguous: they lie at 384, 392, 394, 396 and 398, and the three
        // between the first two are left out.
        for (const std::int64_t word : {0, 4, 5, 6, 7}) s[kFiveWordTotal] += p.get_at<records::U16>(384 + 2 * word, kAccessor);
        const std::int32_t nationality = p.get_at<records::U8>(517, kAccessor);
        // For a club of one of the four joint countries, a player from any of them is not foreign:
        // country 16 with nationality 45 does not count.
        const bool foreign = own_club_joint_country(country) ? !own_club_joint_country(nationality) : nationality != country;
        if (foreign) ++s[kForeignPlayers];
        if ((p.get_at<records::U8>(610, kAccessor) & 0x10) != 0) ++s[kFlaggedPlayers];
        v_sum += lineup::record_strength_part_a(p);
        a_sum += lineup::record_strength_part_b(p);
        c_sum += std::int64_t{p.form_grade()} * 10;
        const std::uint8_t position = p.get_at<records::U8>(509, kAccessor);
        // Position 1 is group 0, 2 to 5 group 1, 6 to 9 group 2, and every other value, 0
        // included, falls into group 3. Each group takes three places from index 9, so group 2
        // uses 15 to 17 and group 3 ends at 20, just before `kSquadPlayers`.
        const std::size_t group = position == 1 ? 0 : position >= 2 && position <= 5 ? 1 : position >= 6 && position <= 9 ? 2 : 3;
        const std::int32_t goals = p.get_at<records::U8>(540, kAccessor);
        s[kGroupFigures + 3 * group] += 1;
        grade_sums[group] += p.season_average();
        s[kGroupFigures + 3 * group + 2] += goals;
        s[kSquadGoals] += goals;
    }
    s[kSquadPlayers] = players;
    // With no valid player the division is skipped and the averages keep their initial 0.
    if (players >= 1) {
        s[kAverageAgeTimes10] = static_cast<std::int32_t>(age_sum / players);
        s[kAverageValue] = static_cast<std::int32_t>(v_sum / players);
        s[kAverageAbility] = static_cast<std::int32_t>(a_sum / players);
        s[kAverageCombinedTimes10] = static_cast<std::int32_t>(c_sum / players);
    }
    for (std::size_t g = 0; g < 4; ++g) {
        const std::int32_t n = s[kGroupFigures + 3 * g];
        s[kGroupFigures + 3 * g + 1] = n > 0 ? static_cast<std::int32_t>(grade_sums[g] / n) : 0;
    }
    s[kSquadCombinedTimes10] = s[kAverageCombinedTimes10];
    return s;
}

SeasonCurves club_season_curve(const World& world, const Team& team) {
    SeasonCurves out;
    int c = 0;
    if (const auto block = league_blocks::league_block(world, team.country(), team.league());
        block && team.league() <= 5) {
        // The cap at 46 keeps the copies below inside the stored series. Without a league block,
        // or with a level above 5, `c` stays 0 and both curves are empty.
        c = std::min(own_club_days_played(*block), kSeriesDays);
    }
    const Extra* extra = club_extra_record(world, team);
    if (extra == nullptr) return out;
    const auto first = extra->get(kFirstSeries, "club_season_curve");
    const auto second = extra->get(kSecondSeries, "club_season_curve");
    out.first.assign(first.begin(), first.begin() + c);
    out.second.assign(second.begin(), second.begin() + c);
    return out;
}

std::optional<ClubResultRow> club_result_of_day(const LeagueBlock& block, std::size_t i,
                                                const league_blocks::SeasonFixture& fixture, int slot,
                                                const Extra* extra) {
    // Two indexes are at work: the fixture's match day finds the result, while list position `i`
    // finds the two stored values. They must not be exchanged.
    const auto result = block.fixture_of_team(fixture.matchday, slot);
    if (!result || !result->played) return std::nullopt;
    ClubResultRow row;
    row.opponent = fixture.opponent;
    // Positions from 46 on lie past the stored series, so such a row keeps 0 for both values but
    // still carries its goals.
    if (extra != nullptr && i < kSeriesDays) {
        row.own_value = extra->get(kOwnDayValues, "club_result_of_day")[i];
        row.opponent_value = extra->get(kOpponentDayValues, "club_result_of_day")[i];
    }
    // Goals stay in home and away order here, unlike in `club_history_rows`; a reader needs `home`
    // to tell which are the club's own.
    row.home_goals = result->home_goals;
    row.away_goals = result->away_goals;
    row.home = fixture.home ? 1 : 0;
    return row;
}

std::vector<ClubResultRow> club_results(const World& world, const BaseData& base, const Team& team) {
    const auto block = league_blocks::league_block(world, team.country(), team.league());
    if (!block) return {};
    const Extra* extra = club_extra_record(world, team);
    const auto days = static_cast<std::size_t>(own_club_days_played(*block));
    const auto fixtures = league_blocks::league_fixtures_of_team(world, base.calendar, team);
    std::vector<ClubResultRow> out;
    // The played match days limit list positions, not match day numbers. Fixtures without a result
    // add no row, so a row's index can be smaller than its fixture's position.
    for (std::size_t i = 0; i < days && i < fixtures.size(); ++i) {
        if (auto row = club_result_of_day(*block, i, fixtures[i], team.league_slot(), extra)) out.push_back(*row);
    }
    return out;
}

}  // namespace qz::statistics
