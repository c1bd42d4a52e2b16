// The training camp dialogs: 488 shows the camps as markers on a map, 285 one camp's details for
// confirmation, 50 the camps of a group to choose from. The year planner opens 488 for a day of
// the season; 488 closes with the chosen camp's index + 1.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "qz_core/world/base_data.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::camp {

inline constexpr std::uint16_t kFirstMarkerId = 100;
inline constexpr std::uint16_t kMarkerPicture = 3113;
inline constexpr std::uint16_t kMarkerHoverPicture = 3114;
inline constexpr std::uint16_t kRareMarker = 6156;
inline constexpr std::uint16_t kRarePicture = 3115;
inline constexpr std::uint16_t kTakenText = 4588;
inline constexpr float kTipDelay = 0.8f;

// One training camp of the base data.
struct CampEntry {
    std::int32_t cost = 0;
    std::int16_t x = 0;  // below 0: no marker on the map
    std::int16_t y = 0;
    std::int16_t year = 0;  // the camp can be chosen when below 1 or below the season year
    std::uint16_t area_id = 0;  // a clickable control of the map that also stands for the camp
    std::int16_t group = 0;     // above 0: the camp offers the other camps of its group
    std::uint16_t name = 0;     // classic text id
    std::uint8_t picture_a = 0;
    std::uint8_t stars = 0;
    std::uint8_t picture_b = 0;
    bool rare = false;  // hidden while the season's draw is not 0

    friend bool operator==(const CampEntry&, const CampEntry&) = default;
};

// The camp of one 56-byte record of the base data's camp table. The group is the record's word F
// and the name its word G; the other fields follow the record's order: cost, x, y, year and area
// id are words A to E, pictures and stars the first three bytes, the rare flag the fourth byte.
CampEntry camp_of(const YearTableEntry& entry);
// Every camp of the base data, in table order; none without base data.
std::vector<CampEntry> camp_table(const BaseData* base);
// Whether the camp may be picked in the season of year `season_year`.
bool is_open(const CampEntry& camp, std::int32_t season_year);
// Up to three other camps of the camp's group (above 0), in table order.
std::vector<std::size_t> group_list(std::span<const CampEntry> camps, std::size_t camp);

// Dialogs 285, 488 and 50: each gets the caption 9924; 488 gets one marker button per camp with a
// place on the map (control id 100 + index, pictures 3113 and 3114, 8 x 8 pixels at its place).
void patch_dialogs(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar, const BaseData* base);

// The map of camps (488).
class CampScreen final : public DialogScreen {
public:
    using Pending = std::variant<std::monostate, std::size_t, std::vector<std::size_t>>;

    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;
    Transition tick(ScreenContext& context, View& view, float dt) override;
    bool ticks() const override { return true; }

    const Pending& pending() const { return pending_; }
    std::uint64_t day() const { return day_; }

private:
    Transition select(const ScreenContext& context, std::size_t camp);

    std::optional<TargetKey> hovered_;
    float rest_ = 0.0f;
    Pending pending_;
    std::uint64_t day_ = 0;
};

// A camp's details for confirmation (285).
class DetailsScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

// The camps of a group (50).
class GroupScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::camp
