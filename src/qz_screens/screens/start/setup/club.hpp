// The club choice of the new-game setup: for every human manager in turn the game cycle asks for
// dialog 304 (a league, then one of its clubs) and, once a club was taken, for dialog 352 (a
// national team besides, or none). Clubs and national teams that an earlier manager of the same
// setup took are not offered again.
#pragma once

#include <cstdint>
#include <span>

#include "qz_screens/host/screen.hpp"

namespace qz::screens::start::setup::club {

inline constexpr std::uint16_t kClubDialog = 304;
inline constexpr std::uint16_t kNationDialog = 352;

inline constexpr std::uint16_t kLeagueList = 4055;
inline constexpr std::uint16_t kClubList = 4052;
inline constexpr std::uint16_t kNationList = 4512;
inline constexpr std::uint16_t kNoNationText = 3506;

// A manager's start value by the position of his club's league: 9 for the top league, 6 for the
// second, 3 below.
std::int32_t start_value(std::uint64_t league_position);

// The setup's league rows and the items of list 4055: the home nation's offered leagues by name,
// then the top league of every further country as "league (country)".
void fill_leagues(ScreenContext& context, View& view);
// The setup's club rows and the items of list 4052 for one league row's (country, league):
// the league's clubs in league order without those an earlier manager took. Nothing changes
// when the country offers no such league.
void fill_clubs(ScreenContext& context, View& view, std::uint64_t country, std::uint64_t league);

// Dialog 304.
class ClubChoice final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

// Dialog 352.
class NationChoice final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::start::setup::club
