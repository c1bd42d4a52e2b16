// The club's stadium: up to three records per club (one per stadium object of the grounds),
// each with four stands of three kinds of places, roof and form flags, wear and works counters,
// equipment and damage. Record 0 is the main stadium whose capacity matches and ticket sales
// read. The stadium screens work on copies and store them back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qz_core/world/records.hpp"
#include "qz_core/world/rules/stadium.hpp"
#include "qz_files/exe.hpp"
#include "qz_files/result.hpp"

namespace qz {

struct World;
struct Team;
struct CalendarTemplate;

inline constexpr std::size_t kStadiumRecords = 3;
inline constexpr int kStands = 4;
inline constexpr int kStadiumFeatures = 6;

// clang-format off
#define QZ_STADIUM_FIELDS(R, RW, W, F)                                                 \
    R(kind, records::U16, 0)                                                           \
    F(name_bytes, records::U8s<30>, 2)                                                 \
    F(second_name_bytes, records::U8s<24>, 32)                                         \
    RW(capacity, set_capacity, records::I32, 60)                                       \
    F(places_a_field, records::U16s<4>, 64)                                            \
    F(places_b_field, records::U16s<4>, 72)                                            \
    F(places_c_field, records::U16s<4>, 80)                                            \
    F(wear_field, records::U8s<4>, 88)                                                 \
    F(works_field, records::U8s<4>, 92)                                                \
    RW(stand_flags, set_stand_flags, records::U16, 96)                                 \
    RW(feature_bits, set_feature_bits, records::U16, 100)                              \
    RW(equipment_level, set_equipment_level, records::U8, 102)                         \
    RW(damage, set_damage, records::U8, 104)                                           \
    F(placement_a, records::U8, 106)                                                   \
    F(placement_b, records::U8, 107)                                                   \
    F(placement_x, records::U16, 108)                                                  \
    F(placement_y, records::U16, 110)                                                  \
    F(placement_flag_field, records::U16, 112)
// clang-format on

struct Stadium {
    QZ_RECORD(Stadium, 208);
    QZ_RECORD_FIELDS(QZ_STADIUM_FIELDS);

    std::string name() const;
    // Clears the name and writes at most the first 29 Windows-1252 bytes of the text.
    void set_name(std::string_view text);
    std::string second_name() const;

    std::uint16_t places_a(int s) const;
    std::uint16_t places_b(int s) const;
    std::uint16_t places_c(int s) const;
    void set_places_a(int s, std::uint16_t v);
    void set_places_b(int s, std::uint16_t v);
    void set_places_c(int s, std::uint16_t v);
    // b, c, a.
    std::array<std::uint16_t, 3> stand_places(int s) const;
    // The stand's size in standard units: b + c x 20 / 13 + a x 10 / 3.
    std::int32_t stand_capacity(int s) const;
    std::uint8_t wear(int s) const;
    void set_wear(int s, std::uint8_t v);
    std::uint8_t works(int s) const;
    void set_works(int s, std::uint8_t v);
    int wear_stage(int s) const;
    bool works_running() const;
    std::uint8_t longest_works() const;

    bool roofed(int s) const;
    void set_roofed(int s, bool on);
    bool form(int s) const;
    void set_form(int s, bool on);
    bool third_flag(int s) const;
    void set_third_flag(int s, bool on);
    bool has_feature(int i) const;

    bool placement_flag() const;
    void set_placement(std::uint16_t x, std::uint16_t y, std::uint16_t flag);

    // Capacity := per stand without works, (b + c + a) x factor(wear stage) / 100.
    void recompute_capacity();
    // Clears status bit 0x0002 unless every stand has 6,000..17,999 units, a roof and its form.
    void update_feature_flags();
    // The price of the wanted features not yet bought plus the wanted equipment level, and what
    // the level given up returns.
    std::pair<std::int64_t, std::int64_t> feature_cost(const std::array<bool, kStadiumFeatures>& wanted,
                                                       std::uint8_t level) const;

private:
    void set_flag_bit(int bit, bool on);
};

struct CapacitySummary {
    std::int32_t b_open = 0;
    std::int32_t b_roofed = 0;
    std::int32_t c_open = 0;
    std::int32_t c_roofed = 0;
    std::int32_t a_all = 0;
    std::int32_t total = 0;
    friend bool operator==(const CapacitySummary&, const CapacitySummary&) = default;
};

struct StadiumPictureState {
    std::uint8_t drawn = 0;
    std::uint8_t whole_picture = 0;
    std::uint8_t placement_shown = 0;
    std::uint8_t has_stadium = 0;
    std::array<std::uint8_t, 4> forms{};     // stands 2, 3, 1, 0
    std::array<std::uint8_t, 4> pictures{};  // stands 2, 3, 1, 0
    friend bool operator==(const StadiumPictureState&, const StadiumPictureState&) = default;
};

namespace stadium {

// The team index of a club's stadium block: the country's first-team index plus the club
// number; none for a negative first-team index or an unknown country.
std::optional<std::size_t> team_index(const World& world, std::uint8_t country, std::uint8_t club);

// The club's three records, or none: no first-team index, no block, or one under 624 bytes.
std::optional<std::array<Stadium, kStadiumRecords>> load_stadium(const World& world, std::uint8_t country,
                                                                 std::uint8_t club);

// Writes back the first `count` records, each only where the block holds it, and keeps the
// World's stadium list (name and capacity of record 0) in step.
void store_stadium(World& world, std::uint8_t country, std::uint8_t club,
                   const std::array<Stadium, kStadiumRecords>& records, std::size_t count);

// The value of an equipment level: 0, 5, 300, 1,000, 6,000 for levels 0..4, 0 above.
std::int64_t equipment_value(std::uint8_t level);

CapacitySummary capacity_summary(const Stadium& record);
std::uint8_t stand_picture(const Stadium& record, int s);
StadiumPictureState picture_state(const Stadium& record);

// Books the features and the level: the refund into current sheet field 184, the cost into the
// stadium costs (Team i64 1328), their difference into the stadium investment (Team 1872).
void buy_feature(Team& team, Stadium& record, const std::array<bool, kStadiumFeatures>& wanted, std::uint8_t level);

// Bookings of stadium money: into the stadium costs (Team i64 1328, wrapping) and into the
// stadium investment (Team i32 1872, its low 32 bits).
void add_stadium_costs(Team& team, std::int64_t amount);
void add_investment(Team& team, std::int64_t amount);

// Repairs the damage and books its cost into the stadium costs.
void settle_damage(Team& team, Stadium& record);

// The two bytes of the cup fixture between the clubs when the first club's next match day is
// the second leg of a cup round; the first club is the home side when its next-match info is set.
std::optional<std::array<std::uint8_t, 2>> club_competition_value(const World& world, const Team& first,
                                                                  const Team& second,
                                                                  std::span<const std::uint8_t> round_table,
                                                                  const CalendarTemplate& calendar);

// The number of teams of the club's league: 18 outside the active countries' levels 0..5 or
// without a league block, 0 for a block too short to hold it.
std::uint16_t league_figure(const World& world, const Team& team);

// The league block's matchdays with results and, for the active countries' levels 0..5, the
// matchdays to count (0 where the block does not hold them).
std::pair<std::uint16_t, std::uint16_t> league_figures(const World& world, const Team& team);

}  // namespace stadium
}  // namespace qz
