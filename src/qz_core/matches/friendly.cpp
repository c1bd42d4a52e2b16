/*
 * Draws friendly opponents for one club and day, and writes an accepted offer into the world's
 * save blocks. arrange answers from its cache when it can; otherwise it fills a slot from nearby
 * clubs, then from mixed national and foreign attempts, then from further national attempts.
 * Domestic candidates already paired with the requester are left out, and a drawn club must then
 * pass is_busy, which reads the calendar, fixtures and club events through DayTests. accept_offer
 * hands one shown offer to plan_for_board, which makes its refusals before its first write. The
 * lists it updates are the ones later searches read, so each accepted friendly narrows them.
 */
#include "qz_core/matches/friendly.hpp"

#include <algorithm>
#include <cstdlib>

#include "qz_core/matches/year.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_files/le.hpp"

namespace qz::friendly {

namespace {

constexpr std::uint64_t kPairingsAt = 2;
constexpr std::uint64_t kPairingBytes = 10;
constexpr std::uint64_t kFixturesAt = 4;
constexpr std::uint64_t kFixtureBytes = 28;
constexpr std::uint64_t kEventsAt = 4;
constexpr std::uint64_t kEventBytes = 116;
// The limit is strict: clubs 30 and 40 units apart on the two axes give 900 + 1600 = 2500 and are
// not neighbours.
constexpr std::int64_t kNear = 2500;  // squared distance below which two clubs are neighbours
constexpr std::size_t kNearbyKept = 20;
constexpr std::int64_t kBusyFrom = 42;
constexpr std::int64_t kLastMatchDay = 363;
// Stands in for the league of a club without a Team record. Being above 1, it puts such a club
// among the lower divisions in national_offer.
constexpr int kNoLevel = 10;

using Block = std::span<const std::uint8_t>;

bool has_records(const World& w, int country) {
    if (country >= kCountryCount) return false;
    const std::uint8_t k = w.countries.kind(country);
    return k == 1 || k == 2;
}
std::uint8_t kind_of_country(const World& w, int country) {
    return country < kCountryCount ? w.countries.kind(country) : 0;
}
std::int16_t club_count(const World& w, int country) {
    return country < kCountryCount ? w.countries.club_count(country) : 0;
}
// The sign test must come before the cast, which would turn club -1 into 65535.
const Team* team_of(const World& w, std::uint8_t country, std::int16_t club) {
    if (club < 0) return nullptr;
    return lookups::country_team(w, country, static_cast<std::uint16_t>(club));
}
std::uint16_t competition_flags(const Team* t) { return t ? t->get_at<records::U16>(240, "friendly") : 0; }

// A count word: the top bit set reads as 0; capped at the list's capacity.
std::size_t list_count(Block b, std::size_t cap) {
    if (b.size() < 2) return 0;
    const std::uint16_t n = le::u16(b.data());
    // With a cap of 50, a stored 60 reads as 50 and a stored 0x8001 as 0.
    return (n & 0x8000) ? 0 : std::min<std::size_t>(n, cap);
}
using block_read::fits;

// Widening to 64 bits before subtracting keeps the difference from overflowing. The coordinates
// come from 16-bit fields, so the sum of squares fits easily.
std::uint64_t squared_distance(std::pair<std::int32_t, std::int32_t> a, std::pair<std::int32_t, std::int32_t> b) {
    const std::int64_t dx = std::int64_t{a.first} - b.first;
    const std::int64_t dy = std::int64_t{a.second} - b.second;
    return static_cast<std::uint64_t>(dx * dx + dy * dy);
}

// Matches in either order, since a stored pair is sorted by country and club and does not tell who
// asked.
bool paired(std::span<const FriendlyPairing> pairings, ClubPair a, ClubPair b) {
    return std::any_of(pairings.begin(), pairings.end(), [&](const FriendlyPairing& p) {
        return (p.first == a && p.second == b) || (p.first == b && p.second == a);
    });
}

// A negative day must be caught before the cast, which would make it a huge cell index. is_busy
// can produce one, because it also looks at day - 1.
std::uint32_t word_of(const CalendarTemplate& calendar, std::size_t row, std::int64_t day) {
    return day < 0 ? 0 : calendar::day_cell(calendar, row, static_cast<std::uint64_t>(day));
}
// A country beyond the table gets the index one past the last row, not row 0, which european_day
// reads for all countries.
std::size_t first_row(const CalendarTemplate& calendar, std::uint8_t country) {
    return country < calendar.first_row.size() ? calendar.first_row[country] : calendar.rows.size();
}

// The day tests shared by the busy test and the screen's free test.
struct DayTests {
    // The struct borrows the world and the calendar, so it must not outlive them. The Team is
    // looked up once for all tests and may be null.
    const World& world;
    const CalendarTemplate& calendar;
    std::uint8_t country;
    std::int16_t club;
    const Team* team;

