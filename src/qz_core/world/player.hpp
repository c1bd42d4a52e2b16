// The record of one footballer: 820 stored bytes. Player ids are slot numbers; slot 0 is no
// player, ids 1..17000 are the game's players and the slots above 17000 are handled specially
// by the code that meets them.
//
// Offsets are stored offsets. The classic program's object began with 32 bytes the savegame
// does not hold, so the generic accessors `byte_at` ... `bytes20_at` take classic offsets
// (stored + 32).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "qz_core/world/date.hpp"
#include "qz_core/world/records.hpp"
#include "qz_files/save_layout.hpp"

namespace qz {

inline constexpr std::size_t kPlayersPerBlock = 1000;
inline constexpr std::uint16_t kNoPersonLink = 17000;
inline constexpr int kCareerEntries = 15;
inline constexpr int kCareerEntrySize = 20;

// clang-format off
#define QZ_PLAYER_FIELDS(R, RW, W, F)                                                  \
    /* career history: 15 entries of 20 bytes from 0, their number at 498 */           \
    F(career_entries, records::U8s<300>, 0)                                            \
    R(value_thousands, records::U16, 304)                                              \
    R(money_hundreds, records::U16, 306)                                               \
    R(money_value, records::U16, 308)                                                  \
    R(asking_price, records::U16, 310)                                                 \
    RW(contract_word, set_contract_word, records::U16, 316)                            \
    RW(flags_318, set_flags_318, records::U16, 318)                                    \
    F(birth_day, records::U8, 328)                                                     \
    F(birth_month, records::U8, 329)                                                   \
    F(birth_year, records::U16, 330)                                                   \
    RW(flags_400, set_flags_400, records::U32, 400)                                    \
    RW(status_word, set_status_word, records::I32, 404)                                \
    R(money_408, records::I32, 408)                                                    \
    R(person_link, records::U16, 412)                                                  \
    RW(first_name_index, set_first_name_ref, records::U16, 414)                        \
    R(surname_ref, records::U16, 416)                                                  \
    R(single_name_ref, records::U16, 418)                                              \
    R(abilities, records::U16, 420)                                                    \
    RW(trait_flags, set_trait_flags, records::U32, 424)                                \
    R(word_428, records::U16, 428)                                                     \
    F(capped_value, records::U16, 430)                                                 \
    RW(value_word, write_pair_432, records::Packed<6>, 432)                            \
    R(season_code, records::U16, 440)                                                  \
    R(per_game_total, records::U16, 448)                                               \
    R(season_tab_f, records::U16, 466)                                                 \
    F(date_count, records::U16, 470)                                                   \
    RW(value_472, set_terms, records::Packed<6>, 472)                                  \
    RW(salary_word, read_pair_478, records::Packed<6>, 478)                            \
    R(related_player, records::U16, 484)                                               \
    RW(word_486, set_pair_486, records::U16, 486)                                      \
    R(read_pair_488, records::Packed<4>, 488)                                          \
    R(private_value_a, records::I32, 492)                                              \
    R(figure_498, records::I16, 498)                                                   \
    F(career_count, records::I16, 498)                                                 \
    R(figure_500, records::U16, 500)                                                   \
    R(bits_504, records::U16, 504)                                                     \
    R(word_506, records::U16, 506)                                                     \
    R(category, records::U8, 508)                                                      \
    R(position, records::Packed<3>, 509)                                               \
    F(further_positions, records::U8s<2>, 510)                                         \
    RW(club, set_club, records::U16, 512)                                              \
    R(class_514, records::U8, 514)                                                     \
    RW(nationality, set_contact_mark, records::U8, 517)                                \
    R(value_518, records::U8, 518)                                                     \
    R(injury_kind, records::U8, 520)                                                   \
    R(season_tab_g, records::U8, 522)                                                  \
    R(season_cards, records::Packed<3>, 524)                                           \
    R(season_tab_b, records::U16, 527)                                                 \
    R(counts_529, records::Packed<3>, 529)                                             \
    R(last_card, records::U8, 532)                                                     \
    R(counts_533, records::Packed<3>, 533)                                             \
    R(season_tab_c, records::U8, 536)                                                  \
    R(season_goals, records::Packed<3>, 540)                                           \
    R(goals_543, records::U8, 543)                                                     \
    R(season_value_544, records::U8, 544)                                              \
    R(stat_column_c, records::Packed<5>, 545)                                          \
    F(stat_column_c_bytes, records::U8s<5>, 545)                                       \
    R(count_550, records::U8, 550)                                                     \
    R(season_assists, records::U8, 551)                                                \
    R(stat_pair_a, records::U8, 552)                                                   \
    R(stat_column_a, records::U8, 553)                                                 \
    R(season_value_554, records::U8, 554)                                              \
    R(value_555, records::U16, 555)                                                    \
    R(season_tab_a, records::U16, 557)                                                 \
    R(season_games, records::U8, 561)                                                  \
    R(stat_column_b, records::U8, 562)                                                 \
    R(value_563, records::U8, 563)                                                     \
    R(stat_pair_b, records::U16, 564)                                                  \
    R(training_value_572, records::U8, 572)                                            \
    R(cup_match_count, records::Packed<5>, 575)                                        \
    R(season_value_581, records::U8, 581)                                              \
    R(flag_582, records::U8, 582)                                                      \
    R(season_value_583, records::U8, 583)                                              \
    R(season_tab_e, records::U8, 584)                                                  \
    RW(bits_587, set_bits_587, records::U8, 587)                                       \
    F(doping_state, records::U8, 589)                                                  \
    RW(flags_591, set_flags_591, records::U8, 591)                                     \
    RW(bits_593, set_bits_593, records::U8, 593)                                       \
    R(last_match_mark, records::U8, 595)                                               \
    R(honours_value_603, records::U8, 603)                                             \
    R(private_value_606, records::U8, 606)                                             \
    R(private_value_607, records::U8, 607)                                             \
    RW(foot_flags, set_squad_flags, records::U8, 610)                                  \
    R(private_value_611, records::U8, 611)                                             \
    R(private_value_b, records::U8, 612)                                               \
    R(value_614, records::U8, 614)                                                     \
    R(value_616, records::Packed<5>, 616)                                              \
    R(private_value_621, records::U8, 621)                                             \
    /* the seven component values 623..629, each 0..120 */                             \
    F(components, records::U8s<7>, 623)                                                \
    R(value_628, records::U8, 628)                                                     \
    RW(value_630, set_value_630, records::U8, 630)                                     \
    RW(value_633, set_match_counters, records::U8s<14>, 633)                           \
    R(value_647, records::U8, 647)                                                     \
    R(season_tab_d, records::U8, 648)                                                  \
    R(copy_block_649, records::U8s<20>, 649)                                           \
    F(yearly_history, records::U8s<20>, 649)                                           \
    R(info_block, records::U8s<20>, 669)                                               \
    F(info_values, records::U8s<20>, 669)                                              \
    R(season_page_values, records::U8s<26>, 689)                                       \
    RW(matchday_values, write_matchday_values, records::U8s<46>, 715)                  \
    RW(matchday_marks, write_matchday_marks, records::U8s<46>, 761)                    \
    R(value_811, records::U8, 811)                                                     \
    RW(value_812, set_value_812, records::U8, 812)                                     \
    R(match_count, records::U8, 814)                                                   \
    R(youth_list_value, records::U8, 818)                                              \
    W(set_value_819, records::U8, 819)
// clang-format on

struct Player {
    QZ_RECORD(Player, 820);
    QZ_RECORD_FIELDS(QZ_PLAYER_FIELDS);

