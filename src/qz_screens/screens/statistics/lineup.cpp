/*
 * Turns up to eleven player and club numbers into chart primitives and hands them to the chart in
 * the table area. The index of a place in the input selects its point in kLineupPlacePoints, so a
 * skipped place leaves a gap and never shifts the others. A crest that cannot be found is left
 * out, while the two labels of that place are still drawn.
 */
#include "qz_screens/screens/statistics/lineup.hpp"

#include <fmt/format.h>

#include "qz_core/cycle/season.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_screens/controls/controls.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"

namespace qz::screens::statistics {

namespace {

// The crest of a player's current club (low byte country, high byte club number); none when the
// nation, its crest or the picture is missing.
std::optional<RgbaImage> lineup_crest(const ScreenContext& context, const World& world, const Player& player) {
    const BaseData* base = context.game.base().get();
    if (base == nullptr) return std::nullopt;
    const std::uint16_t club = player.club();
    // A club word of 0x0503 looks up country 3 here and asks for the crest of club 5 below.
    const auto nation = base->nation_index(static_cast<std::int16_t>(club & 0xFF));
    if (!nation) return std::nullopt;
    auto path = season::crest_bitmap_path(*base, base->rules.nation_crest_names, &world, *nation,
                                          static_cast<std::uint16_t>(club >> 8));
    if (!path) return std::nullopt;
    auto picture = controls::render_picture(Picture{source::File{std::move(*path)}, std::nullopt, false}, context.game);
    if (!picture) return std::nullopt;
    return std::move(*picture);
}

}  // namespace

bool lineup_page(ScreenContext& context, View& view, std::uint16_t caption, std::uint8_t country,
                 const std::array<LineupPlace, 11>& places) {
    const DialogTemplate& d = context.dialog_template;
    if (!context.state.world || !screen::control_index(d, kTableId)) return false;
    const World& world = *context.state.world;
    table_fill(view, d, context.game.text(caption), std::array<std::uint32_t, 1>{0});
    std::vector<widget::ChartPrimitive> items;
    for (std::size_t k = 0; k < places.size(); ++k) {
        const LineupPlace& place = places[k];
        // The upper bound keeps the index into the player list below valid.
        if (place.player == 0 || place.player >= world.players.size()) continue;
        const auto [x, y] = kLineupPlacePoints[k];
        // The crest follows the player's own club word, the club label below uses place.club and
        // the page's country, so the two can differ.
        if (auto crest = lineup_crest(context, world, world.players[place.player])) {
            // The leftmost place has x = 32, so its crest starts exactly at the left edge.
            items.emplace_back(widget::chart::PictureAt{std::move(*crest), x - 32, y});
        }
        std::string name = lookups::player_name(world, place.player).value_or(std::string());
        // The count has its own switch because 0 is a value that can be shown, as " (0)".
        if (place.with_count != 0) name += fmt::format(" ({})", place.count);
        items.emplace_back(widget::chart::Label{std::move(name), x + 2, y + 2, {0, 0, 0}});
        items.emplace_back(widget::chart::Label{
            context.game.club_name(country, static_cast<std::int16_t>(place.club), &world), x + 2, y + 17, {0, 0, 0}});
    }
    show_chart(view, d, std::move(items));
    return true;
}

}  // namespace qz::screens::statistics
