/*
 * Reads and edits staff persons and their market lists as little-endian bytes at fixed offsets.
 * Lookups turn the active club into a country slot, the slot into a market list, and a listed
 * number into a person record, which is then decoded for display or tested for a free contract.
 * Engaging someone ties these together: it changes both persons' records, the club's post and
 * account fields and, for kind 0, the market list. Record and list lengths are checked before use
 * because blocks can be short, and an empty span stands for a missing person.
 */
#include "qz_screens/screens/contacts/staff.hpp"

#include <algorithm>
#include <limits>

#include "qz_core/world/calendar.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/screen_helpers.hpp"

namespace qz::screens::contacts {
namespace {

// The number of years is added to this base, so 3 years uses text 1083 and the base id itself is
// not used.
constexpr std::uint16_t kYearsTextBase = 1080;
constexpr std::uint16_t kYearsOtherText = 1587;
constexpr std::uint16_t kDurationText = 4956;
constexpr std::uint16_t kDurationOneText = 1007;

// Little-endian reads that give 0 for bytes past the block's end, and writes that skip them.
std::uint32_t staff_read(const std::vector<std::uint8_t>& b, std::size_t at, std::size_t width) {
    // The lowest byte comes first: bytes 34 12 (hex) read with width 2 give 0x1234.
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < width; ++i) {
        if (at + i < b.size()) v |= std::uint32_t{b[at + i]} << (8 * i);
    }
    return v;
}
// The block never grows. A 4-byte write starting two bytes before the end stores only the two low
// bytes.
void staff_write(std::vector<std::uint8_t>& b, std::size_t at, std::size_t width, std::uint32_t v) {
    for (std::size_t i = 0; i < width; ++i) {
        if (at + i < b.size()) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

// Any kind other than 1 is treated as kind 0, here and in the record lookups.
std::uint32_t person_address(int kind) { return kind == 1 ? kOtherPersonAddress : kStaffPersonAddress; }
std::uint32_t market_address(int kind) { return kind == 1 ? kOtherMarketAddress : kStaffMarketAddress; }

// Gives a writable record for the active club, or null without one. Callers go on to use
// state.world, relying on a club having been found.
Team* staff_club_mut(const Game& game, SharedState& state) {
    const Team* team = screen::active_club_record(game, state);
    if (team == nullptr) return nullptr;
    return lookups::country_team_mut(*state.world, team->country(), team->club_number());
}

std::string staff_number_text(const Game& game, std::uint16_t id, std::int64_t n) {
    return screen::replace_first(game.text(id), "%d", std::to_string(n));
}

}  // namespace

std::string person_block_name(int kind, std::uint16_t person) { return group_block_name(person_address(kind), person); }
std::string market_block_name(int kind, std::size_t slot) { return group_block_name(market_address(kind), slot); }

std::span<const std::uint8_t> person_record(const World& world, int kind, std::uint16_t person) {
    // A kind-0 number indexes the world's persons directly; only numbers past that list fall back
    // to a block. The span borrows this storage, so it must not be kept after the storage is
    // resized.
    if (kind != 1 && person < world.persons.size()) return world.persons[person].bytes;
    const auto* b = world.block(person_block_name(kind, person));
    return b != nullptr ? std::span<const std::uint8_t>(*b) : std::span<const std::uint8_t>{};
}

std::span<std::uint8_t> person_record_mut(World& world, int kind, std::uint16_t person) {
    if (kind != 1 && person < world.persons.size()) return world.persons[person].bytes;
    auto* b = world.block(person_block_name(kind, person));
    return b != nullptr ? std::span<std::uint8_t>(*b) : std::span<std::uint8_t>{};
}

std::optional<ContactEntry> contact_entry(const SharedState& state, int kind, std::int32_t person) {
    // The range is checked before the cast to 16 bits; otherwise 65537 would wrap round and name
    // person 1.
    if (!state.world || person < 0 || person > 0xffff) return std::nullopt;
    const auto b = person_record(*state.world, kind, static_cast<std::uint16_t>(person));
    // The highest byte read without a further check is 21, so 22 bytes is the least that works.
    // Raise this limit if a field further on is added.
    if (b.size() < 22) return std::nullopt;
    ContactEntry e;
    e.name = lookups::name(*state.world, le::u16(b.data())) + " " + lookups::name(*state.world, le::u16(b.data() + 2));
    const auto birth = make_date(le::u16(b.data() + 10), b[9], b[8]);
    // The age needs the game's current date, so without a running game it stays 0 while the rest
    // is still filled in.
    if (state.game) e.age = qz::age_on(birth, qz::calendar::current_date(*state.game));
    e.salary = static_cast<std::int32_t>(le::u32(b.data() + 16));
    e.refusals = b.size() > 25 ? le::i16(b.data() + 24) : std::int16_t{0};
    e.rating = b[4];
    e.speciality = b[6];
    e.wanted_years = b[21];
    e.staff_years = b[14];
    e.coach_years = b[12];
    return e;
}

std::optional<std::size_t> staff_manager_slot(const SharedState& state) {
    if (!state.game || !state.world) return std::nullopt;
    const auto slot = lookups::human_slot(*state.world, state.game->current_human);
    // The slot is checked against the manager list so that callers can index it directly.
    if (!slot || *slot >= state.world->managers.size()) return std::nullopt;
    return slot;
}

std::optional<std::size_t> club_country_slot(const Game& game, const SharedState& state) {
    const Team* team = screen::active_club_record(game, state);
    if (team == nullptr || team->country() >= kCountryCount) return std::nullopt;
    return state.world->countries.active_slot(team->country());
}

std::vector<std::uint16_t> market_persons(const std::vector<std::uint8_t>* block) {
    std::vector<std::uint16_t> persons;
    if (block == nullptr || block->size() < 2) return persons;
    // The list starts with a signed count word, followed by 4-byte entries at 2 + 4 * k whose
    // first word is the person. A count of 0xFFFF reads as -1 and gives an empty list.
    const auto count = std::clamp<std::int32_t>(le::i16(block->data()), 0, static_cast<std::int32_t>(kMarketCapacity));
    for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) {
        const std::size_t at = 2 + 4 * k;
        if (at + 4 > block->size()) break;
        const std::uint16_t person = le::u16(block->data() + at);
        if (person > 0) persons.push_back(person);
    }
    return persons;
}

std::int32_t coaching_level(const SharedState& state, const Team& team) {
    // A non-zero low byte of the manager slot marks a human's club. Other clubs try the word at
    // 124 and then the one at 126.
    if ((team.manager_slot() & 0xff) != 0) {
        const Manager* manager = screen::current_manager(state);
        return manager != nullptr ? manager->effective_level() : 0;
    }
    std::uint16_t coach = team.get_at<records::U16>(124, "coaching_level");
    if (coach == 0) coach = team.get_at<records::U16>(126, "coaching_level");
    if (coach == 0) return 2;
    const auto entry = contact_entry(state, 0, coach);
    // The rating byte is taken as signed here, so 0xFF gives -1, although ContactEntry holds it
    // unsigned.
    return entry ? static_cast<std::int8_t>(entry->rating) : 2;
}

bool is_negotiable(const Game& game, const SharedState& state, int kind, std::uint16_t person) {
    const auto slot = club_country_slot(game, state);
    if (!slot) return false;
    const auto listed = market_persons(state.world->block(market_block_name(kind, *slot)));
    if (std::find(listed.begin(), listed.end(), person) == listed.end()) return false;
    const auto b = person_record(*state.world, kind, person);
    // Byte 14 is the contract length that engage_staff sets and clears. A record too short to hold
    // it counts as not negotiable.
    return b.size() > 14 && b[14] == 0;
}

void mark_refusal(SharedState& state, std::uint16_t person, int kind) {
    if (!state.world) return;
    const auto b = person_record_mut(*state.world, kind, person);
    if (b.size() <= 25) return;
    const auto slot = staff_manager_slot(state);
    // Slot 0 sets bit 1, slot 14 sets bit 15, and slot 15 wraps round to bit 0. OR keeps the
    // refusals already recorded for other managers.
    const std::uint32_t bit = slot ? 1u << ((*slot + 1) % 16) : 2u;
    le::put_u16(b.data() + 24, static_cast<std::uint16_t>(le::u16(b.data() + 24) | bit));
}

void engage_staff(const Game& game, SharedState& state, const Engagement& deal, std::int64_t salary,
                  std::int32_t years) {
    Team* team = staff_club_mut(game, state);
    if (team == nullptr) return;
    const int kind = deal.kind == 1 ? 1 : 0;
    const int post = kStaffPostOffset + 2 * kind;
    // The former holder must be read before the post is overwritten below, since his contract and
    // market entry are handled from this number.
    const std::uint16_t holder = team->get_at<records::U16>(post, "engage_staff");
    std::uint16_t holder_rating = 0;
    // The rating is needed only for the holder's new market entry, and only kind 0 updates a
    // market list.
    if (kind == 0 && holder != 0) {
        if (const auto e = contact_entry(state, 0, holder)) holder_rating = e->rating;
    }

    if (const auto b = person_record_mut(*state.world, kind, deal.person); b.size() > 14) {
        // The salary fills bytes 16..19 and the contract only byte 14, so a record of 15 to 19
        // bytes gets the contract length without the salary.
        if (b.size() > 19) {
            const auto stored = std::clamp<std::int64_t>(salary, 0, std::numeric_limits<std::int32_t>::max());
            le::put_u32(b.data() + 16, static_cast<std::uint32_t>(stored));
        }
        b[14] = static_cast<std::uint8_t>(years);
    }
    if (holder != 0) {
        if (const auto b = person_record_mut(*state.world, kind, holder); b.size() > 14) b[14] = 0;
    }

    // The severance goes into the current account sheet only; the cash is booked elsewhere.
    const auto add = [&](int offset) {
        // The sum is made in unsigned 32-bit arithmetic, where overflow wraps instead of being
        // undefined; only the low 32 bits of the severance count.
        const auto old = team->get_at<records::I32>(offset, "engage_staff");
        team->put_at<records::I32>(offset,
                                   static_cast<std::int32_t>(static_cast<std::uint32_t>(old) +
                                                             static_cast<std::uint32_t>(deal.severance)),
                                   "engage_staff");
    };
    // A kind-0 severance goes into two fields of the sheet, a kind-1 severance into one.
    if (kind == 0) {
        add(1240);
        add(1212);
    } else {
        add(1216);
    }
    team->put_at<records::U16>(post, deal.person, "engage_staff");
    if (kind != 0) return;

    const std::uint16_t country = team->country();
    if (country >= kCountryCount) return;
    auto* list = state.world->block(market_block_name(0, state.world->countries.active_slot(country)));
    if (list == nullptr || list->size() < 2) return;
    auto& b = *list;
    const std::int32_t count = std::max<std::int32_t>(le::i16(b.data()), 0);
    std::int32_t working = count;
    // The search stops at the capacity even if the stored count is larger.
    const std::int32_t scanned = std::min<std::int32_t>(count, static_cast<std::int32_t>(kMarketCapacity));
    for (std::int32_t k = 0; k < scanned; ++k) {
        if (staff_read(b, 2 + 4 * static_cast<std::size_t>(k), 2) != deal.person) continue;
        // Closes the gap by moving each later entry down one place. With 5 entries and a match at
        // index 1, entries 2 to 4 move to 1 to 3 and the count becomes 4; the old last entry stays
        // in the bytes but lies beyond the count.
        for (std::int32_t i = k; i + 1 < count; ++i) {
            const std::size_t at = 2 + 4 * static_cast<std::size_t>(i);
            staff_write(b, at, 4, staff_read(b, at + 4, 4));
        }
        working = count - 1;
        break;
    }
    // The holder is added only while there is room. A full list of 30 that has just lost the
    // engaged person has 29, so he goes to index 29 at offset 118; a list still at 30 leaves him
    // out.
    if (holder != 0 && working <= static_cast<std::int32_t>(kMarketCapacity) - 1) {
        bool listed = false;
        for (std::int32_t k = 0; k < working; ++k) {
            listed = listed || staff_read(b, 2 + 4 * static_cast<std::size_t>(k), 2) == holder;
        }
        // Prevents a duplicate entry. With his contract byte cleared above, being listed is what
        // lets is_negotiable accept the former holder again.
        if (!listed) {
            const std::size_t at = 2 + 4 * static_cast<std::size_t>(working);
            staff_write(b, at, 2, holder);
            staff_write(b, at + 2, 2, holder_rating);
            ++working;
        }
    }
    // The count is written last, after the entries are in place, and also when nothing moved; a
    // negative stored count is thereby replaced by 0 or by 1 if the holder was added.
    staff_write(b, 0, 2, static_cast<std::uint16_t>(working));
}

std::string contract_years_text(const Game& game, std::int64_t years) {
    // Zero, negative values and anything above 10 take the text with the number put in.
    if (years >= 1 && years <= 10) return game.text(static_cast<std::uint16_t>(kYearsTextBase + years));
    return staff_number_text(game, kYearsOtherText, years);
}

std::string duration_text(const Game& game, std::int64_t years) {
    // Zero and negative values get the same fixed text as one year, with no number in it.
    if (years > 1) return staff_number_text(game, kDurationText, years);
    return game.text(kDurationOneText);
}

}  // namespace qz::screens::contacts
