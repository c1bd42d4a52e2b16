// The staff negotiation (dialog 32): a yearly salary on the salary slider and a contract of one
// to five years offered to a person of the staff market. He accepts, breaks off or demands terms
// of his own; an agreement pays off the post's holder (dialog 31) and engages him (dialog 39).
// The answer dialogs 31, 34, 37 and 39 and the extension answers 36 and 38 name the person and
// the terms and play their animations.
#pragma once

#include <cstdint>
#include <span>

#include "qz_screens/host/screen.hpp"
#include "qz_screens/screens/contacts/staff.hpp"

namespace qz::screens::contacts {

inline constexpr std::uint16_t kNegotiationDialog = 32;
inline constexpr std::uint16_t kNegotiationName = 1353;
inline constexpr std::uint16_t kNegotiationSalary = 1346;
inline constexpr std::uint16_t kNegotiationWanted = 1348;
inline constexpr std::uint16_t kNegotiationOffer = 1342;
inline constexpr std::uint16_t kNegotiationYears = 1344;
inline constexpr std::uint16_t kOfferSlider = 1350;
inline constexpr std::uint16_t kYearsSpin = 1349;
inline constexpr std::uint16_t kOfferButton = 1351;
inline constexpr std::uint16_t kLeaveButton = 1352;

// What the negotiation holds between its steps.
struct NegotiationState {
    std::int64_t agreed_amount = 0;
    std::int32_t agreed_years = 0;
    std::int64_t salary = 0;
    std::int64_t offer = 0;
    std::int64_t severance = 0;
    std::uint32_t wanted_years = 0;
    std::int32_t offered_years = 0;
    std::uint16_t person = 0;
    std::uint8_t step = 0;  // 0 idle, 1 break-off shown, 2 demand shown, 3 severance shown, 4 engaged
    std::uint8_t kind = 0;
};

// The opening offer for a salary: half of it, in thousands moved down onto the slider's scale.
std::int64_t opening_offer(std::int64_t salary);

class StaffNegotiationScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    const NegotiationState& state() const { return state_; }

private:
    Transition make_offer(ScreenContext& context);
    Transition accept(ScreenContext& context, std::int64_t amount, std::int32_t years);
    Transition answer_dialog(std::uint16_t dialog, std::int64_t amount, std::uint32_t years, std::uint16_t person) const;

    NegotiationState state_;
};

// Dialogs 31, 34, 37 and 39.
class StaffMessageScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

// Dialogs 36 and 38.
class StaffExtensionScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::contacts
