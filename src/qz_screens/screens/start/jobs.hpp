// The job offers at the start of a career: the offer list (99), the contract talks with one
// offering club (103), the notice that the club broke off the talks (102) and the welcome at the
// new club (104). The career start of the game cycle asks for them one after another and acts on
// their answers; these screens show an offer and change the manager's demands and the talks'
// state in the current human's job list.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qz_core/world/job_offer.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz {
class Game;
}

namespace qz::screens::jobs {

inline constexpr std::uint16_t kOffersDialog = 99;
inline constexpr std::uint16_t kFailedDialog = 102;
inline constexpr std::uint16_t kTalksDialog = 103;
inline constexpr std::uint16_t kWelcomeDialog = 104;

// Dialog 99.
inline constexpr std::uint16_t kOfferChoice = 2069;
inline constexpr std::uint16_t kOfferActions = 2063;
inline constexpr std::uint16_t kOfferPicture = 2067;
inline constexpr std::uint16_t kOfferTitle = 2042;
inline constexpr std::uint16_t kLeaveQuestionText = 5001;
// Dialog 103.
inline constexpr std::uint16_t kTalksClub = 2102;
inline constexpr std::uint16_t kTalksLeague = 2103;
inline constexpr std::uint16_t kTalksCrest = 2101;
inline constexpr std::uint16_t kMoodMeter = 2104;
inline constexpr std::uint16_t kDemandA = 2096;
inline constexpr std::uint16_t kDemandB = 2098;
inline constexpr std::uint16_t kRoleSpin = 2108;
inline constexpr std::uint16_t kYearsSpin = 2109;
inline constexpr std::uint16_t kTalksChoice = 2107;
// The spins of the five demanded amounts, in amount order, and each amount's unit.
inline constexpr std::uint16_t kAmountSpins[5] = {2080, 2110, 2111, 2112, 2081};
inline constexpr std::int64_t kAmountUnits[5] = {100, 10, 10, 100, 10};
// The club's and the demanded amount texts, in amount order.
inline constexpr std::uint16_t kClubAmounts[5] = {2082, 2084, 2086, 2088, 2091};
inline constexpr std::uint16_t kDemandAmounts[5] = {2083, 2085, 2087, 2089, 2092};
// Dialog 99's amount texts.
inline constexpr std::uint16_t kOfferAmounts[5] = {2045, 2046, 2047, 2048, 2050};
// Dialog 104.
inline constexpr std::uint16_t kWelcomeText = 2114;

// The meter's pictures: frame f is graphic 1620 + f.
inline constexpr std::uint16_t kMeterFirstPicture = 1620;
inline constexpr std::size_t kMeterFrames = 60;
inline constexpr float kMeterStep = 0.025f;

// An amount of money in the job dialogs' words: rounded toward 0 to a multiple of 5, written
// with text 2157 (below 1,000), 2156 (thousands and units) or 2155 (millions and hundredths of a
// million); "%c" carries the sign.
std::string amount_text(const Game& game, std::int64_t amount);
// The number of years: text 4262 for 0, 1032 for 1, else text 1027 with the number for "%1".
std::string count_text(const Game& game, std::int32_t count);
// The meter frame of a mood (clamped into 0..15).
std::size_t meter_frame(std::int32_t mood);
// The text id of a club's money class.
std::uint16_t money_class_text(std::int64_t money);
// One label per offer: the name of the offer's club in the base data (country, club); empty for a
// club the base data does not hold.
std::vector<std::string> offer_labels(std::span<const JobOffer> offers, const Game& game);

// Fill dialog 99 for the chosen offer and dialog 103 for an offer.
void fill_offers(const Game& game, const SharedState& state, const DialogTemplate& d, View& view, std::uint64_t chosen);
void fill_talks(const Game& game, const DialogTemplate& d, View& view, const JobOffer& offer);

class OffersScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;
    std::uint64_t chosen() const { return chosen_; }

private:
    std::uint64_t chosen_ = 0;
};

class TalksScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition tick(ScreenContext& context, View& view, float dt) override;
    bool ticks() const override { return true; }

private:
    JobOffer* offer(ScreenContext& context) const;

    bool meter_active_ = false;
    std::size_t meter_target_ = 0;
    std::uint64_t row_ = 0;
    float time_ = 0;
    bool first_talks_ = false;
};

class FailedScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

class WelcomeScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::jobs
