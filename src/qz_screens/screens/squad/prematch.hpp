// The pre-match views: dialog 358 before a league match and dialog 201 before any other match of
// the current human's club within the next seven days. Both only inform (the two clubs, their
// crests, form, places, earlier meetings, line-up strengths and the expected crowd; 358 also the
// match day's pairings and a map of the country) and close with done on OK or Cancel. They change
// nothing in the game: the strength of a computer-managed opponent comes from the automatic
// line-up run on a copy of its overview.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "qz_core/world/league_blocks.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens {

// The own club's next match, when it lies less than 7 days ahead (a past day counts too): the
// own Team record and the opponent's. None without a running game, a current human with a club,
// the club's country in the base data, a World, or the opponent's record.
struct PrematchFixture {
    const Team* own = nullptr;
    const Team* opponent = nullptr;
};
std::optional<PrematchFixture> next_fixture(const ScreenContext& context);

// For the planner's pre-match button: false without the own club; true when no match lies
// within the week, and for a next match of kind 2, 3, 8, 9, 10, 11 or 13.
bool match_within_week(const ScreenContext& context);

// Dialog 201: caption 9935 with the dialog's title at position 0. Dialog 358: the map 9940, the
// clubs' dots 9941 and the country's name 9942 appended.
void prematch_patch_dialogs(rch::DialogMap& dialogs);

void prematch_league_open(ScreenContext& context, View& view);
void prematch_cup_open(ScreenContext& context, View& view);
// OK or Cancel (a button with picture 1272 or 1260, or id 1 or 2) closes with done.
Transition prematch_event(ScreenContext& context, View& view, const UiEvent& event);

namespace prematch {

inline constexpr std::uint16_t kCaption = 9935;
inline constexpr std::uint16_t kCompetition = 2973;
inline constexpr std::uint16_t kMatchDay = 2974;
inline constexpr std::uint16_t kFirstName = 2975;
inline constexpr std::uint16_t kSecondName = 2977;
inline constexpr std::uint16_t kFirstForm = 2976;
inline constexpr std::uint16_t kSecondForm = 2980;
inline constexpr std::uint16_t kFirstPlace = 2978;
inline constexpr std::uint16_t kSecondPlace = 2979;
inline constexpr std::uint16_t kLeagueMeeting = 2981;
inline constexpr std::uint16_t kTableMeeting = 2982;
inline constexpr std::uint16_t kHeadToHead = 2983;
inline constexpr std::uint16_t kFirstCrest = 2971;
inline constexpr std::uint16_t kSecondCrest = 2972;
inline constexpr std::uint16_t kStrengths = 2984;
inline constexpr std::uint16_t kCrowd = 2985;
inline constexpr std::uint16_t kPairings = 4570;
inline constexpr std::uint16_t kMap = 9940;
inline constexpr std::uint16_t kDots = 9941;
inline constexpr std::uint16_t kCountryName = 9942;

// The maps of the data-file indexes 0..5; index 11 (the bonus country) shows the first.
inline constexpr std::array<std::uint16_t, 6> kMapPictures = {2304, 2305, 2306, 2307, 2308, 2780};

// The league texts (competition and season, match day, names, form, places, meetings); the
// league block of the own club and the match days played (none and 0 without a World).
std::pair<std::optional<LeagueBlock>, int> fill_league_texts(ScreenContext& context, View& view, const Team& own,
                                                             const Team& first, const Team& second);
// Crests, line-up strengths and the expected crowd (crowd base + the match's presale count).
void fill_pictures(ScreenContext& context, View& view, const Team& own, const Team& first, const Team& second,
                   std::int32_t crowd_base);
// A tenth of the sum of the four line strengths: of the current human's own line-up, of the
// automatic line-up on a copy for a club no human manages, of the stored line-up of another
// human's club; the stored strengths (340 for each zero) when no overview can be had.
std::int32_t lineup_strength(const ScreenContext& context, const Team& team);
// One row of the pairings list: "home (place.)\t-\taway (place.)", or the names alone.
std::string pairing_row(const World& world, std::uint8_t country, const LeagueBlock& block, int home_slot,
                        int away_slot, bool with_places);

class LeagueScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

class CupScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace prematch
}  // namespace qz::screens
