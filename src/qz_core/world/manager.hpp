// The record of one human manager (slots 0 to 3): 8504 bytes. His names, birthday and club,
// level and abilities, the values that talks, contacts and the board move, his private money and
// the illegal-deals figures, his training programs and long-term plan, his portrait and a set of
// option bits.
//
// Offsets are stored offsets. Texts are Windows-1252 bytes ended by the first NUL or by the end
// of their field. Fields that nothing reads or writes are carried unchanged from the loaded save
// to the written one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "qz_core/world/date.hpp"
#include "qz_core/world/records.hpp"

namespace qz {

inline constexpr int kWeekPlanEntries = 50;
inline constexpr std::size_t kWeekPlanEntrySize = 58;
inline constexpr std::size_t kTrainingPlanSize = 918;
inline constexpr std::size_t kCalendarEntrySize = 54;
inline constexpr int kManagerLevels = 16;

// clang-format off
#define QZ_MANAGER_FIELDS(R, RW, W, F)                                                 \
    F(first_name_field, records::U8s<10>, 0)                                           \
    F(last_name_field, records::U8s<18>, 10)                                           \
    /* 0 = no club; with the club number it selects the club's Team record */          \
    R(club_country, records::U16, 30)                                                  \
    R(club_number, records::U16, 32)                                                   \
    /* 0..15; selects the row of the ability table */                                  \
    R(level, records::U8, 35)                                                          \
    RW(career_training_state, set_career_training_state, records::Packed<3>, 39)       \
    RW(career_training_value, set_career_training_value, records::U16, 44)             \
    R(birth_day, records::U8, 46)                                                      \
    R(birth_month, records::U8, 47)                                                    \
    R(birth_year, records::U16, 48)                                                    \
    /* 16 rows of seven i16, row r for level r */                                      \
    F(abilities, records::I16s<16 * 7>, 52)                                            \
    /* bits 0..6 an option value, bit 7 a flag */                                      \
    RW(option_word, set_option_word, records::U16, 276)                                \
    RW(private_total, set_private_total, records::I32, 280)                            \
    /* read by the season settlement, the manager information and the board */         \
    R(value_286, records::U16, 286)                                                    \
    RW(talk_values, set_talk_values, records::Packed<3>, 294)                          \
    /* the club of a pending job offer or link: its country (0 = none) and number */   \
    R(job_country, records::U8, 304)                                                   \
    R(job_club, records::U16, 306)                                                     \
    R(contact_count, records::U16, 370)                                                \
    /* bit 0: the board has granted money this season */                                \
    RW(grant_byte, set_grant_byte, records::U8, 377)                                   \
    R(career_start_month, records::U8, 381)                                            \
    R(career_start_year, records::U16, 382)                                            \
    R(grant_count, records::I16, 384)                                                  \
    /* 0..100 */                                                                       \
    RW(standing, set_standing, records::I16, 388)                                      \
    F(standing_part_a, records::U8, 390)                                               \
    F(standing_part_b, records::U8, 391)                                               \
    F(standing_part_c, records::U8, 392)                                               \
    F(standing_part_d, records::U8, 393)                                               \
    F(trophy_bytes, records::U8s<6>, 394)                                              \
    F(trophy_value, records::I32, 400)                                                 \
    /* the same ten bytes as the board's standing history */                           \
    R(history_bytes, records::U8s<10>, 394)                                            \
    /* the board's percentage and its second request (bit 0) */                        \
    RW(board_percent, set_board_percent, records::I16, 408)                            \
    RW(board_request, set_board_request, records::U8, 410)                             \
    RW(private_money, set_private_money, records::I32, 412)                            \
    RW(share_a, set_share_a, float, 416)                                               \
    RW(share_b, set_share_b, float, 420)                                               \
    RW(deal_flags, set_deal_flags, records::U32, 424)                                  \
    /* a human number 1..4 */                                                          \
    W(set_deal_value_a, records::U16, 432)                                             \
    RW(trainee_id, set_trainee_id, records::U16, 434)                                  \
    W(set_deal_value_b, records::U16, 436)                                             \
    /* two u16 read as one i32 and written from one 32-bit value, low half first */    \
    R(deal_pair, records::I32, 438)                                                    \
    W(set_deal_pair, records::U32, 438)                                                \
    /* the private life page: the partner's picture step, first name (its number from 1, */ \
    /* 0 = no partner, and its list) and birthday, and the levels of three possessions */ \
    R(partner_picture, records::I16, 452)                                              \
    R(partner_name, records::U8, 454)                                                  \
    R(partner_name_list, records::U8, 455)                                             \
    R(partner_birth_day, records::U8, 456)                                             \
    R(partner_birth_month, records::U8, 457)                                           \
    R(partner_birth_year, records::U16, 458)                                           \
    RW(possession_levels, set_possession_levels, records::U8s<3>, 464)                 \
    /* bit 3: the board has granted money */                                            \
    RW(grant_word, set_grant_word, records::U16, 496)                                  \
    RW(honours_flag, set_honours_flag, records::U16, 744)                              \
    /* the office hub's entries, n at 762 + 54 n */                                    \
    F(calendar_entries, records::U8s<kCalendarEntrySize>, 762)                         \
    /* 18 programs of 51 bytes, encoded by the training code */                        \
    F(training_plans, records::U8s<kTrainingPlanSize>, 1238)                           \
    F(week_plans, records::U8s<kWeekPlanEntries * kWeekPlanEntrySize>, 2156)           \
    W(set_individual_byte, records::U8, 5288)                                          \
    /* the youth setting of the youth squad dialog, 0..6 */                             \
    RW(youth_setting, set_youth_setting, records::U8, 5289)                            \
    W(set_individual_triple, records::Packed<3>, 5290)                                 \
    /* qualification bits (not aligned) */                                             \
    F(qualifications, records::U32, 6601)                                              \
    /* bit 0x1000: the board was asked for money */                                     \
    RW(request_bits, set_request_bits, records::U32, 7964)                             \
    F(portrait_field, records::U8s<64>, 7968)                                          \
    RW(market_setting_a, set_market_setting_a, records::U16, 8002)                     \
    RW(career_training_extra, set_career_training_extra, records::U16, 8038)           \
    RW(market_setting_b, set_market_setting_b, records::U16, 8046)                     \
    RW(market_setting_c, set_market_setting_c, records::U16, 8048)                     \
    /* a day of the season the board named; 0 once it has passed */                    \
    RW(board_date, set_board_date, records::U16, 8072)                                 \
    /* the board's answers to a meeting: how many, and one this week */                \
    RW(board_asked, set_board_asked, records::U8, 8084)                                \
    RW(board_asked_flag, set_board_asked_flag, records::U8, 8085)                      \
    F(option_bits_word, records::U32, 8492)
// clang-format on

struct Manager {
    QZ_RECORD(Manager, 8504);
    QZ_RECORD_FIELDS(QZ_MANAGER_FIELDS);