    DayTests(const World& w, const CalendarTemplate& c, std::uint8_t country_, std::int16_t club_)
        : world(w), calendar(c), country(country_), club(club_), team(team_of(w, country_, club_)) {}

    // Each league has its own calendar row, counted from the country's first row: first row 12 and
    // league 3 read row 15. A cell from 1 to 59 is a match day; 0 and anything from 60 up is not.
    bool league_day(std::int64_t j) const {
        if (kind_of_country(world, country) != 1 || !team || team->league() > 9) return false;
        if (j < 40 || j > kLastMatchDay) return false;
        const std::uint32_t w = word_of(calendar, first_row(calendar, country) + team->league(), j);
        return w >= 1 && w <= 59;
    }
    // Reads the country's first row whatever the club's league, so the club's own flags decide
    // whether a cup day concerns it. Without a Team record the flags are 0 and only the byte list
    // of country 14 can still match.
    bool cup_day(std::int64_t j) const {
        if (j < 12 || j > kLastMatchDay || kind_of_country(world, country) != 1) return false;
        const std::uint32_t w = word_of(calendar, first_row(calendar, country), j);
        const std::uint16_t flags = competition_flags(team);
        if (calendar::cell_kind(w) == 0x40) return (flags & 0x8000) != 0;
        if (calendar::cell_kind(w) == 0x30) {
            if (country == 14) {
                for (std::uint32_t a = 0; a < 6; ++a) {
                    // The list holds single bytes, so a club number above 255 or below 0 cannot
                    // match.
                    if (world.globals.get_at<records::U8>(4914 + a, "friendly::cup_day") == club) return true;
                }
                return false;
            }
            return (flags & 0x3001) != 0;
        }
        return false;
    }
    bool european_day(std::int64_t j) const {
        const std::uint32_t w = word_of(calendar, 0, j);
        const std::uint8_t kind = calendar::cell_kind(w);
        if (kind == 0x60) {
            const auto* b = world.block(single_block_name(kSuperCupClubsAddress));
            // The second entry starts at 1790 and its club number fills bytes 1792 and 1793, so
            // the block needs at least 1794 bytes.
            if (!b || b->size() <= 1793) return false;
            const auto is_club = [&](std::size_t at) {
                return (*b)[at] == country && static_cast<std::int16_t>(le::u16(b->data() + at + 2)) == club;
            };
            return is_club(1786) || is_club(1790);
        }
        if (kind != 0x50 && kind != 0x20) return false;
        // This kind of day rests on Team flags, so the club must exist and have a record. The 0x60
        // case above compares stored club numbers instead and needs no Team.
        if (club < 0 || club >= club_count(world, country) || !has_records(world, country) || !team) return false;
        return (competition_flags(team) & (kind == 0x50 ? 0x4000 : 0x0020)) != 0;
    }
    // Counts the club in either role, but on the exact day only, unlike event_near.
    bool fixture_on(std::int64_t day) const {
        const ClubPair me{country, club};
        for (const FriendlyFixture& f : friendly_fixtures(world)) {
            if (f.day == day && (f.requester == me || f.opponent == me)) return true;
        }
        return false;
    }
    bool event_near(std::int64_t day) const {
        const auto* b = world.block(single_block_name(kClubEventAddress));
        if (!b) return false;
        const Block block = *b;
        const std::size_t n = list_count(block, kMaxClubEvents);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t at = kEventsAt + kEventBytes * i;
            // Records follow one another at a fixed size, so once one does not fit no later one
            // can.
            if (!fits(block, at, kEventBytes)) break;
            const auto clubs = static_cast<std::int16_t>(le::u16(&block[at + 8]));
            const auto event_day = static_cast<std::int16_t>(le::u16(&block[at + 10]));
            // An event blocks its own day and the days on either side: one on day 100 makes 99,
            // 100 and 101 count.
            if (clubs <= 0 || std::abs(std::int64_t{event_day} - day) > 1) continue;
            // At most eight places are read whatever the count says. They end at 12 + 8 * 4 = 44
            // bytes into the record, inside the 116 already checked.
            for (int k = 0; k < std::min<int>(clubs, 8); ++k) {
                const std::uint64_t place = at + 12 + 4 * static_cast<std::uint64_t>(k);
                if (block[place] == country && static_cast<std::int16_t>(le::u16(&block[place + 2])) == club) return true;
            }
        }
        return false;
    }
};

// The day of the calendar for a planner day. The period start is a signed value whose negative
// values mean "none": read as an unsigned number it would push every day out of the season and
// make every club free, so a negative value counts as 0.
std::int64_t calendar_day(const World& w, std::uint16_t planner_day) {
    // With a period start of 200, planner day 10 is calendar day 210; with a start of -1 it stays
    // 10.
    return std::int64_t{planner_day} + std::max<std::int64_t>(w.globals.period_start_day(), 0);
}

bool human(const World& w, std::uint8_t country, std::int16_t club) { return w.globals.held_by_human(country, club); }

// Appends the offer unless the list already names its club.
void count_offer(FriendlyCacheEntry& slot, const FriendlyOffer& offer) {
    const std::size_t n = std::min<std::size_t>(slot.item_count, kMaxOffers);
    for (std::size_t i = 0; i < n; ++i) {
        const FriendlyOffer o = unpack_offer(slot.items[i]);
        // A repeated club keeps the terms it was first drawn with, and the attempt that drew it
        // again adds nothing.
        if (o.country == offer.country && o.club == offer.club) return;
    }
    if (n >= kMaxOffers) return;
    slot.items[n] = pack_offer(offer);
    slot.item_count = static_cast<std::uint8_t>(n + 1);
}

// Makes one draw over foreign clubs and gives up if that club is busy, so a call may well return
// false. Here day is already a calendar day, while national_offer takes a planner day. On failure
// the offer's club and country may have been reset to 0, so the caller must go by the return
// value.
bool foreign_offer(const World& world, const CalendarTemplate& calendar, std::int64_t day, FriendlyOffer& offer,
                   const FriendlyRequester& r, GameRng& rng) {
    offer.club = 0;
    offer.country = 0;
    std::vector<ClubPair> candidates;
    const Globals& g = world.globals;
    const int main = g.main_country();
    // The range test guards the narrowing to a byte, which would otherwise turn an out-of-range
    // number into some other country.
    if (r.country != main && main >= 0 && main < 256) top_clubs_of_country(world, static_cast<std::uint8_t>(main), candidates);
    // The clamp bounds the read of the stored country list, whatever count the save holds.
    const int extras = std::clamp<int>(g.extra_country_count(), 0, kMaxExtraCountries);
    for (int i = 0; i < extras; ++i) {
        const auto c = static_cast<std::uint8_t>(g.get_at<records::U16>(44 + 2 * i, "friendly::foreign_offer") & 0xFF);
        if (c != r.country) top_clubs_of_country(world, c, candidates);
    }
    for (std::size_t i = 0; i < 11; ++i) {
        const std::uint8_t c = world.countries.get_at<records::U8>(static_cast<std::int64_t>(585 + i), "friendly");
        if (c == r.country) continue;
        const std::int16_t n = club_count(world, c);
        // These countries add all their clubs, without the division filter of
        // top_clubs_of_country. A country that also came in above has clubs listed twice, which
        // raises their chance in the draw.
        for (std::int16_t k = 0; k < n; ++k) candidates.push_back({c, k});
    }
    if (candidates.empty()) return false;
    const std::uint32_t drawn = rng::below_or_n(rng, static_cast<std::uint32_t>(candidates.size()));
    if (drawn >= candidates.size()) return false;
    const ClubPair c = candidates[drawn];
    if (is_busy(world, calendar, c.country, c.club, day)) return false;
    offer.club = c.club;
    offer.country = c.country;
    offer.class_ = 3;
    offer.venue = rng::below_or_n(rng, 2) == 0 ? 1 : 0;
    const std::uint32_t d = rng::below_or_n(rng, 5);
    // The draw d is kept so that all three scales share it: d = 2 gives 100, or 125 at venue 1
    // with the requester's flag, or 150 at venue 0 with the opponent's flag. Even d = 5 on the
    // highest scale gives 180, which fits the byte.
    offer.fee = static_cast<std::uint8_t>(80 + 10 * d);
    if (offer.venue == 1 && (r.fee_flag & 1)) {
        offer.fee = static_cast<std::uint8_t>(105 + 10 * d);
    } else if (offer.venue == 0 && has_records(world, c.country)) {
        const Team* t = team_of(world, c.country, c.club);
        if (t && (t->get_at<records::U8>(240, "friendly") & 1)) offer.fee = static_cast<std::uint8_t>(130 + 10 * d);
    }
    return true;
}

}  // namespace

