#include "qz_screens/screens/statistics/manager_pages.hpp"

#include <cmath>
#include <string>

#include "qz_core/world/calendar.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/statistics/row_texts.hpp"
#include "qz_screens/screens/statistics/statistics.hpp"

namespace qz::screens::statistics {
namespace {

enum class ManagerPagesAlign : std::uint32_t { left = 0, centre = 1u << 14, right = 1u << 15 };

// One column word: the left edge, the alignment bits and the width in the high half.
constexpr std::uint32_t manager_pages_stop(ManagerPagesAlign align, std::uint32_t left, std::uint32_t width = 0) {
    return (left & 0x3FFFu) | static_cast<std::uint32_t>(align) | (width << 16);
}

constexpr auto kL = ManagerPagesAlign::left;
constexpr auto kC = ManagerPagesAlign::centre;
constexpr auto kR = ManagerPagesAlign::right;

constexpr std::uint16_t kLeagueTenHeading = 3699;
constexpr std::uint16_t kLeagueTenFirstLabel = 1362;
constexpr std::array<std::uint32_t, 5> kLeagueTenHeadingStops = {
    manager_pages_stop(kL, 3), manager_pages_stop(kL, 120), manager_pages_stop(kL, 240),
    manager_pages_stop(kC, 345, 40), manager_pages_stop(kL, 385)};
constexpr std::array<std::uint32_t, 5> kLeagueTenTableStops = {
    manager_pages_stop(kL, 3), manager_pages_stop(kL, 120), manager_pages_stop(kL, 240),
    manager_pages_stop(kL, 360), manager_pages_stop(kL, 390)};

constexpr Rgb kManagerPagesBlack{0, 0, 0};
constexpr Rgb kManagerPagesBlue{0, 0, 255};
constexpr Rgb kManagerPagesRed{255, 0, 0};

// The foreigners variant's last heading stop lies left of the one before it and is reached by
// the heading line only: its rows have four cells.
constexpr std::uint32_t kSquadSummaryHiddenStop = 20u | (0x8000u << 16);

struct SquadSummaryVariant {
    std::uint16_t heading;
    std::vector<std::uint32_t> heading_stops;
    std::vector<std::uint32_t> table_stops;
    void (*order)(std::vector<qz::statistics::SquadSummaryRow>&);
};

SquadSummaryVariant squad_summary_variant(std::int32_t kind) {
    const auto s = [](ManagerPagesAlign a, std::uint32_t left, std::uint32_t width = 0) {
        return manager_pages_stop(a, left, width);
    };
    switch (kind) {
        case 11:
            return {2723,
                    {s(kR, 0, 20), s(kL, 25), s(kC, 200, 60)},
                    {s(kR, 0, 20), s(kL, 25), s(kR, 200, 40)},
                    qz::statistics::sort_by_strength};
        case 12: {
            std::vector<std::uint32_t> stops = {s(kR, 0, 20), s(kL, 25), s(kC, 200, 50), s(kC, 250, 50),
                                                s(kC, 300, 50)};
            return {3545, stops, stops, qz::statistics::sort_by_average_age};
        }
        case 15:
            return {3707,
                    {s(kR, 0, 20), s(kL, 25), s(kC, 135, 50), s(kC, 185, 90), s(kC, 275, 80), s(kC, 355, 80)},
                    {s(kR, 0, 20), s(kL, 25), s(kC, 135, 50), s(kC, 185, 90), s(kR, 280, 40), s(kR, 375, 32)},
                    qz::statistics::sort_by_internationals};
        default:
            return {3701,
                    {s(kR, 0, 20), s(kL, 25), s(kR, 200, 55), s(kR, 255, 60), kSquadSummaryHiddenStop},
                    {s(kR, 0, 20), s(kL, 25), s(kR, 200, 50), s(kR, 250, 50), kSquadSummaryHiddenStop},
                    qz::statistics::sort_by_foreigners};
    }
}

// n / 10, a point and n mod 10 of a tenths value.
std::string squad_summary_tenths(std::int64_t n) { return std::to_string(n / 10) + "." + std::to_string(n % 10); }

// A float in tenths, rounded half up.
std::int64_t squad_summary_round_tenths(float x) {
    const double n = std::floor(static_cast<double>(x) * 10.0 + 0.5);
    // A NaN or a value past any squad's figures shows as 0 rather than an undefined conversion.
    if (!(n >= -1e15 && n <= 1e15)) return 0;
    return static_cast<std::int64_t>(n);
}

std::optional<ManagedClub> manager_pages_active_club(const ScreenContext& context) {
    const Team* team = screen::active_club_record(context);
    if (team == nullptr) return std::nullopt;
    return ManagedClub{team->country(), team->club_number()};
}

}  // namespace

std::vector<widget::TableRow> league_ten_rows(const std::array<qz::statistics::LeagueTenEntry, 10>& entries,
                                              const Game& game, const World& world,
                                              std::optional<ManagedClub> managed) {
    std::vector<widget::TableRow> rows;
    rows.reserve(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const qz::statistics::LeagueTenEntry& e = entries[k];
        widget::TableRow row;
        row.text = game.text(static_cast<std::uint16_t>(kLeagueTenFirstLabel + k));
        row.text += '\t';
        row.text += text_pair(world, e.first_name, e.surname);
        row.text += '\t';
        row.text += game.club_name(e.country, e.club, &world);
        row.text += '\t';
        row.text += float_text(e.rating / 10.0, 1);
        row.text += '\t';
        row.text += std::to_string(e.count);
        const bool own = managed && managed->country == e.country &&
                         static_cast<std::int32_t>(managed->club) == static_cast<std::int32_t>(e.club);
        row.text_colour = own ? kManagerPagesBlue : kManagerPagesBlack;
        rows.push_back(std::move(row));
    }
    return rows;
}

bool league_ten_page(StatisticsState& state, ScreenContext& context, View& view) {
    if (!context.state.world || state.selection >= state.leagues.size()) return false;
    const World& world = *context.state.world;
    const DialogTemplate& d = context.dialog_template;
    table_fill(view, d, context.game.text(kLeagueTenHeading), kLeagueTenHeadingStops);
    const LeagueKey& league = state.leagues[state.selection];
    const auto entries =
        qz::statistics::slot_ten_entries(world, static_cast<std::int16_t>(league.country), league.level);
    show_table(state.first_row, view, d, kLeagueTenTableStops,
               league_ten_rows(entries, context.game, world, manager_pages_active_club(context)));
    return true;
}

std::vector<widget::TableRow> squad_summary_table_rows(std::vector<qz::statistics::SquadSummaryRow> rows,
                                                       std::int32_t kind, const Game& game, const World& world,
                                                       std::uint16_t country, std::optional<ManagedClub> own) {
    std::vector<widget::TableRow> out;
    out.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const qz::statistics::SquadSummaryRow& row = rows[r];
        std::string text = std::to_string(r + 1) + ".\t" +
                           game.club_name(static_cast<std::uint8_t>(country), static_cast<std::int16_t>(row.club), &world);
        const auto cell = [&text](const std::string& c) { text += '\t' + c; };
        switch (kind) {
            case 11: cell(squad_summary_tenths(row.strength)); break;
            case 12:
                cell(squad_summary_tenths(squad_summary_round_tenths(row.average_age)));
                cell(std::to_string(row.young));
                cell(std::to_string(row.old));
                break;
            case 15: {
                cell(std::to_string(row.listed));
                cell(std::to_string(row.squad_size));
                cell(std::to_string(row.listed_in_squad));
                const float share = row.squad_size < 1 ? 0.0f
                                                       : static_cast<float>(row.listed_in_squad) * 100.0f /
                                                             static_cast<float>(row.squad_size);
                cell(squad_summary_tenths(row.squad_size < 1 ? 0 : squad_summary_round_tenths(share)));
                break;
            }
            default:
                cell(std::to_string(row.foreigners));
                cell(std::to_string(row.nations));
                break;
        }
        widget::TableRow t;
        t.text = std::move(text);
        const bool mine = own && own->country == country && own->club == row.club;
        t.text_colour = mine ? kManagerPagesRed : kManagerPagesBlack;
        out.push_back(std::move(t));
    }
    return out;
}

