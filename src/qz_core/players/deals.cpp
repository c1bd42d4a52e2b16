/*
 * Carries out the queued transfer deals in two passes over the same rows: the first takes players
 * out of the selling squads, the second places them with the buyers and writes the new terms. Two
 * flags for each row link the passes, one for a deal that still stands and one for a player who
 * has left his seller. A player who left but finds no place goes to the caller's release list or
 * is released at once. The single moves are functions of their own that find team and player again
 * from their ids. Releasing, the release check and the history push come in through MoveSteps, so
 * a caller can replace them. The deals block is emptied at the end.
 */
#include "qz_core/players/deals.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "qz_core/log.hpp"
#include "qz_core/players/transfers.hpp"
#include "qz_core/players/value_rules.hpp"
#include "qz_core/players/world_steps.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/squad_list.hpp"
#include "qz_files/le.hpp"

namespace qz::deals {
namespace {

namespace rd = block_read;

constexpr std::uint8_t kArrival = 1;
constexpr std::uint8_t kDeparture = 2;
constexpr std::uint16_t kCountryItself = 200;
// A buyer with 34 players may still take one; from 35 he is refused.
constexpr int kMaxBuyerSquad = 34;
// Lies above the levels 0 to 9 that clause_level clamps, so it passes through there and meets
// every league clause up to 10.
constexpr std::uint16_t kNotFound = 10;
constexpr int kLeagueTeamsAt = 48;
constexpr int kNextSeasonTeamsAt = 130;
constexpr int kLeagueSlots = 24;

std::string deals_block_name() { return single_block_name(kDealsAddress); }

Team* club_of(World& world, std::uint8_t country, std::int16_t club) {
    // Tested before the cast, which would turn -1 into club 65535.
    if (club < 0) return nullptr;
    return lookups::country_team_mut(world, country, static_cast<std::uint16_t>(club));
}

std::uint8_t u8_at(const Player& p, std::int64_t at) { return p.get_at<records::U8>(at, "deals"); }
void set_u8(Player& p, std::int64_t at, std::uint8_t v) { p.put_at<records::U8>(at, v, "deals"); }
void set_u16(Player& p, std::int64_t at, std::uint16_t v) { p.put_at<records::U16>(at, v, "deals"); }
void set_u32(Player& p, std::int64_t at, std::uint32_t v) { p.put_at<records::U32>(at, v, "deals"); }

}  // namespace

// Keeps the squad ordered by the position byte by going behind the last player whose position is
// not higher. With positions 1, 2, 2, 5 a new 2 goes to index 3. An id that is not a valid player
// counts as 0, so the search stops behind it at the latest; an empty squad gives 0.
std::size_t squad_place(const World& world, const std::vector<std::uint16_t>& squad, std::uint8_t position) {
    for (std::size_t i = squad.size(); i-- > 0;) {
        const std::uint16_t id = squad[i];
        const std::uint8_t p = valid_player(world, id) ? u8_at(world.players[id], 509) : 0;
        if (p <= position) return i + 1;
    }
    return 0;
}

// The current strength, moved by at most two steps and then capped by class. The order and number
// of draws decide the later random results: each draw in the chain happens just when the ones
// before it missed.
std::uint8_t arrival_strength(const Player& p, GameRng& rng) {
    const int n = p.category();
    (void)rng::below_or_n(rng, 100);  // drawn, not used
    int v = n;
    if (rng::below_or_n(rng, 1000) == 0) {
        v = n + 2;
    } else if (rng::below_or_n(rng, 15) == 0) {
        v = n + 1;
    } else if (rng::below_or_n(rng, 15) == 0) {
        v = n < 2 ? n : n - 1;
    } else if (rng::below_or_n(rng, 1000) == 0 && n >= 3) {
        v = n - 2;
    }
    const int cls = p.class_514();
    // Class 0 caps at 12, class 4 at 8, and from class 5 the cap is 10. A class 2 player of
    // strength 9 who gains two steps reaches 11 and is cut to 10. The cap also lowers a player who
    // was above it before.
    const int cap = cls < 5 ? 12 - cls : 10;
    // Strength 13 lies above all the caps and is kept here unless the draw lowered it.
    if (n == 13 && v >= 13) return 13;
    if (v < cap) return static_cast<std::uint8_t>(std::max(v, 1));
    return static_cast<std::uint8_t>(cap);
}

namespace {

// The terms of the deal written into the record (pass 2, steps 7..10).
void write_terms(World& world, Player& p, const DealRow& row) {
    set_u16(p, 304, row.salary);
    set_u16(p, 306, row.match_bonus);
    set_u16(p, 308, row.scoring_bonus);
    set_u16(p, 310, row.asking_price);
    set_u32(p, 312, row.value_312);
    set_u16(p, 318, row.contract_flags);
    set_u8(p, 321, row.byte_321);
    set_u8(p, 320, row.byte_320);
    int years = row.years;
    // Replaces two of the values just written, so it has to come after them. The year is counted
    // one further as well: in season 2001 a deal over 3 years runs to 2005, one with terms as
    // stored to 2004.
    if (row.terms_as_stored == 0) {
        set_u32(p, 312, static_cast<std::uint32_t>(row.fee / 1000));
        set_u8(p, 321, 0);
        years += 1;
    }
    p.set_contract_word(static_cast<std::uint16_t>(world.globals.season_year() + years));
    set_u8(p, 300, 0);
    set_u16(p, 302, 0);
}

// A player the seller let go whom no club takes: onto the release list, or released at once
// when he is marked to retire or the list is full.
void let_go(World& world, const DealRow& row, std::vector<ReleasedPlayer>& released, GameRng& rng,
            const MoveSteps& steps) {
    // Indexes the players directly, so the caller must have checked the id with valid_player.
    const bool retiring = (u8_at(world.players[row.player], 591) & 0x80) != 0;
    if (retiring || released.size() >= kReleaseListLimit) {
        steps.release_player(world, row.seller_country, row.seller_club, row.player, rng);
    } else {
        released.push_back({{row.player, static_cast<std::uint16_t>(row.seller_club), row.seller_country}});
    }
}

}  // namespace

DealRow parse_deal_row(const std::array<std::uint8_t, kDealRowSize>& r) {
    const std::uint8_t* b = r.data();
    DealRow d;
    d.active = le::u16(b + 0);
    d.player = le::u16(b + 2);
    d.seller_country = b[4];
    d.seller_club = static_cast<std::int16_t>(le::u16(b + 6));
    d.buyer_country = b[8];
    d.buyer_club = static_cast<std::int16_t>(le::u16(b + 10));
    d.fee = static_cast<std::int32_t>(le::u32(b + 12));
    d.salary = le::u16(b + 16);
    d.match_bonus = le::u16(b + 18);
    d.scoring_bonus = le::u16(b + 20);
    d.asking_price = le::u16(b + 22);
    d.value_312 = le::u32(b + 24);
    d.years = static_cast<std::int8_t>(b[28]);
    d.contract_flags = le::u16(b + 30);
    d.byte_321 = b[32];
    d.byte_320 = b[33];
    d.terms_as_stored = b[37];
    // These two read the bytes of country and club again as one number, country in the low byte
    // and club in the upper half: country 14 and club 18 give 0x0012000E when the byte between
    // them is 0. The transfer history stores the other club in this form.
    d.seller_value = le::u32(b + 4);
    d.buyer_value = le::u32(b + 8);
    return d;
}

std::vector<DealRow> deal_rows(const World& world) {
    std::vector<DealRow> rows;
    const auto* block = world.block(deals_block_name());
    if (!block) return rows;
    const rd::Bytes b{*block};
    const std::size_t count = rd::u16(b, 0);
    // Whole rows that the block can hold. The size is compared first because the unsigned
    // subtraction would wrap on a block shorter than its header.
    const std::size_t fit = b.size() < kDealsHeader ? 0 : (b.size() - kDealsHeader) / kDealRowSize;
    // A count larger than the block yields fewer rows, which execute_deals notices and logs.
    const std::size_t n = std::min(count, fit);
    rows.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::array<std::uint8_t, kDealRowSize> r{};
        std::copy_n(b.begin() + static_cast<std::ptrdiff_t>(kDealsHeader + kDealRowSize * i), kDealRowSize, r.begin());
        rows.push_back(parse_deal_row(r));
    }
    return rows;
}

