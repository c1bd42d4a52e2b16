/*
 * Reads typed values out of the fixed countries record, at offsets computed from a country number
 * or, for the slot tables, from the slot byte that active_slot returns. No method changes the
 * record. The kind byte selects the rules: has_club and crest_number branch on it, and
 * crest_number also depends on club_count. The methods do not check the country number themselves.
 */
#include "qz_core/world/countries.hpp"

#include <algorithm>

namespace qz {

namespace {
constexpr int kSlotTextSize = 32;
constexpr int kSlotCrests = 108;
}  // namespace

bool Countries::flag_at(int c) const {
    return get_at<records::U8>(flags.offset + c, "flag_at") != 0;
}

std::uint8_t Countries::listed_club_base(int c) const {
    return get_at<records::U8>(listed_club_bases.offset + c, "listed_club_base");
}
std::uint8_t Countries::active_slot(int c) const {
    return get_at<records::U8>(active_slots.offset + c, "active_slot");
}
std::uint8_t Countries::country_file(int c) const {
    return get_at<records::U8>(country_files.offset + c, "country_file");
}
std::uint8_t Countries::kind(int c) const {
    return get_at<records::U8>(kinds.offset + c, "kind");
}

std::int16_t Countries::club_count(int c) const {
    return get_at<records::I16>(club_counts.offset + 2 * c, "club_count");
}
std::int16_t Countries::first_team(int c) const {
    return get_at<records::I16>(first_teams.offset + 2 * c, "first_team");
}
std::uint16_t Countries::league_block_base(int c) const {
    return get_at<records::U16>(league_block_bases.offset + 2 * c, "league_block_base");
}
std::int16_t Countries::league_levels(int c) const {
    return get_at<records::I16>(league_level_counts.offset + 2 * c, "league_levels");
}

std::uint16_t Countries::country_at(int i) const {
    return get_at<records::U16>(country_list.offset + 2 * i, "country_at");
}
// Taking 2 off the offset makes place 1 read offset 598, the same value as country_at(0).
std::uint16_t Countries::country_at_one_based(int i) const {
    return get_at<records::U16>(country_list.offset - 2 + 2 * i, "country_at_one_based");
}

bool Countries::has_club(int c, std::int16_t n) const {
    const std::uint8_t k = kind(c);
    if (k == 1 || k == 2) return true;
    if (listed_club_base(c) == 0) return false;
    // A negative n is below any count, so it passes here too once the country has a listed-club
    // base.
    return n < get_at<records::U8>(listed_club_counts.offset + c, "has_club");
}

std::optional<std::uint8_t> Countries::crest_number(int c, std::uint16_t n) const {
    constexpr std::string_view kAccessor = "crest_number";
    const std::int16_t d = club_count(c);
    if (d < 0 || n >= d) return std::nullopt;
    switch (kind(c)) {
    case 2:
        // A country's row has eight bytes; without this limit n = 8 would read the first crest of
        // country c + 1.
        if (n > 7) return std::nullopt;
        return get_at<records::U8>(generic_crests.offset + 8 * c + n, kAccessor);
    case 1: {
        // Slot 4 and club 107 give 4222 + 432 + 107 = 4761, still inside; slot byte 5 with club 2
        // gives 4764, the first offset past the record.
        const std::int64_t at = slot_crests.offset + kSlotCrests * active_slot(c) + n;
        // Club count and slot byte come from the savegame: a crest they place past the
        // record's end is no crest rather than an access fault.
        if (at >= static_cast<std::int64_t>(kSize)) return std::nullopt;
        return get_at<records::U8>(at, kAccessor);
    }
    default:
        return std::nullopt;
    }
}

std::array<std::uint8_t, 8> Countries::slot_value(int c) const {
    // Even slot byte 255 starts at 1940 + 2040 = 3980, so the eight bytes lie within the record.
    return get_at<records::U8s<8>>(slot_values.offset + 8 * active_slot(c), "slot_value");
}

std::string Countries::slot_text(int c, int k) const {
    const int text = std::clamp(k, 0, kSlotTexts - 1);
    // Slot 2 and text 3 start at 2102 + 320 + 96 = 2518. Slot byte 16 with text 4 gives 4790 and
    // so an empty string.
    const std::int64_t start = slot_texts.offset +
                               kSlotTextSize * kSlotTexts * active_slot(c) +
                               kSlotTextSize * text;
    if (start < 0 || start >= static_cast<std::int64_t>(kSize)) return {};
    return records::text(bytes, static_cast<std::size_t>(start), kSlotTextSize, kName,
                         "slot_text");
}

std::array<std::string, 2> Countries::texts() const {
    return {records::text(bytes, first_text.offset, 64, kName, "texts"),
            records::text(bytes, second_text.offset, 64, kName, "texts")};
}

}  // namespace qz
