/*
 * Builds the pay page from the amounts stored in the manager's record. On opening, the caption is
 * written first; pay_summary then turns the record into list rows, a total and a yearly average,
 * and these go into their controls. patch_dialog adds the caption control that open fills.
 */
#include "qz_screens/screens/honours/pay.hpp"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "qz_core/world/calendar.hpp"
#include "qz_core/world/numbers.hpp"
#include "qz_screens/host/patches.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "qz_screens/host/texts.hpp"
#include "qz_screens/screens/honours/pages.hpp"
#include "qz_screens/screens/office/hub.hpp"

namespace qz::screens::honours::pay {
namespace {

constexpr std::array<std::uint16_t, 1> kPayDialogs = {84};
constexpr std::int64_t kPayPlaces = 19;

}  // namespace

PaySummary pay_summary(const Game& game, const Manager& m, std::uint16_t month, std::uint16_t year) {
    PaySummary out;
    // Read as signed and held to 0..19, so a negative count becomes 0. The loop below includes n
    // itself and thus reads at most 20 amounts, the last at 6316 + 76 = 6392.
    const std::int64_t n = std::clamp<std::int64_t>(static_cast<std::int16_t>(m.word_at(6312)), 0, kPayPlaces);
    // The classic page added the seasons up in single precision; the figures keep its rounding.
    float sum = 0.0f;
    for (std::int64_t i = 0; i <= n; ++i) {
        // Entry n takes the given year and the earlier ones count back: n = 2 with 2001 gives
        // 1999/2000, 2000/2001 and 2001/2002.
        const std::int64_t y = std::int64_t{year} + i - n;
        const std::uint32_t amount = m.dword_at(6316 + 4 * i);
        out.rows.push_back(fmt::format("{:04}/{:04}\t{}", y, y + 1, money_text(game, amount)));
        sum += static_cast<float>(amount);
    }
    // Counts whole months from July: July is 0, December 5, January 6, June 11, plus 12 for each
    // earlier season. March with n = 2 gives 8 + 24 = 32.
    const std::int64_t months = (month < 7 ? std::int64_t{month} + 5 : std::int64_t{month} - 7) + 12 * n;
    // In July of the first season the count is 0, and the floor of 1 avoids a division by zero. A
    // sum of 320000 over 32 months is 10000 a month, so 120000 a year.
    const float average = sum / static_cast<float>(std::max<std::int64_t>(months, 1)) * 12.0f;
    out.total = numbers::integer_part<std::int64_t>(sum);
    out.average = numbers::integer_part<std::int64_t>(average);
    return out;
}

void patch_dialog(rch::DialogMap& dialogs) {
    if (auto it = dialogs.find(84); it != dialogs.end()) patches::insert_caption(it->second, kCaptionId, {});
}

std::span<const std::uint16_t> PayScreen::dialogs() const { return kPayDialogs; }

void PayScreen::open(ScreenContext& context, View& view, const DialogArgs&) {
    const DialogTemplate& d = context.dialog_template;
    if (!context.state.game) return;
    const HumanManager* human = screen::current_human(context.state);
    const std::string name = human != nullptr ? fmt::format("{} {}", human->first_name, human->last_name) : std::string();
    view.set_text(d, kCaptionId,
                  fmt::format("{} {}, {}", d.title, name, hub::date_text(context.game, ::qz::calendar::current_date(*context.state.game))));
    const Manager* m = pages::page_manager(context.state);
    // Without a manager the caption stays set, but the figures and the list are not filled.
    if (m == nullptr) return;
    const auto today = context.state.world->globals.today();
    PaySummary summary = pay_summary(context.game, *m, today[1], today[2]);
    view.set_text(d, kTotal, money_text(context.game, summary.total));
    view.set_text(d, kAverage, money_text(context.game, summary.average));
    if (auto* list = screen::control_state<widget::List>(d, view, kSeasons)) {
        list->items = std::move(summary.rows);
        list->selected.reset();
    }
    view.enable_all_targets(d);
}

Transition PayScreen::event(ScreenContext& context, View&, const UiEvent& event, bool) {
    return pages::close_on_ok(context.dialog_template, event);
}

}  // namespace qz::screens::honours::pay