// Club fills bits 0 to 15, venue 16 to 31, country 32 to 39, class 40 to 47 and fee 48 to 55. Club
// 5, venue 1, country 2, class 3 and fee 40 pack to 0x0028030200010005. The club goes through an
// unsigned type first, so a negative number cannot spread its sign bits over the other fields.
std::uint64_t pack_offer(const FriendlyOffer& o) {
    return std::uint64_t{static_cast<std::uint16_t>(o.club)} | std::uint64_t{o.venue} << 16 |
           std::uint64_t{o.country} << 32 | std::uint64_t{o.class_} << 40 | std::uint64_t{o.fee} << 48;
}

FriendlyOffer unpack_offer(std::uint64_t v) {
    FriendlyOffer o;
    o.club = static_cast<std::int16_t>(v & 0xFFFF);
    o.venue = static_cast<std::uint16_t>((v >> 16) & 0xFFFF);
    o.country = static_cast<std::uint8_t>((v >> 32) & 0xFF);
    o.class_ = static_cast<std::uint8_t>((v >> 40) & 0xFF);
    o.fee = static_cast<std::uint8_t>((v >> 48) & 0xFF);
    return o;
}

// The level is the yardstick set_conditions compares with an offer's class. The fee flag stays 0
// outside active countries, so no bonus is added there for the requester.
FriendlyRequester requester_of(const World& world, std::uint8_t country, std::int16_t club) {
    FriendlyRequester r;
    r.country = country;
    r.club = club;
    r.level = static_cast<std::uint16_t>(has_records(world, country) ? lookups::club_league_level(world, country, club) : 0);
    const Team* t = team_of(world, country, club);
    if (t && world.globals.is_active_country(country)) r.fee_flag = t->get_at<records::U8>(240, "friendly") & 1;
    return r;
}

