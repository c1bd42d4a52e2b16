// The club grounds dialogs (465-469).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz {
class Game;
}

namespace qz::screens::grounds {

inline constexpr std::uint16_t kCaptionId = 9935;
inline constexpr std::uint16_t kMapId = 9940;
inline constexpr std::uint16_t kOverviewId = 9941;
inline constexpr std::uint16_t kInfoList = 5261;
inline constexpr std::uint16_t kFansList = 5996;

// Dialog 466 gets its map and overview pictures and a caption; the information dialogs 465,
// 467, 468 and 469 their captions. Nothing happens without dialog 466.
void patch_dialogs(rch::DialogMap& dialogs);

// The information pages of the grounds editor. They show the grounds copy the editor left in
// the grounds slot (so its unsaved changes too), fill their controls at open and close on OK.
class GroundsInfoScreen : public DialogScreen {
public:
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
};
// 465: the items the grounds hold, by name.
class GroundsItemsScreen final : public GroundsInfoScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
};
// 467: land, facilities and values.
class GroundsSummaryScreen final : public GroundsInfoScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
};
// 468: what the fans say about catering and parking.
class GroundsFansScreen final : public GroundsInfoScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
};
// 469: the buildings under construction.
class GroundsWorksScreen final : public GroundsInfoScreen {
public:
    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
};

// The items rows of 465: one per item held, sorted stably by `name_key_less`.
std::vector<std::string> sorted_item_rows(const Game& game, std::span<const std::uint8_t> grounds);

// One building of the grounds list: its kind, how many and what they cost.
struct BuildingEntry {
    std::uint16_t kind = 0;
    std::uint8_t count = 0;
    std::int64_t amount = 0;
};

// One row per entry: classic text 4363 (its two-character sequences backslash-t turned into
// tabs) filled with the count, the building's name (text 4814 + kind below kind 103, else empty)
// and the amount as money.
std::vector<std::string> building_rows(const Game& game, std::span<const BuildingEntry> entries);

inline constexpr std::size_t kReportLimit = 40;

// The classic texts of the ids in order (empty for missing ones), at most 40.
std::vector<std::string> report_texts(const Game& game, std::span<const std::uint16_t> ids);

}  // namespace qz::screens::grounds