    // Generic access by classic offset (stored offset + 32).
    std::uint8_t byte_at(int classic) const;
    std::uint16_t word_at(int classic) const;
    std::uint32_t dword_bytes_at(int classic) const;  // four bytes, first lowest
    void set_byte_at(int classic, std::uint8_t value);
    void set_word_at(int classic, std::uint16_t value);
    void set_dword_at(int classic, std::uint32_t value);
    records::I16s<8> eight_words_at(int classic) const;
    records::U8s<20> bytes20_at(int classic) const;

    // Kept at most 10000: every writer of this value clamps, so the setter does it for them.
    std::uint16_t capped_430() const;
    void set_capped_430(std::uint16_t value);
    // Number of dates in use in the private list at 340, limited to 0..5.
    std::uint16_t word_470() const;

    // Day (328), month (329) and year (330); none when they form no calendar date.
    std::optional<Date> birth_date() const;
    // Start date of the newest career entry; none when the career count is below 1 or the
    // bytes form no date.
    std::optional<Date> history_last_date() const;  // a count above 15 reads entry 14

    // Opens a career entry for a move to a club: with 15 entries already, entry 0 is dropped
    // and the others move down. The amount (a fee, negative when the club was paid to take the
    // player) is stored in thousands, divided toward zero, as the low 24 bits of that number.
    void open_history_entry(const Date& today, std::int32_t amount, std::uint8_t country,
                            std::uint8_t club_number);

