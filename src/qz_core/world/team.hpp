// The record of one club's team: 2416 stored bytes. The classic object began with 32 bytes that
// the savegame does not hold, so the generic accessors take classic offsets (stored + 32).
//
// Offsets in the table are stored offsets. Fields that nothing reads or writes through a named
// accessor are carried unchanged and reached through the generic accessors.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qz_core/world/player.hpp"
#include "qz_core/world/records.hpp"

namespace qz {

struct World;

inline constexpr int kSquadPlaces = 50;
// Squad places that leave the next-match fields (560..565) alone.
inline constexpr int kSquadPlacesWhileMatchPlanned = 47;
inline constexpr int kRecentResults = 23;
inline constexpr int kDepositSlots = 8;
inline constexpr int kLoanSlots = 6;
inline constexpr std::size_t kSlotSize = 24;

// clang-format off
#define QZ_TEAM_FIELDS(R, RW, W, F)                                                    \
    /* three staff person ids 124, 126, 128 as one value, the first lowest */         \
    R(coach_refs, records::Packed<6>, 124)                                             \
    R(training_ref, records::I16, 130)                                                 \
    /* the manager word: see managed_by_human */                                      \
    R(manager_slot, records::U16, 136)                                                 \
    R(contacts_142, records::U16, 142)                                                 \
    R(extra_slot, records::U8, 149)                                                    \
    R(value_150, records::U16, 150)                                                    \
    /* keeper, defence, midfield and attack strength, keeper lowest */                 \
    R(area_strengths, records::Packed<8>, 152)                                         \
    R(stat_160, records::U16, 160)                                                     \
    R(value_164, records::U8, 164)                                                     \
    W(set_training_byte, records::U8, 175)                                             \
    RW(formation_code, set_formation_code, records::U16, 178)                          \
    R(stat_180, records::U8s<3>, 180)                                                  \
    F(league_count_181, records::U8, 181)                                              \
    R(stat_202, records::U16, 202)                                                     \
    F(squad_count, records::U16, 242)                                                  \
    F(base_class, records::U8, 252)                                                    \
    /* two low bits: the match event counter (at most 3) */                            \
    F(event_counter, records::U8, 254)                                                 \
    R(report_259, records::U8, 259)                                                    \
    R(club_number, records::U8, 265)                                                   \
    F(licence_byte, records::U8, 266)                                                  \
    R(licence_conditions, records::U8, 267)                                            \
    R(honours_268, records::U8, 268)                                                   \
    R(country, records::U8, 269)                                                       \
    R(league, records::U8, 270)                                                        \
    R(league_slot, records::U8, 271)                                                   \
    R(state_274, records::U8, 274)                                                     \
    RW(standing_280, set_standing, records::U8, 280)                                   \
    R(contacts_284, records::U8, 284)                                                  \
    RW(read_bench, write_bench, records::U16s<7>, 318)                                 \
    /* eleven entries of the applied formation, one per place */                       \
    W(write_formation, records::U32s<11>, 416)                                         \
    W(set_formation_variant, records::U16, 460)                                        \
    R(formation_variant_462, records::U8, 462)                                         \
    R(rating_464, records::U8, 464)                                                    \
    /* 50 ids from 466 reach byte 565: the last three share bytes with the next match */ \
    F(squad_ids, records::U16s<kSquadPlaces>, 466)                                     \
    R(next_match_day, records::U16, 560)                                               \
    R(next_opponent_country, records::U8, 562)                                         \
    R(next_opponent_club, records::I16, 564)                                           \
    R(next_match_info, records::U16, 566)                                              \
    R(next_match_kind, records::U8, 568)                                               \
    R(next_match_flag, records::U8, 569)                                               \
    R(word_570, records::U16, 570)                                                     \
    R(recent_count, records::U8, 576)                                                  \
    R(stat_577, records::U8, 577)                                                      \
    RW(recent_list, write_recent_results, records::I32s<kRecentResults>, 580)          \
    /* the club's league place after each match day (0 = none yet) */               \
    R(matchday_places, records::U8s<46>, 682)                                          \
    /* the board's approval and flags (bits 2 and 3), read by the board screen */      \
    R(board_approval, records::U8, 738)                                                \
    R(board_flags, records::U8, 739)                                                   \
    W(set_training_word, records::U32, 744)                                            \
    R(read_list_750, records::Packed<4>, 750)                                          \
    R(duties_786, records::U16, 786)                                                   \
    R(duties_list, records::Packed<4>, 788)                                            \
    R(stat_888, records::I32, 888)                                                     \
    R(stat_892, records::I32, 892)                                                     \
    F(cash, std::int64_t, 1128)                                                        \
    /* the current account sheet, 240 bytes of money fields */                         \
    F(current_sheet, records::U8s<240>, 1152)                                          \
    F(current_figure, records::I32, 1200)                                              \
    R(money_1236, records::I32s<2>, 1236)                                              \
    F(figure_1244, records::I32, 1244)                                                 \
    F(figure_1276, records::U32, 1276)                                                 \
    F(share_proceeds, records::I32, 1320)                                              \
    F(works_total, std::int64_t, 1328)                                                 \
    /* eight fixed deposits: i64 amount, flag byte at +15 (bit 0 = in use) */          \
    F(deposit_slots, records::U8s<kDepositSlots * kSlotSize>, 1392)                    \
    /* six loans: i64 amount, i64 revalued amount, i16 index base, class, flags */    \
    F(loan_slots, records::U8s<kLoanSlots * kSlotSize>, 1584)                          \
    R(stat_1776, records::I32, 1776)                                                   \
    /* what the club has put into its stadium, wrapping in 32 bits */                  \
    RW(stadium_investment, set_stadium_investment, records::I32, 1872)                 \
    R(finance_1864, records::I16, 1864)                                                \
    F(licence_money_millions, records::U8, 2096)                                       \
    F(licence_count_thousands, records::U8, 2097)                                      \
    F(licence_money_units, records::U16, 2098)                                         \
    F(licence_value_units, records::I16, 2100)                                         \
    F(service_level_a, records::U8, 2105)                                              \
    F(service_level_b, records::U8, 2106)                                              \
    R(board_level, records::U8, 2129)                                                  \
    R(youth_flags, records::U16, 2130)                                                 \
    F(adjustment_class, records::U8, 2133)                                             \
    /* the amateur setting of the club; above 3 no amateur may be chosen */            \
    R(amateur_level, records::U8, 2252)                                                \
    R(finance_2308, records::U8, 2308)                                                 \
    /* the partner club (-1 = none) and the seasons played at which the partnership ends */ \
    RW(pending_youth, set_pending_youth, records::I16, 2314)                           \
    RW(pending_youth_limit, set_pending_youth_limit, records::I16, 2316)               \
    F(points_a, records::I16, 2360)                                                    \
    F(points_b, records::I16, 2362)                                                    \
    /* the club's facility bits that the grounds' buildings give (youth, training) */  \
    RW(facility_bits, set_facility_bits, records::I32, 2364)
// clang-format on

struct Team {
    QZ_RECORD(Team, 2416);
    QZ_RECORD_FIELDS(QZ_TEAM_FIELDS);

