// The demo installation as the remastered look lays it out on the 1920 × 1080 canvas: each
// dialog's title stands above the rule at the canvas's top or in its own band below it, the
// calendar's cards and bands stay on the canvas, the dots of an option group's rows do not lie
// on one another, and in the office nothing of the squad list runs under its scroll bar and no
// option stands under the line-up's tips; and every closed drop-down finds its box and arrow in
// its dialog's background, as the classic look draws only the chosen text over it.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <variant>
#include <vector>

#include "app/dialog/layout.hpp"
#include "app/remastered/parts.hpp"
#include "qz_screens/host/game.hpp"
#include "qz_screens/host/screen_helpers.hpp"
#include "script_host.hpp"
#include "support/game_installation.hpp"

namespace brenlow_3_1::demo_layout_test {
namespace {

// The top of the first of the two lines across the canvas's top.
constexpr float kRuleTop = 47.25f;
// A title from this classic top on stands in its own band below the rule.
constexpr float kBandedTitleTop = 21.0f;

const qz::ClassicCanvas& demo_layout_grey() {
    static const qz::ClassicCanvas grey = qz::ClassicCanvas::filled(640, 480, qz::rgba(128, 128, 128));
    return grey;
}

TEST(DemoLayout, EveryTitleStandsAboveTheRuleOrInItsBand) {
    ScriptHost g;
    ASSERT_TRUE(g.game);
    for (const auto& [number, dialog] : g.game->dialogs()) {
        const dialog::layout::Layout layout = dialog::layout::build_layout(number, dialog, demo_layout_grey());
        if (!layout.title) continue;
        const qz::rch::DialogControl& title = dialog.controls.at(*layout.title);
        const qz::RectF box = layout.control_rect(title);
        EXPECT_TRUE(box[3] <= kRuleTop || title.rect.top >= kBandedTitleTop)
            << "dialog " << number << ": its title runs from " << box[1] << " to " << box[3] << " across the rule";
    }
}

TEST(DemoLayout, TheCalendarsCardsAndBandsStayOnTheCanvas) {
    ScriptHost g;
    ASSERT_TRUE(g.game);
    for (std::uint16_t number = 1000; number <= 1004; ++number) {
        SCOPED_TRACE(number);
        const qz::DialogTemplate* dialog = g.game->dialog(number);
        ASSERT_NE(dialog, nullptr);
        const dialog::layout::Layout layout = dialog::layout::build_layout(number, *dialog, demo_layout_grey());
        for (const remastered::SpecialRect& panel : remastered::special_rects(number)) {
            const qz::rch::Rect rect = std::visit([](const auto& p) { return p.rect; }, panel);
            const qz::RectF mapped = layout.map_rect(qz::RectF{rect.left, rect.top, rect.right, rect.bottom});
            EXPECT_GE(mapped[0], 0.0f) << rect.left << ", " << rect.top;
            EXPECT_LE(mapped[2], 1920.0f) << rect.right << ", " << rect.top;
        }
    }
}

// A row's dot is 27 canvas pixels high: 12 classic pixels.
constexpr float kDotHeight = 12.0f;

TEST(DemoLayout, TheDotsOfAnOptionGroupsRowsDoNotOverlap) {
    ScriptHost g;
    ASSERT_TRUE(g.game);
    for (const auto& [number, dialog] : g.game->dialogs()) {
        for (const qz::rch::DialogControl& c : dialog.controls) {
            const auto* options = c.kind.get<qz::rch::ControlKind::Options>();
            if (options == nullptr || options->picture != 0) continue;
            const auto& items = options->items;
            for (std::size_t a = 0; a < items.size(); ++a) {
                for (std::size_t b = a + 1; b < items.size(); ++b) {
                    const auto& p = items[a].rect;
                    const auto& q = items[b].rect;
                    const bool same_column = p.left < q.right && q.left < p.right;
                    EXPECT_FALSE(same_column && std::abs(p.top - q.top) < kDotHeight)
                        << "dialog " << number << ", control " << c.id.value_or(0) << ": items " << a << " and " << b;
                }
            }
        }
    }
}

bool demo_layout_overlap(const qz::rch::Rect& p, const qz::rch::Rect& q) {
    return p.left < q.right && q.left < p.right && p.top < q.bottom && q.top < p.bottom;
}

TEST(DemoLayout, NoOptionOfTheOfficeStandsUnderTheLineUpsTips) {
    ScriptHost g;
    ASSERT_TRUE(g.game);
    const qz::DialogTemplate* office = g.game->dialog(147);
    ASSERT_NE(office, nullptr);
    std::vector<qz::rch::Rect> tips;
    for (const qz::rch::DialogControl& c : office->controls) {
        if (c.kind.get<qz::rch::ControlKind::Tip>() != nullptr) tips.push_back(c.rect);
    }
    ASSERT_FALSE(tips.empty());
    for (const qz::rch::DialogControl& c : office->controls) {
        const auto* options = c.kind.get<qz::rch::ControlKind::Options>();
        if (options == nullptr) continue;
        for (const auto& item : options->items) {
            const qz::rch::Rect at{c.rect.left + item.rect.left, c.rect.top + item.rect.top, c.rect.left + item.rect.right,
                                   c.rect.top + item.rect.bottom};
            for (const auto& tip : tips) {
                EXPECT_FALSE(demo_layout_overlap(at, tip)) << "control " << c.id.value_or(0) << ", item " << item.text;
            }
        }
    }
}

// The office's squad list, filled for the saved game: its columns and row pictures start and
// end before the list's scroll bar, 20 pixels at its right edge.
TEST(DemoLayout, TheOfficesSquadListKeepsItsColumnsClearOfTheScrollBar) {
    ScriptHost host;
    ASSERT_TRUE(host.runner);
    ASSERT_EQ(host.play(fmt::format("seed 7\nuntil dialog 9\nnow choose {} 1; ok\nuntil dialog 424\nnow row 5144 0; ok\n"
                                    "until dialog 147\n",
                                    qz::testkit::kStartMenuChoices)),
              "");
    const qz::DialogTemplate& d = *host.game->dialog(147);
    const auto at = qz::screen::control_index(d, 2509);
    ASSERT_TRUE(at.has_value());
    const auto* list = host.runner->host().top_view().states.at(*at).as<qz::widget::List>();
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->items.empty());
    const float room = d.controls[*at].rect.right - d.controls[*at].rect.left - 20.0f;
    for (const float stop : list->tab_stops) EXPECT_LT(stop, room);
    for (const auto& pictures : list->row_pictures) {
        for (const auto& [x, picture] : pictures) {
            const auto image = host.game->graphic(picture);
            EXPECT_LE(x + (image ? static_cast<float>(image->width) : 0.0f), room) << "picture " << picture;
        }
    }
}

TEST(DemoLayout, EveryClosedDropDownHasItsBoxAndArrowInTheBackground) {
    ScriptHost g;
    ASSERT_TRUE(g.game);
    std::size_t combos = 0;
    for (const auto& [number, dialog] : g.game->dialogs()) {
        if (dialog.frame) continue;  // a pop-up's background is not the screen's
        const auto background = g.game->graphic(dialog.background);
        for (const qz::rch::DialogControl& c : dialog.controls) {
            if (c.kind.get<qz::rch::ControlKind::Combo>() == nullptr) continue;
            ASSERT_TRUE(background) << "dialog " << number;
            ++combos;
            const auto grey = [&](float x, float y) {
                const std::size_t at = (static_cast<std::size_t>(y) * background->width + static_cast<std::size_t>(x)) * 4;
                return background->pixels[at] + background->pixels[at + 1] + background->pixels[at + 2];
            };
            const float middle = (c.rect.top + c.rect.bottom) / 2;
            // The field is lighter than the ground beside it; the arrow's left edge is dark.
            if (c.rect.left >= 3) EXPECT_GT(grey(c.rect.left + 4, middle), grey(c.rect.left - 3, middle)) << "dialog " << number;
            EXPECT_LT(grey(c.rect.right - 21, middle), 300) << "dialog " << number;
        }
    }
    EXPECT_GT(combos, 0u);
}

}  // namespace
}  // namespace brenlow_3_1::demo_layout_test
