// The remastered half of showing a dialog, in an application without a window: the backdrop and
// the tree of a dialog with a rendition, its hotspots and its layout, none of them for a dialog
// without one, and the pictures of a pop-up's backdrop let go with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "app/dialog/backdrop.hpp"
#include "app/dialog/layout.hpp"
#include "app/dialog/show.hpp"
#include "app/dialog/state.hpp"
#include "app/look.hpp"
#include "app/remastered/nodes.hpp"
#include "dialog_rig.hpp"
#include "engine/ui/node.hpp"
#include "support/dialog_builder.hpp"
#include "support/scratch.hpp"

namespace brenlow_3_1::dialog {
namespace {

using qz::testkit::DialogBuilder;
using testing::DialogRig;
namespace ui = engine::ui;

class ShownCacheFolder {
public:
    ShownCacheFolder() {
        if (const char* old = std::getenv("XDG_CACHE_HOME")) old_ = old;
        setenv("XDG_CACHE_HOME", dir_.path().c_str(), 1);
    }
    ~ShownCacheFolder() {
        if (old_) setenv("XDG_CACHE_HOME", old_->c_str(), 1);
        else unsetenv("XDG_CACHE_HOME");
    }

private:
    qz::testkit::ScratchDir dir_;
    std::optional<std::string> old_;
};

// 9 (a rendition), 384 (a window dialog with a rendition), 423 (a window dialog without one), each
// with an OK button and a text.
qz::rch::DialogMap shown_dialogs() {
    qz::rch::DialogMap map;
    map[9] = DialogBuilder("Start").text("Willkommen").control(qz::rch::ControlKind::Button{1272, 1273}, {490, 440, 550, 464}, 1).build();
    map[384] = DialogBuilder("Frage").text("Sicher?").button(1).frame({160, 120, 480, 360}).build();
    map[423] = DialogBuilder("Hilfe").text("Hilfe").button(1).frame({80, 40, 560, 440}).build();
    return map;
}

struct ShownRig {
    ShownCacheFolder folder;
    DialogRig rig{shown_dialogs(), {{9}, {384}, {423}}, true};

