// The medical dialogs of the active club: the medical department (151) lists the injured players,
// most days out first, and the players with a fitness remark; the manager puts players on the
// treatment plan, plans a day for one of them in the year planner or opens the doping lab, and OK
// starts the plans he asked for. The treatment report (210) names a player and how his treatment
// went. The treatment rules themselves live in the simulation (qz_core/season/medical.hpp).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::medical {

inline constexpr std::uint16_t kDepartmentDialog = 151;
inline constexpr std::uint16_t kReportDialog = 210;
inline constexpr std::uint16_t kDepartmentCaption = 9926;
inline constexpr std::uint16_t kReportCaption = 9927;
inline constexpr std::uint16_t kPlayerList = 2586;
inline constexpr std::uint16_t kRemarkList = 2587;
inline constexpr std::uint16_t kDopingButton = 4929;
inline constexpr std::uint16_t kReportPlayer = 3058;
inline constexpr std::uint16_t kReportOutcome = 3059;
inline constexpr std::uint16_t kReportClose = 3060;
inline constexpr std::uint16_t kDopingDialog = 394;

// The plan column of list 2586: a click there puts the player on the treatment plan or off it.
inline constexpr std::size_t kPlanColumn = 4;
// The row icons: on the treatment plan, and planned for the plan effect.
inline constexpr std::uint16_t kOnPlanPicture = 1910;
inline constexpr std::uint16_t kPlannedPicture = 1911;
inline constexpr float kFirstIconX = 300;
inline constexpr float kSecondIconShift = 16;

// Dialog 151: caption 9926 (empty) at the front.
void patch_dialog_151(rch::DialogMap& dialogs);

// Dialog 210: caption 9927 (empty) at the front.
void patch_dialog_210(rch::DialogMap& dialogs);

// The squad rows of the list in the order the department shows them: the injured ones by days
// left, most first (equal days in squad order), then in squad order those without injury days
// whose remark word is above 8191. `remark_words` gives the word of each row (0 without a
// player record).
std::vector<std::size_t> department_order(std::span<const std::int32_t> days_left,
                                          std::span<const std::uint16_t> remark_words);

// Days since an injury began on season day `began` (0: none, shown "-"), today being `today`:
// across the season's turn the season counts 364 days.
std::string days_since_injury(std::uint16_t began, std::uint64_t today);

// The outcome text of the report: flag 0 gives 1712..1715 for outcomes 0..3, a set flag
// 1707..1711 for 0..4; 0 for an outcome outside the table.
std::uint16_t outcome_text(std::uint8_t flag, std::uint8_t outcome);

class MedicalScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

    const std::vector<float>& stops() const { return stops_; }

private:
    void fill(ScreenContext& context, View& view) const;
    Transition row_click(ScreenContext& context, std::size_t squad_row) const;

    std::vector<float> stops_;
};

class TreatmentReportScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::medical
