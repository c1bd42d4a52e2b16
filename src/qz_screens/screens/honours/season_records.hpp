// The season records page (dialog 174): the records of the running game, with their holders'
// clubs and dates.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "qz_core/world/records.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz::screens::honours::season_records {

inline constexpr std::uint16_t kCaptionId = 9943;
inline constexpr std::uint16_t kRecords = 2830;

// The row of the n-th listed record (n from 1).
std::string row_text(const Game& game, const World* world, std::int64_t n, const records::SeasonRecord& record);

// Dialog 174: inserts the empty caption 9943 at the front.
void patch_dialog(rch::DialogMap& dialogs);

class SeasonRecordsScreen final : public DialogScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};

}  // namespace qz::screens::honours::season_records
