// The donations dialog (63): the manager gives money of his club away, without a recipient or to
// the club of another human manager of the game. The donor's club pays at once and the manager's
// standing rises; a gift to another human's club waits in the running game's pending payments
// until the weekly step credits it to that club.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qz_core/world/world.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::donations {

inline constexpr std::uint16_t kDialog = 63;
inline constexpr std::uint16_t kCaption = 9924;
inline constexpr std::uint16_t kNetWorth = 1629;
inline constexpr std::uint16_t kCreditLine = 1630;
inline constexpr std::uint16_t kAmountSlider = 1631;
inline constexpr std::uint16_t kAmount = 1628;
inline constexpr std::uint16_t kRecipients = 6022;
// Items 1 to 3 of the recipient options name the other human managers.
inline constexpr std::size_t kRecipientItems = 3;

// Dialog 63: the caption control with the dialog's title at the front.
void patch_dialogs(rch::DialogMap& dialogs);

// The amount slider's scale: the hundreds a position stands for (a negative position as 0), and
// the position of an amount of hundreds (the inverse of the segment that holds it).
std::int64_t scale_hundreds(std::int64_t position);
std::int64_t scale_position(std::int64_t hundreds);

// Where a gift to a recipient goes: the country and club number of his club's Team record.
struct RecipientKey {
    std::uint8_t country = 0;
    std::uint16_t club = 0;
    friend bool operator==(const RecipientKey&, const RecipientKey&) = default;
};

// Another human manager taking part, with the key of his club; a manager whose club has no Team
// record in the world has no key, and his item cannot be chosen.
struct Recipient {
    std::size_t slot = 0;
    std::string name;  // first name, a blank, last name
    std::optional<RecipientKey> key;
    friend bool operator==(const Recipient&, const Recipient&) = default;
};

// The manager slots 0..3 of the human managers taking part, in slot order, but `own_slot`.
std::vector<Recipient> collect_recipients(const World& world, std::optional<std::size_t> own_slot);

class DonationsScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

private:
    std::optional<std::size_t> chosen_;  // index into recipients_
    std::vector<Recipient> recipients_;
    std::int64_t amount_ = 0;  // a multiple of 100
    bool no_money_ = false;
};

}  // namespace qz::screens::donations
