// The formations dialog (244), where the manager picks one of his own formations: the option
// control 3386 lists their names, and eleven markers (9940..9950) stand at the pitch positions of
// the chosen one, each naming the position class of the pitch zone it stands in. The option
// control 3387 is shown without function. OK answers the chosen formation's index (the office
// hub then applies it to the line-up), Cancel answers cancel.
#pragma once

#include <cstdint>
#include <span>

#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz {
struct LineupRules;
}

namespace qz::screens::formations {

inline constexpr std::uint16_t kFormationsDialog = 244;
inline constexpr std::uint16_t kCaptionId = 9921;
inline constexpr std::uint16_t kNames = 3386;
inline constexpr std::uint16_t kUnusedOptions = 3387;
inline constexpr std::uint16_t kFirstMarker = 9940;
inline constexpr std::size_t kMarkers = 11;

// Dialog 244: the empty caption 9921 in front and the eleven markers at the end, 99 x 24 each,
// placed by the first formation of `rules` (all at the pitch's corner without one). `bar` is not
// used.
void patch_dialog(rch::DialogMap& dialogs, std::span<const std::uint16_t> bar, const LineupRules* rules);

// The markers of the manager's formation `formation`; nothing without a running game, a current
// human or past his formations.
void show_markers(std::size_t formation, ScreenContext& context, View& view);

class FormationsScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

    std::uint64_t selected() const { return selected_; }

private:
    std::uint64_t selected_ = 0;
};

}  // namespace qz::screens::formations
