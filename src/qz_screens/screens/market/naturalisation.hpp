// The naturalisation dialog (492): the foreign players of the manager's squad, one of whom he may
// try to have naturalised. A player of too high a strength (or a strong young one) is refused, a
// weaker one is tried at once, and one of strength 8 or 9 aged 25 or more after a warning. A
// successful try makes the club's country the player's first nationality, so that he leaves the
// list. The outcome depends on the Luck record alone: nothing is drawn.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qz_screens/host/screen.hpp"

namespace qz::screens::naturalisation {

inline constexpr std::uint16_t kDialog = 492;
inline constexpr std::uint16_t kList = 6212;
inline constexpr std::uint16_t kRefusedText = 4452;
inline constexpr std::uint16_t kWarningText = 4453;
inline constexpr std::uint16_t kFailedText = 4454;
inline constexpr std::uint16_t kDoneText = 4455;

// The list rows: the squad index of each foreign player (neither nationality the club's
// country) with his row "name\tposition\tstrength" ("?" for a hidden strength).
struct ForeignRows {
    std::vector<std::size_t> squad_indexes;
    std::vector<std::string> items;
    friend bool operator==(const ForeignRows&, const ForeignRows&) = default;
};
ForeignRows foreign_rows(const ScreenContext& context);

class NaturalisationScreen final : public DialogScreen {
public:
    enum Pending : std::uint8_t { TryAfterWarning = 0, Rebuild = 1, Nothing = 2 };

    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    Pending pending() const { return pending_; }
    const std::vector<std::size_t>& rows() const { return rows_; }

private:
    void rebuild(ScreenContext& context, View& view);
    Transition try_player(ScreenContext& context, std::size_t index);
    // The try itself: the result text.
    std::uint16_t naturalise(ScreenContext& context, std::size_t index);

    Pending pending_ = Nothing;
    std::size_t index_ = 0;
    std::vector<std::size_t> rows_;
};

}  // namespace qz::screens::naturalisation
