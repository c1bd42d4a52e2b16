/*
 * Answers read-only questions about a World and, at the end, records match events in it. The
 * answers come from two kinds of source: the typed tables (teams, managers, players, persons,
 * stadiums, Countries, Globals) and raw save blocks, found by name and decoded at fixed byte
 * offsets. The helpers in the unnamed namespace do the shared guarding, so a country number, a
 * first-team value or a block is checked before anything is read through it. The recording steps
 * change the World in place: record_team_event also drives record_coach_event, while
 * record_match_event stands apart and writes history, counters and a day stamp.
 */
#include "qz_core/world/lookups.hpp"

#include <algorithm>

#include "qz_core/world/block_read.hpp"

namespace qz::lookups {

namespace rd = block_read;

namespace {

// These addresses serve as keys: they are turned into block names and never dereferenced.
// kCountriesRecordAddress is the exception, being subtracted from another address to get an offset
// into the Countries bytes.
constexpr std::uint32_t kSlotCountryAddress = 0x19f7fd0;
constexpr std::uint32_t kListedClubAddress = 0x1a28dd8;
constexpr std::uint32_t kNumberedPersonAddress = 0x19f4ed8;
constexpr std::uint32_t kSeasonRecordsAddress = 0x1ba9f38;
constexpr std::uint32_t kMarketNamesAddress = 0xbdee80;
constexpr std::uint32_t kDealsAddress = 0x1be0b40;
constexpr std::uint32_t kEvaluationAddress = 0xa4de58;
constexpr std::uint32_t kSharesAddress = 0x8be408;
constexpr std::uint32_t kIllegalAddress = 0x1baf6f0;
constexpr std::uint32_t kMatchHistoryAddress = 0xb0b6b8;
constexpr std::uint32_t kCountriesRecordAddress = 0xAE5B38;

// Byte offsets inside their records, signed 64-bit like the other offset sums here.
constexpr std::int64_t kSecondStadiumBase = 1996;  // Countries i16
constexpr std::int64_t kSeasonDayStamp = 5126;     // Globals u16
constexpr int kNumberedPersons = 240;

// Has to come before any use of the country tables. The int parameter takes both the 16-bit
// country numbers and the plain ints of club_league_level, hence the test for negatives.
bool has_tables(int country) { return country >= 0 && country < kCountryCount; }

// Turns a missing block into an empty span, so the list parsers below need no null branch of their
// own. The span borrows the block's bytes and must not outlive them.
std::span<const std::uint8_t> bytes_of(const std::vector<std::uint8_t>* b) {
    return b ? std::span<const std::uint8_t>(*b) : std::span<const std::uint8_t>();
}

// Reads the country's two-byte entry, so country 5 sits 10 bytes into first_teams. A negative
// entry means no first team; callers may therefore treat a returned value as 0 or more.
std::optional<std::int16_t> first_team(const World& w, int country) {
    if (!has_tables(country)) return std::nullopt;
    const auto first = w.countries.get_at<records::I16>(Countries::first_teams.offset + 2 * country,
                                                        "first_team");
    if (first < 0) return std::nullopt;
    return first;
}

// The block is chosen by the country's simulation slot, not by the country number, so the country
// check must precede the slot lookup.
const std::vector<std::uint8_t>* slot_country_block(const World& w, std::uint8_t country) {
    if (!has_tables(country)) return nullptr;
    return w.block(group_block_name(kSlotCountryAddress, w.countries.active_slot(country)));
}

// Numbers start at 1 and 240 itself is valid; 0 stands for no person.
const std::vector<std::uint8_t>* numbered_person(const World& w, std::uint16_t n) {
    if (n == 0 || n > kNumberedPersons) return nullptr;
    return w.block(group_block_name(kNumberedPersonAddress, n));
}

}  // namespace

// Humans and managers -------------------------------------------------------------------------

std::optional<std::size_t> human_slot(const World& w, std::uint64_t n) {
    // n counts from 0 over the positive slots alone. With slot values {3, 0, 5}, n = 0 gives slot
    // 0, n = 1 gives slot 2 and n = 2 gives none.
    const auto slots = w.globals.human_slots();
    std::uint64_t seen = 0;
    for (std::size_t s = 0; s < slots.size(); ++s) {
        if (slots[s] <= 0) continue;
        if (seen == n) return s;
        ++seen;
    }
    return std::nullopt;
}

std::vector<const Manager*> active_managers(const World& w) {
    std::vector<const Manager*> out;
    const auto slots = w.globals.human_slots();
    // Slot s and manager s belong together, so the index must not be compacted. The second bound
    // leaves out slots that have no Manager record. The pointers refer into w.managers.
    for (std::size_t s = 0; s < slots.size() && s < w.managers.size(); ++s) {
        if (slots[s] > 0) out.push_back(&w.managers[s]);
    }
    return out;
}

// Countries and clubs -------------------------------------------------------------------------

std::optional<std::int32_t> country_team_index(const World& w, std::uint16_t country,
                                               std::uint16_t k) {
    // Widening to 32 bits keeps the sum exact: an i16 plus a u16 cannot overflow it.
    const auto first = first_team(w, country);
    if (!first) return std::nullopt;
    return *first + static_cast<std::int32_t>(k);
}

const Team* country_team(const World& w, std::uint16_t country, std::uint16_t k) {
    const auto i = country_team_index(w, country, k);
    // The index cannot be negative here, as first_team rejects negative values and k is unsigned,
    // so the cast is exact. A k past the country's own clubs can still land on a record that
    // follows them.
    if (!i || static_cast<std::size_t>(*i) >= w.teams.size()) return nullptr;
    return &w.teams[static_cast<std::size_t>(*i)];
}

Team* country_team_mut(World& w, std::uint16_t country, std::uint16_t k) {
    // Casting const away is legal because w itself arrives as non-const; the bounds logic stays in
    // one place.
    return const_cast<Team*>(country_team(std::as_const(w), country, k));
}

int club_league_level(const World& w, int country, int k) {
    if (!has_tables(country)) return 0;
    const std::uint8_t kind = w.countries.kind(country);
    // The kind is tested before k, so a country of another kind yields 0 even for a club number
    // out of range. The value 10 lies just above the highest league level, 9.
    if (kind != 1 && kind != 2) return 0;
    if (k < 0 || k >= w.countries.club_count(country)) return 10;
    const auto first = first_team(w, country);
    if (!first) return 10;
    const std::size_t i = static_cast<std::size_t>(*first) + static_cast<std::size_t>(k);
    if (i >= w.teams.size()) return 10;
    return w.teams[i].league();
}

bool is_without_league(const World& world, std::uint16_t country, std::uint16_t club) {
    const Team* t = country_team(world, country, club);
    // Looks at the Team record alone, not at the country's kind or club count. Level 9 still
    // counts as a league, 10 does not.
    return !t || t->get_at<records::U8>(270, "league_level") > 9;
}

const StadiumSummary* club_stadium(const World& w, std::uint16_t country, std::uint16_t k) {
    if (!has_tables(country)) return nullptr;
    if (static_cast<int>(k) >= w.countries.club_count(country)) return nullptr;
    // The raw first-team value is read without first_team's sign check, so the sum may be
    // negative; each table branch tests for that before indexing.
    std::int64_t i = static_cast<std::int64_t>(w.countries.get_at<records::I16>(
                         Countries::first_teams.offset + 2 * country, "club_stadium")) +
                     k;
    // These countries use the first table even when they are not simulated. For the others the
    // country's kind decides whether the second table applies.
    static constexpr std::array<int, 11> kFirstTableCountries{14, 16, 20, 24, 28, 47,
                                                              51, 57, 59, 63, 67};
    const bool first_table =
        w.globals.is_active_country(country) ||
        std::find(kFirstTableCountries.begin(), kFirstTableCountries.end(), country) !=
            kFirstTableCountries.end();
    if (first_table) {
        if (i < 0 || static_cast<std::size_t>(i) >= w.stadium_table.size()) return nullptr;
        return &w.stadium_table[static_cast<std::size_t>(i)];
    }
    if (w.countries.kind(country) != 2) return nullptr;
    // The second table starts at its own base, which is taken off the running index. With first
    // team 700, k = 5 and a base of 600, the entry is 105.
    i -= w.countries.get_at<records::I16>(kSecondStadiumBase, "club_stadium");
    if (i < 0 || static_cast<std::size_t>(i) >= w.second_stadium_table.size()) return nullptr;
    return &w.second_stadium_table[static_cast<std::size_t>(i)];
}

int club_data_class(const World& w, std::uint16_t country, std::uint8_t level) {
    // A level above 9 falls through even in a simulated country, which then gets 1 or 2 by its
    // kind.
    if (level <= 9 && w.globals.is_active_country(country)) return 0;
    return has_tables(country) && w.countries.kind(country) == 2 ? 1 : 2;
}

// Names and texts -----------------------------------------------------------------------------

std::string name(const World& w, std::uint16_t index) {
    return index < w.names.size() ? w.names[index] : std::string();
}

std::optional<std::string> player_name(const World& w, std::uint16_t id) {
    if (id == 0 || id >= w.players.size()) return std::nullopt;
    const Player& p = w.players[id];
    // A negative status word, that is one with its top bit set, marks a player known by a single
    // name.
    if (p.status_word() < 0) return name(w, p.single_name_ref());
    return name(w, p.first_name_index()) + " " + name(w, p.surname_ref());
}

std::string joined_name(const World& w, std::uint16_t first, std::uint16_t last) {
    // Index 0 means "not set" here, so entry 0 of the names list is never used, although name()
    // itself would return it. The space is added only when both parts are set.
    if (first != 0 && last != 0) return name(w, first) + " " + name(w, last);
    if (first != 0) return name(w, first);
    if (last != 0) return name(w, last);
    return {};
}

std::string person_name(const World& w, std::uint16_t id) {
    if (id == 0 || id >= w.persons.size()) return {};
    const Person& p = w.persons[id];
    return joined_name(w, p.get_at<records::U16>(0, "person_name"),
                       p.get_at<records::U16>(2, "person_name"));
}

std::optional<std::string> slot_country_name(const World& w, std::uint8_t country) {
    const auto* b = slot_country_block(w, country);
    if (!b) return std::nullopt;
    return rd::text(*b, 0, 32);
}

std::uint16_t slot_country_word(const World& w, std::uint8_t country) {
    const auto* b = slot_country_block(w, country);
    // The word occupies bytes 398 and 399, hence the 400. The result 0 can mean a missing or short
    // block as well as a stored 0.
    if (!b || b->size() < 400) return 0;
    return rd::u16(*b, 398);
}

std::optional<std::string> extra_club_name(const World& w, std::uint8_t country, std::uint64_t k) {
    const auto* b = slot_country_block(w, country);
    if (!b) return std::nullopt;
    // 570 + 264 k without overflow: a k that far out lies past any block.
    if (k > b->size() / 264) return std::nullopt;
    // For k = 2 the text starts at 570 + 528 = 1098.
    const std::uint64_t at = 570 + 264 * k;
    if (at > b->size()) return std::nullopt;
    return rd::text(*b, at, 64);
}

std::optional<std::string> listed_club_name(const World& w, std::uint8_t country,
                                            std::uint16_t club) {
    if (!has_tables(country)) return std::nullopt;
    const int base = w.countries.listed_club_base(country);
    // A base of 0 marks a country without listed clubs. Otherwise club 1 is the base block itself:
    // base 50 and club 3 give block 52.
    if (base == 0) return std::nullopt;
    const auto* b =
        w.block(group_block_name(kListedClubAddress, static_cast<std::size_t>(base + club - 1)));
    if (!b) return std::nullopt;
    return rd::text(*b, 0, 64);
}

std::array<std::string, 2> countries_text_pair(const World& w, std::uint32_t first,
                                               std::uint32_t second) {
    const auto read = [&](std::uint32_t address) -> std::string {
        // Both values are unsigned, so a smaller address would wrap to a huge offset in the
        // subtraction. As an example, 0xAE5B58 becomes offset 32.
        if (address < kCountriesRecordAddress) return {};
        return rd::text(w.countries.bytes, address - kCountriesRecordAddress, 64);
    };
    return {read(first), read(second)};
}

std::optional<std::string> numbered_person_name(const World& w, std::uint16_t n) {
    const auto* b = numbered_person(w, n);
    // The classic records are 52 bytes; one too short for its two name indexes has no name.
    if (!b || b->size() < 4) return std::nullopt;
    return joined_name(w, rd::u16(*b, 0), rd::u16(*b, 2));
}

bool numbered_person_flag(const World& w, std::uint16_t n) {
    const auto* b = numbered_person(w, n);
    // The size test must come first: byte 8 exists only from 9 bytes on. A missing or short record
    // reads as false.
    return b && b->size() >= 9 && (*b)[8] != 0;
}

std::optional<NumberedPersonBrief> numbered_person_brief(const World& w, std::uint16_t n) {
    const auto* b = numbered_person(w, n);
    // Needs bytes up to 6, hence 7; the name index at 2 lies within that.
    if (!b || b->size() < 7) return std::nullopt;
    return NumberedPersonBrief{name(w, rd::u16(*b, 2)), (*b)[5], (*b)[6]};
}

// Small parsed blocks --------------------------------------------------------------------------

std::vector<records::SeasonRecord> season_records(const World& w) {
    std::vector<records::SeasonRecord> out;
    const auto b = bytes_of(w.block(single_block_name(kSeasonRecordsAddress)));
    // Ten fixed positions are tried, and those that do not fit or do not parse are left out. A
    // place in the result is therefore not the record's position in the block.
    for (std::size_t i = 0; i < 10; ++i) {
        const std::size_t at = records::kSeasonRecordSize * i;
        if (!rd::fits(b, at, records::kSeasonRecordSize)) continue;
        if (auto r = records::season_record(b.subspan(at, records::kSeasonRecordSize))) {
            out.push_back(std::move(*r));
        }
    }
    return out;
}

std::optional<std::string> market_entry(const World& w, std::int16_t n) {
    // Rejecting n below 1 keeps n - 1 from going negative before the unsigned cast. Entry 3 starts
    // at byte 44.
    if (n < 1) return std::nullopt;
    const auto* b = w.block(single_block_name(kMarketNamesAddress));
    const std::uint64_t at = 22 * static_cast<std::uint64_t>(n - 1);
    if (!b || at > b->size()) return std::nullopt;
    return rd::text(*b, at, 22);
}

std::vector<FinanceEntry> finance_entries(const World& w) {
    std::vector<FinanceEntry> out;
    const auto b = bytes_of(w.block(single_block_name(kDealsAddress)));
    const std::uint16_t count = rd::u16(b, 0);
    // The count covers empty entries too: one whose first word is 0 uses up a position but is not
    // returned. Entries follow an 8-byte header, so i = 2 starts at byte 88, and a count larger
    // than the block holds ends at the last whole entry.
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t at = 8 + 40 * i;
        if (!rd::fits(b, at, 40)) break;
        if (rd::u16(b, at) == 0) continue;
        out.push_back(FinanceEntry{rd::u8(b, at + 4), rd::i16(b, at + 6), rd::u8(b, at + 8),
                                   rd::i16(b, at + 10), rd::i32(b, at + 12), rd::i16(b, at + 2),
                                   rd::i16(b, at + 16), rd::i16(b, at + 22), rd::u8(b, at + 28),
                                   rd::u8(b, at + 37) != 0});
    }
    return out;
}

