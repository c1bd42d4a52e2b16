/*
 * Ranks the active club's squad by one figure per page kind and puts the result into the dialog's
 * table. A kind is spread over several places that must agree: its row in ranking_layouts, its
 * cell text, its sort key and, where players are left out, its filter. ranking_page looks up the
 * layout, hands filter and key to rank_team_players and turns the ranked players into rows through
 * the cell function. add_ranking_pages routes the kinds found in the same layout table, which is
 * constant and the only data kept between calls.
 */
#include "qz_screens/screens/statistics/ranking_pages.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <vector>

#include <fmt/format.h>

#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"
#include "qz_screens/screens/statistics/value_rows.hpp"

namespace qz::screens::statistics {
namespace {

// These three only shorten the layout table below; a left-aligned stop has no use for a width and
// passes 0.
constexpr std::uint32_t ranking_left(std::uint32_t x) { return column_word(x, ColumnAlign::left, 0); }
constexpr std::uint32_t ranking_centred(std::uint32_t x, std::uint32_t w) { return column_word(x, ColumnAlign::centre, w); }
constexpr std::uint32_t ranking_right(std::uint32_t x, std::uint32_t w) { return column_word(x, ColumnAlign::right, w); }

// The season figures of the player record the pages rank by; the packed ones by their byte.
std::uint32_t ranking_byte(std::uint64_t packed, unsigned byte) { return (packed >> (8 * byte)) & 0xFFu; }
std::uint32_t ranking_goals(const Player& p) { return ranking_byte(p.season_goals(), 0); }
// stat_pair_b packs two counts into its low bytes. Both come out between 0 and 255, a range the
// tie-breaks in ranking_key depend on.
std::uint32_t ranking_b564(const Player& p) { return p.stat_pair_b() & 0xFFu; }
std::uint32_t ranking_b565(const Player& p) { return (p.stat_pair_b() >> 8) & 0xFFu; }
std::uint32_t ranking_column_c(const Player& p, unsigned byte) { return ranking_byte(p.stat_column_c(), byte); }
std::uint32_t ranking_card(const Player& p, unsigned byte) { return ranking_byte(p.season_cards(), byte); }
// A booking weighs 1, a sending-off 5, a second booking 3.
std::uint32_t ranking_card_score(const Player& p) {
    // Four bookings, one sending-off and one second booking give 4 + 5 + 3 = 12.
    return ranking_card(p, 0) + 5 * ranking_card(p, 1) + 3 * ranking_card(p, 2);
}

// The season average in tenths as "whole.tenth"; a negative average keeps its sign on the whole.
std::string ranking_average(std::int32_t tenths) {
    // The sign is written separately because -7 / 10 is 0 in whole numbers and would lose it: -7
    // becomes "-0.7", 68 becomes "6.8".
    const std::int32_t magnitude = std::abs(tenths);
    return fmt::format("{}{}.{}", tenths < 0 ? "-" : "", magnitude / 10, magnitude % 10);
}

// Each case must yield two cells fewer than its layout has columns, since rank and name fill the
// first two stops. Kind 2, for instance, writes six cells for eight columns.
std::string ranking_cells_of(std::int32_t kind, const Player& p) {
    switch (kind) {
        case 0:
            return fmt::format("{}\t{}\t{}", ranking_goals(p), ranking_byte(p.season_goals(), 1),
                               ranking_byte(p.season_goals(), 2));
        case 2:
            // The first figure and its bracket are the sums of the two pairs after them: 7 goals
            // and 5 assists show 12, then 7, then 5.
            return fmt::format("{}\t({})\t{}\t({})\t{}\t({})", ranking_goals(p) + p.season_assists(),
                               std::uint32_t{p.stat_column_a()} + p.season_value_554(), ranking_goals(p),
                               p.stat_column_a(), p.season_assists(), p.season_value_554());
        case 3: {
            const std::uint32_t games = ranking_b564(p);
            // Without games the average cell stays empty instead of dividing by zero; a
            // stat_pair_a of 7 over 2 games gives 3.5.
            return fmt::format("{}\t{}\t{}", p.stat_pair_a(), games,
                               games == 0 ? std::string() : float_text(static_cast<double>(p.stat_pair_a()) / games, 1));
        }
        case 4:
            return fmt::format("{}\t{}\t{}\t{}\t{}", p.value_563(), ranking_b564(p), ranking_b565(p),
                               ranking_average(p.season_average()), p.form_trend());
        case 6:
            return fmt::format("{}\t{}\t{}\t{}\t{}", ranking_card_score(p), ranking_card(p, 1), ranking_card(p, 2),
                               ranking_card(p, 0), p.season_value_583());
        case 12: return fmt::format("{}\t({})", p.season_assists(), p.season_value_554());
        case 13: return fmt::format("{}", p.count_550());
        case 14:
            return fmt::format("{}\t{}\t{}", ranking_card(p, 0), ranking_byte(p.counts_529(), 0),
                               ranking_byte(p.counts_533(), 0));
        case 18:
            // Goals are unsigned, so they are cast before the subtraction; otherwise a difference
            // below zero would turn into a huge number.
            return fmt::format("{}\t{}\t({})", p.stat_column_b(),
                               static_cast<std::int32_t>(ranking_goals(p)) - p.stat_column_b(), ranking_goals(p));
        case 21: return fmt::format("{}", p.match_count());
        case 28: {
            // No games gives a rate of 0 here, unlike the empty cell of kind 3. Otherwise it is
            // goals per hundred games: 9 goals in 30 games give 30.
            const std::uint32_t games = p.season_games();
            // The rate passes through single precision before it is written, as the page always showed it.
            const double rate =
                games == 0 ? 0.0 : static_cast<double>(static_cast<float>(ranking_goals(p) * 100.0 / games));
            return fmt::format("{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}", ranking_goals(p), p.stat_column_a(),
                               ranking_column_c(p, 1), ranking_column_c(p, 0), ranking_column_c(p, 3),
                               ranking_column_c(p, 2), games, float_text(rate, 1));
        }
        default: return {};
    }
}

// The four kinds filtered here are the same four whose layout has `centred` false. Every other
// kind keeps players whose figure is zero, so its list covers the whole squad.
bool ranking_keeps(std::int32_t kind, const Player& p) {
    switch (kind) {
        case 2: return ranking_goals(p) != 0 || p.season_assists() != 0;
        case 3: return p.stat_pair_a() != 0;
        case 12: return p.season_assists() != 0;
        case 13: return p.count_550() != 0;
        default: return true;
    }
}

// Larger keys rank higher. Kinds with tie-breaks pack them into the lower bytes of one number,
// which works only while each lower part stays under 256.
std::int64_t ranking_key(std::int32_t kind, const Player& p) {
    switch (kind) {
        case 0:
        case 28: return ranking_goals(p);
        case 2: return ranking_goals(p) + p.season_assists();
        // On equal stat_pair_a the player with fewer games comes first: 10 in 4 games gives 2560 +
        // 251 = 2811, 10 in 6 games gives 2809.
        case 3: return std::int64_t{p.stat_pair_a()} * 256 + (255 - ranking_b564(p));
        case 4:
            // Both tie-breaks are inverted, so lower counts win. Together they reach at most 255 *
            // 256 + 255 = 65535 and can never outweigh one step of value_563.
            return std::int64_t{p.value_563()} * 65536 + (255 - ranking_b564(p)) * 256 + (255 - ranking_b565(p));
        case 6: return ranking_card_score(p);
        case 12: return p.season_assists();
        case 13: return p.count_550();
        case 14:
            // Here the tie-breaks are not inverted: on equal bookings the higher counts_529 byte
            // wins, then the higher counts_533 byte.
            return std::int64_t{ranking_card(p, 0)} * 65536 + ranking_byte(p.counts_529(), 0) * 256 +
                   ranking_byte(p.counts_533(), 0);
        case 18: return std::int64_t{p.stat_column_b()} * 256 + ranking_goals(p);
        case 21: return p.match_count();
        default: return 0;
    }
}

// `columns` holds the stops of the rows and `header` those of the heading line. They differ in
// position and alignment but must have the same number of entries.
struct RankingLayout {
    std::int32_t kind;
    std::uint16_t caption;
    bool centred;
    std::vector<std::uint32_t> columns;
    std::vector<std::uint32_t> header;
};

const std::vector<RankingLayout>& ranking_layouts() {
    const auto L = ranking_left;
    const auto C = ranking_centred;
    const auto R = ranking_right;
    // Built on the first call and never changed afterwards, so the pointers ranking_layout gives
    // out stay valid.
    static const std::vector<RankingLayout> layouts = {
        {0, 2413, true, {R(0, 20), L(25), R(200, 30), R(250, 30), R(300, 30)},
         {C(0, 20), L(25), C(210, 30), C(258, 30), C(295, 60)}},
        {2, 3037, false, {R(0, 20), L(25), R(150, 35), R(185, 30), R(230, 35), R(265, 30), R(310, 35), R(345, 30)},
         {C(0, 20), L(25), C(160, 35), C(191, 30), C(243, 35), C(271, 30), C(323, 35), C(351, 30)}},
        {3, 3038, false, {R(0, 20), L(25), C(200, 40), C(250, 40), C(300, 40)},
         {C(0, 20), L(25), C(200, 40), C(250, 40), C(300, 40)}},
        {4, 2406, true, {R(0, 20), L(25), R(150, 40), R(190, 35), R(230, 35), R(290, 40), R(340, 40)},
         {C(0, 20), L(25), C(160, 40), C(200, 40), C(240, 40), C(285, 55), C(340, 60)}},
        {6, 2404, true, {R(0, 20), L(25), C(175, 50), C(225, 50), C(275, 50), C(325, 50), C(375, 70)},
         {R(0, 20), L(25), C(175, 50), C(225, 50), C(275, 50), C(325, 50), C(375, 70)}},
        {12, 3036, false, {R(0, 24), L(26), R(166, 40), R(205, 40)}, {C(0, 24), L(26), C(175, 40), C(215, 40)}},
        {13, 2409, false, {R(0, 20), L(25), R(200, 40)}, {R(0, 20), L(25), C(200, 60)}},
        {14, 2405, true, {R(0, 20), L(25), R(150, 40), R(200, 40), R(250, 50)},
         {R(0, 20), L(25), C(160, 50), C(215, 40), C(255, 80)}},
        {18, 2411, true, {R(0, 20), L(25), R(200, 40), R(250, 40), R(300, 40)},
         {R(0, 20), L(25), C(212, 40), C(262, 40), C(310, 40)}},
        {21, 2408, true, {R(0, 20), L(25), R(200, 35)}, {R(0, 20), L(25), C(200, 60)}},
        {28, 2412, true,
         {R(0, 20), L(25), R(160, 20), R(180, 25), R(220, 25), R(250, 25), R(280, 25), R(310, 25), R(345, 30),
          R(390, 30)},
         {C(0, 20), L(25), C(160, 30), C(188, 25), C(227, 25), C(257, 25), C(287, 25), C(317, 25), C(348, 30),
          C(385, 50)}},
    };
    return layouts;
}

const RankingLayout* ranking_layout(std::int32_t kind) {
    const auto& layouts = ranking_layouts();
    const auto it = std::find_if(layouts.begin(), layouts.end(), [kind](const RankingLayout& l) { return l.kind == kind; });
    return it == layouts.end() ? nullptr : &*it;
}

}  // namespace

std::optional<std::string> ranking_cells(std::int32_t kind, const Player& player) {
    // This check is what tells an unknown kind from a known one; ranking_cells_of alone would
    // answer an empty text for it.
    if (ranking_layout(kind) == nullptr) return std::nullopt;
    return ranking_cells_of(kind, player);
}

bool ranking_page(StatisticsState& screen, ScreenContext& context, View& view, std::int32_t kind) {
    const RankingLayout* layout = ranking_layout(kind);
    // All the reasons to refuse are checked before the view is touched, so a false answer leaves
    // the page as it was.
    if (layout == nullptr || !context.state.world || !context.state.game) return false;
    const Team* club = screen::active_club_record(context);
    if (club == nullptr) return false;
    const World& world = *context.state.world;
    table_fill(view, context.dialog_template, context.game.text(layout->caption), layout->header);
    const auto ranked = rank_team_players(
        *club, world.players, [kind](const Player& p) { return ranking_keeps(kind, p); },
        [kind](const Player& p) { return ranking_key(kind, p); });
    Rows rows;
    player_ranking_rows(world, ranked, 0, [kind](const Player& p) { return ranking_cells_of(kind, p); }, rows);
    const std::size_t squad = club->squad().size();
    show_table(screen.first_row, view, context.dialog_template, layout->columns, std::move(rows));
    if (auto* table = screen::control_state<widget::Table>(context.dialog_template, view, kTableId)) {
        // Pages listing the whole squad take its size as the limit, the filtered ones -1. If the
        // table control is not found this is skipped, and the page still counts as built.
        table->centre_limit = layout->centred ? static_cast<std::int32_t>(squad) : -1;
    }
    return true;
}

void add_ranking_pages(PageTable& pages) {
    // A new layout row is routed by itself, but without its own cases above it would show no
    // figures and give every player the key 0.
    for (const RankingLayout& layout : ranking_layouts()) {
        pages[{1, static_cast<std::uint16_t>(layout.kind)}] = ranking_page;
    }
}

}  // namespace qz::screens::statistics
