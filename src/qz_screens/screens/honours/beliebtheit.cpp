/*
 * Rates the manager in four percentages and comments on his active club. open collects the values,
 * turns each one into a grade, and uses that grade as an offset into consecutive texts and
 * pictures. The rating and comment functions only read the world and return a number or a text id,
 * so open does the drawing. event changes nothing and just closes the page.
 */
#include "qz_screens/screens/honours/beliebtheit.hpp"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "qz_core/world/league_blocks.hpp"
#include "qz_core/world/market.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/honours/pages.hpp"
#include "qz_screens/screens/office/hub.hpp"

namespace qz::screens::honours::beliebtheit {
namespace {

constexpr std::array<std::uint16_t, 1> kPopularityDialogs = {26};

struct PopularityRow {
    std::uint16_t percent, grade_text, picture;
};
// Row r belongs to values[r] in open, so both arrays must keep the same order.
constexpr std::array<PopularityRow, 4> kPopularityRows = {
    {{5644, 1316, 1321}, {5645, 1317, 1322}, {5646, 1318, 1323}, {5647, 5590, 5589}}};
// Bits of the player's flag word that each cost ten points.
constexpr std::array<int, 9> kPopularityFlaws = {0, 1, 3, 4, 8, 12, 13, 14, 15};

std::uint16_t popularity_standing_text(const Team& club) {
    const std::uint8_t s = club.standing_280();
    if (s >= 45) return 1500;
    if (s >= 35) return 1501;
    if (s >= 25) return 1502;
    if (s >= 15) return 1503;
    return 1504;
}

// A state of 0 lies outside the range and does not count as a top place.
bool popularity_top_three(const Team& club) { return club.state_274() >= 1 && club.state_274() <= 3; }

// Reads the label from the template, not from the view, so filling the page again does not append
// a second comment to the first.
std::string popularity_own_text(const DialogTemplate& d, std::uint16_t id) {
    const auto i = screen::control_index(d, id);
    return i ? d.controls[*i].text : std::string();
}

}  // namespace

// The result runs from 0 to 8, and open adds it to 1491 for the text and to 1376 for the picture;
// 85 gives grade 2, text 1493 and picture 1378.
int grade(int v) {
    if (v >= 96) return 0;
    if (v >= 88) return 1;
    if (v >= 80) return 2;
    if (v >= 70) return 3;
    if (v >= 60) return 4;
    if (v >= 50) return 5;
    if (v >= 40) return 6;
    if (v >= 20) return 7;
    return 8;
}

// Uses the first value of the level's row: with 5 there and a byte of 70 the result is (5 * 4 +
// 80) * 70 / 100 = 70.
int ability_value(const Manager& m) {
    const auto table = m.ability_table();
    const auto level = static_cast<std::size_t>(std::clamp(m.effective_level(), 0, static_cast<int>(table.size()) - 1));
    const std::int64_t a = table[level][0];
    return static_cast<int>(std::clamp<std::int64_t>((a * 4 + 80) * m.byte_at(296) / 100, 0, 100));
}

// A player counts by his distance from 103, and three times the average distance is added to 95.
// Two players at 100 and 98 give -3 - 5 = -8, then -24 / 2 = -12, so 83.
int squad_value(const World& world, std::span<const std::uint16_t> squad) {
    if (squad.empty()) return 0;
    std::int64_t sum = 0;
    for (std::uint16_t id : squad) {
        // A skipped id adds nothing to the sum but still counts in the divisor, as if it were a
        // player at exactly 103.
        if (id == 0 || id >= world.players.size()) continue;
        const Player& p = world.players[id];
        std::int64_t h = p.get_at<records::U8>(623, "popularity");
        const std::uint32_t flags = p.flags_400();
        for (int bit : kPopularityFlaws) {
            if ((flags >> bit & 1u) != 0) h -= 10;
        }
        // The bonus lifts a value below 100 by ten but never past 100: 85 becomes 95, while 95
        // becomes 100. Values of 100 and more stay as they are, here and in the next step.
        if ((flags >> 19 & 1u) != 0 && h <= 99) h = std::min<std::int64_t>(h, 90) + 10;
        if (p.get_at<records::U16>(484, "popularity") >= 17001 && h <= 99) h = std::min<std::int64_t>(h, 90) + 10;
        h = std::min<std::int64_t>(h, 120);
        sum += h - 103;
    }
    return static_cast<int>(std::clamp<std::int64_t>(sum * 3 / static_cast<std::int64_t>(squad.size()) + 95, 0, 100));
}

// The low five bits choose the text, and bit 5 or 6 moves it one id down unless the count is above
// 22. For 35 the low bits are 3, giving 1508, and bit 5 makes it 1507.
std::uint16_t honours_comment(std::uint8_t b) {
    const int e = b & 31;
    std::uint16_t id = e <= 1 ? 1509 : e <= 4 ? 1508 : e <= 8 ? 1507 : e <= 22 ? 1506 : 1505;
    if (e <= 22 && (b & 96) != 0) --id;
    return id;
}

// The checks run from specific to general and the first that fits wins. Before matchday 3 the
// standing text is used, and up to matchday 9 only a top place can replace it.
std::uint16_t season_comment(const World& world, std::span<const std::uint8_t> table, const Team& club) {
    const std::uint16_t standing = popularity_standing_text(club);
    const std::int64_t m = ::qz::market::league_matchday(world, club);
    if (m < 3) return standing;
    if (m <= 9) return popularity_top_three(club) ? 3073 : standing;
    // Needs three or more squad players valued at 601 or above; with fewer, the checks below still
    // decide.
    if (::qz::market::places_to_spare(world, table, club) <= 0 && ::qz::market::places_to_target(world, table, club) >= 3) {
        int stars = 0;
        for (std::uint16_t id : club.squad()) {
            if (id != 0 && id < world.players.size() && world.players[id].value_thousands() >= 601) ++stars;
        }
        if (stars > 2) return 3072;
    }
    if (popularity_top_three(club)) return 3073;
    const auto block = league_blocks::league_block(world, club.country(), club.league());
    if (!block) return standing;
    const int slot = club.league_slot();
    // Walks back to the latest defeat, passing over days without a played fixture. On matchday 20
    // a defeat on day 16 keeps the standing text, while one on day 15, or none at all, gives 3074.
    for (std::int64_t day = m; day >= 1; --day) {
        const auto f = block->fixture_of_team(static_cast<int>(day), slot);
        if (!f || !f->played) continue;
        const bool home = f->home == slot;
        const int own = home ? f->home_goals : f->away_goals;
        const int other = home ? f->away_goals : f->home_goals;
        if (own < other) return day >= m - 4 ? standing : 3074;
    }
    return 3074;
}

void patch_dialog(rch::DialogMap& dialogs) {
    // open later writes the title into this caption; a map without dialog 26 is left unchanged.
    if (auto it = dialogs.find(26); it != dialogs.end()) patches::insert_caption(it->second, kCaptionId, {});
}

std::span<const std::uint16_t> PopularityScreen::dialogs() const { return kPopularityDialogs; }

void PopularityScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    const Manager* m = pages::page_manager(context.state);
    if (m == nullptr) return;
    const World& world = *context.state.world;
    view.set_text(d, kCaptionId, hub::caption_text(game, context.state, d.title));
    view.set_text(d, 1320, fmt::format("{} {}", m->first_name(), m->last_name()));
    const HumanManager* human = screen::current_human(context.state);
    // Without a club of his own the fourth value is 0, so its row still shows a percentage and the
    // lowest grade.
    const Team* club = human != nullptr && human->has_club != 0 ? screen::active_club_record(context) : nullptr;
    // The two lowest bytes of the packed value are the first two ratings.
    const std::uint32_t own = m->triple_at(294);
    const std::array<int, 4> values = {static_cast<int>(own & 0xFF), static_cast<int>(own >> 8 & 0xFF), ability_value(*m),
                                       club != nullptr ? squad_value(world, club->squad()) : 0};
    for (std::size_t r = 0; r < values.size(); ++r) {
        const int g = grade(values[r]);
        view.set_text(d, kPopularityRows[r].percent, fmt::format("{}%", values[r]));
        view.set_text(d, kPopularityRows[r].grade_text, game.text(static_cast<std::uint16_t>(1491 + g)));
        if (auto* picture = screen::control_state<widget::Static>(d, view, kPopularityRows[r].picture)) {
            picture->picture = Picture{source::Graphic{static_cast<std::uint16_t>(1376 + g)}, std::nullopt, false};
        }
    }
    const Team* record = screen::active_club_record(context);
    if (record == nullptr) return;
    const BaseData* base = game.base().get();
    const std::span<const std::uint8_t> table =
        base != nullptr ? std::span<const std::uint8_t>(base->rules.settlement_bytes) : std::span<const std::uint8_t>();
    // The classic texts mark the column with a tab.
    view.set_text(d, kSeasonComment,
                  fmt::format("{}\t{}", popularity_own_text(d, kSeasonComment), game.text(season_comment(world, table, *record))));
    view.set_text(d, kHonoursComment,
                  fmt::format("{}\t{}", popularity_own_text(d, kHonoursComment), game.text(honours_comment(record->honours_268()))));
    view.enable_all_targets(d);
}

Transition PopularityScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    const DialogTemplate& d = context.dialog_template;
    const auto* click = std::get_if<ev::Click>(&event);
    if (click != nullptr && click->control < d.controls.size() && d.controls[click->control].id == kCloseButton) {
        return transition::Close{answer::Done{}};
    }
    return transition::Stay{};
}

}  // namespace qz::screens::honours::beliebtheit