// The result is a view into the World's block, not a copy, so it holds only as long as that block
// is left in place.
std::optional<std::span<const std::uint8_t>> evaluation_block(const World& w, std::uint64_t n) {
    const auto* b = w.block(group_block_name(kEvaluationAddress, n));
    if (!b) return std::nullopt;
    return std::span<const std::uint8_t>(*b);
}

std::optional<std::pair<std::int32_t, std::int32_t>> share_price(const World& w,
                                                                 std::uint8_t country,
                                                                 std::uint8_t club) {
    const auto* block = w.block(single_block_name(kSharesAddress));
    if (!block || block->size() < 4) return std::nullopt;
    const auto b = std::span<const std::uint8_t>(*block);
    const std::int32_t count = rd::i32(b, 0);
    if (count < 0) return std::nullopt;
    for (std::uint64_t i = 0; i < static_cast<std::uint64_t>(count); ++i) {
        const std::uint64_t at = 20 + 264 * i;
        if (!rd::fits(b, at, 264)) break;
        const std::int16_t week = rd::i16(b, at + 36);
        // A negative week must be skipped because % keeps the sign: -1 % 52 is -1, which would
        // read in front of the table.
        if (rd::u16(b, at + 28) != country || rd::u16(b, at + 30) != club || week < 0) continue;
        // The 52 values of 4 bytes start at 56 and end exactly at the entry's 264 bytes. Weeks
        // wrap round the table: week 60 uses value 8, at entry byte 88.
        return std::pair{rd::i32(b, at + 32), rd::i32(b, at + 56 + 4 * (week % 52))};
    }
    return std::nullopt;
}

