/*
 * Turns the raw bytes of a player record into plain view structs, reading fixed stored offsets
 * through `get_at`, which ends the program if an offset leaves the record. `player_view` is the
 * entry by id and joins the three builders; each of them can also be called alone with a record.
 * Names need the world's list and the contract figures need its globals, while the line-up
 * builders get by with the record itself.
 */
#include "qz_core/world/player_views.hpp"

#include "qz_core/world/lookups.hpp"

namespace qz::players {

namespace {
// These names only label a failed access in the fault report.
constexpr std::string_view kIdentity = "player_identity_view";
constexpr std::string_view kSummary = "player_summary";
constexpr std::string_view kContract = "player_contract_view";

bool bit(std::uint8_t byte, int i) { return (byte >> i & 1u) != 0; }
}  // namespace

SquadEntry player_lineup_identity(const Player& player) {
    SquadEntry v;
    // Widened to 64 bits before doubling, so the top bit survives: 0xFFFF becomes 0x1FFFE, which
    // `trait_word` halves back.
    v.trait_halves = {2 * std::uint64_t{player.get_at<records::U16>(424, kIdentity)},
                      2 * std::uint64_t{player.get_at<records::U16>(426, kIdentity)}};
    v.identifier = static_cast<std::uint32_t>(player.get_at<records::U16>(420, kIdentity)) |
                   static_cast<std::uint32_t>(player.get_at<records::U16>(422, kIdentity)) << 16;
    v.strength = player.get_at<records::U8>(508, kIdentity);
    v.position_class = player.get_at<records::U8>(509, kIdentity);
    v.word_510 = player.get_at<records::U16>(510, kIdentity);
    // Byte 610 is shared: 0x4C gives foot 3 here, and its bit 6 becomes `bit_610_6` in the
    // contract view.
    v.foot = static_cast<std::uint8_t>(player.get_at<records::U8>(610, kIdentity) >> 2 & 3u);
    return v;
}

SquadEntry player_identity_view(const World& world, const Player& player) {
    SquadEntry v = player_lineup_identity(player);
    // The first name's index is stored before the surname's, the reverse of the order of the
    // struct's fields.
    v.other_name = lookups::name(world, player.get_at<records::U16>(414, kIdentity));
    v.name = lookups::name(world, player.get_at<records::U16>(416, kIdentity));
    v.birth_date = player.birth_date();
    v.shirt_number = player.get_at<records::U8>(515, kIdentity);
    return v;
}

LineupPlayer player_summary(const Player& player) {
    LineupPlayer s;
    s.first_value = player.get_at<records::I16>(430, kSummary);
    for (std::size_t i = 0; i < s.partial_values.size(); ++i) {
        s.partial_values[i] = player.get_at<records::I16>(static_cast<std::int64_t>(432 + 2 * i), kSummary);
    }
    s.condition = player.get_at<records::U8>(630, kSummary);
    // The byte is reinterpreted as signed: 0xFF reads as -1.
    s.skill = static_cast<std::int8_t>(player.get_at<records::U8>(819, kSummary));
    s.flag_a = (player.get_at<records::U32>(404, kSummary) & (1u << 11)) != 0 ? 1 : 0;
    // True when any of bits 13 to 15 is set. Bit 12, the injury mark tested in
    // `player_contract_view`, gives only 4096 and does not raise the flag by itself.
    s.flag_b = player.get_at<records::U16>(504, kSummary) >= 8192 ? 1 : 0;
    return s;
}

std::int32_t days_until(const Globals& globals, std::uint16_t year, std::uint16_t day) {
    const std::int32_t current = globals.today()[2];
    const std::int32_t today = globals.day_of_year();
    const std::int32_t length = globals.get_at<records::U16>(284, "days_until");
    std::int32_t days = 0;
    if (year == current) {
        days = day - today;
    } else if (year > current) {
        // Days left in the current year, plus whole years between, plus the day in the target
        // year. From day 360 of a 365-day year to day 10 of the next: 0 + 10 + 5 = 15; one year
        // later still, 380.
        days = (year - current - 1) * 365 + day + (length - today);
    }
    // Catches earlier days of the current year, where the difference is negative; earlier years
    // have kept the initial 0.
    return days < 1 ? 0 : days;
}

PlayerContractView player_contract_view(const World& world, std::span<const std::uint8_t> injury_table,
                                        const Player& player) {
    const auto u8 = [&player](std::int64_t at) { return player.get_at<records::U8>(at, kContract); };
    const auto u16 = [&player](std::int64_t at) { return player.get_at<records::U16>(at, kContract); };
    const Globals& g = world.globals;
    PlayerContractView v;
    v.value_813 = u8(813);
    // Only the low 12 bits hold the year; the upper four are masked off. A last year of 2003 in
    // season 2005 gives -2, with no clamp at 0.
    v.contract_years_left = static_cast<std::int32_t>(u16(316) & 0x0FFFu) - g.season_year();
    // Each date is a year followed by a day. Both are u16, so swapped arguments would compile
    // unnoticed.
    v.days_until_460 = days_until(g, u16(460), u16(462));
    v.days_until_442 = days_until(g, u16(442), u16(444));
    v.days_until_452 = days_until(g, u16(452), u16(454));
    v.value_488 = player.get_at<records::U32>(488, kContract);
    v.value_492 = player.get_at<records::U32>(492, kContract);
    v.last_history_date = player.history_last_date();
    v.word_564 = u16(564);
    v.person_link = u16(412);
    v.nationality = u8(517);
    v.second_country = u8(518);
    v.bit_590_7 = bit(u8(590), 7);
    v.byte_446_set = u8(446) != 0;
    v.byte_812_is_one = u8(812) == 1;
    v.bit_593_5 = bit(u8(593), 5);
    v.bit_593_4 = bit(u8(593), 4);
    v.bit_593_6 = bit(u8(593), 6);
    v.bit_610_6 = bit(u8(610), 6);
    v.bit_591_5 = bit(u8(591), 5);
    if ((u16(504) & 0x1000u) != 0) {
        const std::uint8_t kind = u8(520);
        // A kind past the table's end gives 0, the same value as a player not marked injured.
        v.injury_value = kind < injury_table.size() ? injury_table[kind] : 0;
    }
    v.byte_521 = u8(521);
    v.bits_587 = u8(587);
    v.value_563 = u8(563);
    v.byte_589 = u8(589);
    return v;
}

std::optional<PlayerView> player_view(const World& world, const BaseData& base, std::uint16_t id) {
    // Refusing bad ids here returns none to the caller; the unchecked id would otherwise reach the
    // indexing below.
    if (id == 0 || id >= world.players.size()) return std::nullopt;
    const Player& p = world.players[id];
    return PlayerView{player_identity_view(world, p), player_summary(p), player_contract_view(world, base.injury_bytes, p)};
}

}  // namespace qz::players