    std::uint8_t byte_at(int classic) const;
    std::uint16_t word_at(int classic) const;
    std::uint32_t dword_at(int classic) const;
    void set_byte_at(int classic, std::uint8_t value);
    void set_dword_at(int classic, std::uint32_t value);
    records::I16s<10> ten_words_at(int classic) const;
    void set_ten_words_at(int classic, const records::I16s<10>& values);

    // The club name (at most 124 bytes from 0) and the second name that starts inside it at 20.
    std::string name() const;
    std::string merchandise_name() const;

    // Whether a human manager runs the club: its manager word (u16 at 136) is 256 or more. The
    // word's high byte is then the 1-based number of that human's Manager record, the one his
    // club's results are credited to; its low byte names the manager who trains the club, which
    // for a human's own club is the same human. Every step that treats human clubs apart asks
    // this, never the word itself.
    bool managed_by_human() const;
    // That number (1..255), none for a club that no human runs.
    std::optional<std::uint8_t> human_manager() const;

    // The first min(count, 50) squad ids.
    std::vector<std::uint16_t> squad() const;
    // Writes the first min(n, 50) ids and that count; ids past the new count keep their bytes.
    // The classic layout lets the 48th to 50th id overlap the next-match fields (560..565):
    // callers that grow a squad must keep it at 47 players while a match is planned.
    void set_squad(std::span<const std::uint16_t> ids);
    // The one check every addition to a squad passes (a deal, a promotion, a new player): fewer
    // than 50 ids, and fewer than 47 while a match is planned (byte 562 not 0), so that no id
    // is dropped and no next-match field is overwritten. A refused addition changes nothing.
    bool can_take_player() const;

    // The club value at 2362 for a player joining the club, by his traits (u16 424 and 426),
    // age and strength. Each change saturates at 16 bits and is then kept in -200..200.
    void arrival_adjustment(const Player& player, std::int32_t age);
    // The same value for a player leaving the club: +5 for the wanted traits, then -10 for the
    // key traits or a strong young player (both may apply).
    void departure_adjustment(const Player& player, std::int32_t age);
    // Whether a failed conditional deal leaves the player at his club: his release clause (u16
    // 318, bits 0..1) is 0 or above the club class, and his contract ends more than one year
    // after the season year.
    static bool can_release(const World& world, const Player& player, int club_class);
    // The statistics level the statistics screen compares its topics' minimums with: byte
    // 2105 of the human's club, 2 without a club.
    static std::uint8_t statistics_start_byte(const Team* club);

    // Transfer money: the i64 at 1736 (received) and 1744 (paid); the current sheet's transfer
    // line is `current_figure` (1200).
    std::int64_t transfers_received() const;
    std::int64_t transfers_paid() const;
    void add_transfers_received(std::int32_t fee);
    void add_transfers_paid(std::int32_t fee);
    void add_to_current_figure(std::int32_t amount);

    // The eleven line-up ids at 296 and the seven substitutes at 318.
    records::U16s<11> lineup_ids() const;
    // Every line-up and substitute entry equal to the player becomes 0.
    void clear_from_lineup(std::uint16_t player);

    // The one country whose clubs need a licence.
    static constexpr int kLicenceCountry = 14;
    bool licence_granted() const;     // bit 7 of 266
    bool licence_home_check() const;  // country 14, league level 2..5

    // The licence requirements as amounts.
    std::int64_t licence_money_2096() const;  // millions
    std::int64_t licence_count_2097() const;  // thousands
    std::int64_t licence_money_2098() const;  // units of 100,000
    std::int64_t licence_value_2100() const;  // units of 100,000, signed

    // 2360 + 2362 added in 16 bits (wrapping), then kept in 0..200.
    int points_sum() const;

    // The latest home attendance of the per-match list at 580: entry count - 1 (count in byte
    // 576); 0 for a count of 0 or above 23. Defined with the statistics queries that read it.
    std::int32_t latest_home_attendance() const;

    // The club's assets for the licence, its shortfall against its requirements (0 or
    // negative), and how far it meets them (100 and above: met). They count the assets as the
    // finances do, so they are defined with them (finances/licence.cpp).
    std::int64_t licence_assets(const World& world) const;
    std::int64_t licence_balance(const World& world) const;
    int licence_percentage(const World& world) const;
};

}  // namespace qz
