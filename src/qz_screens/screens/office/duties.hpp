// The duties dialog 418: the six duty lists of the manager's club, one tab each, as a table of
// up to 35 players in rank order. Selecting a row puts that player first; the lists are stored
// in the club overview and in the club's Extra record when the tab changes and on OK. Replacing
// the holder of duty slot 5 during the season costs the replaced player 30 points of his first
// ability value.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::duties {

inline constexpr std::uint16_t kCaptionId = 9925;
inline constexpr std::uint16_t kMarkerId = 9951;
inline constexpr std::uint16_t kTabs = 5340;
inline constexpr std::uint16_t kTable = 5339;
inline constexpr std::uint16_t kSummary = 5341;

// The duty slot each tab shows.
inline constexpr std::array<std::size_t, 6> kTabSlots = {1, 3, 0, 2, 4, 5};

// Dialog 418: the caption 9925 at position 0 and the info marker 9951 (a pop-up list with an
// empty rectangle) at position 1.
void patch_dialog(rch::DialogMap& dialogs);

class DutiesScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    const std::vector<std::uint64_t>& order() const { return order_; }

private:
    void rebuild(ScreenContext& context, View& view);
    void fill_rows(ScreenContext& context, View& view);
    void store(ScreenContext& context);
    void hide_marker(ScreenContext& context, View& view);

    std::optional<std::uint64_t> holder_;  // the first of duty list 5 when the dialog opened
    std::size_t tab_ = 0;
    std::vector<std::uint64_t> order_;
    std::optional<std::uint64_t> marked_;  // the squad index of the row the marker stands on
    std::optional<std::uint16_t> info_;    // the player information page opened from here
};

// The summary of a duty's record: the club name, attempts, successes, failures and the success
// share with one decimal; four "-" for no attempts.
std::string summary_text(const std::string& club, std::uint32_t attempts, std::uint32_t successes);

}  // namespace qz::screens::duties