// A cached answer is returned without touching rng, so asking again for the same club and day
// shows the same offers. A miss claims a slot first and then fills it in three stages; the result
// may hold fewer than ten offers, or none.
std::vector<FriendlyOffer> arrange(OfferCache cache, const World& world, const CalendarTemplate& calendar,
                                   std::uint8_t country, std::int16_t club, std::uint16_t planner_day, GameRng& rng) {
    std::optional<std::size_t> free_slot;
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < cache.size(); ++i) {
        const FriendlyCacheEntry& e = cache[i];
        if (!e.used) {
            // The scan goes on past a free slot because the wanted entry may lie behind it.
            free_slot = i;
            continue;
        }
        if (e.country == country && e.club == club && e.value == planner_day) {
            found = i;
            break;
        }
    }
    const auto copy = [](const FriendlyCacheEntry& e) {
        std::vector<FriendlyOffer> out;
        for (std::size_t i = 0; i < std::min<std::size_t>(e.item_count, kMaxOffers); ++i) out.push_back(unpack_offer(e.items[i]));
        return out;
    };
    if (found) return copy(cache[*found]);
    // With no free slot the last one is overwritten, and the answer it held is drawn anew if asked
    // for again.
    FriendlyCacheEntry& slot = cache[free_slot.value_or(cache.size() - 1)];
    slot = FriendlyCacheEntry{};
    slot.country = country;
    slot.club = club;
    slot.value = planner_day;
    slot.used = true;

    // This converted day is for is_busy and foreign_offer. national_offer converts for itself and
    // must get planner_day, or the period start would be added twice.
    const std::int64_t day = calendar_day(world, planner_day);
    const FriendlyRequester r = requester_of(world, country, club);
    // The chance in a hundred of going abroad once the first draw below allows it. Each foreign
    // attempt, successful or not, takes 40 off: a level 0 club goes 100, 60, 20, -20.
    std::int32_t threshold = r.level == 0 ? 100 : r.level == 1 ? 50 : 30;
    const std::vector<FriendlyPairing> pairings = friendly_pairings(world);

    // Nearby clubs of the own country, at most twenty.
    std::vector<std::int16_t> near;
    const auto home = club_location(world, country, club);
    const std::int16_t clubs = club_count(world, country);
    // Clubs are taken in number order, so the lowest numbers win once twenty are found. The
    // requester itself lies at distance 0 and gets in too; the human test after the draw drops it
    // when a human holds it.
    for (std::int16_t k = 0; k < clubs && near.size() < kNearbyKept; ++k) {
        if (paired(pairings, {country, club}, {country, k})) continue;
        if (squared_distance(home, club_location(world, country, k)) < static_cast<std::uint64_t>(kNear)) near.push_back(k);
    }
    // Each of the three passes is one attempt, and a human-held or busy club uses it up. Drawn
    // clubs stay in the list, and count_offer absorbs repeats.
    for (int pass = 0; pass < 3; ++pass) {
        if (near.empty()) continue;
        const std::uint32_t drawn = rng::below_or_n(rng, static_cast<std::uint32_t>(near.size()));
        if (drawn >= near.size()) continue;
        const std::int16_t k = near[drawn];
        if (human(world, country, k) || is_busy(world, calendar, country, k, day)) continue;
        FriendlyOffer o;
        o.club = k;
        o.country = country;
        if (!has_records(world, country)) {
            o.class_ = 1;
        } else {
            const Team* t = team_of(world, country, k);
            // League 0 gives class 1, league 1 class 2, and league 2 or lower class 3, as does a
            // club without a record.
            o.class_ = static_cast<std::uint8_t>(t ? std::min<int>(t->league(), 2) + 1 : 3);
        }
        // Country, club and class must be filled in before this call, which derives venue and fee
        // from them.
        set_conditions(world, o, r, rng);
        count_offer(slot, o);
    }
    // These are class indexes, one less than the class of the offer made. Indexes 2 and 3 both
    // pick clubs below the second division but label them class 3 and 4. Index 0 can come up only
    // in the last loop.
    static constexpr std::array<int, 6> kMixed = {1, 1, 2, 2, 3, 3};
    for (const int class_index : kMixed) {
        FriendlyOffer o;
        bool made = false;
        if (rng::below_or_n(rng, 10) != 0) {
            // The signed cast matters because the threshold can fall below 0. Compared as unsigned
            // it would look huge, and each later pass through here would go abroad.
            made = national_offer(world, calendar, planner_day, o, r, class_index, rng);
        } else if (static_cast<std::int32_t>(rng::below_or_n(rng, 100)) >= threshold) {
            made = national_offer(world, calendar, planner_day, o, r, class_index, rng);
        } else {
            made = foreign_offer(world, calendar, day, o, r, rng);
            threshold -= 40;
        }
        if (made) count_offer(slot, o);
    }
    // Ten tries, not ten offers: failed attempts and repeated clubs count as well, so the loop
    // ends even in a country with few clubs.
    for (int i = 0; i < 10 && slot.item_count < kMaxOffers; ++i) {
        FriendlyOffer o;
        const int class_index = static_cast<int>(rng::below_or_n(rng, 3));
        if (national_offer(world, calendar, planner_day, o, r, class_index, rng)) count_offer(slot, o);
    }
    return copy(slot);
}