    explicit ShownRig(look::Look look = {1.0f, true, true}) { rig.app.insert_resource(look); }
    engine::World& world() { return rig.world(); }
    std::size_t remastered_spots() {
        std::size_t n = 0;
        for (const engine::Entity e : world().with<ForLook>()) n += world().get<ForLook>(e)->remastered ? 1 : 0;
        return n;
    }
    std::size_t roots() { return world().with<remastered::Root>().size(); }
    engine::Handle<engine::ImageAsset> backdrop() {
        const engine::Entity root = world().with<remastered::Root>().at(0);
        return world().get<ui::UiImage>(world().children(root).at(0))->image;
    }
    const engine::RenderAssets& assets() { return *world().resource<engine::RenderAssets>(); }
};

TEST(ShowRemastered, ADialogWithARenditionGetsItsTreeHotspotsAndLayout) {
    ShownRig shown;
    shown.rig.open(9);
    ASSERT_EQ(shown.roots(), 1u);
    const auto* layout = shown.world().resource<layout::Layout>();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->dialog, 9);
    EXPECT_FALSE(layout->fixed);
    EXPECT_TRUE(shown.world().resource<look::Look>()->allowed);
    // The OK button's hotspot of each look: the remastered one at the canvas's right edge and
    // shown, the classic one hidden.
    bool classic_seen = false, remastered_seen = false;
    for (const engine::Entity e : shown.world().with<ForLook>()) {
        const auto* spot = shown.world().get<Hotspot>(e);
        if (spot == nullptr || spot->target.key != qz::TargetKey{qz::ev::Click{1}}) continue;
        const auto* node = shown.world().get<ui::Node>(e);
        if (shown.world().get<ForLook>(e)->remastered) {
            remastered_seen = true;
            EXPECT_EQ(node->left, ui::Val::px(1582.5f));
            EXPECT_EQ(node->width, ui::Val::px(135.0f));
            EXPECT_EQ(node->top, ui::Val::px(990.0f));
            EXPECT_EQ(node->display, ui::Display::Flex);
            EXPECT_EQ(spot->scale, layout->x_scale);
            EXPECT_EQ(spot->target.region, (qz::RectF{490, 440, 550, 464}));
        } else {
            classic_seen = true;
            EXPECT_EQ(node->display, ui::Display::None);
        }
    }
    EXPECT_TRUE(classic_seen && remastered_seen);
    // The backdrop is kept for the next time.
    const auto backdrop = shown.backdrop();
    EXPECT_TRUE(shown.world().resource<backdrop::BackdropCache>()->holds(backdrop));
    shown.rig.open(9);
    EXPECT_EQ(shown.backdrop(), backdrop);
    EXPECT_EQ(shown.roots(), 1u);
}

TEST(ShowRemastered, ADialogWithoutOneHasNoTreeNoLayoutAndTheClassicLook) {
    ShownRig shown;
    shown.rig.open(9);
    shown.rig.open(423);
    EXPECT_EQ(shown.roots(), 0u);
    EXPECT_EQ(shown.remastered_spots(), 0u);
    EXPECT_EQ(shown.world().resource<layout::Layout>(), nullptr);
    const auto* look = shown.world().resource<look::Look>();
    EXPECT_FALSE(look->allowed);
    EXPECT_EQ(look->blend, 0.0f);
    // Back on a dialog with a rendition, the remastered look is there at once.
    shown.rig.open(9);
    EXPECT_EQ(shown.world().resource<look::Look>()->blend, 1.0f);
    EXPECT_NE(shown.world().resource<layout::Layout>(), nullptr);
}

TEST(ShowRemastered, APopUpsBackdropGoesWithItAndTheKeptOnesStay) {
    ShownRig shown;
    shown.rig.open(9);
    const auto kept = shown.backdrop();
    shown.rig.open(384);
    ASSERT_EQ(shown.roots(), 1u);
    EXPECT_TRUE(shown.world().resource<layout::Layout>()->fixed);
    const auto popup = shown.backdrop();
    EXPECT_NE(popup, kept);
    ASSERT_TRUE(shown.assets().images.contains(popup));
    // The window's background lies over the darkened screen beneath, at its place.
    const auto& picture = shown.assets().images.get(popup)->image;
    EXPECT_EQ(picture.pixel(700, 400), (engine::Rgba{224, 222, 226, 255}));
    EXPECT_EQ(picture.pixel(10, 10), (engine::Rgba{123, 122, 124, 255}));
    shown.rig.open(9);
    EXPECT_FALSE(shown.assets().images.contains(popup));
    EXPECT_TRUE(shown.assets().images.contains(kept));
    EXPECT_EQ(shown.backdrop(), kept);
}

TEST(ShowRemastered, InTheClassicLookTheTreeIsBuiltBeneathTheClassicLayer) {
    ShownRig shown({0.0f, false, true});
    shown.rig.open(9);
    ASSERT_EQ(shown.roots(), 1u);
    for (const engine::Entity e : shown.world().with<ForLook>()) {
        const bool remastered = shown.world().get<ForLook>(e)->remastered;
        EXPECT_EQ(shown.world().get<ui::Node>(e)->display, remastered ? ui::Display::None : ui::Display::Flex);
    }
    EXPECT_EQ(shown.world().resource<look::Look>()->blend, 0.0f);
}

// Beneath the classic look the tree is neither laid out nor drawn; it is there from the frame that
// asks for the remastered look, and stays through the fade back until that has ended.
TEST(ShowRemastered, TheTreeIsDisplayedOnlyWhileTheRemasteredLookCanBeSeen) {
    ShownRig shown({0.0f, false, true});
    shown.rig.open(9);
    const auto root_display = [&] {
        return shown.world().get<ui::Node>(shown.world().with<remastered::Root>().at(0))->display;
    };
    EXPECT_EQ(root_display(), ui::Display::None);
    shown.world().resource_mut<look::Look>()->remastered = true;
    shown.rig.app.update(1.0 / 60.0);
    EXPECT_EQ(root_display(), ui::Display::Flex);
    *shown.world().resource_mut<look::Look>() = look::Look{0.5f, false, true};
    shown.rig.app.update(1.0 / 60.0);
    EXPECT_EQ(root_display(), ui::Display::Flex);
    shown.world().resource_mut<look::Look>()->blend = 0.0f;
    shown.rig.app.update(1.0 / 60.0);
    EXPECT_EQ(root_display(), ui::Display::None);
    // Shown in the remastered look, the tree is there from its first frame.
    ShownRig in_remastered;
    in_remastered.rig.open(9);
    EXPECT_EQ(in_remastered.world().get<ui::Node>(in_remastered.world().with<remastered::Root>().at(0))->display,
              ui::Display::Flex);
}

// In the classic look the backdrop beneath it is made on the task pool; once the remastered look
// is asked for, the next frame has the very picture that showing in the remastered look makes.
TEST(ShowRemastered, InTheClassicLookTheBackdropIsMadeInTheBackgroundAndIsThereWhenTheRemasteredLookComes) {
    ShownRig made_now;
    made_now.rig.open(9);
    const engine::Image expected = made_now.assets().images.get(made_now.backdrop())->image;
    ASSERT_EQ(expected.width, 1920u);
    ASSERT_EQ(expected.height, 1080u);

    ShownRig shown({0.0f, false, true});
    shown.rig.open(9);
    const auto handle = shown.backdrop();
    const auto* cache = shown.world().resource<backdrop::BackdropCache>();
    EXPECT_TRUE(cache->holds(handle));
    // Left to itself it arrives on a later frame; the remastered look does not wait for that.
    shown.world().resource_mut<look::Look>()->remastered = true;
    shown.rig.app.update(1.0 / 60.0);
    EXPECT_FALSE(cache->making());
    EXPECT_EQ(shown.assets().images.get(handle)->image.width, 1920u);
    EXPECT_EQ(shown.assets().images.get(handle)->image.pixels, expected.pixels);
    // Shown again, the kept backdrop is taken and nothing is made anew.
    shown.rig.open(9);
    EXPECT_EQ(shown.backdrop(), handle);
    EXPECT_FALSE(cache->making());
}

// A pop-up over a screen whose backdrop is still being made stands on that backdrop, not on an
// empty picture.
TEST(ShowRemastered, APopUpOverABackdropStillBeingMadeWaitsForIt) {
    ShownRig made_now;
    made_now.rig.open(9);
    made_now.rig.open(384);
    const engine::Image expected = made_now.assets().images.get(made_now.backdrop())->image;

    ShownRig shown({0.0f, false, true});
    shown.rig.open(9);
    shown.rig.open(384);
    EXPECT_EQ(shown.assets().images.get(shown.backdrop())->image.pixels, expected.pixels);
}

}  // namespace
}  // namespace brenlow_3_1::dialog
