// The training rooms dialog (407): the squad shared out among 20 double rooms and one place
// outside them. Names are dragged from place to place; each room is coloured by how its two
// players go together; OK writes every player's room into his record.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::training::rooms {

inline constexpr std::uint16_t kDialog = 407;
inline constexpr std::uint16_t kCaptionId = 9924;
inline constexpr std::size_t kPlaces = 41;       // 40 room places, two to a room, then the outside place
inline constexpr std::size_t kOutsidePlace = 40;
inline constexpr std::uint16_t kEmptyPlace = 0;
inline constexpr std::uint16_t kClosedPlace = 0x7FFF;
inline constexpr std::uint16_t kDragPicture = 1254;  // follows the pointer while a name is dragged

// Dialog 407: caption control.
void patch_dialog(rch::DialogMap& dialogs);

// The control of each place: places 0..7 are 4810..4817, 8..13 are 4910, 4911, 4908, 4909, 4906,
// 4907, 14..27 are 4892..4905, 28..39 are 4912..4923 and the outside place is 4824.
std::uint16_t place_control(std::size_t place);
// The place a control stands for; none for any other control.
std::optional<std::size_t> place_of_control(std::uint16_t id);

class RoomsScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

    // The player of each place (0 empty, 0x7FFF closed); empty without a running game's club.
    const std::vector<std::uint16_t>& places() const { return places_; }

private:
    void refresh(ScreenContext& context, View& view) const;

    std::vector<std::uint16_t> places_;
};

}  // namespace qz::screens::training::rooms
