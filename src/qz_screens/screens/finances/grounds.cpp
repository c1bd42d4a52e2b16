#include "qz_screens/screens/finances/grounds.hpp"

#include "qz_files/fatal.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/finances/format.hpp"

namespace qz::screens::grounds {
namespace {

constexpr std::uint16_t kBuildingRowText = 4363;
constexpr std::uint16_t kFirstBuildingName = 4814;
constexpr std::uint16_t kBuildingKinds = 103;

}  // namespace

void patch_dialogs(rch::DialogMap&) { not_built("grounds::patch_dialogs"); }

std::vector<std::string> building_rows(const Game& game, std::span<const BuildingEntry> entries) {
    const std::string row_text = screen::replace_all(game.text(kBuildingRowText), "\\t", "\t");
    std::vector<std::string> rows;
    rows.reserve(entries.size());
    for (const BuildingEntry& e : entries) {
        const std::string name =
            e.kind < kBuildingKinds ? game.text(static_cast<std::uint16_t>(kFirstBuildingName + e.kind)) : std::string();
        rows.push_back(finances::format_printf(row_text, {std::int32_t{e.count}, name, money_text(game, e.amount)}));
    }
    return rows;
}

std::vector<std::string> report_texts(const Game& game, std::span<const std::uint16_t> ids) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < ids.size() && i < kReportLimit; ++i) texts.push_back(game.text(ids[i]));
    return texts;
}

}  // namespace qz::screens::grounds