// Collects the unpaired clubs of the class, then tests only the one drawn for a human manager and
// a busy day. That spares the calendar tests for the rest, at the price that a bad draw fails the
// whole attempt. The offer's club and country are reset even then.
bool national_offer(const World& world, const CalendarTemplate& calendar, std::uint16_t planner_day,
                    FriendlyOffer& offer, const FriendlyRequester& r, int class_index, GameRng& rng) {
    offer.club = 0;
    offer.country = 0;
    const std::vector<FriendlyPairing> pairings = friendly_pairings(world);
    const bool records = has_records(world, r.country);
    std::vector<std::int16_t> candidates;
    const std::int16_t clubs = club_count(world, r.country);
    for (std::int16_t i = 0; i < clubs; ++i) {
        // Without records each club counts as level 0, so in such a country only class index 0
        // finds candidates.
        int level = 0;
        if (records) {
            const Team* t = team_of(world, r.country, i);
            level = t ? t->league() : kNoLevel;
        }
        // Indexes 0 and 1 ask for exactly that division; 2 and above take everything lower,
        // including kNoLevel.
        const bool fits_class = class_index <= 1 ? level == class_index : level > 1;
        if (!fits_class || paired(pairings, {r.country, r.club}, {r.country, i})) continue;
        candidates.push_back(i);
    }
    if (candidates.empty()) return false;
    const std::uint32_t drawn = rng::below_or_n(rng, static_cast<std::uint32_t>(candidates.size()));
    if (drawn >= candidates.size()) return false;
    const std::int16_t k = candidates[drawn];
    if (human(world, r.country, k) || is_busy(world, calendar, r.country, k, calendar_day(world, planner_day))) {
        return false;
    }
    offer.club = k;
    offer.country = r.country;
    offer.class_ = static_cast<std::uint8_t>(class_index + 1);
    set_conditions(world, offer, r, rng);
    return true;
}

