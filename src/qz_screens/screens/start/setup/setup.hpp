// The new-game setup dialogs that the game cycle asks for after the start menu's "new game": the
// game's frame (140: home country, further countries, kind of career, fixed duration), the number
// of human managers (209), each manager's names and difficulty (212) and his birth date and
// position (491). They only fill `NewGameSetup` in the shared state; the game cycle builds the
// new game from it afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "qz_screens/host/screen.hpp"

namespace qz::screens::start::setup {

inline constexpr std::uint16_t kFrameDialog = 140;
inline constexpr std::uint16_t kHumansDialog = 209;
inline constexpr std::uint16_t kNameDialog = 212;
inline constexpr std::uint16_t kBirthDialog = 491;

// Dialog 140.
struct CountryControls {
    std::uint16_t flag;   // Anim
    std::uint16_t name;   // Text
    std::uint16_t first_picture;
    std::uint16_t pictures;
};
// The twelve countries that can be played besides the home country.
inline constexpr std::array<CountryControls, 12> kCountries{{
    {5311, 5317, 1526, 10},
    {2490, 2488, 1546, 10},
    {2491, 2489, 1536, 10},
    {5312, 5318, 1556, 10},
    {5313, 5319, 1566, 10},
    {5314, 5320, 2760, 10},
    {5323, 5324, 2700, 10},
    {5315, 5321, 2750, 10},
    {5316, 5322, 2720, 10},
    {5345, 5353, 2730, 10},
    {5346, 5354, 2710, 9},
    {5347, 5348, 2740, 10},
}};
// The home-country choice: countries 0..4 with the flag pictures of the same rows above.
inline constexpr std::array<std::uint16_t, 5> kHomeFlags{2478, 2479, 2480, 5349, 5350};
inline constexpr std::array<std::uint16_t, 5> kHomeNames{2474, 2475, 2476, 5351, 5352};
inline constexpr std::uint16_t kCareerKind = 4779;
inline constexpr std::uint16_t kDurationSlider = 2481;
// At most this many further countries are played.
inline constexpr std::size_t kMaxFurtherCountries = 4;

// Dialog 209 and 491.
inline constexpr std::uint16_t kHumanCount = 4772;
inline constexpr std::uint16_t kPosition = 6204;

// A human entry as dialog 209 makes it.
HumanSetup default_human();

// Dialog 140's view from the setup (also the whole of its opening).
void fill(ScreenContext& context, View& view);
void open(ScreenContext& context, View& view);
Transition on_event(ScreenContext& context, View& view, const UiEvent& event);

Transition humans_event(ScreenContext& context, View& view, const UiEvent& event);

void name_open(ScreenContext& context, View& view);
Transition name_event(ScreenContext& context, View& view, const UiEvent& event);

void birth_open(ScreenContext& context, View& view);
Transition birth_event(ScreenContext& context, View& view, const UiEvent& event);

class FrameScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

class HumansScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

class NameScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

class BirthScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::start::setup