    // One week of the long-term training plan (58 bytes at 2156 + 58 w).
    struct WeekPlan {
        bool flag = false;                  // any non-zero byte reads as set; stored as 1 or 0
        std::array<std::uint8_t, 3> values{};
        std::int16_t first = 0;
        std::int16_t second = 0;
        std::string name;                   // the program's name: at most 29 bytes are stored
        std::string text;                   // at most 19 bytes are stored

        friend bool operator==(const WeekPlan&, const WeekPlan&) = default;
    };

    struct Trophies {
        std::array<std::uint8_t, 6> bytes{};
        std::int32_t value = 0;

        friend bool operator==(const Trophies&, const Trophies&) = default;
    };

    using AbilityRow = std::array<std::int16_t, 7>;

    std::string first_name() const;
    std::string last_name() const;

    // The birthday of bytes 46..49, or none when they form no date.
    std::optional<Date> birth_date() const;
    // Age in whole years on the date (a birthday counts from its own day on); 0 without a valid
    // birth date and never negative.
    std::int32_t age_on(const Date& date) const;

    // The file name of the manager's portrait, as the savegame holds it. It is savegame text,
    // not a path: code that opens the picture must accept it only as a plain file name inside
    // the portrait folder (files::join_plain, which refuses separators, drives and "..").
    std::string portrait() const;

    // Row r holds the seven ability values of level r.
    std::array<AbilityRow, kManagerLevels> ability_table() const;
    Trophies trophies() const;

    // The 18 training programs, written only when exactly 918 bytes are given; any other
    // length changes nothing.
    void set_training_plan(std::span<const std::uint8_t> bytes);

    // Writes the hub's 44-byte value into the first 44 bytes of calendar entry n and keeps the
    // entry's last 10 bytes.
    void set_calendar_entry(int n, const records::U16s<22>& value);

    // Week w of the long-term plan; w above 49 means week 49.
    WeekPlan week_plan(int w) const;
    // Texts are encoded as Windows-1252 and cut to their field, leaving room for the
    // terminating NUL; the rest of each field is zero-filled.
    void set_week_plan(int w, const WeekPlan& entry);

    // Standing + the four standing components (388..393), kept in 0..100.
    int standing_total() const;
    // The level adjusted by the qualification bits, kept in 0..15.
    int effective_level() const;

    // Option bits at 8492; every setter leaves the other bits as they are.
    void set_low_option_bits(std::uint32_t value);  // bits 0..3
    std::uint32_t option_bits() const;              // bits 6..7
    void set_option_bits(std::uint32_t choice);     // bits 6..7
    void set_option_bit8(bool flag);

    // Generic access by stored offset.
    std::uint32_t triple_at(std::int64_t offset) const;     // three bytes, first lowest
    std::uint64_t six_bytes_at(std::int64_t offset) const;  // six bytes, first lowest
    std::uint8_t byte_at(std::int64_t offset) const;
    std::uint16_t word_at(std::int64_t offset) const;
    std::uint32_t dword_at(std::int64_t offset) const;
    void set_byte_at(std::int64_t offset, std::uint8_t value);
    void set_word_at(std::int64_t offset, std::uint16_t value);
    void set_dword_at(std::int64_t offset, std::uint32_t value);
};

}  // namespace qz