// Compares standings, where a smaller number is the higher division. A requester above the
// opponent gets venue 1, one below it gets venue 0, and equals draw the venue and agree on no fee.
// A level 0 club with a class 2 offer gets venue 1 and a fee of 0, 20 or 30, where a nonzero fee
// rises by 25 if the requester's flag is set.
void set_conditions(const World& world, FriendlyOffer& offer, const FriendlyRequester& r, GameRng& rng) {
    const int c = int{offer.class_} - 1;
    const int l = std::min<int>(r.level, 2);
    const auto fee_draw = [&]() -> std::uint32_t {
        if (c == 1) return rng::below_or_n(rng, 2) == 0 ? 0 : 20 + 10 * rng::below_or_n(rng, 2);
        return 40 + 10 * rng::below_or_n(rng, 3);
    };
    std::uint32_t fee = 0;
    std::uint32_t bonus = 0;
    if (l < c) {
        offer.venue = 1;
        fee = fee_draw();
        bonus = 25;
    } else if (l == c) {
        offer.venue = static_cast<std::uint16_t>(rng::below_or_n(rng, 2));
        fee = 0;
        bonus = offer.venue == 0 ? 50 : 25;
    } else {
        offer.venue = 0;
        fee = fee_draw();
        bonus = 50;
    }
    // Neighbours play without a fee, whatever was drawn above. Two clubs without a known location
    // both sit at (0, 0), so they count as neighbours too.
    if (squared_distance(club_location(world, r.country, r.club), club_location(world, offer.country, offer.club)) <
        static_cast<std::uint64_t>(kNear)) {
        fee = 0;
    } else if (fee != 0 && (r.fee_flag & 1)) {
        fee += bonus;
    }
    offer.fee = static_cast<std::uint8_t>(fee);
}

// Appends without clearing, so foreign_offer can gather several countries in one list. In a
// country without records there is no division to test, and all clubs not held by a human go in.
void top_clubs_of_country(const World& world, std::uint8_t country, std::vector<ClubPair>& list) {
    const std::int16_t n = club_count(world, country);
    const bool records = has_records(world, country);
    for (std::int16_t k = 0; k < n; ++k) {
        if (records) {
            const Team* t = team_of(world, country, k);
            if (!t || t->league() != 0) continue;
        }
        if (human(world, country, k)) continue;
        list.push_back({country, k});
    }
}

std::pair<std::int32_t, std::int32_t> club_location(const World& world, std::uint8_t country, std::int16_t club) {
    if (!world.globals.is_active_country(country) || !has_records(world, country)) return {0, 0};
    // The club number is checked against the country before the Team lookup, so a stray number
    // ends as (0, 0).
    if (club < 0 || club >= club_count(world, country)) return {0, 0};
    const Team* t = team_of(world, country, club);
    if (!t) return {0, 0};
    return {t->get_at<records::I16>(750, "club_location"), t->get_at<records::I16>(752, "club_location")};
}

// Looks at the day before and the day after as well, so a chosen opponent has no match next to the
// friendly. League and cup days count only from day 42, judged by the friendly's own day: for day
// 41 a league match on day 42 is ignored, for day 42 one on day 41 counts.
bool is_busy(const World& world, const CalendarTemplate& calendar, std::uint8_t country, std::int16_t club,
             std::int64_t day) {
    const DayTests t(world, calendar, country, club);
    for (std::int64_t j = day - 1; j <= day + 1; ++j) {
        if (day >= kBusyFrom && (t.league_day(j) || t.cup_day(j))) return true;
        if (j >= 0 && j <= kLastMatchDay && t.european_day(j)) return true;
    }
    return t.fixture_on(day) || t.event_near(day);
}

// Tests the day itself, without the neighbouring days or the day 42 threshold of is_busy; only
// event_near still reaches one day each way. The upper limit is tested here because european_day
// has none of its own.
bool date_taken(const World& world, const CalendarTemplate& calendar, std::uint8_t country, std::int16_t club,
                std::int64_t day) {
    const DayTests t(world, calendar, country, club);
    return t.league_day(day) || t.cup_day(day) || (day <= kLastMatchDay && t.european_day(day)) || t.event_near(day) ||
           t.fixture_on(day);
}

void daily_offers(World& world, std::uint64_t today) {
    const std::vector<FriendlyPairing> all = friendly_pairings(world);
    // Early in the season the subtraction wraps, and the signed 16-bit reading brings it back:
    // today 10 gives -32, so no friendly from day 0 on is dropped. With today 100 the limit is 58,
    // and day 57 goes while day 58 stays.
    const auto oldest = static_cast<std::int16_t>(static_cast<std::uint16_t>(today - 42));
    std::vector<FriendlyPairing> kept;
    for (const FriendlyPairing& p : all) {
        if (static_cast<std::int16_t>(p.day) >= oldest) kept.push_back(p);
    }
    if (kept.size() != all.size()) store_friendly_pairings(world, kept);
}

