// The youth tables dialog (430): the youth leagues of the active club's country for one of the
// three age groups. For the league chosen in the options, the results of its current matchday
// (two matches to a row) and its table with overall, home and away figures; when the club takes
// part in the extra youth competition of the age group, a further page lists the clubs taking
// part. Opened from the youth squad dialog with the age group.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "qz_core/players/youth_league.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::youth_tables {

inline constexpr std::uint16_t kDialog = 430;
inline constexpr std::uint16_t kCaption = 9924;
inline constexpr std::uint16_t kGroups = 3723;
inline constexpr std::uint16_t kResults = 3728;
inline constexpr std::uint16_t kTable = 3729;
inline constexpr std::uint16_t kBackground = 9943;

inline constexpr Rgb kLeaderColour{200, 200, 0};
inline constexpr Rgb kTopColour{210, 0, 210};
inline constexpr Rgb kBottomColour{128, 0, 128};
inline constexpr Rgb kHumanColour{255, 0, 0};

// Dialog 430: the caption 9924 with an empty text at the front, then in front of it the static
// picture 9943 over the whole dialog, with no picture.
void patch_dialog(rch::DialogMap& dialogs);

// The row of a club of the extra competition page: "{name}\t{text 4125 + value}", made only when
// its entry of the age group has status 3 and a value of 0 or 1.
std::optional<std::string> result_row(const Game& game, const World& world, int country, int club, int kind);

// The rows of the results list for the league's current matchday (the first matchday's pairings
// without results while none is played).
std::vector<std::string> result_rows(const Game& game, const World& world, int country,
                                     const youth_league::YouthLeague& league);

// The table rows of the league and their colours.
struct TableRows {
    std::vector<std::string> items;
    std::vector<std::optional<Rgb>> colours;
    friend bool operator==(const TableRows&, const TableRows&) = default;
};
TableRows table_rows(const Game& game, const World& world, int country, int group,
                     const youth_league::YouthLeague& league);

class YouthTablesScreen final : public DialogScreen {
public:
    struct Group {
        bool extra = false;  // the extra competition's page
        std::uint64_t number = 0;
        friend bool operator==(const Group&, const Group&) = default;
    };

    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

    const std::vector<Group>& groups() const { return groups_; }
    std::uint64_t kind() const { return kind_; }

private:
    void fill(ScreenContext& context, View& view, std::size_t item) const;

    std::vector<Group> groups_;
    std::uint64_t kind_ = 0;
};

}  // namespace qz::screens::youth_tables
