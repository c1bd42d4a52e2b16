/*
 * Works through the day club by club: run reads the human clubs from the globals and hands each to
 * train_club, which finds its Team and overview and applies the three unit codes of the weekday
 * through apply_unit. That splits the squad into absent players and participants, changes bytes
 * and points of the club, and on the first unit of the day may lead to absence_event or
 * development_event. The clubs share one random generator, so the number, bounds and order of
 * draws are part of the result, even where a drawn value is thrown away. News draws follow once
 * every club has been worked through.
 */
#include "qz_core/players/training_day.hpp"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "qz_core/matches/team_average.hpp"
#include "qz_core/players/news.hpp"
#include "qz_core/players/training_plans.hpp"
#include "qz_core/world/lineup_strength.hpp"
#include "qz_core/world/lookups.hpp"

namespace qz::training_day {
namespace {

// Unit codes run from 0 to 38, which makes 39 table entries; a code must be below this before it
// indexes kUnitRules or the counters in Extra.
constexpr std::size_t kUnits = training::kLastUnit + 1;
constexpr std::uint8_t kFreeUnit = training::kFreeUnit;
// When news::random_item gives this number, run makes one more draw, bounded by the squad count.
constexpr std::uint16_t kNewsWithSquadDraw = 19;
// The participant picked in development_event must have an id from here on before the manager's
// own record is looked at.
constexpr std::uint16_t kFirstManagerPlayer = 17001;

// Per unit: the bound of the participant draw (-1: no draw), and how many unused draws below 100
// the unit makes in the first and in the second batch.
struct UnitRule {
    std::int16_t bound;
    std::uint8_t first_batch;
    std::uint8_t second_batch;
};

// Indexed by unit code, so the order of the entries must not change. Unit 2, for example, has
// bound 150 and two unused draws in the second batch; units 22 and 26 have bound -1 and skip the
// participant draw.
constexpr std::array<UnitRule, kUnits> kUnitRules{{
    {150, 0, 0}, {60, 0, 0},  {150, 0, 2}, {30, 0, 0},  {60, 1, 0},  {100, 0, 0}, {60, 0, 0},  {50, 1, 0},
    {50, 1, 0},  {50, 0, 0},  {50, 1, 0},  {50, 0, 0},  {50, 0, 0},  {50, 0, 0},  {50, 0, 0},  {50, 0, 0},
    {50, 0, 0},  {80, 0, 0},  {30, 0, 0},  {50, 0, 0},  {150, 0, 0}, {50, 1, 0},  {-1, 0, 0},  {50, 0, 2},
    {50, 0, 2},  {50, 0, 0},  {-1, 0, 0},  {500, 0, 0}, {50, 0, 0},  {50, 0, 0},  {50, 0, 0},  {30, 0, 0},
    {50, 0, 0},  {50, 0, 0},  {30, 0, 0},  {50, 0, 0},  {50, 0, 2},  {80, 0, 0},  {50, 0, 0},
}};

// The widths add up to 8 of 10,000: draws 0 to 3 give kind 1, draws 4 to 7 give kind 2, and the
// rest give 0, which means no event.
constexpr std::array<WeightedKind, 2> kAbsenceEvents{{{4, 1}, {4, 2}}};
// The widths add up to 1,511, so a draw from 1,511 to 9,999 gives kind 0, the one that leads to
// development_event. The other kinds change nothing in apply_unit.
constexpr std::array<WeightedKind, 11> kTrainingEvents{{
    {10, 100}, {4, 101}, {280, 102}, {3, 103}, {3, 104}, {5, 105}, {3, 106}, {3, 107}, {800, 108}, {300, 109},
    {100, 110},
}};

// The absences a manager's own player record can get: (absence kind, days out).
constexpr std::array<std::pair<std::uint8_t, std::int16_t>, 6> kAbsences{{
    {25, 7}, {28, 7}, {31, 3}, {32, 7}, {44, 7}, {47, 3},
}};

// Player fields by stored offset. The absence data (10, 12, 14) lies inside the first 20-byte
// career entry; savegames hold it there, so it is read and written in place.
constexpr std::int64_t kAbsenceDay = 10;
constexpr std::int64_t kDaysOut = 12;
constexpr std::int64_t kAbsenceKind = 14;
constexpr std::int64_t kFirstValue = 430;
// Start of three i16 values at 432, 434 and 436; the room byte at 438 follows directly.
constexpr std::int64_t kPartialValues = 432;
constexpr std::int64_t kRoom = 438;
constexpr std::int64_t kStrength = 508;
constexpr std::int64_t kPosition = 509;

// Team fields by stored offset.
constexpr std::int64_t kClubValue132 = 132;
constexpr std::int64_t kClubValue164 = 164;
constexpr std::int64_t kClubValue166 = 166;
constexpr std::int64_t kHumanNumber = 149;
constexpr std::int64_t kFormation = 178;
constexpr std::int64_t kSquadCount = 242;
constexpr std::int64_t kPointsA = 2360;
constexpr std::int64_t kPointsB = 2362;
constexpr std::int64_t kFacilityBits = 2364;

constexpr std::int64_t kUnitCounts = 796;  // Extra: u16 per unit code
constexpr std::int64_t kManagerPlayer = 44;  // Manager: the manager's own player record

constexpr std::uint16_t kFacilityRandomAbsence = 1u << 0;
constexpr std::uint16_t kFacilityFirstPass = 1u << 3;
constexpr std::uint16_t kFacilityLongerUnits = 1u << 5;
constexpr std::uint16_t kFacilitySecondPass = 1u << 7;
// This bit and kRoomCheck belong to the overview's training_word, while the kFacility bits above
// belong to the Team word at 2364.
constexpr std::uint32_t kFreeNextWeekday1 = 1u << 2;
constexpr std::uint32_t kRoomCheck = 1u << 11;

constexpr std::size_t kRoomsCounted = 20;

// What a day's units of one club need.
struct Club {
    // Team and overview are references into the world and the overviews, so changes land there
    // directly; the squad is a list of its own, taken before the first unit.
    Team& team;
    ClubOverview& overview;
    std::vector<std::uint16_t> squad;
    std::uint16_t facility = 0;
    bool formation_negative = false;
    std::size_t human = 0;  // selects the Extra and Manager records
};

template <class T> records::Value<T> team_get(const Team& t, std::int64_t at) { return t.get_at<T>(at, "training_day"); }
template <class T> void team_put(Team& t, std::int64_t at, const records::Value<T>& v) {
    t.put_at<T>(at, v, "training_day");
}
template <class T> records::Value<T> player_get(const Player& p, std::int64_t at) { return p.get_at<T>(at, "training_day"); }
template <class T> void player_put(Player& p, std::int64_t at, const records::Value<T>& v) {
    p.put_at<T>(at, v, "training_day");
}

// Id 0 stands for an empty entry, and the upper bound keeps a stored id from indexing past the
// player table.
bool is_player(const World& world, std::uint16_t id) { return id != 0 && id < world.players.size(); }

const Player& read_player(const World& world, std::uint16_t id) { return world.players[id]; }

// The id must have passed is_player, since the record is indexed without another check.
std::int16_t days_out(const World& world, std::uint16_t id) {
    return player_get<records::I16>(read_player(world, id), kDaysOut);
}

// Raises an i16 value field by `step` (after lifting it to -step), at most 10000.
void raise_value(Player& p, std::int64_t at, std::int32_t step) {
    // Computed in 32 bits so that the sum cannot overflow an i16. With step 500 a value of -700 is
    // first lifted to -500 and ends at 0; with step 100 a value of 9,950 stops at 10,000.
    const std::int32_t v = player_get<records::I16>(p, at);
    player_put<records::I16>(p, at, static_cast<std::int16_t>(std::min(std::max(v, -step) + step, 10000)));
}

// The sum is capped at 200 before it is narrowed, so the byte cannot wrap: 198 plus 5 is stored as
// 200.
void raise_club_byte(Team& t, std::int64_t at, std::int32_t step) {
    const std::int32_t v = team_get<records::U8>(t, at);
    team_put<records::U8>(t, at, static_cast<std::uint8_t>(std::min(v + step, 200)));
}

// Both weekday-0 passes: every squad entry costs one draw below n, made before the entry is looked
// at; a 0 raises a player's first value by 100.
void weekday_zero_passes(World& world, const Club& club, GameRng& rng) {
    // The first pass goes through the whole squad before the second begins. With both bits set a
    // player can be raised twice, once at odds of 1 in 10 and once at 1 in 100.
    for (const auto& [bit, n] : {std::pair{kFacilityFirstPass, 10u}, std::pair{kFacilitySecondPass, 100u}}) {
        if ((club.facility & bit) == 0) continue;
        for (const std::uint16_t id : club.squad) {
            // The draw has to stay on the left of the &&: testing is_player first would skip draws
            // for empty entries and shift everything drawn later.
            if (rng.below(n) == 0 && is_player(world, id)) raise_value(world.players[id], kFirstValue, 100);
        }
    }
}

// Lengthens or shortens the time out of one absent player. The list must not be empty, because its
// size is the bound of the draw; its ids have already passed is_player in apply_unit.
void absence_event(World& world, const Club& club, const std::vector<std::uint16_t>& absent, GameRng& rng) {
    std::uint16_t kind = weighted_kind(kAbsenceEvents, rng);
    // The extra draw happens only when the facility bit is set, and a 0 replaces whatever kind the
    // list gave, even kind 1 or 2.
    if ((club.facility & kFacilityRandomAbsence) != 0 && rng.below(100) == 0) kind = 3;
    if (kind == 0) return;
    const std::uint16_t id = absent[rng.below(static_cast<std::uint32_t>(absent.size()))];
    Player& p = world.players[id];
    const std::int32_t d = player_get<records::I16>(p, kDaysOut);
    std::int32_t moved = d;
    // From 43 days on the step is 14, from 22 to 42 it is 7, and shorter absences stay as they are
    // although the player has been drawn. Kind 3 works only in the upper range. With kind 1, 43
    // days become 29 and 22 become 15, so this step cannot bring a player under the 7-day limit of
    // apply_unit.
    if (d >= 43) {
        if (kind == 1 || kind == 3) moved = d - 14;
        if (kind == 2) moved = d + 14;
    } else if (d >= 22) {
        if (kind == 2) moved = d + 7;
        if (kind == 1) moved = d - 7;
    }
    if (moved != d) player_put<records::I16>(p, kDaysOut, static_cast<std::int16_t>(moved));
}

// Gives one drawn participant a small chance of a lasting change, then may put the manager's own
// player out for some days. With no participants it returns before making any draw.
void development_event(World& world, const Club& club, const std::vector<std::uint16_t>& participants,
                       std::uint64_t day, const Date& today, GameRng& rng) {
    if (participants.empty()) return;
    const std::uint16_t id = participants[rng.below(static_cast<std::uint32_t>(participants.size()))];
    if (id == 0) return;
    Player& p = world.players[id];
    const std::int32_t age = p.age_on(today);
    std::int32_t s = player_get<records::U8>(p, kStrength);
    // At most one of the three chance draws is made, and which one depends on the player: 1 in
    // 1,200 below strength 5, 1 in 750 below form grade 12, otherwise 1 in 450. The further
    // position is considered only after that last draw has failed, and only for strength 8 or more
    // at age 31 or more.
    if (s < 5) {
        if (rng.below(1200) == 0) s += 1;
    } else if (p.form_grade() < 12) {
        if (rng.below(750) == 0) raise_value(p, kFirstValue, 500);
    } else if (rng.below(450) == 0) {
        const std::int32_t v = player_get<records::I16>(p, kPartialValues);
        // Lowers the first partial value by 500 and keeps the result within 0 to 10,000: 300
        // becomes 0, 4,000 becomes 3,500 and 12,000 becomes 10,000.
        player_put<records::I16>(p, kPartialValues, static_cast<std::int16_t>(std::clamp(v, 500, 10500) - 500));
    } else if (s >= 8 && age >= 31) {
        // The callback passes the day's own generator on, so draws made there stay in the same
        // sequence.
        p.consider_further_position([&](std::uint32_t n) { return rng.below(n); });
    }
    player_put<records::U8>(p, kStrength, static_cast<std::uint8_t>(s));

    // The id tested is that of the drawn participant, not the manager's; it merely opens the way
    // to the manager's record. The second test guards the index into the manager table.
    if (id < kFirstManagerPlayer || club.human >= world.managers.size()) return;
    const std::int16_t own = world.managers[club.human].get_at<records::I16>(kManagerPlayer, "training_day");
    if (own < 0) return;
    const auto manager = static_cast<std::uint16_t>(own);
    // The manager's player must have taken part in this unit, so one who is already out for 7 days
    // or more gets no new absence here.
    if (std::find(participants.begin(), participants.end(), manager) == participants.end()) return;
    // One draw in three ends without an absence; the other two go on to pick one of the six pairs
    // with equal chance.
    if (rng.below(3) == 0) return;
    const auto& [kind, days] = kAbsences[rng.below(static_cast<std::uint32_t>(kAbsences.size()))];
    if (!is_player(world, manager)) return;
    Player& m = world.players[manager];
    // Kind, length and starting day describe one absence and are written together. The new days
    // out take effect in the next unit, where apply_unit reads them again when it rebuilds its
    // lists.
    player_put<records::U8>(m, kAbsenceKind, kind);
    player_put<records::I16>(m, kDaysOut, days);
    player_put<records::I16>(m, kAbsenceDay, static_cast<std::int16_t>(day));
}

// Applies one unit code, which must be below kUnits. The blocks must keep their order, because
// each may draw and the later ones see what the earlier ones left in the generator.
void apply_unit(World& world, Club& club, std::uint8_t unit, bool first_of_day, std::uint64_t day,
                const Date& today, GameRng& rng) {
    if (club.formation_negative) {
        (void)rng.below(6);
        (void)rng.below(14);
    }

    // Both lists are rebuilt for each unit, since an event in an earlier unit of the day may have
    // changed a player's days out.
    std::vector<std::uint16_t> absent;
    std::vector<std::uint16_t> participants;
    for (const std::uint16_t id : club.squad) {
        if (!is_player(world, id)) continue;
        // Players who are out for fewer than 7 days still take part.
        if (days_out(world, id) >= 7) {
            absent.push_back(id);
        } else if (unit != 32 || player_get<records::U8>(read_player(world, id), kPosition) == 1) {
            participants.push_back(id);
        }
    }

    const UnitRule& rule = kUnitRules[unit];
    Team& team = club.team;
    // Whole-number division of the squad count stored in the Team, not of the list size. With a
    // count of 25 the half is 12, so at least 13 participants are needed for the club effects
    // below.
    const std::size_t half = team_get<records::U16>(team, kSquadCount) / 2u;
    if (participants.size() > half) {
        if (unit == 1) {
            // Adds 4 to 6 while the value is below 100 and 3 or 4 from there on, so both the range
            // and the bound of the draw depend on the value before the unit.
            const std::int32_t v = team_get<records::U8>(team, kClubValue166);
            raise_club_byte(team, kClubValue166, v < 100 ? static_cast<std::int32_t>(rng.below(3)) + 4
                                                         : static_cast<std::int32_t>(rng.below(2)) + 3);
        }
        for (int k = 0; k < rule.first_batch; ++k) (void)rng.below(100);
        for (int k = 0; k < rule.second_batch; ++k) (void)rng.below(100);
        if (unit == 9) {
            // The gain is a third of the participants plus a draw below their number: 18
            // participants give 6 to 23. The bound cannot be 0, because the number is already
            // above half the squad count.
            const auto n = static_cast<std::int32_t>(participants.size());
            const auto k = static_cast<std::int32_t>(rng.below(static_cast<std::uint32_t>(n)));
            raise_club_byte(team, kClubValue132, n / 3 + k);
        }
        if (unit == 26) {
            raise_club_byte(team, kClubValue164, 2);
            const std::int32_t a = team_get<records::I16>(team, kPointsA);
            const std::int32_t b = team_get<records::I16>(team, kPointsB);
            // Adds one point while both point fields together are at most 49. The clamp comes
            // before the addition, so the result stays within -200 to 200 and a value of 200
            // remains 200.
            if (a + b <= 49) team_put<records::I16>(team, kPointsB, static_cast<std::int16_t>(std::clamp(b, -201, 199) + 1));
        }
        if (unit == 33) raise_club_byte(team, kClubValue164, 1);
    }

    // Stands outside the half-squad test, so a single participant is enough for these two draws.
    if (!participants.empty() && rule.bound >= 0) {
        const std::uint16_t id = participants[rng.below(static_cast<std::uint32_t>(participants.size()))];
        const Player& p = read_player(world, id);
        std::int32_t s = rule.bound;
        std::int32_t sum = 0;
        for (std::int64_t at = kPartialValues; at < kPartialValues + 6; at += 2) sum += player_get<records::I16>(p, at);
        // A low sum of the three partial values shrinks the bound. With bound 150 and sum 3,000 it
        // is 30 + 40 = 70 percent, or 105, and the longer-units bit makes that 115. Sums of 0 or
        // less give 40 percent; from 6,000 on the full bound holds.
        if (sum < 6000) s = s * (std::max(sum / 100, 0) + 40) / 100;
        if ((club.facility & kFacilityLongerUnits) != 0) s += s / 10;
        (void)rng.below(static_cast<std::uint32_t>(std::max(s, 0)));
    }

    // Events belong to the first unit that is not free, so a club gets them at most once a day.
    // The absence event comes first and the training event draw follows even when nobody is
    // absent.
    if (first_of_day) {
        if (!absent.empty()) absence_event(world, club, absent, rng);
        if (weighted_kind(kTrainingEvents, rng) == 0) development_event(world, club, participants, day, today, rng);
    }

    // A strong line-up loses some of the club value at 164 through the two hardest units.
    if ((unit == 6 || unit == 17) && lineup::team_average(club.overview, lineup::strength_part_a) >= 76) {
        // Values below 4 are left alone, which keeps the byte from wrapping: 4 becomes 1, and 3
        // stays 3.
        const std::int32_t v = team_get<records::U8>(team, kClubValue164);
        if (v >= 4) team_put<records::U8>(team, kClubValue164, static_cast<std::uint8_t>(v - 3));
    }
}

// The room check: every room 1..20 with a single squad player costs a point at 2362. Room 0 is
// the first room of the allocation but is not counted, as the classic rule has it.
void room_check(World& world, Team& team, const std::vector<std::uint16_t>& squad) {
    // One extra element lets the room number serve as the index; element 0 stays 0 and so cannot
    // count as a single.
    std::array<std::uint8_t, kRoomsCounted + 1> occupants{};
    for (const std::uint16_t id : squad) {
        if (!is_player(world, id)) continue;
        const std::uint8_t room = player_get<records::U8>(read_player(world, id), kRoom);
        // Counting stops at 2, since only the difference between one occupant and several matters;
        // a large squad therefore cannot wrap the byte.
        if (room >= 1 && room <= kRoomsCounted && occupants[room] < 2) ++occupants[room];
    }
    const auto singles = static_cast<std::int32_t>(std::count(occupants.begin(), occupants.end(), 1));
    const std::int32_t b = team_get<records::I16>(team, kPointsB);
    team_put<records::I16>(team, kPointsB, static_cast<std::int16_t>(std::clamp(b - singles, -200, 200)));
}

// The nation position of a nation id: the first country of the data files with that id.
std::optional<std::size_t> nation_position(const DataFiles& data, std::uint16_t nation) {
    // The result is the index in the country list, which keys the overviews and need not equal the
    // nation id. Empty country entries are skipped but keep their place.
    for (std::size_t i = 0; i < data.countries.size(); ++i) {
        if (data.countries[i] && data.countries[i]->nation_id == nation) return i;
    }
    return std::nullopt;
}

struct HumanClub {
    std::uint16_t nation = 0;
    std::int16_t slot = -1;
};

HumanClub human_club(const World& world, int i) {
    const Globals& g = world.globals;
    // The entries are 8 bytes apart: the fourth human, i = 3, has the nation at 114 and the club
    // slot at 116, just ahead of the count at 122 that run reads.
    return {g.get_at<records::U8>(90 + 8 * i, "training_day"), g.get_at<records::I16>(92 + 8 * i, "training_day")};
}

Team* club_team(World& world, const HumanClub& h) {
    // A negative slot means no club and must be caught before the cast, which would turn -1 into
    // 65,535.
    if (h.slot < 0) return nullptr;
    return lookups::country_team_mut(world, h.nation, static_cast<std::uint16_t>(h.slot));
}

// Plays the day for one human club. The checks at the start return before any draw, so a club that
// is passed over leaves the random sequence untouched.
void train_club(World& world, ClubOverviews& overviews, const DataFiles& data, const HumanClub& h,
                std::uint64_t day, const Date& today, GameRng& rng) {
    if (h.slot < 0) return;
    const auto nation = nation_position(data, h.nation);
    if (!nation) return;
    const auto it = overviews.find(ClubKey{*nation, static_cast<std::uint64_t>(h.slot)});
    if (it == overviews.end()) return;
    Team* team = club_team(world, h);
    if (team == nullptr) return;
    // The club's own number selects the manager and extra records, not the position in run's loop.
    // It counts from 1, and 0 means that no human runs the club.
    const std::uint8_t number = team_get<records::U8>(*team, kHumanNumber);
    if (number == 0) return;

    ClubOverview& overview = it->second;
    Club club{*team, overview, team->squad()};
    club.facility = team_get<records::U16>(*team, kFacilityBits);
    club.formation_negative = team_get<records::I16>(*team, kFormation) < 0;
    club.human = number - 1u;
    // Copied before the weekday-1 bit is cleared below; the later test of kRoomCheck uses this
    // copy, and that bit is not affected.
    const std::uint32_t word = overview.training_word;

    const std::uint64_t weekday = day % 7;
    // A one-time request: the bit is cleared and elements 3 to 5, the three units of weekday 1,
    // are set to free. This must come before the row is copied, or the old units would still be
    // trained today.
    if (weekday == 1 && (word & kFreeNextWeekday1) != 0) {
        overview.training_word &= ~kFreeNextWeekday1;
        std::fill_n(overview.training_week[0].begin() + 3, 3, kFreeUnit);
    }
    const training::WeekRow row = overview.training_week[0];

    if (weekday == 0) weekday_zero_passes(world, club, rng);

    int applied = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        const std::uint8_t unit = row[3 * weekday + k];
        // Counts the scheduled unit, the free unit included, before it is applied. The code check
        // keeps the offset within the 39 counters, and a count of 65,535 goes on to 0.
        if (unit < kUnits && club.human < world.extras.size()) {
            Extra& extra = world.extras[club.human];
            const std::int64_t at = kUnitCounts + 2 * static_cast<std::int64_t>(unit);
            extra.put_at<records::U16>(at, static_cast<std::uint16_t>(extra.get_at<records::U16>(at, "training_day") + 1u),
                                       "training_day");
        }
        // Codes past the last unit have no rules (the program codecs never store one); they
        // are passed over like the free unit.
        if (unit == kFreeUnit || unit >= kUnits) continue;
        // The first-of-day mark follows the units applied, not the slot: with a free first slot,
        // the second one brings the events. Three free slots bring none.
        apply_unit(world, club, unit, applied == 0, day, today, rng);
        ++applied;
    }

