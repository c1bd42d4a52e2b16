/*
 * Decodes fixed-size records of the statistics store into plain rows, one list per function, and
 * leaves the world unchanged. For the lists of the main statistics block, country_region turns a
 * country into the byte span of its slot; country_rows or a loop of the function's own then picks
 * the used entries and decodes them field by field. An empty span stands for a region that cannot
 * be read, and it ends as an empty result. country_block_af7450 and past_seasons_list read other
 * blocks, and the latter depends on season counters instead of a country.
 */
#include "qz_core/statistics/country_lists.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <span>

#include "qz_core/statistics/store.hpp"
#include "qz_files/le.hpp"
#include "qz_files/text.hpp"

namespace qz::statistics {

namespace {

// The name is built on the first call and kept, so later reads share one string and the returned
// reference stays valid.
const std::string& country_lists_block() {
    static const std::string name = single_block_name(kStatisticsAddress);
    return name;
}

// The country's region of a list of 20 entries in the main statistics block; empty when the
// block does not hold it whole.
template <std::size_t Start, std::size_t EntrySize, std::size_t Entries = 20>
std::span<const std::uint8_t> country_region(const World& world, std::uint16_t country) {
    // The regions of a list lie back to back by slot. With 14-byte entries kSize is 280, so slot 2
    // of the list at 62160 starts at 62720. The lists adjoin as well: regions of 100 bytes from
    // 49860 meet the next list at 50360, which leaves room for slots 0 to 4.
    constexpr std::size_t kSize = EntrySize * Entries;
    return region(world, country_lists_block(), Start + kSize * country_slot(world, country), kSize);
}

// One pass over the 20 entries of a region: every used entry becomes a row, stored order. The
// rows are written through a pointer into room made once, then cut to the used ones.
template <std::size_t EntrySize, class Row, class Used, class Fill>
std::vector<Row> country_rows(std::span<const std::uint8_t> r, Used used, Fill fill) {
    std::vector<Row> rows;
    if (r.empty()) return rows;
    const std::size_t n = r.size() / EntrySize;
    rows.resize(n);
    // The pointer stays valid because rows is not resized during the loop. It moves on only for a
    // used entry, so a skipped one leaves no gap and the final resize can only shrink.
    Row* out = rows.data();
    const std::uint8_t* e = r.data();
    for (std::size_t i = 0; i < n; ++i, e += EntrySize) {
        if (used(e)) fill(*out++, e);
    }
    rows.resize(static_cast<std::size_t>(out - rows.data()));
    return rows;
}

SeasonClubEntry season_club_entry(const std::uint8_t* e) {
    return {le::i16(e), e[2], le::i16(e + 4), le::i16(e + 6), le::i16(e + 8), le::i16(e + 10)};
}

SeasonScorer season_scorer(const std::uint8_t* e) {
    return {le::u16(e), le::u16(e + 2), le::i16(e + 4), le::i16(e + 6), le::i16(e + 8)};
}

// Reads the part that the 14-byte and 16-byte entries share. value_b and value_c are left to the
// caller, because they are single bytes in one layout and 16-bit values in the other.
void person_club_names(PersonClubRow& r, const std::uint8_t* e) {
    r.first_name = le::u16(e);
    r.surname = le::u16(e + 2);
    r.value_a = le::i16(e + 10);
    r.club = e[9];
    r.mark = e[8] != 0;
}

constexpr std::size_t kCountrySeasonClubSize = 12;
constexpr std::size_t kCountrySeasonEntries = 20;

}  // namespace

std::vector<PersonMarkRow> country_list_63560(const World& world, std::uint16_t country) {
    return country_rows<10, PersonMarkRow>(
        country_region<63560, 10>(world, country), [](const std::uint8_t* e) { return e[0] != 0 || e[1] != 0; },
        [](PersonMarkRow& r, const std::uint8_t* e) { r = {le::u16(e + 2), le::u16(e + 4), e[8], e[9] != 0}; });
}

std::vector<PersonClubRow> country_list_62160(const World& world, std::uint16_t country) {
    return country_rows<14, PersonClubRow>(
        country_region<62160, 14>(world, country), [](const std::uint8_t* e) { return le::u16(e + 10) != 0; },
        [](PersonClubRow& r, const std::uint8_t* e) {
            person_club_names(r, e);
            r.value_b = e[12];
            r.value_c = e[13];
        });
}

std::vector<PersonClubRow> country_list_50360(const World& world, std::uint16_t country) {
    return country_rows<16, PersonClubRow>(
        country_region<50360, 16>(world, country), [](const std::uint8_t* e) { return le::u16(e + 10) != 0; },
        [](PersonClubRow& r, const std::uint8_t* e) {
            person_club_names(r, e);
            r.value_b = le::i16(e + 12);
            r.value_c = le::i16(e + 14);
        });
}

// The limit is 92 - 2 = 90 bytes, which also fits the 8-bit size_.
RowName::RowName(std::string_view text) : size_(static_cast<std::uint8_t>(std::min(text.size(), bytes_.size() - 2))) {
    std::memcpy(bytes_.data(), text.data(), size_);
}

RowName RowName::from_stored(std::span<const std::uint8_t> bytes) {
    // A name that fills its field has no NUL, so this cut is what stops the scan at the field's
    // end. One Windows-1252 byte takes at most three in UTF-8, as the euro sign does, so 30 bytes
    // need no more than 90.
    bytes = bytes.first(std::min(bytes.size(), kStoredBytes));
    std::size_t n = 0;
    while (n < bytes.size() && bytes[n] != 0) ++n;
    RowName name;
    std::size_t size = 0;
    decode_cp1252_into(bytes.first(n), name.bytes_, size);  // the room fits 30 bytes
    name.size_ = static_cast<std::uint8_t>(size);
    return name;
}

std::vector<NamedValuesRow> country_block_af7450(const World& world, std::uint16_t country) {
    constexpr std::size_t kEntry = 42;
    const auto block =
        whole_block(world, group_block_name(kNamedEntriesAddress, country_slot(world, country)));
    // Only the entries that lie wholly inside a shorter block.
    const auto inside = block.first(std::min(block.size(), kEntry * 20) / kEntry * kEntry);
    // The span is a multiple of 42 bytes here: a block of 100 bytes was cut to 84, which is two
    // entries, and one above 840 to 20 entries.
    return country_rows<kEntry, NamedValuesRow>(
        inside, [](const std::uint8_t* e) { return e[0] != 0 || e[1] != 0; },
        [](NamedValuesRow& r, const std::uint8_t* e) {
            r.name = RowName::from_stored(std::span<const std::uint8_t>(e + 2, RowName::kStoredBytes));
            for (std::size_t v = 0; v < r.values.size(); ++v) r.values[v] = le::i16(e + 32 + 2 * v);
        });
}

LeaderSeasons country_lists_51960(const World& world, std::uint16_t country) {
    LeaderSeasons out;
    const auto a = country_region<53160, kCountrySeasonClubSize>(world, country);
    const auto b = country_region<51960, kCountrySeasonClubSize>(world, country);
    // Both lists are needed: without either one the result has no rows and any stays false.
    if (a.empty() || b.empty()) return out;
    std::size_t examined = 0;
    std::size_t matches = 0;
    for (std::size_t j = 0; j < kCountrySeasonEntries; ++j) {
        const SeasonClubEntry leader = season_club_entry(a.data() + kCountrySeasonClubSize * j);
        if (leader.country == 0) continue;
        ++examined;
        // The two lists are written at different points of a season, so the champion of the
        // leader's season may stand one place later in the champions' list.
        const SeasonClubEntry same = season_club_entry(b.data() + kCountrySeasonClubSize * j);
        // For a leader of 1998 at place 4, a champion entry of 1997 at place 4 sends the search to
        // place 5. The last place has no later neighbour, so it can match only its own.
        const SeasonClubEntry* champion = nullptr;
        SeasonClubEntry next{};
        if (same.season == leader.season) {
            champion = &same;
        } else if (j + 1 < kCountrySeasonEntries) {
            next = season_club_entry(b.data() + kCountrySeasonClubSize * (j + 1));
            if (next.season == leader.season) champion = &next;
        }
        if (champion != nullptr && champion->country == leader.country && champion->club == leader.club) ++matches;
    }
    out.any = examined > 0;
    // Free entries do not count: 4 leaders examined with 3 matches give 75.0.
    out.share = examined > 0 ? static_cast<double>(matches) * 100.0 / static_cast<double>(examined)
                             : std::numeric_limits<double>::quiet_NaN();
    out.rows.reserve(examined);
    // Going backwards puts the newest season first. The test for a used entry is the one that
    // counted examined, so the reserved room is exact.
    for (std::size_t j = kCountrySeasonEntries; j-- > 0;) {
        const SeasonClubEntry leader = season_club_entry(a.data() + kCountrySeasonClubSize * j);
        if (leader.country != 0) out.rows.push_back(leader);
    }
    return out;
}

std::vector<SeasonScorer> country_list_49860(const World& world, std::uint16_t country) {
    return country_rows<10, SeasonScorer>(
        country_region<49860, 10, 10>(world, country), [](const std::uint8_t* e) { return le::i16(e + 8) != 0; },
        [](SeasonScorer& r, const std::uint8_t* e) { r = season_scorer(e); });
}

std::vector<SeasonScorer> country_list_57560(const World& world, std::uint16_t country) {
    std::vector<SeasonScorer> out;
    const auto r = country_region<57560, 30>(world, country);
    if (r.empty()) return out;
    // 19 rows of 3 scorers each.
    out.reserve(57);
    // Row 0, the oldest season, is never shown.
    for (std::size_t row = 19; row >= 1; --row) {
        for (std::size_t k = 0; k < 3; ++k) {
            const SeasonScorer s = season_scorer(r.data() + 30 * row + 10 * k);
            if (s.season != 0) out.push_back(s);
        }
    }
    return out;
}

std::vector<SeasonClubEntry> country_list_51960(const World& world, std::uint16_t country) {
    std::vector<SeasonClubEntry> out;
    const auto r = country_region<51960, kCountrySeasonClubSize>(world, country);
    if (r.empty()) return out;
    std::size_t n = 0;
    for (std::size_t j = 0; j < kCountrySeasonEntries; ++j) n += r[kCountrySeasonClubSize * j + 2] != 0 ? 1 : 0;
    // The list fills from its end: the last n entries are taken as the used ones, unchecked.
    out.reserve(n);
    // With n = 3 the loop visits 19, 18 and 17; with n = 0 it does not run. n cannot exceed 20, so
    // the unsigned subtraction does not wrap.
    for (std::size_t j = kCountrySeasonEntries; j-- > kCountrySeasonEntries - n;) {
        out.push_back(season_club_entry(r.data() + kCountrySeasonClubSize * j));
    }
    return out;
}

std::vector<SeasonSquadEntry> past_seasons_list(const World& world) {
    std::vector<SeasonSquadEntry> out;
    const auto r = region(world, single_block_name(kBestSquadAddress), 0, 200);
    if (r.empty()) return out;
    // The difference is taken as int so that it can be negative, which the clamp turns into an
    // empty list. Values of 2003 and 1998 give the first 5 entries; the entries themselves are not
    // tested for use.
    const int seasons = int{world.globals.season_year()} - int{world.globals.achievements_value()};
    const auto n = static_cast<std::size_t>(std::clamp(seasons, 0, 19));
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* e = r.data() + 10 * i;
        out.push_back({le::i16(e), e[2], le::i16(e + 4), le::i16(e + 6), le::i16(e + 8)});
    }
    return out;
}

}  // namespace qz::statistics
