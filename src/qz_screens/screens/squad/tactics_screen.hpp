// The tactics dialog (271), button 2 of the office's navigation bar: five multi-state buttons with
// their labels, two-way choices, flags, a three-part formation code on three sliders, a money
// amount on a stepped slider and four player picks (two own players, two of the next opponent's),
// above a line about the next match and a picture that sums up the record against that opponent.
//
// The screen edits the tactics part of the club's overview and writes it through to the club's
// Team record and, for a club with an Extra record, the amount and the four picks' ids there.
// Every change is written at once except those of the multi-state buttons, which reach the
// records only when the screen is left through the bar (or closed after a child the bar opened
// answered done).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "qz_core/matches/tactics_settings.hpp"
#include "qz_core/world/club_overview.hpp"
#include "qz_screens/host/screen.hpp"
#include "qz_screens/screens/squad/tactics.hpp"

namespace qz::screens::tactics {

inline constexpr std::uint16_t kTacticsDialog = 271;
inline constexpr std::uint64_t kTacticsButton = 2;

inline constexpr std::uint16_t kMatchLine = 3735;
inline constexpr std::uint16_t kEntryLine = 3736;
inline constexpr std::uint16_t kRecordPicture = 3770;
inline constexpr std::uint16_t kAmountSlider = 5519;
inline constexpr std::uint16_t kAmountText = 5518;
inline constexpr std::uint16_t kLevelText = 3741;
// The player lists in the order of the picks they edit: own, own at the critical card count,
// opponent, opponent.
inline constexpr std::array<std::uint16_t, 4> kPlayerLists = {3767, 5525, 3769, 5524};
inline constexpr std::uint16_t kNoPlayerText = 1091;

// The next match as the screen sees it.
struct MatchHeader {
    ClubKey opponent{};
    std::uint16_t entry = 0;
    std::uint8_t kind = 0;
    bool home = false;  // the own club is the home side
    friend bool operator==(const MatchHeader&, const MatchHeader&) = default;
};

// The next match of the own club: from its Team record with a World (the opponent's country
// must be in the base data), else its next fixture of the season calendar fewer than 63 days
// ahead (a league match, kind 2).
std::optional<MatchHeader> match_header(const ScreenContext& context, const ClubKey& own);

// One row per squad player of the club, in squad order: its overview in the game state, else the
// overview the World gives, else the base data's club.
std::vector<NameRow> squad_rows(const ScreenContext& context, const ClubKey& club);

// The club's name and its league place (Team byte 274); from the base data (place 0) without a
// World or a Team record; an empty name for an unknown key.
std::pair<std::string, std::uint8_t> club_line(const ScreenContext& context, const ClubKey& club);

// One side of the match line: classic text 4242 (home) or 4243 with the side's own place when
// `placed` (a league match and the own club placed), even a place of 0; otherwise the name-only
// text 3664 or 3665.
std::string side_text(const Game& game, const std::string& name, std::uint8_t place, bool home, bool placed);

// The label of a multi-state button: the label control's own text, ": " and the text at the
// button's value in its text table (empty past the table).
std::string option_label(const Game& game, const std::string& label, std::span<const std::uint16_t> texts,
                         std::uint64_t value);

// The four picks as player ids: an own-club pick by the overview's squad order, another club's by
// its Team record's squad list; 0 for no pick, a missing club or a position past the squad.
std::array<std::uint16_t, 4> resolve_player_refs(const World& world, const BaseData& base, const ClubKey& own,
                                                 const ClubOverview& overview,
                                                 const std::array<std::optional<Designation>, 4>& refs);

class TacticsScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;

    const std::array<std::vector<Designation>, 4>& candidates() const { return candidates_; }
    bool child_pending() const { return child_pending_; }

private:
    void fill_player_lists(ScreenContext& context, View& view, const ClubKey& own,
                           const std::optional<MatchHeader>& header, const ClubOverview& overview);

    std::array<std::vector<Designation>, 4> candidates_;
    bool child_pending_ = false;
};

// Reads the five multi-state buttons into the club's settings, then saves them.
void save_all(ScreenContext& context, const View& view);

}  // namespace qz::screens::tactics
