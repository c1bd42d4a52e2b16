// The card of a dragged list item in the remastered look, run as the frame runs it: the host's
// view changes, the system follows. Dialog 30 has a list whose first two rows carry cards and a
// tip control of 100 × 40 that gives the card its size; the layout is the fixed one
// (x · 2.25 + 240, y · 2.25).
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/dialog/layout.hpp"
#include "app/remastered/systems.hpp"
#include "app/remastered/widgets.hpp"
#include "engine/ui/node.hpp"
#include "support/dialog_builder.hpp"

#include "dialog_rig.hpp"

namespace brenlow_3_1::remastered {
namespace item_tip_probe {
namespace {

namespace ui = engine::ui;
using Kind = qz::rch::ControlKind;

constexpr std::uint16_t kItemTipList = 500;
constexpr std::uint16_t kItemTipControl = 501;

qz::rch::DialogMap item_tip_dialogs() {
    qz::rch::DialogMap map;
    map[30] = qz::testkit::DialogBuilder("Liste")
                  .button(1)
                  .control(Kind::List{}, {20, 40, 220, 300}, kItemTipList)
                  .control(Kind::Tip{}, {300, 200, 400, 240}, kItemTipControl)
                  .build();
    return map;
}

std::size_t item_tip_index(const qz::rch::DialogTemplate& d, std::uint16_t id) {
    for (std::size_t i = 0; i < d.controls.size(); ++i) {
        if (d.controls[i].id == id) return i;
    }
    ADD_FAILURE() << "no control " << id;
    return 0;
}

struct ItemTipRig {
    dialog::testing::DialogRig rig{item_tip_dialogs(), {{30}}};
    engine::Entity root;
    std::size_t list = 0;

    ItemTipRig() {
        rig.screens[0]->on_open = [](qz::View& view) {
            for (auto& state : view.states) {
                auto* l = state.as<qz::widget::List>();
                if (l == nullptr) continue;
                l->items = {"Meier", "Kunz", "Lange"};
                for (const char* name : {"Meier", "Kunz"}) {
                    qz::TipContent card;
                    card.card = true;
                    card.title = name;
                    card.rating = 8;
                    l->row_tips.emplace_back(card);
                }
                qz::TipContent plain;
                plain.title = "Lange";
                l->row_tips.emplace_back(plain);  // not a card: dragging it shows none
            }
        };
        rig.app.insert_resource(UiFonts{engine::Handle<engine::Font>{11}, engine::Handle<engine::Font>{12}});
        rig.app.add_systems(engine::Schedule::Update, engine::SystemNode(show_item_tip));
        rig.open(30);
        dialog::layout::Layout layout;
        layout.dialog = 30;
        rig.app.insert_resource(std::move(layout));
        root = rig.world().spawn();
        rig.world().insert(root, Root{});
        list = item_tip_index(*rig.game().dialog(30), kItemTipList);
    }
    void drag_row(std::size_t row, float x, float y) {
        rig.view().drag = qz::Drag{qz::element::Row{list, row}, {x, y}, {x, y}};
        rig.app.update(0.016);
    }
    void drop() {
        rig.view().drag.reset();
        rig.app.update(0.016);
    }
    std::vector<engine::Entity> cards() { return rig.world().children(root); }
    std::string title(engine::Entity card) {
        const auto children = rig.world().children(card);
        const auto* text = children.empty() ? nullptr : rig.world().get<ui::Text>(children[0]);
        return text != nullptr ? text->text : "(no title)";
    }
    // Zeros for a card that is gone.
    std::array<float, 4> box(engine::Entity card) {
        const ui::Node* n = rig.world().alive(card) ? rig.world().get<ui::Node>(card) : nullptr;
        if (n == nullptr) return {};
        return {n->left.value, n->top.value, n->width.value, n->height.value};
    }
};

// The card is the tip control's size centred on the pointer, on the canvas.
std::array<float, 4> item_tip_box(float x, float y) { return {(x - 50) * 2.25f + 240, (y - 20) * 2.25f, 225.0f, 90.0f}; }

TEST(ItemTip, TheDraggedRowsCardIsMovedWithinTheRowAndReplacedForAnother) {
    ItemTipRig t;
    EXPECT_TRUE(t.cards().empty());
    t.drag_row(0, 120, 100);
    auto cards = t.cards();
    ASSERT_EQ(cards.size(), 1u);
    const engine::Entity first = cards[0];
    EXPECT_EQ(t.title(first), "Meier");
    EXPECT_EQ(t.box(first), item_tip_box(120, 100));
    const auto* layer = t.rig.world().get<ui::ZIndex>(first);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->value, 10);

    // Within the same row the card only moves.
    t.drag_row(0, 130, 110);
    EXPECT_EQ(t.cards(), std::vector<engine::Entity>{first});
    EXPECT_EQ(t.box(first), item_tip_box(130, 110));

    // Another row: the old card goes in the same frame.
    t.drag_row(1, 130, 120);
    cards = t.cards();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_NE(cards[0], first);
    EXPECT_FALSE(t.rig.world().alive(first));
    EXPECT_EQ(t.title(cards[0]), "Kunz");

    // A row without a card, and the drop, take the card away.
    t.drag_row(2, 130, 130);
    EXPECT_TRUE(t.cards().empty());
    t.drag_row(0, 130, 130);
    ASSERT_EQ(t.cards().size(), 1u);
    t.drop();
    EXPECT_TRUE(t.cards().empty());
}

// The card follows a dragged row: the pointer resting on a row with a card shows none.
TEST(ItemTip, AHoveredRowThatIsNotDraggedShowsNoCard) {
    ItemTipRig t;
    t.rig.view().hovered = qz::TargetKey{qz::ev::Row{t.list, 0}};
    t.rig.view().pointer = std::pair{120.0f, 100.0f};
    t.rig.app.update(0.016);
    EXPECT_TRUE(t.cards().empty());
    t.drag_row(0, 120, 100);
    EXPECT_EQ(t.cards().size(), 1u);
}

TEST(ItemTip, ALayoutOfAnotherDialogTakesTheCardAway) {
    ItemTipRig t;
    t.drag_row(0, 120, 100);
    ASSERT_EQ(t.cards().size(), 1u);
    const engine::Entity card = t.cards()[0];
    t.rig.world().resource_mut<dialog::layout::Layout>()->dialog = 31;
    t.rig.app.update(0.016);
    EXPECT_TRUE(t.cards().empty());
    EXPECT_FALSE(t.rig.world().alive(card));
}

}  // namespace
}  // namespace item_tip_probe
}  // namespace brenlow_3_1::remastered
