/*
 * Fills the coach career page from two sources: the manager's record, and his evaluation block, a
 * raw byte span read at fixed offsets that may be shorter than the layout. The helpers decode the
 * block, career_items and achievement_rows turn it into stations and text rows, and level_chart
 * turns the level history of the record into coloured lines. CoachCareerScreen::open runs them in
 * one pass and hands the results to the view; the screen keeps nothing between calls.
 */
#include "qz_screens/screens/honours/trainer_erfolge.hpp"

#include <algorithm>
#include <array>
#include <tuple>

#include <fmt/format.h>

#include "qz_core/world/calendar.hpp"
#include "qz_core/world/lookups.hpp"
#include "qz_core/world/numbers.hpp"
#include "qz_files/le.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/screens/honours/pages.hpp"
#include "qz_screens/screens/office/hub.hpp"

namespace qz::screens::honours::trainer_erfolge {
namespace {

constexpr std::array<std::uint16_t, 1> kCareerDialogs = {405};
// Block offsets of the counters in the order of their controls: position k goes to control 5931 +
// k. The spacing is uneven, so the table is needed; position 8 is offset 18, shown in control
// 5939.
constexpr std::array<std::int64_t, 16> kCounterOffsets = {0, 2, 4, 6, 8, 10, 12, 14, 18, 20, 26, 28, 30, 32, 34, 36};
constexpr std::array<std::uint16_t, 9> kKindTexts = {1098, 1099, 1106, 1098, 1100, 1101, 4700, 4227, 4228};
constexpr std::size_t kEntrySize = 28;
constexpr std::size_t kFirstList = 452;
// The first list has room for 40 entries before this offset: 452 + 40 * 28 = 1572. career_entry
// also uses it to tell which list an entry came from.
constexpr std::size_t kSecondList = 1572;
constexpr std::size_t kLevelPoints = 30;

// Values of the block, 0 past its end: a short block reads as one whose tail is empty.
std::int16_t career_i16(std::span<const std::uint8_t> b, std::size_t at) {
    return at + 2 <= b.size() ? static_cast<std::int16_t>(le::u16(b.data() + at)) : 0;
}
std::uint8_t career_u8(std::span<const std::uint8_t> b, std::size_t at) { return at < b.size() ? b[at] : 0; }

std::string career_country_text(const World& world, bool second) {
    return world.countries.texts()[second ? 1 : 0];
}

// Has no bounds check of its own; career_list makes sure that all 28 bytes lie inside the block
// before it calls.
CareerItem career_entry(std::span<const std::uint8_t> b, std::size_t at) {
    const std::uint8_t* e = b.data() + at;
    CareerItem item;
    item.country = e[0];
    item.club = static_cast<std::int16_t>(le::u16(e + 2));
    item.start_day = e[4];
    item.start_month = e[5];
    item.start_year = le::u16(e + 6);
    item.end_day = e[8];
    item.end_month = e[9];
    item.end_year = le::u16(e + 10);
    item.kind = e[12];
    std::copy_n(e + 24, 4, item.counters.begin());
    item.second_list = at >= kSecondList;
    return item;
}

std::vector<CareerItem> career_list(std::span<const std::uint8_t> b, std::size_t first, std::size_t count) {
    std::vector<CareerItem> items;
    for (std::size_t j = 0; j < count; ++j) {
        const std::size_t at = first + kEntrySize * j;
        // The count byte may promise more than the block holds. Offsets only grow, so once an
        // entry does not fit, no later one can.
        if (at + kEntrySize > b.size()) break;
        items.push_back(career_entry(b, at));
    }
    return items;
}

// Day in the low byte, month in the next, year in the upper half, as handed to
// hub::packed_date_text. 5 March 2020 is 5 + 3 * 256 + 2020 * 65536 = 132383493.
std::uint32_t career_packed(std::uint8_t day, std::uint8_t month, std::uint16_t year) {
    return std::uint32_t{day} | std::uint32_t{month} << 8 | std::uint32_t{year} << 16;
}

void career_set_list(View& view, const DialogTemplate& d, std::uint16_t id, std::vector<std::string> rows) {
    if (auto* list = screen::control_state<widget::List>(d, view, id)) {
        list->items = std::move(rows);
        list->selected.reset();
    }
}

// Takes the text from the dialog template and not from the view, so the placeholder is still there
// when the page is opened again.
std::string career_own_text(const DialogTemplate& d, std::uint16_t id) {
    const auto i = screen::control_index(d, id);
    return i ? d.controls[*i].text : std::string();
}

}  // namespace

// A linear merge, not a sort: the result is in date order only if each list already is. Starts in
// 2001 and 2005 in the first list and 2003 in the second come out as 2001, 2003, 2005.
std::vector<CareerItem> career_items(std::span<const std::uint8_t> block) {
    const std::vector<CareerItem> first = career_list(block, kFirstList, career_u8(block, 450));
    const std::vector<CareerItem> second = career_list(block, kSecondList, career_u8(block, 451));
    std::vector<CareerItem> merged;
    merged.reserve(first.size() + second.size());
    std::size_t i = 0, k = 0;
    const auto key = [](const CareerItem& c) { return std::tuple{c.start_year, c.start_month, c.start_day}; };
    while (i < first.size() && k < second.size()) {
        if (key(first[i]) < key(second[k])) {
            merged.push_back(first[i++]);
        } else {
            merged.push_back(second[k++]);
        }
    }
    merged.insert(merged.end(), first.begin() + static_cast<std::ptrdiff_t>(i), first.end());
    merged.insert(merged.end(), second.begin() + static_cast<std::ptrdiff_t>(k), second.end());
    return merged;
}

std::vector<std::string> achievement_rows(const Game& game, const World& world, std::span<const std::uint8_t> block) {
    std::vector<std::string> rows;
    // The count is signed; zero or a negative value gives no rows. Entries of 8 bytes start at 42:
    // kind at 0, season word at 2, country at 4, club word at 6.
    const std::int16_t count = career_i16(block, 38);
    for (std::int64_t i = 0; i < count; ++i) {
        const std::size_t at = 42 + 8 * static_cast<std::size_t>(i);
        if (at + 8 > block.size()) break;
        const std::uint8_t kind = block[at];
        std::string text;
        switch (kind) {
            case 1: text = game.text(4157); break;
            case 2: text = game.text(4162); break;
            case 4: text = game.text(4158); break;
            case 5: text = game.text(4165); break;
            case 6: text = career_country_text(world, false); break;
            case 7:
            case 8: text = career_country_text(world, true); break;
            case 9: text = game.text(4163); break;
            case 10: text = game.text(4164); break;
            case 11: text = game.text(4161); break;
            case 12: text = game.text(4160); break;
            // Goes on with the next entry of the loop, so a kind without a text, such as 0 or 3,
            // makes no row.
            default: continue;
        }
        // The stored season is relative to a value in the world's globals. With a sum of 2000 the
        // row starts with 99/00: c - 1 = 1999 gives 99 and c gives 0.
        const std::int64_t c = std::int64_t{career_i16(block, at + 2)} + world.globals.achievements_value();
        const auto mod100 = [](std::int64_t v) { return ((v % 100) + 100) % 100; };
        rows.push_back(fmt::format("{:02}/{:02}\t{}\t{}", mod100(c - 1), mod100(c), text,
                                   game.club_name(block[at + 4], career_i16(block, at + 6), &world)));
    }
    return rows;
}

std::string career_row(const Game& game, const World* world, const CareerItem& item) {
    // End day 0 marks a running station: its range ends in the dash and its kind text stays empty.
    const bool ended = item.end_day != 0;
    const std::string range =
        fmt::format("{}-{}", hub::packed_date_text(game, career_packed(item.start_day, item.start_month, item.start_year)),
                    ended ? hub::packed_date_text(game, career_packed(item.end_day, item.end_month, item.end_year))
                          : std::string());
    const std::string kind = ended && item.kind < kKindTexts.size() ? game.text(kKindTexts[item.kind]) : std::string();
    if (item.second_list) {
        // Each call fills the first placeholder still left, so the calls must follow the order of
        // the placeholders in text 4699. The stored club is not used for these rows; 200 is passed
        // in its place.
        std::string text = game.text(4699);
        text = screen::replace_first(std::move(text), "%s", game.club_name(item.country, 200, world));
        text = screen::replace_first(std::move(text), "%s", range);
        text = screen::replace_first(std::move(text), "%s", kind);
        text = screen::replace_first(std::move(text), "%d", std::to_string(item.counters[2]));
        return screen::replace_first(std::move(text), "%d", std::to_string(item.counters[0]));
    }
    // The second and third counters share a column. They are added as int, so 200 + 100 shows as
    // 300 and does not wrap at 256.
    return fmt::format("{}\t{}\t{}\t{}\t{}\t{}", game.club_name(item.country, item.club, world), range, kind,
                       item.counters[0], item.counters[1] + item.counters[2], item.counters[3]);
}

std::vector<OverlayLine> level_chart(const Manager& m, const rch::Rect& rect) {
    const auto left = numbers::integer_part<std::int64_t>(rect.left);
    const auto top = numbers::integer_part<std::int64_t>(rect.top);
    const std::int64_t w = numbers::integer_part<std::int64_t>(rect.right - rect.left) - 1;
    const std::int64_t h = numbers::integer_part<std::int64_t>(rect.bottom - rect.top) - 1;
    struct Point {
        std::int64_t day;
        std::int64_t level;
    };
    std::vector<Point> points;
    // Read as signed and then clamped: a negative count gives no points, and more than 30 is cut
    // to 30 entries of 6 bytes from offset 562 on.
    const std::int64_t stored = static_cast<std::int16_t>(m.word_at(560));
    const auto n = static_cast<std::size_t>(std::clamp<std::int64_t>(stored, 0, kLevelPoints));
    for (std::size_t k = 0; k < n; ++k) {
        const auto at = static_cast<std::int64_t>(562 + 6 * k);
        const auto date = make_date(m.word_at(at + 2), m.byte_at(at + 1), m.byte_at(at));
        if (date) points.push_back({days_from_civil(*date), m.byte_at(at + 4)});
    }
    const auto line = [](std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, bool red) {
        return OverlayLine{static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0), static_cast<std::int32_t>(x1),
                           static_cast<std::int32_t>(y1), static_cast<std::uint8_t>(red ? 255 : 0), 0,
                           static_cast<std::uint8_t>(red ? 0 : 255)};
    };
    if (points.size() < 2) {
        const std::int64_t y = top + h - (points.size() == 1 ? points[0].level * h / 15 : 0);
        return {line(left, y, left + w, y, false)};
    }
    const std::int64_t d0 = points.front().day;
    // The points are taken to be in date order. The + 1 and the lower bound keep the divisor in
    // x_of positive, even if both ends fall on one day. Days 0 and 99 at a width of 200 give x
    // offsets of 0 and 198.
    const std::int64_t span = std::max<std::int64_t>(points.back().day - d0 + 1, 1);
    const auto x_of = [&](const Point& p) { return left + (p.day - d0) * w / span; };
    // y grows downwards and level 15 reaches the top: with h = 150, level 5 lies 50 above the
    // bottom.
    const auto y_of = [&](const Point& p) { return top + h - p.level * h / 15; };
    std::vector<OverlayLine> lines;
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const Point& a = points[k];
        const Point& b = points[k + 1];
        lines.push_back(line(x_of(a), y_of(a), x_of(b), y_of(b), b.level < a.level));
    }
    return lines;
}

