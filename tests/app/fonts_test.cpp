// Finding the remastered look's fonts in the system's font folders when they are not at the
// program's first paths.
#include "app/fonts.hpp"

#include <gtest/gtest.h>

#include "app/window_app.hpp"
#include "engine/world.hpp"
#include "support/scratch.hpp"
#include "support/ttf_writer.hpp"

namespace brenlow_3_1::fonts {
namespace {

namespace fs = std::filesystem;

TEST(FindFontFiles, TheFamiliesInOrderOfPreferenceWhereverTheyLie) {
    qz::testkit::ScratchDir a, b;
    a.write("truetype/liberation/LiberationSans-Regular.ttf", "x");
    a.write("truetype/open-sans/OpenSans-Bold.ttf", "x");
    b.write("OpenSans-Regular.ttf", "x");
    a.write("deep/1/2/3/4/5/6/7/8/9/OpenSans-Regular.ttf", "x");  // deeper than the search goes
    a.write("OpenSans-Regular.ttf.bak", "x");
    fs::create_directories(a.path() / "folder" / "OpenSans-Regular.ttf");  // a folder of that name
    const std::vector<fs::path> folders = {a.path(), b.path(), a.path() / "missing"};
    EXPECT_EQ(find_font_files(folders, kRegularFamilyFiles),
              (std::vector<fs::path>{b.path() / "OpenSans-Regular.ttf",
                                     a.path() / "truetype/liberation/LiberationSans-Regular.ttf"}));
    EXPECT_EQ(find_font_files(folders, kBoldFamilyFiles),
              (std::vector<fs::path>{a.path() / "truetype/open-sans/OpenSans-Bold.ttf"}));
}

TEST(LoadFont, TheFamiliesAreLookedForAfterThePaths) {
    qz::testkit::ScratchDir dir;
    dir.write("fonts/broken/OpenSans-Regular.ttf", "no font");
    dir.write("fonts/ok/LiberationSans-Regular.ttf", qz::testkit::square_font());
    engine::World world;
    const std::vector<fs::path> folders = {dir.path() / "fonts"};
    const std::vector<const char*> paths = {"/nonexistent/a.ttf"};
    // The Open Sans file is no font: the Liberation one is taken.
    const auto handle = load_font(world, paths, kRegularFamilyFiles, folders);
    ASSERT_TRUE(handle);
    EXPECT_EQ(world.resource<engine::Assets<engine::Font>>()->size(), 1u);
}

}  // namespace
}  // namespace brenlow_3_1::fonts
