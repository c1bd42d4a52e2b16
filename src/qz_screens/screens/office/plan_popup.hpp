// The training-plan pop-up (dialog 506): saves or loads the current human manager's training
// programs (a 918-byte block) or his yearly plan (50 weeks, a 2900-byte block) as a file in the
// folder "plan" of the game directory. The opening request says which and whether to save or to
// load; when saving the manager types a name, when loading he picks a file of the list.
//
// A save goes to a temporary file renamed over the old one, so a failed write never destroys
// the previous file, and a typed name that is not a plain file name is refused. A load reads at
// most one byte past the block's size, so a huge file is refused unread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "qz_core/players/training_plans.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::popups {

inline constexpr std::uint16_t kPlanDialog = 506;
inline constexpr std::uint16_t kPlanList = 5261;
inline constexpr std::uint16_t kPlanName = 6361;
inline constexpr std::uint16_t kSaveFailedText = 3214;
inline constexpr std::uint16_t kLoadFailedText = 3213;

// One file of the list.
struct PlanFileEntry {
    std::string name;           // the full file name, ending included
    std::uint64_t modified = 0;  // last write, as a Windows file time (100 ns since 1601)

    friend bool operator==(const PlanFileEntry&, const PlanFileEntry&) = default;
};

// The classic text that holds a kind's file ending: 3470 for the programs (kind 0), 3468 for
// the yearly plan (any other kind).
std::uint16_t ending_text_id(std::uint8_t plan_kind);

// The files of `folder` whose names end with `ending` (ASCII case ignored), by name (bytes,
// case kept), equal names by time. An unreadable folder gives none.
std::vector<PlanFileEntry> list_plan_files(const std::filesystem::path& folder, std::string_view ending);

// One row per entry: the name, a tab, the local date "dd.mm.yyyy", a tab, the time "hh:mm".
std::vector<std::string> date_text(std::span<const PlanFileEntry> entries);

// The file name of a typed name: as typed when it ends with the ending (ASCII case ignored),
// else with the ending appended.
std::string completed_name(std::string typed, std::string_view ending);

// Week `week` of the current human's yearly plan becomes entry `chosen` of `plans`, with no
// player and not locked; the same goes into his Manager record. Nothing without a running game,
// a current human, a week inside his plan or the chosen entry.
void assign_week_plan(SharedState& state, std::size_t week, std::span<const ::qz::training::WeekPlanEntry> plans,
                      std::size_t chosen);

class PlanFilePopup final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;

    bool saving() const { return (saving_ & 1u) != 0; }
    std::uint8_t plan_kind() const { return plan_kind_; }

private:
    bool save(ScreenContext& context, const std::filesystem::path& file) const;
    bool load(ScreenContext& context, const std::filesystem::path& file) const;

    std::uint8_t saving_ = 0;
    std::uint8_t plan_kind_ = 0;
};

}  // namespace qz::screens::popups