std::vector<IllegalEntry> illegal_list(const World& w) {
    std::vector<IllegalEntry> out;
    const auto b = bytes_of(w.block(single_block_name(kIllegalAddress)));
    // A negative count is treated as 0; otherwise the cast in the loop condition would make it
    // enormous.
    const std::int32_t count = std::max(rd::i32(b, 0), 0);
    for (std::uint64_t i = 0; i < static_cast<std::uint64_t>(count); ++i) {
        const std::uint64_t at = 4 + 1176 * i;
        if (!rd::fits(b, at, 1176)) break;
        out.push_back(IllegalEntry{rd::u8(b, at), rd::i16(b, at + 2), rd::u8(b, at + 4),
                                   rd::i16(b, at + 6), rd::i16(b, at + 1140)});
    }
    return out;
}

std::array<std::int32_t, 7> read_globals_struct(const World& w,
                                                const std::array<std::uint32_t, 7>& offsets,
                                                std::uint32_t address) {
    std::array<std::int32_t, 7> out{};
    // Signed 64-bit arithmetic, so an address below kGlobalsAddress gives a negative base instead
    // of wrapping.
    const std::int64_t base = static_cast<std::int64_t>(address) - kGlobalsAddress;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        out[i] = w.globals.get_at<records::I32>(base + offsets[i], "read_globals_struct");
    }
    return out;
}