MoveSteps standard_steps() {
    MoveSteps s;
    s.release_player = rollover::release_player;
    s.can_release = Team::can_release;
    s.push_history_entry = rollover::push_history_entry;
    return s;
}

// Id 0 stands for no player although the vector has an element there. Code here that indexes
// world.players relies on this test.
bool valid_player(const World& world, std::uint16_t player) {
    return player != 0 && player < world.players.size();
}

std::optional<Date> today(const World& world) {
    // The globals hold day, month, year while make_date takes year first. The result is empty when
    // the stored numbers form no date.
    const auto t = world.globals.today();
    return make_date(t[2], t[1], t[0]);
}

// Gives 0 for an invalid player and for a current date that cannot be formed, so callers pass on
// an age of 0 in those cases.
std::int32_t age_today(const World& world, std::uint16_t player) {
    if (!valid_player(world, player)) return 0;
    const auto now = today(world);
    if (!now) return 0;
    return age_on(world.players[player].birth_date(), *now);
}

// Takes a player out of a club. The player's part and the team's part run independently: without a
// team his record is still cleared, and with an invalid id the team still gets the fee.
void transfer_player(World& world, std::uint8_t country, std::int16_t club, std::uint16_t player,
                     std::int32_t fee, bool moving, std::uint8_t new_country) {
    if (club < 0) return;
    const std::int32_t age = age_today(world, player);
    const bool valid = valid_player(world, player);
    Team* team = club_of(world, country, club);
    // Runs before the record is cleared below, so the adjustment receives the player as he was at
    // the club.
    if (team && valid) team->departure_adjustment(world.players[player], age);
    close_career_entry(world, player);
    if (valid) {
        Player& p = world.players[player];
        for (const std::int64_t at : {545, 546, 547, 548, 549, 551, 552, 563, 564, 565, 574, 818}) set_u8(p, at, 0);
        p.write_matchday_values({});
        p.write_matchday_marks({});
    }
    if (team) {
        team->add_transfers_received(fee);
        team->add_to_current_figure(fee);
        // The squad without the player, written back even when he was not in it.
        std::array<std::uint16_t, kSquadPlaces> kept{};
        std::size_t n = 0;
        for (const std::uint16_t id : squad_list(*team)) {
            if (id != player) kept[n++] = id;
        }
        team->set_squad(std::span<const std::uint16_t>(kept.data(), n));
        team->clear_from_lineup(player);
    }
    if (moving && valid) {
        Player& p = world.players[player];
        // Byte 512 still names the old country at this point, because add_player_to_squad
        // overwrites it later. A new country of 0 leaves the bit alone.
        const std::uint8_t old_country = u8_at(p, 512);
        if (new_country != 0 && new_country != old_country) set_u8(p, 610, static_cast<std::uint8_t>(u8_at(p, 610) & ~0x10));
    }
}

