// The manager comparison page (dialog 211): the human managers of the game side by side, up to
// four columns of their evaluation's nine values, and a total of the values whose criterion is
// switched on. The criteria are groups of one item that a second click switches off again.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "qz_core/players/evaluation.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::honours::vergleich {

inline constexpr std::uint16_t kFirstCriterion = 3061;
inline constexpr std::size_t kCriteria = 9;
inline constexpr std::uint16_t kFirstColumn = 3070;
inline constexpr std::uint16_t kColumnStep = 12;
inline constexpr std::size_t kColumns = 4;
inline constexpr std::uint16_t kHelpButton = 5417;

struct VergleichState {
    std::array<evaluation::ManagerEvaluation, kColumns> evaluations{};
    std::size_t count = 0;
};

// Whether criterion k counts: its control is there and is no options group, or is one with a
// selection (a bar always has one).
bool criterion_on(const DialogTemplate& dialog_template, const View& view, std::size_t k);
// Writes the totals of the filled columns.
void show_totals(const VergleichState& state, const DialogTemplate& dialog_template, View& view);

class ManagerComparisonScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

    const VergleichState& state() const { return state_; }

private:
    VergleichState state_;
};

}  // namespace qz::screens::honours::vergleich