// Every test that can refuse comes before the first write, which is what lets a false result
// promise an unchanged world. A new test belongs above the first call of name_in.
bool plan_for_board(World& world, std::uint8_t country, std::int16_t club, std::uint8_t planner_number,
                    const FriendlyOffer& offer, std::uint16_t day) {
    auto* fixtures = world.block(single_block_name(kFixtureAddress));
    if (!fixtures || fixtures->size() < 2) return false;
    const std::size_t n = list_count(*fixtures, kMaxFixtures + 1);
    // The new fixture must fit wholly in its block: a short block refuses the friendly rather
    // than record it in the planners alone.
    const std::uint64_t at = kFixturesAt + kFixtureBytes * n;
    if (n >= kMaxFixtures || !fits(*fixtures, at, kFixtureBytes)) return false;
    if (planner_number == 0 || planner_number > world.second_planners.size()) return false;
    Planner& own = world.second_planners[planner_number - 1u];

    // A human's club as opponent: its planner number.
    std::optional<std::uint8_t> other_number;
    const Globals& g = world.globals;
    const int humans = std::clamp<int>(g.get_at<records::I16>(122, "friendly::plan_for_board"), 0, 4);
    for (int k = 0; k < humans; ++k) {
        // Each human takes 8 bytes: country at 0, club at 2 and planner number at 6. The third one
        // starts at 90 + 16 = 106.
        const std::int64_t e = 90 + 8 * k;
        if (g.get_at<records::U8>(e, "friendly::plan_for_board") == offer.country &&
            g.get_at<records::I16>(e + 2, "friendly::plan_for_board") == offer.club) {
            other_number = g.get_at<records::U8>(e + 6, "friendly::plan_for_board");
            break;
        }
    }
    // A nonzero first byte marks the planner day as taken.
    if (own.entry(day)[0] != 0) return false;
    const auto name_in = [day](Planner& p, std::uint8_t c, std::int16_t k) {
        // The entry is read, changed and written back, so the bytes not set here keep their
        // values.
        Planner::Entry e = p.entry(day);
        e[0] = 5;
        e[1] = 1;
        e[4] = c;
        le::put_u16(&e[6], static_cast<std::uint16_t>(k));
        p.set_entry(day, e);
    };
    if (other_number) {
        if (*other_number == 0 || *other_number > world.second_planners.size()) return false;
        Planner& other = world.second_planners[*other_number - 1u];
        // The opponent's planner is tested before either is written; otherwise a refusal could
        // leave the friendly in one planner alone.
        if (other.entry(day)[0] != 0) return false;
        name_in(own, offer.country, offer.club);
        name_in(other, country, club);
    } else {
        name_in(own, offer.country, offer.club);
    }

    std::vector<FriendlyPairing> pairings = friendly_pairings(world);
    // A full pairing list does not stop the friendly: planners and fixture are still written, but
    // the two clubs are not remembered as paired.
    if (pairings.size() < kMaxPairings) {
        ClubPair a{country, club};
        ClubPair b{offer.country, offer.club};
        // The smaller pair goes first, by country and then by club: requester (20, 7) against (20,
        // 3) is stored as (20, 3), (20, 7).
        const bool b_first = b.country < a.country || (b.country == a.country && b.club < a.club);
        if (b_first) std::swap(a, b);
        pairings.push_back({day, a, b});
        store_friendly_pairings(world, pairings);
    }

    std::uint8_t* f = fixtures->data() + at;
    // Clearing the record first leaves the goals, and the bytes not set below, at 0 instead of
    // what an earlier fixture left there.
    std::fill(f, f + kFixtureBytes, std::uint8_t{0});
    // The key packs the day, the low byte of the requester's club and its country: day 100, club
    // 5, country 2 give 0x02050064. Clubs 256 apart share that byte, so the full number is stored
    // again at offset 8.
    le::put_u32(f, std::uint32_t{day} | std::uint32_t{static_cast<std::uint8_t>(club)} << 16 | std::uint32_t{country} << 24);
    le::put_u16(f + 4, day);
    f[6] = country;
    le::put_u16(f + 8, static_cast<std::uint16_t>(club));
    f[10] = offer.country;
    le::put_u16(f + 12, static_cast<std::uint16_t>(offer.club));
    f[20] = static_cast<std::uint8_t>(offer.venue);
    le::put_u32(f + 24, offer.fee);
    // The count goes up last, once the record it covers is complete.
    le::put_u16(fixtures->data(), static_cast<std::uint16_t>(n + 1));
    return true;
}