// The refusals come before the first change, so after false neither team nor player has been
// touched.
bool add_player_to_squad(World& world, std::uint8_t country, std::int16_t club, std::uint16_t player,
                         std::int32_t fee) {
    if (club < 0 || !valid_player(world, player)) return false;
    Team* team = club_of(world, country, club);
    if (!team || !team->can_take_player()) return false;
    Player& p = world.players[player];
    // Called while the player still has his old terms and strength; execute_deals adjusts once
    // more after writing the new ones.
    team->arrival_adjustment(p, age_today(world, player));
    // Negated in the classic i32 arithmetic: a fee of -2^31 from a damaged deal row stays itself.
    team->add_to_current_figure(static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(fee)));
    team->add_transfers_paid(fee);
    // Room for the one id inserted, so that the insertion does not allocate again.
    const SquadList ids = squad_list(*team);
    std::vector<std::uint16_t> squad;
    squad.reserve(ids.size() + 1);
    squad.assign(ids.begin(), ids.end());
    // The place must be found before the player is in the list, and relies on the list being in
    // position order already.
    const std::size_t at = squad_place(world, squad, u8_at(p, 509));
    squad.insert(squad.begin() + static_cast<std::ptrdiff_t>(at), player);
    team->set_squad(squad);
    transfers::unwatch_for_team(world, country, club, player);
    set_u8(p, 512, country);
    set_u8(p, 513, static_cast<std::uint8_t>(club));
    open_career_entry(world, player, country, static_cast<std::uint8_t>(club), fee);
    return true;
}