    // What a move to another club resets: the listed and other move bits of 591, the keep bit
    // of 587 (all of 587 unless `keep`), the season's marks and links, the component values
    // 623..625 back to 100, some status bits; byte 630 gets the new overall value.
    void reset_after_transfer(bool keep);
    // Writes today's date as the end date of the newest career entry; nothing without one.
    void close_history_entry(const Date& today);

    // Appends a 4-bit value to the development history (669..688, two values a byte, low
    // nibble first); when it is full the oldest byte is dropped.
    void append_info_value(std::uint8_t value);

    // Season end: for a player with at least one career entry, appends the sum of 545..549
    // (at most 63, bit 7 set) to the yearly history 649..668, dropping the oldest year when
    // it is full. Gives whether a value was appended.
    bool append_yearly_history();

    // The seven current values: the stored 623..629 with the lowerings of the condition flags
    // (u32 400) and the boosts of the flags and of a manager link (u16 484 above 17000) applied
    // to the first three. Values 3..6 are the stored bytes.
    std::array<std::int32_t, 7> effective_abilities() const;
    // The overall value that belongs in byte 630: the sum of the effective values less 600
    // (595 when the low nibble of the doping byte 589 is 5, 590 when it is 6 or 7), in 0..120.
    // The caller stores it.
    std::uint8_t overall_strength() const;
    // 10 x strength, the set bits among ability bits 0..10, and 5 for any of trait bits 0, 8, 16.
    std::int32_t rank_value() const;
    // Clears the given bits of the flags word and stores the new overall value.
    void clear_flags(std::uint32_t mask);
    // Sets bits of the flags word by their groups: for every bit i set in `bits` (in increasing
    // order, only for i below the number of masks), the bits of masks[i] are cleared and bit i
    // is set, so a bit replaces the others of its group. Stores the new overall value.
    void set_flag_bits(std::span<const std::uint32_t> masks, std::uint32_t bits);
    // Adds n to the fitness byte 627 (kept in 0..120) and stores the new overall value.
    void add_to_fitness(std::int32_t n);
    // Adds n to the first ability byte 623 (kept in 0..120) and stores the new overall value.
    void add_to_ability(std::int32_t n);

    // The training day's further position: when byte 510 is 0, draws `below(400)`; a draw of 0
    // sets 510 to 2 unless byte 511 is 2 or the position is 1 or 2. The draw comes before the
    // positions are looked at, so a goalkeeper draws too; nothing is drawn when 510 is set.
    template <class Below>
    void consider_further_position(Below&& below) {
        const auto further = get(further_positions, "consider_further_position");
        if (further[0] != 0) return;
        if (below(400) != 0) return;
        const auto pos = static_cast<std::uint8_t>(position());
        if (further[1] == 2 || pos == 1 || pos == 2) return;
        put(further_positions, {2, further[1]}, "consider_further_position");
    }

    // The form grade, roughly 0..15: the base strength of the line-up rules from the inputs at
    // 430 (lowered by bit 11 of 404) and 432..437, with the signed byte 819 in place of the skill.
    std::int32_t form_grade() const;
    // The season average times ten: the total at 448 x 10 over the matches at 603; 100 (10.0)
    // before the first counted match.
    std::int32_t season_average() const;
    // Age in whole years on the date; 0 without a valid birth date and never negative.
    std::int32_t age_on(const Date& date) const;
    // The outlook class 0..4 for the given age and season average: 0 and 1 when the loss score
    // wins (0 the steeper decline), 3 and 4 when the gain score wins, 2 when the winner is small.
    std::uint8_t development_outlook(std::int32_t age, std::int32_t season_average) const;
    // "+" when ten times the form grade is above the season average, "-" below it, " " equal.
    std::string_view form_trend() const;

    // Pairs (id, position byte 509) in the order of the ids; an id of 0 or past the slots gets
    // position 0.
    static std::vector<std::pair<std::uint16_t, std::uint8_t>> position_filter(
        std::span<const Player> players, std::vector<std::uint16_t> ids);

    // Age class of a player against the current year: 0 below 15, 1 for 15 and 16, 2 above,
    // the age counting one more for a birthday before July. An id of 0 or past the slots
    // matches class 0 only.
    static bool age_class_matches(std::span<const Player> players, std::uint16_t id,
                                  int wanted_class, int current_year);
};

}  // namespace qz
