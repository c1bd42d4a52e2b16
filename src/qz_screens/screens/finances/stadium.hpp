// The stadium pages of the office: the overview 464 (places, works, condition, damage, extra
// features, which record is shown and which is in use), the stadium pictures 249 and 510 and the
// works planner 463. The overview works on copies of the club's three stadium records; they reach
// the World when the page is left through the navigation bar, while money is booked at once.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qz_core/finances/stadium.hpp"
#include "qz_core/finances/stadium_works.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::stadium {

inline constexpr std::uint16_t kCaptionId = 9935;
inline constexpr std::uint16_t kPictureId = 9939;
inline constexpr std::uint64_t kOwnButton = 11;

// Controls of the overview 464.
inline constexpr std::uint16_t kPlaceTexts = 5846;  // 5846..5851
inline constexpr std::uint16_t kWorksTime = 5927;
inline constexpr std::uint16_t kPlaceList = 5853;
inline constexpr std::uint16_t kStageList = 6370;
inline constexpr std::uint16_t kDamageText = 5923;
inline constexpr std::uint16_t kRepair = 5918;
inline constexpr std::uint16_t kFeatureChecks = 5855;  // 5855..5860
inline constexpr std::uint16_t kLevelCombo = 5919;
inline constexpr std::uint16_t kPriceText = 5922;
inline constexpr std::uint16_t kPriceLabel = 5925;
inline constexpr std::uint16_t kBuy = 5917;
inline constexpr std::uint16_t kShownCombo = 5845;
inline constexpr std::uint16_t kInUseCombo = 5924;
inline constexpr std::uint16_t kPageOptions = 5852;
inline constexpr std::uint16_t kGroundsButton = 5861;

// Dialogs 463, 464, 249 and 510: captions, the picture control of the picture dialogs, and the
// navigation bar in place of the OK button on 464.
void patch_dialogs(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar);

// "-" for no works, classic text 4142 for one week, text 4143 with the number otherwise.
std::string duration_text(const Game& game, std::int32_t d);
// All places of the four stands.
std::int64_t total_places(const Stadium& record);
// The damage text by the record's damage counter.
std::uint16_t damage_text_id(std::uint8_t damage);
// The 12 bytes that describe how a record's stadium is drawn on its site.
StadiumLook foundation_entry(const Stadium& record);
// Extra cost of shortening works of cost `cost`: (cost / 20000) × 5000.
std::int32_t acceleration_cost(std::uint32_t cost);
// Whether the overview offers to shorten the works of a plan: more than ten weeks, no new
// stadium, a cost below 250,000,000.
bool offers_acceleration(const ::qz::stadium::WorksSummary& works);

// What the overview waits for from the child it opened.
enum class Pending : std::uint8_t { None, Navigation, Purchase, PictureOrMessage, WorksPlanner, GroundsEditor, Acceleration };

class StadiumScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    const std::vector<Stadium>& records() const { return records_; }
    const std::optional<Stadium>& shown() const { return shown_; }
    std::size_t shown_index() const { return shown_index_; }
    std::size_t in_use() const { return in_use_; }
    Pending pending() const { return pending_; }

private:
    void reload_features();
    void fill_overview(ScreenContext& context, View& view) const;
    void fill_choices(ScreenContext& context, View& view) const;
    void fill_level(ScreenContext& context, View& view) const;
    void fill_features(ScreenContext& context, View& view) const;
    void apply_edit(ScreenContext& context, View& view, const std::string& name, bool reload);
    void store_shown();
    std::vector<std::size_t> entries() const;

    std::vector<Stadium> records_;
    std::optional<Stadium> shown_;
    Pending pending_ = Pending::None;
    std::string edited_name_;
    std::uint64_t works_ = 0;
    std::int32_t extra_ = 0;
    std::size_t shown_index_ = 0;
    std::size_t in_use_ = 0;
    std::uint8_t level_ = 0;
    std::array<bool, kStadiumFeatures> wanted_{};
};

// Dialogs 249 and 510: the picture of the record in `SharedState::stadium_record`.
class StadiumPictureScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::stadium

namespace qz::screens::stadium {

// Controls of the works planner 463 (s = stand 0..3).
inline constexpr std::uint16_t kNameEdit = 5862;
inline constexpr std::uint16_t kEditB = 5890, kEditC = 5886, kEditA = 5882;
inline constexpr std::uint16_t kSpinB = 5874, kSpinC = 5870, kSpinA = 5878;
inline constexpr std::uint16_t kOptionCheck = 5894, kRoofCheck = 5901, kSecondCheck = 5902;
inline constexpr std::uint16_t kStandCost = 5863, kStandState = 5911;
inline constexpr std::uint16_t kTypeOptions = 5910, kStageOptions = 5915, kViewOptions = 5916;
inline constexpr std::uint16_t kRoofCosts = 5867, kConditionCosts = 5868, kTotalCost = 5869;
inline constexpr std::uint16_t kDuration = 5920, kCreditLine = 5921;

// Room of n places of a kind (0 B, 1 C, 2 A) in places of kind B, and the places of a kind that
// fit r room; one integer division each.
std::int64_t room_of(int kind, std::int64_t n);
std::int64_t places_in(int kind, std::int64_t r);
// A typed number: leading white space, an optional sign, the digits up to the first other
// character (none: 0), saturating far beyond any stand's room.
std::int64_t typed_number(std::string_view text);

// Dialog 463: plans works on the record in `SharedState::stadium_work` and hands the plan back
// there on OK. It books nothing.
class StadiumWorksScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;
    Transition tick(ScreenContext& context, View& view, float dt) override;
    bool ticks() const override { return true; }

    const std::optional<Stadium>& working() const { return working_; }
    std::int64_t total() const { return total_; }
    std::int64_t free_room(int stand, int kind) const { return free_[static_cast<std::size_t>(stand)][static_cast<std::size_t>(kind)]; }

private:
    const Stadium* standard(const Game& game) const;
    void refresh(ScreenContext& context, View& view);
    void stand_costs(ScreenContext& context, View& view, int s, ::qz::stadium::StandWorks& out);
    void reset_spins(ScreenContext& context, View& view) const;
    void mark_shrunk(ScreenContext& context, View& view) const;
    void read_typed(ScreenContext& context, View& view);
    bool locked(std::uint16_t id) const;
    Transition accept(ScreenContext& context, View& view);

    std::vector<std::uint16_t> locked_;
    std::optional<Stadium> working_;
    std::optional<Stadium> reference_;
    mutable std::optional<Stadium> standard_;
    std::size_t type_index_ = 0;
    std::array<std::int32_t, kStands> opening_room_{};
    std::array<std::array<std::int64_t, 3>, kStands> free_{};
    std::int64_t total_ = 0;
    std::array<bool, kStands> shrunk_{};
    std::uint8_t in_use_ = 0;
};

}  // namespace qz::screens::stadium
