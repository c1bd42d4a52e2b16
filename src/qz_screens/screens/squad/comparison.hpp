// The comparison dialogs: the pitch that sets the active club against its next opponent
// (dialog 78), where the manager gives man-marking and movement-zone instructions, and the list
// of the opponent's whole squad (dialog 476).
//
// The own side is always read from the active human's club overview in the game state; every
// change of marking, zones or the chosen defender goes into that overview and, at once, into the
// club's Team record. The screen never keeps a copy of the own overview.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/matches/marking.hpp"
#include "qz_core/world/club_overview.hpp"
#include "qz_core/world/rules/lineup.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz {
struct Team;
}

namespace qz::screens::comparison {

inline constexpr std::uint16_t kPitchDialog = 78;
inline constexpr std::uint16_t kSquadDialog = 476;
inline constexpr std::uint16_t kCaptionId = 9920;
inline constexpr std::uint16_t kListCaptionId = 9929;
inline constexpr std::uint16_t kOwnTokens = 5620;       // 5620..5630: own places 0..10
inline constexpr std::uint16_t kOpponentTokens = 5631;  // 5631..5641: opponent places 0..10
inline constexpr std::uint16_t kZoneBoxId = 9921;
inline constexpr std::uint16_t kViewSelector = 5618;
inline constexpr std::uint16_t kDefenderList = 5619;
inline constexpr std::uint16_t kCheckBit14 = 5662;
inline constexpr std::uint16_t kCheckBit13 = 5663;
inline constexpr std::uint16_t kSquadButton = 5664;
inline constexpr std::uint16_t kSquadList = 5261;
inline constexpr std::array<std::uint16_t, 6> kOwnQuantityIds = {5612, 5613, 5614, 5615, 5616, 5617};
inline constexpr std::array<std::uint16_t, 6> kOpponentQuantityIds = {1744, 1745, 1746, 1747, 1748, 1749};
inline constexpr std::array<std::uint16_t, 6> kBarIds = {1710, 1701, 1703, 1700, 1706, 1708};
inline constexpr std::array<std::uint16_t, 4> kOwnStrengthIds = {1730, 5661, 1732, 1733};
inline constexpr std::array<std::uint16_t, 4> kOpponentStrengthIds = {1734, 1735, 1736, 1737};
inline constexpr std::uint8_t kZoneShade = 48;

// Dialog 78: tokens 5620..5641 become 99x24 tips, the six bar charts paint controls, a copy of
// token 5620 becomes the zone box 9921, the caption 9920 goes first and the navigation bar last;
// the classic OK button goes. `bar`: the x positions of the navigation-bar buttons.
void patch_dialog_78(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar);

// Dialog 476: the caption 9929 goes first; the OK button stays.
void patch_dialog_476(rch::DialogMap& dialogs);

// The pitch geometry, in classic pixels. d(y) = y - floor(y / 8), also for negative y.
std::int32_t half_offset(std::int16_t y);
// The token's top-left corner: own side of the marking view, opponent side (mirrored), and own
// side of the zone view (x + 14, 63 + 5y/3).
std::pair<std::int32_t, std::int32_t> own_half_point(PitchPoint at);
std::pair<std::int32_t, std::int32_t> opponent_half_point(PitchPoint at);
std::pair<std::int32_t, std::int32_t> full_pitch_point(PitchPoint at);

// A place's zone in the zone view, cut to the pitch area x 14..509, y 24..440.
struct ZoneBox {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const ZoneBox&, const ZoneBox&) = default;
};
ZoneBox zone_box(PitchPoint at, std::uint32_t zone_word);

// The opponent place a dropped own token lands on: the own place's coordinates, the pointer's
// displacement and the opponent's places and coordinates. The first place in place order with a
// player whose token it overlaps by more than 1172 square pixels; none without one.
std::optional<std::size_t> drop_target(PitchPoint own, std::int32_t dx, std::int32_t dy,
                                       std::span<const PlaceEntry> opponent,
                                       std::span<const PitchPoint> opponent_coordinates);

// The zone word after handle `handle` (0..7, row by row without the centre) of the zone box of
// the place at `at` was dropped at (px, py). Extents stay within 160 sideways and 240 vertically;
// one that would come out negative (a token centre outside the pitch area) is stored as 0.
std::uint32_t resized_zone(PitchPoint at, std::uint32_t zone_word, std::size_t handle, std::int32_t px,
                           std::int32_t py);

// One compared quantity: its text and its bar length (at least 1).
struct Quantity {
    std::string text;
    std::int32_t bar = 1;
    friend bool operator==(const Quantity&, const Quantity&) = default;
};
// Points, value 164, strength parts A and B, cohesion (given, in tenths) and value 150 of a
// club; values of a missing record count as 0.
std::array<Quantity, 6> quantities(const ClubOverview& overview, const Team* team, std::int32_t cohesion);

// Player number and place kind of starting places first..last-1.
std::vector<PlaceEntry> place_entries(const ClubOverview& overview, const LineupRules& rules, std::size_t first,
                                      std::size_t last);
// The squad indexes of the filled starting places, in place order.
std::vector<std::uint64_t> collect_indices(const Lineup& lineup);
// The non-zero player numbers of the places.
std::vector<std::uint16_t> collect_words(std::span<const PlaceEntry> places);

// The active club's next opponent as (country index, club number): the Team record's next-match
// fields with a world, otherwise its next league fixture within 63 days.
std::optional<ClubKey> next_opponent(const Game& game, const SharedState& state);
// The overview of that club, built from the world; for a club without a Team record (or without
// a world) from its base-data squad in the first formation.
std::optional<ClubOverview> opponent_overview(const Game& game, const SharedState& state);

class ComparisonScreen : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    // 1: zone view; anything else: marking view.
    std::uint64_t view_mode() const { return view_mode_; }
    std::uint64_t selected_place() const { return selected_; }

private:
    void fill_pitch(ScreenContext& context, View& view);
    void show_marking(ScreenContext& context, View& view, std::span<const PlaceEntry> own);
    Transition drop_token(ScreenContext& context, View& view, std::size_t place, std::int32_t dx, std::int32_t dy);
    Transition resize(ScreenContext& context, View& view, std::size_t handle, std::int32_t px, std::int32_t py);

    std::optional<ClubOverview> opponent_;
    std::optional<std::vector<PlaceEntry>> opponent_places_;
    std::array<PitchPoint, 11> opponent_coordinates_{};
    std::vector<std::uint16_t> defender_numbers_;
    std::uint64_t view_mode_ = 0;
    std::uint64_t selected_ = 1;
    bool apply_on_return_ = false;
};

// Dialog 476: the opponent's squad, one row per player, coloured by his role in its line-up.
class ComparisonListScreen : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::comparison
