// The betting office of the personal page: the season bets (dialog 410: per simulated country a
// first-league club, a listed club, a player and a coach, then two international club bets, two
// nation bets in some years and the final position of the own club) and the bet slips (411: per
// country a pools coupon of eleven matches, a player, a number and a coach bet). Choices and
// stakes go to the human's betting block at every change; the stakes together may not pass the
// manager's private money, which the screens never change.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qz_core/world/rules_read.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::honours::betting {

inline constexpr std::uint16_t kCaptionId = 9947;
inline constexpr std::uint16_t kFirstFlag = 5151;
inline constexpr std::size_t kCountrySlots = 5;
inline constexpr std::uint16_t kPrivateMoney = 5282;
inline constexpr std::uint16_t kNoChoiceText = 4945;
inline constexpr std::uint16_t kNoSlipChoiceText = 4488;
inline constexpr std::int32_t kSeasonStakeMost = 20'000;
inline constexpr std::int32_t kMarkedStakeMost = 10'000;

// Dialogs 411 and 410: the empty caption 9947 at the front.
void patch_dialogs(rch::DialogMap& dialogs);

// The rows of a number list: the leading text when one is given, then the numbers from `first`
// up to `last` ascending, each right-aligned in two characters.
std::vector<std::string> collect_number_texts(std::optional<std::string> leading, std::int16_t first,
                                              std::int16_t last);

// What both dialogs share (the caption also with the share market's 431): caption 9947 is the
// dialog's title, the human's first name and surname.
void set_caption(ScreenContext& context, View& view);
// The flags 5151..5155 of the simulated countries' slots; all hidden without a world.
void set_country_flags(ScreenContext& context, View& view);
// Only the flag of `slot` plays.
void select_flag(ScreenContext& context, View& view, std::size_t slot);
// The stake control's range (0 to the steps of `most`) and value, and the money text.
void set_stake(ScreenContext& context, View& view, std::uint16_t control, std::uint16_t text, std::int64_t amount,
               std::int64_t most = kSeasonStakeMost);
void set_combo_items(ScreenContext& context, View& view, std::uint16_t combo, std::vector<std::string> items,
                     std::size_t selected, bool locked);
// A person's name, or "first last" of the manager record ~id for an id with its top bit set.
std::string person_label(const SharedState& state, std::uint16_t id);
// The stake scale of the betting dialogs (empty without base data).
StepScale stake_scale(const Game& game);

// The largest step count up to `v` whose amount is at most `limit`, stepping down at most v
// times.
std::int32_t fitting_steps(const StepScale& scale, std::int32_t v, std::int64_t limit);

// Dialog 410.
class SeasonBetsScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

    std::size_t shown_slot() const { return slot_; }
    void show_country(ScreenContext& context, View& view, std::size_t slot);

private:
    std::size_t slot_ = 0;
};

// Dialog 411.
class BetSlipsScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

    std::size_t shown_slot() const { return slot_; }
    void show_slip(ScreenContext& context, View& view, std::size_t slot);

private:
    std::size_t slot_ = 0;
};

}  // namespace qz::screens::honours::betting