bool player_filter(const World& w, std::uint16_t id, std::int32_t target, PackedDate date) {
    if (id == 0 || id >= w.players.size()) return false;
    const Player& p = w.players[id];
    if (p.category() >= target) return false;
    const int c = p.class_514();
    // The limit is exclusive and depends on the class: class 3 gives 9, so targets up to 8 pass;
    // from class 5 on it is 10, so targets up to 9 pass.
    if (target >= (c < 5 ? 12 - c : 10)) return false;
    // Comes before the birth date test, so without a date even a player with no birth date is
    // refused.
    if (date.value == 0) return false;
    const auto birth = p.birth_date();
    if (!birth) return true;
    const Date on{static_cast<std::int32_t>(date.value >> 16), static_cast<std::uint8_t>((date.value >> 8) & 0xFF),
                  static_cast<std::uint8_t>(date.value & 0xFF)};
    return age_on(birth, on) <= 29;
}

// Recording steps of the match day ------------------------------------------------------------

void record_team_event(World& w, std::uint16_t country, std::uint16_t k, std::uint8_t code) {
    // Runs before the filter below, because the coach's codes differ from the team's: code 2
    // counts for the coach but not for the team.
    record_coach_event(w, country, k, code);
    static constexpr std::array<bool, 14> kCounts{false, true, false, false, true, true, true,
                                                  true,  true, true,  true,  true, true, false};
    // The size test guards the array index. Codes 1 and 4 to 12 go on to the team counter.
    if (code >= kCounts.size() || !kCounts[code]) return;
    Team* t = country_team_mut(w, country, k);
    if (!t) return;
    const std::uint8_t b = t->get(Team::event_counter, "record_team_event");
    // The counter lives in the low two bits and stops at 3; the upper six bits belong to something
    // else and are kept. A byte of 14 (12 + 2) becomes 15, and 15 stays 15.
    const std::uint8_t counter = std::min(3, (b & 3) + 1);
    t->put(Team::event_counter, static_cast<std::uint8_t>((b & ~3) | counter), "record_team_event");
    // Code 4 also counts for each player of the squad; id 0 and ids past the player list are
    // passed over.
    if (code != 4) return;
    for (std::uint16_t id : t->squad()) {
        if (id == 0 || id >= w.players.size()) continue;
        auto counters = w.players[id].value_633();
        ++counters[1];  // byte 634, wrapping
        w.players[id].set_match_counters(counters);
    }
}

