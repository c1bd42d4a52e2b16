/*
 * Keeps youth squads, amateur groups, the talent pool and two youth lists as raw bytes in named
 * blocks of the world, and moves players between them and the first squad. The squad and amateur
 * readers return id lists; callers change these copies and the store functions write them back. A
 * missing or short block reads as empty and refuses the store. promote_youth_player leaves flag
 * bits and a countdown on the player, which youth_week later reads to undo the move through
 * send_back. Moves that can be refused test their lists before they change anything.
 */
#include "qz_core/players/youth.hpp"

#include <algorithm>
#include <array>

#include "qz_core/log.hpp"
#include "qz_core/world/block_read.hpp"
#include "qz_core/world/calendar.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/player_views.hpp"
#include "qz_files/le.hpp"

namespace qz::youth {
namespace {

using block_read::Bytes;

constexpr std::uint8_t kFromYouth = 0x10;     // byte 591
constexpr std::uint8_t kFromAmateurs = 0x20;  // byte 591
constexpr std::uint32_t kYouthMark = 1u << 30;
constexpr std::int64_t kShirtOffset = 515;
constexpr std::int64_t kLeagueGoalsOffset = 818;
constexpr std::int64_t kSalaryOffset = 304;
constexpr std::int64_t kLineupOffset = 296;
constexpr std::size_t kLineupAndBench = 18;  // 11 places from 296, then 7 from 318

// Id 0 stands for an empty place, so index 0 of world.players does not count as a player. An id
// past the end, as a damaged block may hold, fails too and keeps later indexing in range.
bool valid_player(const World& world, std::uint16_t id) { return id != 0 && id < world.players.size(); }

// A null block turns into an empty view, so a size test handles an absent block and a short one
// alike.
Bytes bytes_of(const std::vector<std::uint8_t>* block) {
    return block ? Bytes(block->data(), block->size()) : Bytes{};
}

const std::vector<std::uint8_t>* squad_block(const World& world, std::size_t team) {
    return world.block(group_block_name(kSquadAddress, team));
}

const std::vector<std::uint8_t>* amateur_block(const World& world, std::size_t team) {
    return world.block(group_block_name(kAmateurAddress, team));
}

// The block to write a youth squad into: none without a team or a whole head.
std::vector<std::uint8_t>* writable_squad_block(World& world, std::uint16_t country, std::uint16_t club) {
    const auto team = team_index(world, country, club);
    if (!team) return nullptr;
    const auto* seen = squad_block(world, *team);
    if (seen == nullptr || seen->size() < kSquadHead) return nullptr;
    return world.block(group_block_name(kSquadAddress, *team));
}

// Where the youth squad needs only its head, the amateur block must have its full kAmateurBytes,
// because store_amateur_slots writes every place of both groups.
std::vector<std::uint8_t>* writable_amateur_block(World& world, std::uint16_t country, std::uint16_t club) {
    const auto team = team_index(world, country, club);
    if (!team) return nullptr;
    const auto* seen = amateur_block(world, *team);
    if (seen == nullptr || seen->size() < kAmateurBytes) return nullptr;
    return world.block(group_block_name(kAmateurAddress, *team));
}

// A value that does not fit whole into the block is dropped silently, so callers that must know
// test the block first.
void put_u16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    if (block_read::fits(Bytes(b.data(), b.size()), at, 2)) le::put_u16(b.data() + at, v);
}

bool contains(const std::vector<std::uint16_t>& ids, std::uint16_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::uint8_t position_of(const Player& p) { return static_cast<std::uint8_t>(p.position()); }

// Adds n to `in_first_squad`, never below 0 (a negative value counts as 0).
void change_in_first_squad(World& world, std::uint16_t country, std::uint16_t club, int n) {
    auto* block = writable_squad_block(world, country, club);
    if (block == nullptr) return;
    const int now = std::max<int>(0, block_read::i16(Bytes(block->data(), block->size()), 8));
    // Taking from 0 leaves the block untouched.
    if (n < 0 && now == 0) return;
    put_u16(*block, 8, static_cast<std::uint16_t>(std::max(0, now + n)));
}

// Closes the newest career entry and opens one at the new club. A youth move is marked by 64
// added to the category byte.
void open_youth_career_entry(Player& p, const Date& today, std::uint8_t country, std::uint8_t club) {
    constexpr std::string_view kAccessor = "open_youth_career_entry";
    auto entries = p.get(Player::career_entries, kAccessor);
    // The stored count is clamped before it is used as an index into the entries.
    int n = std::clamp<int>(p.get(Player::career_count, kAccessor), 0, kCareerEntries);
    if (n > 0) {
        // Bytes 4 to 7 of an entry are its end: day, month and a two-byte year. Bytes 0 to 3 hold
        // the start in the same layout, so the old entry ends on the day the new one begins.
        std::uint8_t* last = entries.data() + kCareerEntrySize * (n - 1);
        last[4] = today.day;
        last[5] = today.month;
        le::put_u16(last + 6, static_cast<std::uint16_t>(today.year));
    }
    // A full history drops its oldest entry: the others move down by one and the last place
    // becomes free. The overlapping std::copy is allowed because the target starts before the
    // source.
    if (n == kCareerEntries) {
        std::copy(entries.begin() + kCareerEntrySize, entries.end(), entries.begin());
        n = kCareerEntries - 1;
    }
    std::uint8_t* e = entries.data() + kCareerEntrySize * n;
    // After a shift this place still holds the bytes of the entry that moved down, so it is
    // cleared before the fields are set.
    std::fill(e, e + kCareerEntrySize, std::uint8_t{0});
    e[0] = today.day;
    e[1] = today.month;
    le::put_u16(e + 2, static_cast<std::uint16_t>(today.year));
    e[16] = country;
    e[17] = club;
    e[19] = static_cast<std::uint8_t>(p.category() + 64);
    p.put(Player::career_entries, entries, kAccessor);
    p.put(Player::career_count, static_cast<std::int16_t>(n + 1), kAccessor);
}

// The year is the third value in the globals but the first in Date, hence the reversed order.
Date today_of(const World& world) {
    const auto t = world.globals.today();
    return Date{t[2], static_cast<std::uint8_t>(t[1]), static_cast<std::uint8_t>(t[0])};
}

bool list_holds(const World& world, std::uint32_t address, std::uint16_t player) {
    const Bytes b = bytes_of(world.block(single_block_name(address)));
    const std::size_t count = static_cast<std::size_t>(std::max<int>(0, block_read::i16(b, 0)));
    // The stored count is cut to the rows that the block has room for after its two-byte head. A
    // negative count means no rows.
    const std::size_t rows = b.size() < 2 ? 0 : std::min(count, (b.size() - 2) / kListRowSize);
    for (std::size_t k = 0; k < rows; ++k) {
        if (block_read::u16(b, 2 + kListRowSize * k) == player) return true;
    }
    return false;
}

}  // namespace

// The result can index world.teams directly: a missing, negative or too large lookup result
// becomes nullopt, the one failure callers have to test for.
std::optional<std::size_t> team_index(const World& world, std::uint16_t country, std::uint16_t club) {
    const auto index = lookups::country_team_index(world, country, club);
    if (!index || *index < 0 || static_cast<std::size_t>(*index) >= world.teams.size()) return std::nullopt;
    return static_cast<std::size_t>(*index);
}

// The age is a season age with its cut at 1 July: birth months 1 to 6 count one year more. In
// season 2000 a player born in June 1984 gives 2000 + 1 - 1984 = 17 and class 2, one born in July
// 1984 gives 16 and class 1. Class 0 is below 15 and is also the answer for an invalid id.
int age_class(const World& world, std::uint16_t player) {
    if (!valid_player(world, player)) return 0;
    const Player& p = world.players[player];
    const int age = world.globals.season_year() + (p.get(Player::birth_month, "age_class") < 7 ? 1 : 0) - p.get(Player::birth_year, "age_class");
    return age < 15 ? 0 : age <= 16 ? 1 : 2;
}

// Byte 7 of the head is the length of the list, and the ids follow from kSquadHead in two bytes
// each. No team, no block and a short head all give an empty result, which a caller cannot tell
// from a squad without players.
YouthSquad youth_squad(const World& world, std::uint16_t country, std::uint16_t club) {
    const auto team = team_index(world, country, club);
    if (!team) return {};
    const Bytes b = bytes_of(squad_block(world, *team));
    if (b.size() < kSquadHead) return {};
    YouthSquad s;
    const std::size_t n = block_read::u8(b, 7);
    s.ids.reserve(n);
    for (std::size_t k = 0; k < n; ++k) s.ids.push_back(block_read::u16(b, kSquadHead + 2 * k));
    s.in_first_squad = std::max<std::int16_t>(0, block_read::i16(b, 8));
    return s;
}

// The three age-class counts are worked out anew from the ids, so the head agrees with the list
// written here. The first-squad count at byte 8 is left alone, since change_in_first_squad keeps
// it. Old ids behind the new length stay in the block but are no longer read.
bool store_youth_squad(World& world, std::uint16_t country, std::uint16_t club, std::span<const std::uint16_t> ids) {
    std::array<std::uint16_t, 3> classes{};
    for (const std::uint16_t id : ids) ++classes[static_cast<std::size_t>(age_class(world, id))];
    auto* block = writable_squad_block(world, country, club);
    if (block == nullptr) return false;
    for (std::size_t c = 0; c < 3; ++c) put_u16(*block, 2 * c, classes[c]);
    (*block)[7] = static_cast<std::uint8_t>(ids.size());
    for (std::size_t k = 0; k < ids.size(); ++k) put_u16(*block, kSquadHead + 2 * k, ids[k]);
    return true;
}

// Rewrites the whole list without him, which also renews the class counts. His league goals go
// back to 0 even if he was not listed, as long as the id is valid.
void remove_from_youth_squad(World& world, std::uint16_t country, std::uint16_t club, std::uint16_t player) {
    YouthSquad s = youth_squad(world, country, club);
    std::erase(s.ids, player);
    store_youth_squad(world, country, club, s.ids);
    if (valid_player(world, player)) {
        world.players[player].put_at<records::U8>(kLeagueGoalsOffset, 0, "remove_from_youth_squad");
    }
}

// Empty places are skipped, so a group stored as 5, 0, 7 reads as 5, 7 and the next store writes
// 5, 7, 0. An index into the returned lists is therefore not a place in the block.
AmateurSlots amateur_slots(const World& world, std::uint16_t country, std::uint16_t club) {
    const auto team = team_index(world, country, club);
    if (!team) return {};
    const Bytes b = bytes_of(amateur_block(world, *team));
    if (b.size() < kAmateurBytes) return {};
    AmateurSlots slots;
    for (std::size_t k = 0; k < kAmateurGroup; ++k) {
        if (const auto id = block_read::i16(b, 2 * k); id > 0) slots.first.push_back(static_cast<std::uint16_t>(id));
    }
    for (std::size_t k = 0; k < kAmateurGroup; ++k) {
        if (const auto id = block_read::i16(b, 2 * (kAmateurGroup + k)); id > 0) {
            slots.second.push_back(static_cast<std::uint16_t>(id));
        }
    }
    return slots;
}

bool store_amateur_slots(World& world, std::uint16_t country, std::uint16_t club, const AmateurSlots& slots) {
    auto* block = writable_amateur_block(world, country, club);
    if (block == nullptr) return false;
    // A group is written at its full width, with 0 behind the last id, which wipes the places of
    // players who have left. Ids beyond kAmateurGroup are not stored.
    const auto write_group = [&](const std::vector<std::uint16_t>& ids, std::size_t first) {
        for (std::size_t k = 0; k < kAmateurGroup; ++k) {
            put_u16(*block, 2 * (first + k), k < ids.size() ? ids[k] : std::uint16_t{0});
        }
    };
    write_group(slots.first, 0);
    write_group(slots.second, kAmateurGroup);
    return true;
}

void remove_from_amateur_slots(World& world, std::uint16_t country, std::uint16_t club, std::uint16_t player) {
    AmateurSlots slots = amateur_slots(world, country, club);
    std::erase(slots.first, player);
    std::erase(slots.second, player);
    store_amateur_slots(world, country, club, slots);
}

// A pool row is eight bytes with the id first, and id 0 marks it empty. The entry carries its
// place because youth_pool leaves empty rows out, so an index into that result can differ from the
// place.
std::optional<YouthPoolEntry> youth_pool_entry(const World& world, std::size_t place) {
    if (place >= kPoolEntries) return std::nullopt;
    const Bytes b = bytes_of(world.block(single_block_name(kPoolAddress)));
    const std::size_t at = 8 * place;
    if (!block_read::fits(b, at, 2)) return std::nullopt;
    const std::uint16_t id = block_read::u16(b, at);
    if (id == 0) return std::nullopt;
    return YouthPoolEntry{place, id, block_read::u8(b, at + 2), block_read::i16(b, at + 4), block_read::i16(b, at + 6)};
}

std::vector<YouthPoolEntry> youth_pool(const World& world) {
    std::vector<YouthPoolEntry> out;
    for (std::size_t n = 0; n < kPoolEntries; ++n) {
        if (auto e = youth_pool_entry(world, n)) out.push_back(*e);
    }
    return out;
}

// Only his id is zeroed; the other rows do not move, so places known to a caller still fit. The
// first pass ends the call before any write if no row holds him. Id 0 is turned away because it
// would match the empty rows.
void take_from_youth_pool(World& world, std::uint16_t player) {
    if (player == 0) return;
    const auto* seen = world.block(single_block_name(kPoolAddress));
    if (seen == nullptr) return;
    bool held = false;
    for (std::size_t n = 0; n < kPoolEntries; ++n) held = held || block_read::u16(bytes_of(seen), 8 * n) == player;
    if (!held) return;
    auto& b = *world.block(single_block_name(kPoolAddress));
    for (std::size_t n = 0; n < kPoolEntries; ++n) {
        if (block_read::u16(Bytes(b.data(), b.size()), 8 * n) == player) put_u16(b, 8 * n, 0);
    }
}

// The factor d counts twice, inside the sum and as its multiplier, so the top level costs far
// more. For player 100 (100 % 3 = 1) aged 16, level 0 gives (1000 + 16000 + 6000 - 12000) * 3 =
// 33000, level 1 gives 9000 * 2 = 18000, and level 2 or above gives 7000.
std::int64_t talent_price(std::uint16_t player, std::int64_t age, std::uint8_t league_level) {
    const std::int64_t d = league_level == 0 ? 3 : league_level == 1 ? 2 : 1;
    return ((player % 3) * 1000 + age * 1000 + 2000 * d - 12000) * d;
}

void sign_youth_talent(World& world, std::uint16_t player, std::uint32_t amount) {
    if (!valid_player(world, player)) return;
    take_from_youth_pool(world, player);
    Player& p = world.players[player];
    // The salary field counts whole thousands and the rest is cut off: an amount of 33500 is
    // stored as 33.
    p.put_at<records::U16>(kSalaryOffset, static_cast<std::uint16_t>(amount / 1000), "sign_youth_talent");
    // The low 12 bits of the contract word hold the last year, ten after the current season, so
    // 2000 gives 2010. The four bits above are kept.
    const auto last_year = static_cast<std::uint16_t>((world.globals.season_year() + 10) & 0x0FFF);
    p.set_contract_word(static_cast<std::uint16_t>((p.contract_word() & 0xF000) | last_year));
}

bool move_to_youth_squad(World& world, std::uint16_t player, std::uint16_t country, std::uint16_t club,
                         std::uint32_t amount) {
    if (!valid_player(world, player)) return false;
    // The club word has the country in its low byte and the club number in its high byte: 0x0503
    // is country 3, club 5. It is read now because set_club replaces it below while the removal
    // needs the old club.
    const auto old_club = world.players[player].club();
    const auto old_country = static_cast<std::uint16_t>(old_club & 0xFF);
    const auto old_number = static_cast<std::uint16_t>(old_club >> 8);
    // The new squad as it stands once he has left his old one (it may be the same).
    std::vector<std::uint16_t> ids = youth_squad(world, country, club).ids;
    if (old_country == country && old_number == club) std::erase(ids, player);
    // A move within a full squad passes, since his own place has just been taken out of ids. After
    // this line nothing is refused any more.
    if (ids.size() >= kSquadLimit || writable_squad_block(world, country, club) == nullptr) return false;

    // ids was read before this removal and is stored at the end, so a move within one club puts
    // him back, now as the last of the list.
    remove_from_youth_squad(world, old_country, old_number, player);
    ids.push_back(player);
    Player& p = world.players[player];
    p.set_club(static_cast<std::uint16_t>((country & 0xFF) | ((club & 0xFF) << 8)));
    take_from_youth_pool(world, player);
    p.put_at<records::U16>(kSalaryOffset, static_cast<std::uint16_t>(amount / 1000), "move_to_youth_squad");
    open_youth_career_entry(p, today_of(world), static_cast<std::uint8_t>(country), static_cast<std::uint8_t>(club));
    store_youth_squad(world, country, club, ids);
    return true;
}

// Puts him into the first squad, sets the marks that youth_week reads, takes him off his old list
// and adds his overview row last. The overview may be null; the changes to the world are then the
// same.
bool promote_youth_player(World& world, const BaseData& base, ClubOverview* overview, const ClubKey& key,
                          std::uint16_t country, std::uint16_t club, std::uint16_t player, bool amateur) {
    if (!valid_player(world, player)) return false;
    const auto team = team_index(world, country, club);
    if (!team) return false;
    if (!world.teams[*team].can_take_player()) return false;
    // The lists he leaves must be writable, or he would be in the first squad and still listed.
    const bool lists_ok = amateur ? writable_amateur_block(world, country, club) != nullptr
                                  : writable_squad_block(world, country, club) != nullptr;
    if (!lists_ok) {
        // Met again by every promotion out of the damaged block: said once.
        static OnceWarning damaged_youth_lists("qz_core::players");
        damaged_youth_lists("youth or amateur block of club {}/{} is damaged: player {} stays", country, club, player);
        return false;
    }

    Team& t = world.teams[*team];
    std::vector<std::uint16_t> squad = t.squad();
    const std::uint8_t own = position_of(world.players[player]);
    std::size_t m = 0;
    // Searches from the back for the last player whose position is not above his own and places
    // him right behind, which keeps an ordered squad in order. With positions 1, 2, 2, 3 a new
    // player of position 2 goes in at index 3. If there is no such player, m stays 0 and he comes
    // first.
    for (std::size_t i = squad.size(); i-- > 0;) {
        const std::uint16_t id = squad[i];
        if (!valid_player(world, id) || position_of(world.players[id]) > own) continue;
        m = i + 1;
        break;
    }
    // The row is worked out from the squad without him, because the overview does not have him yet
    // either.
    const std::size_t row = overview != nullptr ? season::overview_insert_row(*overview, squad, m) : 0;
    squad.insert(squad.begin() + static_cast<std::ptrdiff_t>(m), player);
    t.set_squad(squad);

    Player& p = world.players[player];
    p.set_club(static_cast<std::uint16_t>((country & 0xFF) | ((club & 0xFF) << 8)));
    // The upper four bits stay, as the top two tell send_back which list he returns to. The lower
    // four start the countdown that youth_week halves.
    p.set_bits_593(static_cast<std::uint8_t>((p.bits_593() & 0xF0) | kPromotionCountdown));
    p.set_flags_591(static_cast<std::uint8_t>(p.flags_591() | (amateur ? kFromAmateurs : kFromYouth)));
    if (amateur) {
        // Promotion moves him from the second group to the first; send_back makes the opposite
        // move.
        AmateurSlots slots = amateur_slots(world, country, club);
        std::erase(slots.second, player);
        if (!contains(slots.first, player) && slots.first.size() < kAmateurGroup) slots.first.push_back(player);
        store_amateur_slots(world, country, club, slots);
    } else {
        // The mark has to go now: when mark_youth_player later marks someone else, it clears only
        // players still in the youth squad and would not reach him.
        p.set_status_word(static_cast<std::int32_t>(static_cast<std::uint32_t>(p.status_word()) & ~kYouthMark));
        remove_from_youth_squad(world, country, club, player);
        change_in_first_squad(world, country, club, +1);
    }
    // Comes last so that the view is built from the player with his new club and flags. If there
    // is no view, the promotion still stands and only the overview row is left out.
    if (overview != nullptr) {
        if (auto view = players::player_view(world, base, player)) {
            const Date first_day = calendar::date_of_day(world.globals.season_year(), 0);
            season::insert_squad_slot(*overview, key.first, key.second, row, std::move(view->identity), view->summary,
                                      SquadNote{0, 0, 0, first_day, player}, std::move(view->contract));
        }
    }
    return true;
}

// Works as a switch: a marked player just loses his mark, and marks taken from others earlier do
// not come back. Otherwise the squad's players of the wanted age class are cleared first, so that
// the new mark replaces the old one in that class.
void mark_youth_player(World& world, std::uint16_t country, std::uint16_t club, std::uint16_t player,
                       int age_class_wanted) {
    const auto mark_of = [](const Player& p) { return (static_cast<std::uint32_t>(p.status_word()) & kYouthMark) != 0; };
    const auto set_mark = [](Player& p, bool on) {
        const auto w = static_cast<std::uint32_t>(p.status_word());
        p.set_status_word(static_cast<std::int32_t>(on ? (w | kYouthMark) : (w & ~kYouthMark)));
    };
    if (valid_player(world, player) && mark_of(world.players[player])) {
        set_mark(world.players[player], false);
        return;
    }
    const YouthSquad s = youth_squad(world, country, club);
    for (const std::uint16_t id : s.ids) {
        if (valid_player(world, id) && age_class(world, id) == age_class_wanted) set_mark(world.players[id], false);
    }
    if (valid_player(world, player)) set_mark(world.players[player], true);
    // The ids are unchanged; storing them brings the class counts in the head up to date.
    store_youth_squad(world, country, club, s.ids);
}

// A player who already has a number keeps it. Otherwise he gets the lowest one that nobody in the
// squad wears: with 1, 2 and 4 worn he gets 3. If 1 to 98 are all worn, he stays at 0.
void assign_free_shirt_number(World& world, std::span<const std::uint16_t> squad, std::uint16_t player) {
    if (!valid_player(world, player)) return;
    Player& p = world.players[player];
    if (p.get_at<records::U8>(kShirtOffset, "assign_free_shirt_number") != 0) return;
    std::array<bool, 99> worn{};
    for (const std::uint16_t id : squad) {
        if (!valid_player(world, id)) continue;
        const auto shirt = world.players[id].get_at<records::U8>(kShirtOffset, "assign_free_shirt_number");
        // Stored numbers from 99 up lie outside the table and are passed over, which keeps the
        // index in range.
        if (shirt < worn.size()) worn[shirt] = true;
    }
    for (std::uint8_t n = 1; n <= 98; ++n) {
        if (!worn[n]) {
            p.put_at<records::U8>(kShirtOffset, n, "assign_free_shirt_number");
            return;
        }
    }
}

bool in_youth_list_b88(const World& world, std::uint16_t player) { return list_holds(world, kListB88Address, player); }

bool in_youth_list_a48(const World& world, std::uint16_t player) { return list_holds(world, kListA48Address, player); }

bool add_youth_list_entry(World& world, bool list_b88, std::uint16_t player, std::uint16_t country,
                          std::uint16_t club, std::uint16_t day) {
    const std::string name = single_block_name(list_b88 ? kListB88Address : kListA48Address);
    const auto* seen = world.block(name);
    if (seen == nullptr) return false;
    const auto count = static_cast<std::size_t>(std::max<int>(0, block_read::i16(bytes_of(seen), 0)));
    // The 12 is the two-byte count plus the ten bytes of the new row, so the row is known to fit
    // before anything is written.
    if (count >= kListRows || seen->size() < kListRowSize * count + 12) return false;
    auto& b = *world.block(name);
    const std::size_t at = 2 + kListRowSize * count;
    const std::array<std::uint16_t, 5> row{player, country, club, day, 0};
    for (std::size_t k = 0; k < row.size(); ++k) put_u16(b, at + 2 * k, row[k]);
    // Raising the count is what makes the new row visible, as list_holds reads counted rows only.
    put_u16(b, 0, static_cast<std::uint16_t>(count + 1));
    return true;
}

namespace {

// The two failures are kept apart because youth_week warns about a damaged block but passes over a
// full list in silence.
enum class SentBack { yes, list_full, block_damaged };

// Takes p out of the first squad back to his youth squad or amateur group. Nothing changes when
// that list has no room for him (full, or a damaged block): he then waits.
SentBack send_back(World& world, Team& team, std::uint16_t country, std::uint16_t club, std::uint16_t id) {
    Player& p = world.players[id];
    const std::uint8_t d = p.bits_593();
    // The value 01 in the top two bits of byte 593 sends him to the amateurs, whatever the flags
    // in byte 591 say; any other value sends him to the youth squad.
    const bool kind1 = (d & 0xC0) == 0x40;
    // The new list is made in these local copies and stored only after the first-squad changes, so
    // the early returns have nothing to undo.
    AmateurSlots slots;
    std::vector<std::uint16_t> youth_ids;
    if (kind1) {
        if (writable_amateur_block(world, country, club) == nullptr) return SentBack::block_damaged;
        slots = amateur_slots(world, country, club);
        std::erase(slots.first, id);
        // If he is already in the second group he needs no further place, and a full group does
        // not hold him back.
        if (!contains(slots.second, id)) {
            if (slots.second.size() >= kAmateurGroup) return SentBack::list_full;
            slots.second.push_back(id);
        }
    } else {
        if (writable_squad_block(world, country, club) == nullptr) return SentBack::block_damaged;
        youth_ids = youth_squad(world, country, club).ids;
        if (youth_ids.size() >= kSquadLimit) return SentBack::list_full;
        youth_ids.push_back(id);
    }

    p.set_bits_593(static_cast<std::uint8_t>(d & 0xF0));
    // With kFromYouth left set, youth_week would pick him out again as a returning player whenever
    // it met him in a first squad.
    p.set_flags_591(static_cast<std::uint8_t>(p.flags_591() & ~(kFromYouth | kFromAmateurs)));
    std::vector<std::uint16_t> squad = team.squad();
    std::erase(squad, id);
    team.set_squad(squad);
    // He must leave the line-up and bench too, or the team would still name a player who is not in
    // its squad. His place becomes 0 and nobody moves up.
    for (std::size_t k = 0; k < kLineupAndBench; ++k) {
        const auto at = kLineupOffset + 2 * static_cast<std::int64_t>(k);
        if (team.get_at<records::U16>(at, "youth_week") == id) team.put_at<records::U16>(at, 0, "youth_week");
    }
    if (kind1) {
        store_amateur_slots(world, country, club, slots);
    } else {
        store_youth_squad(world, country, club, youth_ids);
        // Balances the +1 from promote_youth_player; amateurs are not part of this count.
        change_in_first_squad(world, country, club, -1);
    }
    return SentBack::yes;
}

}  // namespace

void youth_week(World& world, ClubOverviews& overviews, const DataFiles& data, bool force) {
    const Globals& g = world.globals;
    // The rows read below are eight bytes each from offset 90, so four of them end at 121, right
    // before this count at 122. The clamp keeps i within them.
    const int humans = std::clamp<int>(g.get_at<records::I16>(122, "youth_week"), 0, 4);
    bool warned = false;
    for (int i = 0; i < humans; ++i) {
        const std::uint16_t country = g.get_at<records::U8>(90 + 8 * i, "youth_week");
        const std::int16_t club_number = g.get_at<records::I16>(92 + 8 * i, "youth_week");
        if (club_number < 0) continue;
        const auto club = static_cast<std::uint16_t>(club_number);

        ClubOverview* overview = nullptr;
        ClubKey key{};
        // The first part of the key is an index into data.countries, not a nation id, so it is
        // resolved before comparing. A club without an overview is still worked through, only
        // without removing rows.
        for (auto& [k, o] : overviews) {
            if (k.second != club || k.first >= data.countries.size() || !data.countries[k.first]) continue;
            if (data.countries[k.first]->nation_id != country) continue;
            overview = &o;
            key = k;
            break;
        }

        // After a return the next player has moved into place g, so the scan stays there.
        std::size_t place = 0;
        while (true) {
            // Team and squad are read again in each round because send_back rewrites the squad. A
            // round either moves place on or takes a player out, so the loop comes to an end.
            const auto team = team_index(world, country, club);
            if (!team) break;
            Team& t = world.teams[*team];
            const std::vector<std::uint16_t> squad = t.squad();
            if (place >= squad.size()) break;
            const std::uint16_t id = squad[place];
            if (!valid_player(world, id)) {
                ++place;
                continue;
            }
            Player& p = world.players[id];
            const std::uint8_t d = p.bits_593();
            // Amateurs are known by the top bits and youth players by their flag; everyone else is
            // passed over.
            if ((d & 0xC0) != 0x40 && (p.flags_591() & kFromYouth) == 0) {
                ++place;
                continue;
            }
            // The countdown is a bit shifted right once a call: 8 becomes 4, 2, then 1, and the
            // fourth call sends him back. A count of 0 stays 0, so only force returns such a
            // player.
            if (!force && (d & 0x0F) != 1) {
                p.set_bits_593(static_cast<std::uint8_t>((d & 0xF0) | ((d & 0x0F) >> 1)));
                ++place;
                continue;
            }
            // A refusal sets the count to 1, even if force came in at a higher one, so the next
            // call tries again.
            if (const SentBack sent = send_back(world, t, country, club, id); sent != SentBack::yes) {
                // He stays in the first squad and goes back the first week his list has room.
                p.set_bits_593(static_cast<std::uint8_t>((d & 0xF0) | 1));
                if (!warned && sent == SentBack::block_damaged) {
                    logger("qz_core::players")
                        ->warn("youth or amateur block of club {}/{} is damaged: player {} stays", country, club, id);
                    warned = true;
                }
                ++place;
                continue;
            }
            // His own row leaves the overview, found by his id: the rows leave out empty and
            // unknown ids, so place g is not the row.
            if (overview != nullptr) {
                // squad is the copy from before the return, so place still points at him there,
                // while the team's own list has already closed up.
                if (const auto row = season::overview_row(*overview, squad, place)) {
                    season::remove_squad_slot(*overview, key.first, key.second, *row);
                }
            }
        }
    }
}

}  // namespace qz::youth
