// The report on the club the manager's club meets next (dialogs 81, 82 and 83), which the office
// hub opens with the opponent's club key. The three dialogs differ in depth: 81 shows the club's
// crest and name, 82 adds its stadium, 83 adds the full report (who runs the club, its board and
// money, its league standing with form and home and away records, its national cup and European
// state, its record against the manager's club, its home attendance, four club counters and the
// meetings of the last ten seasons). The screen only reads the world; OK closes it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/world/world.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::opponent {

inline constexpr std::uint16_t kCaptionId = 9928;

// The controls of one report dialog.
struct ReportControls {
    std::uint16_t dialog = 0;
    std::uint16_t crest = 0;
    std::uint16_t name = 0;
    std::uint16_t stadium = 0;  // 0: none
    bool report = false;
};
inline constexpr std::array<ReportControls, 3> kReportControls{{
    {81, 1816, 1817, 0, false},
    {82, 1821, 1822, 1820, false},
    {83, 1827, 1828, 1825, true},
}};

// Dialogs 81, 82 and 83: the caption 9928 with the dialog's title in front.
void patch_dialogs(rch::DialogMap& dialogs);

// The earlier meetings of two clubs, one row per season back (0..9) from the season year:
// label ("99/00"), A at home (first and, with two legs, second match), label, B at home. A
// result reads "goals:goals", a missing first match "-", a missing second match nothing.
std::vector<std::string> history_rows(const World& world, const Team& a, const Team& b, std::int32_t season_year,
                                      bool two_legs);

// A count in one of three wordings: the zero text as it is, the one text with "%1" as "1", the
// many text with "%1" as the number.
std::string count_text(const Game& game, std::int64_t n, std::uint16_t zero, std::uint16_t one, std::uint16_t many);

// The stadium line of the record's club (text 1462: "%1" the name, "%2" the capacity) for the
// control; an empty text when the world has no stadium of the club.
std::pair<std::uint16_t, std::string> stadium_line(const Game& game, const World& world, const Team& team,
                                                   std::uint16_t control);

// The Team record of a club key (nation index, club number); none for a nation index past the
// base data's nations, an empty nation entry or a club number past 65535.
const Team* team_of(const World& world, const BaseData& base, std::uint64_t nation, std::uint64_t club);

// Fills the report of dialog 83 about `opponent`; without the own club the record against it and
// the list of meetings keep what the dialog file has.
void fill_report(const Game& game, const World& world, const Team& opponent, const Team* own, View& view,
                 const DialogTemplate& dialog_template);

class OpponentScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::opponent