void record_coach_event(World& w, std::uint16_t country, std::uint16_t k, std::uint8_t code) {
    const Team* t = country_team(w, country, k);
    // Teams managed by a human are left out, so their coaches' counters do not move here.
    if (!t || t->managed_by_human()) return;
    std::int64_t at = 0;
    // Maps the event to the byte offset of a u16 counter in the Person record. Several codes share
    // one: 5 and 9 to 12 all count at 34. Code 3 and unknown codes change nothing.
    switch (code) {
    case 1: at = 28; break;
    case 2: at = 36; break;
    case 4: at = 30; break;
    case 5: at = 34; break;
    case 6: case 7: case 8: at = 32; break;
    case 9: case 10: case 11: case 12: at = 34; break;
    default: return;
    }
    // Two 16-bit person numbers are packed in one value, and the upper one wins when set:
    // 0x00070003 gives person 7, 0x00000003 gives person 3.
    const std::uint64_t refs = t->coach_refs();
    const auto first = static_cast<std::uint16_t>(refs);
    const auto second = static_cast<std::uint16_t>(refs >> 16);
    const std::uint16_t person = second != 0 ? second : first;
    if (person < 1 || person > 1499 || person >= w.persons.size()) return;
    Person& p = w.persons[person];
    const auto v = p.get_at<records::U16>(at, "record_coach_event");
    // The counter is 16 bits wide and wraps from 65535 to 0.
    p.put_at<records::U16>(at, static_cast<std::uint16_t>(v + 1),
                           "record_coach_event");
}