std::vector<FriendlyPairing> friendly_pairings(const World& world) {
    std::vector<FriendlyPairing> out;
    const auto* b = world.block(single_block_name(kPairingAddress));
    if (!b) return out;
    const Block block = *b;
    const std::size_t n = list_count(block, kMaxPairings);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t at = kPairingsAt + kPairingBytes * i;
        if (!fits(block, at, kPairingBytes)) break;
        const std::uint8_t* p = block.data() + at;
        // A record holds the day at 0, the first pair at 2 and 4, and the second at 6 and 8. Bytes
        // 3 and 7 are skipped here and written as 0 by store_friendly_pairings.
        out.push_back({le::u16(p), {p[2], static_cast<std::int16_t>(le::u16(p + 4))},
                       {p[6], static_cast<std::int16_t>(le::u16(p + 8))}});
    }
    return out;
}

// Rewrites the list from its first record and drops entries beyond the fiftieth. Records left
// behind a shorter list stay in the block, but the new count hides them.
void store_friendly_pairings(World& world, std::span<const FriendlyPairing> entries) {
    auto* b = world.block(single_block_name(kPairingAddress));
    if (!b || b->size() < 2) return;
    const std::size_t n = std::min(entries.size(), kMaxPairings);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t at = kPairingsAt + kPairingBytes * i;
        if (!fits(*b, at, kPairingBytes)) break;
        std::uint8_t* p = b->data() + at;
        std::fill(p, p + kPairingBytes, std::uint8_t{0});
        const FriendlyPairing& e = entries[i];
        le::put_u16(p, e.day);
        p[2] = e.first.country;
        le::put_u16(p + 4, static_cast<std::uint16_t>(e.first.club));
        p[6] = e.second.country;
        le::put_u16(p + 8, static_cast<std::uint16_t>(e.second.club));
    }
    le::put_u16(b->data(), static_cast<std::uint16_t>(n));
}

std::vector<FriendlyFixture> friendly_fixtures(const World& world) {
    std::vector<FriendlyFixture> out;
    const auto* b = world.block(single_block_name(kFixtureAddress));
    if (!b) return out;
    const Block block = *b;
    const std::size_t n = list_count(block, kMaxFixtures);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t at = kFixturesAt + kFixtureBytes * i;
        if (!fits(block, at, kFixtureBytes)) break;
        const std::uint8_t* p = block.data() + at;
        FriendlyFixture f;
        // These offsets must match those plan_for_board writes, since both spell out the layout by
        // hand.
        f.key = le::u32(p);
        f.day = le::u16(p + 4);
        f.requester = {p[6], static_cast<std::int16_t>(le::u16(p + 8))};
        f.opponent = {p[10], static_cast<std::int16_t>(le::u16(p + 12))};
        f.goals_a = p[14];
        f.goals_b = p[15];
        f.venue = p[20] != 0;
        f.fee = le::u32(p + 24);
        out.push_back(f);
    }
    return out;
}

// The human's country is an index into the base data, and the nation_id found there is what the
// Team lookup needs. The club number is checked against 16 bits first, as the cast would turn
// 65536 into club 0.
const Team* requester_team(const BaseData* base, const SharedState& state) {
    if (!state.game || !state.world || base == nullptr) return nullptr;
    const GameState& game = *state.game;
    if (game.current_human >= game.humans.size()) return nullptr;
    const HumanManager& human = game.humans[game.current_human];
    if (human.has_club != 1) return nullptr;
    const CountryData* country = base->country_entry(human.country);
    if (country == nullptr || human.club > 0xFFFF) return nullptr;
    return lookups::country_team(*state.world, country->nation_id, static_cast<std::uint16_t>(human.club));
}

bool accept_offer(const ScreenState& screen, const BaseData* base, SharedState& state, std::size_t index) {
    if (index >= screen.offers.size()) return false;
    const Team* team = requester_team(base, state);
    if (team == nullptr) return false;
    const std::uint8_t country = team->country();
    const auto club = static_cast<std::int16_t>(team->club_number());
    // A club no human runs has no planner to write.
    const std::uint8_t planner_number = team->human_manager().value_or(0);
    const std::uint8_t extra = team->extra_slot();
    // A non-null team means requester_team has already found the world loaded, so it needs no
    // second test here.
    World& world = *state.world;
    if (!plan_for_board(world, country, club, planner_number, screen.offers[index], screen.day)) return false;
    // A second, optional planner slot, counted from 1 with 0 for none. It is written only after
    // plan_for_board succeeds, so a refused offer leaves no trace in it.
    if (extra != 0 && extra <= world.second_planners.size()) {
        const FriendlyOffer& offer = screen.offers[index];
        year::set_board_entry(world.second_planners[extra - 1u], screen.day, offer.country, offer.club);
    }
    return true;
}

}  // namespace qz::friendly
