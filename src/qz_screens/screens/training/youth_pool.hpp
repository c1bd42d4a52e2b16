// Two further youth dialogs of the active club: the talent pool (107), the young talents of the
// club's country that it may take into its youth squad, grouped by position, each taken after
// the contract question 325; and the amateurs (427), from which the manager either promotes one
// into the squad (through dialog 11) or chooses up to four, stored with the club when he leaves.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "qz_screens/host/screen.hpp"
#include "qz_screens/screens/training/youth.hpp"

namespace qz::screens::youth {

// The rows of the talent pool list: the candidates of the active club grouped by position 1 to
// 10, each group in pool order; the row value is the pool position. Columns: age class, name,
// age, position, strength, class, nation, the club that entered him.
YouthRows talent_rows(const ScreenContext& context);

// How the club deals with its amateurs: 0 from the youth key's amateur slots into the squad
// (bits 7 and 15 of the youth flags set), 1 a choice of four with the limits (bit 7 alone),
// 2 a free choice of four (bit 7 clear).
int amateur_mode(const Team& team);

// The club's Extra record, when it has one.
const Extra* club_extra(const World& world, const Team& team);
Extra* club_extra(World& world, const Team& team);

// Dialog 107.
class YouthTalentScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    bool pending() const { return pending_; }
    std::uint16_t player() const { return player_; }

private:
    bool pending_ = false;
    std::uint16_t player_ = 0;
};

// Dialog 427. The choice of modes 1 and 2 lives in the screen until OK writes it into the club's
// Extra record.
class AmateurScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    const std::array<std::uint16_t, 4>& chosen() const { return chosen_; }
    const std::vector<std::uint16_t>& shown() const { return list_; }
    std::uint64_t fit_free() const { return fit_free_; }
    int mode() const { return mode_; }

private:
    void read_list(const ScreenContext& context);
    void fill(ScreenContext& context, View& view);
    Transition choose(ScreenContext& context, View& view, std::uint16_t player);

    std::vector<std::uint16_t> list_;
    std::array<std::uint16_t, 4> chosen_{};
    std::uint64_t fit_free_ = 0;
    bool pending_ = false;
    std::uint16_t pending_player_ = 0;
    int mode_ = 0;
};

}  // namespace qz::screens::youth