void record_match_event(World& w, std::uint16_t country, std::span<const std::uint8_t> record) {
    if (record.size() < 14) return;
    // Byte 13 of the record selects which of its two club numbers is counted, the one at 6 or the
    // one at 2.
    const std::uint64_t club = record[13] != 0 ? le::u16(record.data() + 6) : le::u16(record.data() + 2);
    auto* b = w.block(single_block_name(kMatchHistoryAddress));
    // A country without tables has no simulation slot, so no history of its own.
    if (b && has_tables(country)) {
        const std::uint64_t s = w.countries.active_slot(country);
        // Each slot has a history of 20 entries of 16 bytes. For s = 2 it spans bytes 55000 to
        // 55319, so the block must hold at least 55320.
        if (b->size() >= 54680 + 320 * s) {
            auto* history = b->data() + 54360 + 320 * s;
            // Drops the oldest entry by moving the other 19 forward one place. The ranges overlap,
            // which std::copy allows because the destination starts before the source. This must
            // happen before the last entry is overwritten.
            std::copy(history + 16, history + 320, history);
            std::uint8_t* last = history + 304;
            // An entry is the season year in 2 bytes followed by the record's first 14 bytes.
            le::put_u16(last, w.globals.season_year());
            std::copy_n(record.begin(), 14, last + 2);
        }
        // One u16 per club, 216 bytes per slot: s = 2 and club 5 give byte 67482. It has its own
        // size test, so a block that ends earlier can still take the history entry.
        const std::uint64_t at = 67040 + 216 * s + 2 * club;
        if (b->size() >= at + 2) {
            le::put_u16(b->data() + at, static_cast<std::uint16_t>(le::u16(b->data() + at) + 1));
        }
    }
    // Stamped even when the block is missing or the country has no tables; only a record that is
    // too short prevents it.
    w.globals.put_at<records::U16>(kSeasonDayStamp, w.globals.season_day(), "record_match_event");
}

}  // namespace qz::lookups