void patch_dialog(rch::DialogMap& dialogs) {
    if (auto it = dialogs.find(405); it != dialogs.end()) patches::insert_caption(it->second, kCaptionId, {});
}

std::span<const std::uint16_t> CoachCareerScreen::dialogs() const { return kCareerDialogs; }

// Fills the page in stages. Without a manager only the caption is written; without an evaluation
// block the method stops after the ratio, before the counters, the lists and the chart.
void CoachCareerScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    const Game& game = context.game;
    view.set_text(d, kCaptionId, d.title);
    const Manager* m = pages::page_manager(context.state);
    if (m == nullptr) return;
    const World& world = *context.state.world;
    view.set_text(d, 5928, fmt::format("{} {}", m->first_name(), m->last_name()));
    const auto birth = m->birth_date();
    const Date today = ::qz::calendar::current_date(*context.state.game);
    std::string age = screen::replace_first(game.text(4034), "%d", std::to_string(m->age_on(today)));
    view.set_text(d, 5929, screen::replace_first(std::move(age), "%s", birth ? hub::date_text(game, *birth) : std::string()));
    view.set_text(d, 5930, screen::replace_all(career_own_text(d, 5930), "%d", std::to_string(m->effective_level())));
    const std::array<std::uint32_t, 4> played = {m->dword_at(540), m->word_at(548), m->word_at(552), m->word_at(556)};
    const std::array<std::uint32_t, 4> won = {m->dword_at(544), m->word_at(550), m->word_at(554), m->word_at(558)};
    const std::array<std::uint16_t, 4> played_ids = {5955, 5956, 5957, 5958};
    // 64 bits leave room for the sum of four 32-bit counts and the factor 100. 7 won of 9 give 700
    // / 9 = 77, shown as 77%; a played sum of 0 shows a dash and avoids the division.
    std::uint64_t played_sum = 0, won_sum = 0;
    for (std::size_t k = 0; k < played.size(); ++k) {
        view.set_text(d, played_ids[k], std::to_string(played[k]));
        played_sum += played[k];
        won_sum += won[k];
    }
    view.set_text(d, kRatio, played_sum == 0 ? std::string("-") : fmt::format("{}%", won_sum * 100 / played_sum));

    const auto slot = pages::manager_slot(context.state);
    const auto block = lookups::evaluation_block(world, *slot);
    if (!block) return;
    for (std::size_t k = 0; k < kCounterOffsets.size(); ++k) {
        view.set_text(d, static_cast<std::uint16_t>(5931 + k),
                      std::to_string(career_i16(*block, static_cast<std::size_t>(kCounterOffsets[k]))));
    }
    view.set_text(d, 6300, screen::replace_all(career_own_text(d, 6300), "%s", career_country_text(world, false)));
    career_set_list(view, d, kAchievements, achievement_rows(game, world, *block));
    view.set_text(d, 5949, std::to_string(career_u8(*block, 450)));
    view.set_text(d, 5950, std::to_string(career_i16(*block, 442)));
    view.set_text(d, 5951, std::to_string(career_i16(*block, 444)));
    view.set_text(d, 5953, std::to_string(static_cast<std::int16_t>(m->word_at(292))));
    // Counts the first and the current season both. Season year 2025 and 2020 in the record give
    // 2025 - 2020 + 1 = 6, or 7 if byte 381 is below 7.
    const std::int64_t seasons = std::int64_t{world.globals.season_year()} + (m->byte_at(381) < 7 ? 1 : 0) -
                                 m->word_at(382) + 1;
    view.set_text(d, 5954, std::to_string(seasons));
    std::vector<std::string> rows;
    for (const CareerItem& item : career_items(*block)) rows.push_back(career_row(game, &world, item));
    career_set_list(view, d, kCareer, std::move(rows));
    // Cleared first so that no lines from an earlier opening stay when the dialog has no chart
    // control.
    view.lines.clear();
    if (const auto i = screen::control_index(d, kChart)) view.lines = level_chart(*m, d.controls[*i].rect);
    view.enable_all_targets(d);
}

Transition CoachCareerScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    return pages::close_on_ok(context.dialog_template, event);
}

}  // namespace qz::screens::honours::trainer_erfolge