bool squad_summary_page(StatisticsState& state, ScreenContext& context, View& view, std::int32_t kind) {
    if (!context.state.world || !context.state.game || state.selection >= state.leagues.size()) return false;
    const World& world = *context.state.world;
    const DialogTemplate& d = context.dialog_template;
    const LeagueKey& league = state.leagues[state.selection];
    const SquadSummaryVariant variant = squad_summary_variant(kind);
    table_fill(view, d, context.game.text(variant.heading), variant.heading_stops);
    auto rows = qz::statistics::squad_summary_rows(world, static_cast<std::int16_t>(league.country), league.level,
                                                   ::qz::calendar::current_date(*context.state.game));
    variant.order(rows);
    show_table(state.first_row, view, d, variant.table_stops,
               squad_summary_table_rows(std::move(rows), kind, context.game, world, league.country,
                                        manager_pages_active_club(context)));
    return true;
}

void add_manager_pages(PageTable& pages) {
    for (std::uint16_t kind = 11; kind <= 15; ++kind) {
        pages[{2, kind}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t k) {
            return squad_summary_page(s, c, v, k);
        };
    }
    pages[{3, 20}] = [](StatisticsState& s, ScreenContext& c, View& v, std::int32_t) {
        return league_ten_page(s, c, v);
    };
}

}  // namespace qz::screens::statistics
