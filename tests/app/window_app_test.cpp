// The pieces of the window application that work without a window: the window settings and the
// font lists' fallback.
#include "app/window_app.hpp"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <sstream>

#include "engine/log.hpp"
#include "engine/ui/text.hpp"
#include "support/scratch.hpp"
#include "support/ttf_writer.hpp"

namespace brenlow_3_1 {
namespace {

TEST(WindowApp, MainWindowSettings) {
    const engine::WindowSettings s = main_window_settings();
    EXPECT_EQ(s.title, "Brenlow 3.1");
    EXPECT_EQ(s.width, 1600);
    EXPECT_EQ(s.height, 900);
    EXPECT_EQ(s.scale_factor, 1.0f);
}

struct FontRig {
    qz::testkit::ScratchDir dir;
    std::string font = dir.write("a.ttf", qz::testkit::square_font()).string();
    std::string other = dir.write("b.ttf", qz::testkit::square_font(512)).string();
    std::string not_a_font = dir.write("c.ttf", "plain text").string();
    std::string missing = (dir.path() / "none.ttf").string();
    engine::World world;
    std::ostringstream log;

    engine::Handle<engine::Font> load(std::vector<const char*> paths) {
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(log);
        sink->set_pattern("%l %v");
        auto logger = engine::logger("brenlow_3_1");
        logger->sinks().push_back(sink);
        const auto handle = load_font(world, paths);
        logger->sinks().pop_back();
        return handle;
    }
    std::size_t fonts() const {
        const auto* assets = world.resource<engine::Assets<engine::Font>>();
        return assets ? assets->size() : 0;
    }
};

TEST(LoadFont, TheFirstReadableFontOfTheList) {
    FontRig rig;
    const auto handle = rig.load({rig.missing.c_str(), rig.font.c_str(), rig.other.c_str()});
    ASSERT_TRUE(handle);
    EXPECT_EQ(rig.fonts(), 1u);
    EXPECT_EQ(rig.log.str(), "");
}

// A file that reads but holds no font is passed over like a missing one: the next path is tried.
TEST(LoadFont, AFileThatIsNoFontIsPassedOver) {
    FontRig rig;
    EXPECT_TRUE(rig.load({rig.not_a_font.c_str(), rig.missing.c_str(), rig.font.c_str()}));
    EXPECT_EQ(rig.fonts(), 1u);
}

TEST(LoadFont, NoneReadableGivesTheBuiltInFontWithAWarning) {
    FontRig rig;
    const auto handle = rig.load({rig.missing.c_str(), rig.not_a_font.c_str(), "C:\\Windows\\Fonts\\arial.ttf"});
    // The engine's own font, which draws text, not the empty handle, which draws nothing.
    EXPECT_EQ(handle, engine::ui::default_font(rig.world));
    EXPECT_EQ(rig.log.str(), "warning cannot read any of the fonts [\"" + rig.missing + "\", \"" + rig.not_a_font +
                                 "\", \"C:\\\\Windows\\\\Fonts\\\\arial.ttf\"]; using the engine's built-in font\n");
}

}  // namespace
}  // namespace brenlow_3_1