    // The draw below 7 is made only for clubs with the bit set, and after all units, so its place
    // in the sequence is fixed.
    if ((word & kRoomCheck) != 0 && rng.below(7) == 0) room_check(world, *team, club.squad);
}

}  // namespace

std::uint16_t weighted_kind(std::span<const WeightedKind> list, GameRng& rng) {
    // Makes exactly one draw whatever the list holds, even an empty one. With kAbsenceEvents a
    // draw of 5 passes the first sum, 4, and stops at the second, 8, giving kind 2.
    const std::uint32_t draw = rng.below(10'000);
    std::uint32_t sum = 0;
    for (const WeightedKind& e : list) {
        sum += e.width;
        if (sum > draw) return e.kind;
    }
    return 0;
}

void run(World& world, ClubOverviews& overviews, const DataFiles& data, std::uint64_t day, const Date& today,
         const std::array<std::uint16_t, 4>& news_marks, std::size_t mark_count, GameRng& rng) {
    // The stored count is limited to 4, the number of news marks the caller passes.
    const int humans = std::clamp<int>(world.globals.get_at<records::U16>(122, "training_day"), 0, 4);
    // All clubs are trained before the first news draw; joining the two loops would change the
    // order of draws as soon as there are two humans.
    for (int i = 0; i < humans; ++i) train_club(world, overviews, data, human_club(world, i), day, today, rng);

    const auto weekday = static_cast<std::uint16_t>(day % 7);
    const std::size_t marks = std::min(mark_count, news_marks.size());
    for (int i = 0; i < humans; ++i) {
        // A mark that is no weekday, such as 0xFFFF, matches none of 0 to 6, so that manager costs
        // no draw.
        if (static_cast<std::size_t>(i) >= marks || news_marks[static_cast<std::size_t>(i)] != weekday) continue;
        if (news::random_item(rng) != kNewsWithSquadDraw) continue;
        const Team* team = club_team(world, human_club(world, i));
        // Without a Team record the bound is 0, and the draw is still called for.
        const std::uint16_t size = team == nullptr ? 0 : team_get<records::U16>(*team, kSquadCount);
        (void)rng.below(size);
    }
}

}  // namespace qz::training_day
