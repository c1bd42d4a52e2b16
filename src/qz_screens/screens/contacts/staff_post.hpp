// The staff post dialog (35): one of the club's two staff posts with the line of its holder,
// who can be offered an extension, and the staff market of the club's country, from which a
// person is chosen for a negotiation (dialog 32).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qz_screens/host/screen.hpp"
#include "qz_screens/screens/contacts/staff.hpp"

namespace qz::screens::contacts {

inline constexpr std::uint16_t kStaffPostDialog = 35;
inline constexpr std::uint16_t kStaffHeading = 1375;
inline constexpr std::uint16_t kStaffList = 1359;
inline constexpr std::uint16_t kHolderLine = 1362;
inline constexpr std::uint16_t kHolderButton = 1361;

// The market persons of that kind for the active club's country slot that this human may talk
// to, best rated first (by the pairwise swaps the classic list uses), without those who refused
// him and those under a coaching contract.
std::vector<StaffRow> person_rows(const Game& game, const SharedState& state, int kind);
// The tab-separated text of a row.
std::string staff_row_text(const Game& game, const StaffRow& row, int kind);
// The threshold below which the holder's salary makes him refuse an extension.
std::int64_t extension_threshold(int kind, std::uint8_t rating);

class StaffPostScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    int kind() const { return kind_; }

private:
    void fill_rows(ScreenContext& context, View& view);
    Transition offer_extension(ScreenContext& context);

    std::uint8_t kind_ = 0;
    bool negotiating_ = false;
    bool extending_ = false;
};

}  // namespace qz::screens::contacts