void close_career_entry(World& world, std::uint16_t player) {
    if (!valid_player(world, player)) return;
    // Without a valid current date the entry stays open, whereas open_career_entry writes the
    // stored numbers as they are.
    if (const auto now = today(world)) world.players[player].close_history_entry(*now);
}

void open_career_entry(World& world, std::uint16_t player, std::uint8_t country, std::uint8_t club,
                       std::int32_t fee) {
    if (!valid_player(world, player)) return;
    const auto t = world.globals.today();
    // The stored date as it stands: the entry keeps its bytes even when they form no date.
    Date now;
    now.day = static_cast<std::uint8_t>(t[0]);
    now.month = static_cast<std::uint8_t>(t[1]);
    now.year = t[2];
    world.players[player].open_history_entry(now, fee, country, club);
}

// Writes an entry just for a team that has one of the human slots; for other teams it returns
// without effect. The other club is packed as country in the low byte and club from bit 16.
void record_transfer_history(World& world, std::uint8_t country, std::uint16_t club, std::uint16_t player,
                             std::uint8_t kind, std::int32_t other_club, std::int32_t fee,
                             const MoveSteps& steps) {
    if (!valid_player(world, player) || club > 0x7FFF) return;
    const Team* team = lookups::country_team(world, country, club);
    if (!team) return;
    const int slot = team->extra_slot();
    // Slots count from 1, so both ends are tested before slot - 1 is used as an index.
    if (slot < 1 || slot > static_cast<int>(kHumanSlots) || static_cast<std::size_t>(slot) > world.extras.size()) return;
    const Player& p = world.players[player];
    // Starts zeroed, so bytes 14 and 15, which are not set below, have a fixed value.
    rollover::TransferHistoryEntry e{};
    le::put_u16(e.data() + 0, world.globals.season_year());
    e[2] = 255;
    e[3] = kind;
    le::put_u16(e.data() + 4, p.first_name_index());
    le::put_u16(e.data() + 6, p.surname_ref());
    le::put_u32(e.data() + 8, static_cast<std::uint32_t>(other_club));
    e[12] = p.category();
    e[13] = u8_at(p, 509);
    // Stored in thousands: a fee of 2,500,000 becomes 2500, and one below 1000 becomes 0.
    le::put_u32(e.data() + 16, static_cast<std::uint32_t>(fee / 1000));
    steps.push_history_entry(world.extras[static_cast<std::size_t>(slot - 1)], e);
}

// Searches the league blocks from level 0 downwards and returns the first level that lists the
// club. A country that is not active gives 0, the same as the top level, while a club found
// nowhere gives 10.
std::uint16_t league_level_of_team(const World& world, std::uint8_t country, std::int16_t club) {
    if (!world.globals.is_active_country(country)) return 0;
    if (country >= kCountryCount) return kNotFound;
    int levels = std::max<int>(0, world.countries.league_levels(country));
    if (country == 14 && world.globals.season_year() >= 2000) levels = std::min(levels, 4);
    for (int i = 0; i < levels && i <= 0xFF; ++i) {
        const auto name = league_blocks::league_block_name(world, country, static_cast<std::uint8_t>(i));
        if (!name) continue;
        const rd::Bytes b{*world.block(*name)};
        // The team count is a 16-bit number at byte 48, so a shorter block has none to read.
        if (b.size() < 50) continue;
        // Limits a damaged count to the 24 slots; a negative one skips the loop.
        const int teams = std::min<int>(rd::i16(b, kLeagueTeamsAt), kLeagueSlots);
        for (int j = 0; j < teams; ++j) {
            // Slot 3, for example, is read at 130 + 2 * 3 = 136.
            if (rd::i16(b, kNextSeasonTeamsAt + 2 * static_cast<std::uint64_t>(j)) == club) {
                return static_cast<std::uint16_t>(i);
            }
        }
    }
    return kNotFound;
}

