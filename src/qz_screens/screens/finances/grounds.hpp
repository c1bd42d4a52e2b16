// The club grounds dialogs (465-469).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "qz_core/finances/grounds.hpp"
#include "qz_core/finances/grounds_actions.hpp"
#include "qz_files/rch.hpp"
#include "qz_screens/host/screen.hpp"

namespace qz {
class Game;
namespace buildings {
struct BuildingMapCache;
}
}  // namespace qz

namespace qz::screens::grounds {

inline constexpr std::uint16_t kCaptionId = 9935;
inline constexpr std::uint16_t kMapId = 9940;
inline constexpr std::uint16_t kOverviewId = 9941;
inline constexpr std::uint16_t kInfoList = 5261;
inline constexpr std::uint16_t kFansList = 5996;

// Dialog 466 gets its map and overview pictures and a caption; the information dialogs 465,
// 467, 468 and 469 their captions. Nothing happens without dialog 466.
void patch_dialogs(rch::DialogMap& dialogs);

// Controls of the editor 466.
inline constexpr std::uint16_t kModeOptions = 5963;
inline constexpr std::uint16_t kCategoryOptions = 6471;
inline constexpr std::uint16_t kKindCombo = 6470;
inline constexpr std::uint16_t kKindText = 5966;
inline constexpr std::uint16_t kFigureText = 6290;
inline constexpr std::uint16_t kModeHelp = 6291;
inline constexpr std::uint16_t kMoneyText = 6258;
inline constexpr std::uint16_t kZoomIn = 5969;
inline constexpr std::uint16_t kZoomOut = 5970;

// What the open question of the editor asks about, kept until the question is answered.
using PendingGroundsAction =
    std::variant<::qz::grounds::PurchaseAnalysis, ::qz::grounds::SaleAnalysis, ::qz::grounds::DemolitionAnalysis>;

// "Bauzeit" texts: 4141 for no day, 4142 for one, 4143 with the number otherwise.
std::string build_time_text(const Game& game, std::int32_t days);
// Kind i before kind j when the sort key of i's name is less (a prefix first).
bool kind_name_less(const Game& game, std::uint16_t a, std::uint16_t b);
// The buildable kinds of a category, ordered by name (stable).
std::vector<std::uint16_t> category_kinds(const Game& game, std::uint8_t category);

// 466: the grounds editor. It works on a copy of the club's grounds block: money is booked at
// once, the land and buildings reach the World only on OK, with the view as it was left.
class GroundsEditorScreen final : public DialogScreen {
public:
    GroundsEditorScreen();
    ~GroundsEditorScreen() override;

    std::span<const std::uint16_t> dialogs() const override;
    void open(ScreenContext& context, View& view, const DialogArgs& args) override;
    Transition event(ScreenContext& context, View& view, const UiEvent& event, bool flag) override;
    Transition returned(ScreenContext& context, View& view, const CycleAnswer& answer) override;
    Transition tick(ScreenContext& context, View& view, float dt) override;
    bool ticks() const override { return true; }

    const std::optional<::qz::grounds::Grounds>& copy() const { return copy_; }
    const ::qz::grounds::GroundsView& map_view() const { return map_view_; }
    std::optional<std::int64_t> figure() const { return figure_; }
    std::uint8_t mode() const { return mode_; }
    std::uint16_t chosen_kind() const { return kind_; }
    const std::vector<std::uint16_t>& kind_list() const { return kinds_; }
    bool has_pending() const { return pending_.has_value(); }
    std::uint64_t picture_counter() const { return picture_counter_; }

private:
    void pointer_cell(const View& view);
    void update_selection();
    void update_tip(ScreenContext& context, View& view);
    Transition carry_out(ScreenContext& context, View& view);
    void redraw_all(ScreenContext& context, View& view);
    void redraw_overlay(ScreenContext& context, View& view);
    void redraw(ScreenContext& context, View& view);
    void show_money(ScreenContext& context, View& view);
    void fill_kind_list(ScreenContext& context, View& view);
    void show_kind(ScreenContext& context, View& view);
    void set_tip(View& view, std::optional<std::vector<std::string>> lines, std::pair<float, float> at);
    void animate(ScreenContext& context);
    Transition common_end(ScreenContext& context, View& view);

    std::optional<std::int64_t> figure_;
    std::optional<PendingGroundsAction> pending_;
    std::vector<std::uint16_t> kinds_;
    std::optional<::qz::grounds::Grounds> copy_;
    std::optional<RgbaImage> cached_map_;
    std::optional<std::vector<std::string>> tip_;
    std::pair<float, float> tip_at_{};
    std::unique_ptr<buildings::BuildingMapCache> cache_;
    std::uint8_t category_ = 0;
    std::uint64_t picture_counter_ = 0;
    std::pair<std::int32_t, std::int32_t> last_tip_cell_{-1, -1};
    std::optional<std::pair<std::int32_t, std::int32_t>> hover_;
    std::optional<std::pair<float, float>> pointer_snapshot_;
    ::qz::grounds::GroundsView map_view_;
    float scroll_time_ = 0;
    float animation_time_ = 0;
    std::uint16_t kind_ = 0;
    bool full_redraw_ = false;
    bool pointer_in_map_ = false;
    bool dragging_ = false;
    std::uint8_t mode_ = 0;
};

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
