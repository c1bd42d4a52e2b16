// The illegal dealings dialog (442): money under the table, paid from the manager's private
// money, to the official of the next match, to the next opponent or one of its players, to a
// club of the own country's illegal list, or against a rival human manager; besides, private
// money put into the club or spent, and the two shares of the gate money the manager diverts.
// What a dealing tried is recorded in the manager's deal flags, so that each is tried once a
// season.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz {
struct GameRng;
}

namespace qz::screens::illegal {

inline constexpr std::uint16_t kDialog = 442;
inline constexpr std::uint16_t kCaptionId = 9924;

// The controls.
inline constexpr std::uint16_t kOfficialLine = 5546;
inline constexpr std::uint16_t kOpponentLine = 5547;
inline constexpr std::uint16_t kPrivateMoney = 5528;
inline constexpr std::uint16_t kClubWorth = 5282;
inline constexpr std::uint16_t kShareAText = 5529;
inline constexpr std::uint16_t kShareBText = 5530;
inline constexpr std::uint16_t kShareASpin = 5544;
inline constexpr std::uint16_t kShareBSpin = 5545;
inline constexpr std::uint16_t kPairCombo = 5542;
inline constexpr std::uint16_t kPlayerCombo = 5541;
inline constexpr std::uint16_t kRivals = 5558;
inline constexpr std::uint16_t kRivalPortrait = 6415;
inline constexpr std::uint16_t kRivalPlayers = 5543;
inline constexpr std::uint16_t kRivalOptionsA = 5550;
inline constexpr std::uint16_t kRivalOptionsB = 6414;
inline constexpr std::uint16_t kRivalBuy = 5557;

// One dealing row: its slider, amount text and button. Rows 0..3 are the tried dealings
// (official, opponent player, opponent, club pair), 4 the club payment, 5 private spending.
struct DealingRow {
    std::uint16_t slider;
    std::uint16_t amount;
    std::uint16_t button;
};
inline constexpr std::array<DealingRow, 6> kRows = {{
    {5539, 5540, 5551},
    {5538, 5549, 5554},
    {5532, 5537, 5553},
    {5531, 5548, 5552},
    {5533, 5535, 5555},
    {5534, 5536, 5556},
}};

// Deal flag bits.
inline constexpr std::uint32_t kPairTried = 1u << 1;
inline constexpr std::uint32_t kPlayerTried = 1u << 3;
inline constexpr std::uint32_t kOpponentTried = 1u << 5;
inline constexpr std::uint32_t kOfficialTried = 1u << 7;
inline constexpr std::uint32_t kRivalBought = (1u << 29) | (1u << 30) | (1u << 31);

// The caption 9924 at position 0 of dialog 442.
void patch_dialog(rch::DialogMap& dialogs);

// The amount of a slider position: steps of 100 up to 10,000, of 1,000 up to 100,000 and of
// 10,000 beyond; and the highest position whose amount `v` covers.
std::int64_t slider_amount(std::int64_t position);
std::int64_t slider_maximum(std::int64_t v);

// How much the dealings cost a club: 15 for the nations 28 and 63, else 10, 4 or 2 for the
// league levels 0, 1 and 2 or more.
std::int64_t dealing_factor(std::uint8_t nation, std::uint8_t league);

// Whether the official takes the money, and whether it was certain: never without his flag
// (no draw), certainly from 30,000 x factor (no draw), else decided by one draw below 100.
struct OfficialAnswer {
    bool accepted = false;
    bool certain = false;
    friend bool operator==(const OfficialAnswer&, const OfficialAnswer&) = default;
};
OfficialAnswer official_accepts(std::int64_t amount, bool flag, std::int64_t factor, GameRng& rng);

// Nearest-neighbour scaling to the size given (a size of 0 counts as 1 in the divisions).
RgbaImage rescale_by_maps(const RgbaImage& picture, std::uint32_t width, std::uint32_t height);

// The private money after adding `delta`, held to the range the record stores.
std::int32_t add_private_money(std::int32_t money, std::int64_t delta);

struct IllegalState {
    std::vector<std::pair<std::size_t, std::uint8_t>> pairs;  // (illegal-list record, side 0/1)
    std::vector<std::uint16_t> opponent_players;
    std::vector<std::size_t> rivals;  // manager slots
    std::vector<std::uint16_t> rival_players;
    std::vector<std::uint16_t> hide_list;
    std::array<std::int64_t, 6> amounts{};
    std::int64_t rival_price = 0;
    bool combo_note = false;
    std::uint16_t combo_note_id = 0;
};

class IllegalDealingsScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;
    const IllegalState& state() const { return state_; }

private:
    void refresh_slider_ranges(const DialogTemplate& d, View& view, const SharedState& state) const;
    Transition tried_dealing(ScreenContext& context, View& view, std::size_t row);
    Transition rival_chosen(ScreenContext& context, View& view);
    void rival_option_chosen(const DialogTemplate& d, View& view, std::uint16_t group);
    Transition rival_dealing(ScreenContext& context, View& view);
    void pay_out(ScreenContext& context, View& view, std::size_t row);

    IllegalState state_;
};

}  // namespace qz::screens::illegal