// The level in the form a league clause compares with: a higher number is a lower league. Clubs
// outside the main country count as 0, and low levels are drawn together, so level 4 becomes 2, or
// 3 when the main country is 16. The value for a club not found is returned before either rule
// applies.
std::uint16_t clause_level(const World& world, std::uint8_t country, std::int16_t club) {
    const std::uint16_t l = league_level_of_team(world, country, club);
    if (l > 9) return l;
    const int main = world.globals.main_country();
    if (country != main) return 0;
    return std::min<std::uint16_t>(l, main == 16 ? 3 : 2);
}

// All departures run before the first arrival, so the squad sizes tested in the second pass
// already lack the players sold, and a full club can sell and buy in one run.
void execute_deals(World& world, std::vector<ReleasedPlayer>& released, GameRng& rng, const MoveSteps& steps) {
    const std::string name = deals_block_name();
    const auto* block = world.block(name);
    if (!block) return;
    if (block->size() < 2) {
        logger("qz_core::players")->warn("deals block {}: {} bytes, no count; no deals run", name, block->size());
        return;
    }
    const std::size_t count = rd::u16(*block, 0);
    std::vector<DealRow> rows = deal_rows(world);
    if (rows.size() < count) {
        logger("qz_core::players")
            ->warn("deals block {}: count {} but room for {} rows; the rows past the end are left out", name, count,
                   rows.size());
    }
    // Which rows stay active for pass 2, and which had the seller let the player go.
    std::vector<char> active(rows.size(), 0);
    std::vector<char> departed(rows.size(), 0);
    for (std::size_t i = 0; i < rows.size(); ++i) active[i] = rows[i].active != 0;

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DealRow& d = rows[i];
        // A row without a seller country has nobody to leave; it stays active and goes straight to
        // the second pass.
        if (!active[i] || d.seller_country == 0) continue;
        const Team* seller = d.seller_club < 0 ? nullptr : lookups::country_team(world, d.seller_country, static_cast<std::uint16_t>(d.seller_club));
        const auto squad = seller ? seller->squad() : std::vector<std::uint16_t>{};
        // The player must still be in the seller's squad. If two rows sell him from the same club,
        // the first takes him out and the second is dropped here.
        if (std::find(squad.begin(), squad.end(), d.player) == squad.end()) {
            active[i] = 0;
            continue;
        }
        const int clause = d.league_clause();
        // A clause is met at its level or below: with clause 2 a buyer on level 2 ends the deal,
        // one on level 1 does not. A buyer's club that was not found counts as level 10.
        if (d.terms_as_stored == 0 && clause != 0 && clause_level(world, d.buyer_country, d.buyer_club) >= clause) {
            active[i] = 0;
            if (valid_player(world, d.player) &&
                steps.can_release(world, world.players[d.player], clause_level(world, d.seller_country, d.seller_club))) {
                continue;
            }
            // No fee is passed, since the buyer is out of the deal.
            transfer_player(world, d.seller_country, d.seller_club, d.player, 0, true, d.buyer_country);
            const bool retiring = valid_player(world, d.player) && (u8_at(world.players[d.player], 591) & 0x80) != 0;
            if (retiring || released.size() >= kReleaseListLimit) {
                steps.release_player(world, d.seller_country, d.seller_club, d.player, rng);
            } else {
                // Recorded here because this row never reaches the normal departure below. let_go
                // needs no such call: its players had their departure recorded in this pass.
                record_transfer_history(world, d.seller_country, static_cast<std::uint16_t>(d.seller_club), d.player,
                                        kDeparture, 0, 0, steps);
                released.push_back({{d.player, static_cast<std::uint16_t>(d.seller_club), d.seller_country}});
            }
            continue;
        }
        transfer_player(world, d.seller_country, d.seller_club, d.player, d.fee, true, d.buyer_country);
        record_transfer_history(world, d.seller_country, static_cast<std::uint16_t>(d.seller_club), d.player,
                                kDeparture, static_cast<std::int32_t>(d.buyer_value), d.fee, steps);
        // Tells the second pass that the player is without a club, so a refused arrival must still
        // deal with him.
        departed[i] = 1;
    }

    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!active[i]) continue;
        const DealRow& d = rows[i];
        // A lambda, so that each refusal ends at the one test behind it.
        const bool placed = [&] {
            Team* buyer = club_of(world, d.buyer_country, d.buyer_club);
            if (!buyer) return false;
            if (static_cast<int>(buyer->squad().size()) > kMaxBuyerSquad) return false;
            const int clause = d.league_clause();
            // Tested again for rows the first pass let through: those with terms as stored and
            // those without a seller.
            if (clause != 0 && clause_level(world, d.buyer_country, d.buyer_club) >= clause) return false;
            if (!valid_player(world, d.player)) return false;
            const std::int32_t age = age_today(world, d.player);
            if (!add_player_to_squad(world, d.buyer_country, d.buyer_club, d.player, d.fee)) return false;
            Player& p = world.players[d.player];
            const auto t = world.globals.today();
            const std::uint16_t until_year = p.get_at<records::U16>(452, "execute_deals");
            // True while the stored year and day of the year lie after today. On day 199 a stored
            // day 200 of the same year still counts, on day 200 it no longer does.
            const bool keep = until_year > t[2] ||
                              (until_year == t[2] && world.globals.day_of_year() < p.get_at<records::U16>(454, "execute_deals"));
            write_terms(world, p, d);
            // Drawn for placed deals in row order; a refused deal uses no random numbers here.
            set_u8(p, 508, arrival_strength(p, rng));
            p.reset_after_transfer(keep);
            // The club value is adjusted a second time, now with the new terms and strength.
            buyer = club_of(world, d.buyer_country, d.buyer_club);
            buyer->arrival_adjustment(p, age);
            transfers::unwatch_for_team(world, d.buyer_country, d.buyer_club, d.player);
            // Without a seller the same packing is used with 200 in the club's place, so country
            // 14 gives 0x00C8000E. Byte 512 already holds the buyer's country here, as
            // add_player_to_squad has set it.
            const std::int32_t other =
                d.seller_country != 0 ? static_cast<std::int32_t>(d.seller_value)
                                      : static_cast<std::int32_t>(std::uint32_t{u8_at(p, 512)} | std::uint32_t{kCountryItself} << 16);
            record_transfer_history(world, d.buyer_country, static_cast<std::uint16_t>(d.buyer_club), d.player, kArrival,
                                    other, d.fee, steps);
            return true;
        }();
        // A refused player who had no seller in the first pass was not moved, so there is nothing
        // to settle for him.
        if (!placed && departed[i] && valid_player(world, d.player)) let_go(world, d, released, rng, steps);
    }

    // Count 0 and the block as short as that count makes it: the savegame sizes this field by
    // its own count, so rows kept behind a count of 0 would be read as the blocks after it.
    if (auto* b = world.block(name); b && b->size() >= 2) {
        le::put_u16(b->data(), 0);
        // Shrinks the block but does not lengthen one that is already shorter.
        if (b->size() > kEmptyDealsBytes) b->resize(kEmptyDealsBytes);
    }
}

}  // namespace qz::deals

namespace qz::players {

// Entry point with the standard steps; the list and the generator change places in the inner call.
void execute_deals(World& world, GameRng& rng, std::vector<ReleasedPlayer>& released) {
    deals::execute_deals(world, released, rng, deals::standard_steps());
}

}  // namespace qz::players
