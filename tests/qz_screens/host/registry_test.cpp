/*
 * Checks the table that ties dialog numbers to the screens serving them: which numbers are served,
 * in what order, and by which registry position. Some screens serve several dialogs, so 157
 * registry entries cover 188 numbers, and a position in the map counts screens, not dialogs. The
 * tests read the real registry, and the last one adds an entry of its own to show how a doubly
 * claimed number is settled.
 */
#include "qz_screens/host/registry.hpp"

#include <set>

#include <gtest/gtest.h>

#include "qz_screens/host/host.hpp"

namespace qz {
namespace {

TEST(Registry, ServesEachOfThe188DialogNumbersOnce) {
    const auto served = host::served_dialogs();
    ASSERT_EQ(served.size(), 188u);
    // A set drops repeats, so an equal size proves that no number is served twice.
    EXPECT_EQ(std::set<std::uint16_t>(served.begin(), served.end()).size(), 188u);
    EXPECT_EQ(std::vector<std::uint16_t>(served.begin(), served.begin() + 6),
              (std::vector<std::uint16_t>{9, 424, 140, 209, 212, 304}));
    EXPECT_EQ(std::vector<std::uint16_t>(served.end() - 3, served.end()), (std::vector<std::uint16_t>{72, 63, 64}));
    EXPECT_EQ(registry::screen_count(), 157u);
    EXPECT_EQ(registry::screen_registry().size(), 157u);
}

// The order is compared as well as the numbers, so moving a screen within the registry fails here
// even when the set of dialogs stays the same.
TEST(Registry, ServesExactlyTheClassicDialogsInRegistryOrder) {
    const std::vector<std::uint16_t> expected = {
        9, 424, 140, 209, 212, 304, 352, 374, 491, 256, 474, 473, 416, 99, 103, 102, 104, 384, 380, 241, 242,
        243, 506, 381, 1000, 1001, 1002, 1003, 1004, 147, 429, 302, 244, 386, 418, 151, 210, 81, 82, 83, 399,
        402, 400, 401, 483, 504, 501, 195, 85, 86, 87, 88, 392, 412, 413, 397, 511, 259, 503, 358, 201, 158,
        489, 430, 394, 348, 349, 417, 16, 335, 138, 24, 448, 450, 451, 458, 457, 446, 447, 454, 453, 459,
        122, 137, 125, 115, 56, 57, 372, 442, 130, 246, 218, 216, 217, 219, 300, 92, 305, 262, 205, 292, 500,
        464, 463, 249, 510, 466, 404, 439, 18, 175, 378, 320, 431, 432, 433, 411, 410, 423, 84, 174, 95, 405,
        443, 26, 211, 166, 492, 398, 58, 494, 493, 66, 15, 12, 13, 14, 35, 32, 31, 34, 37, 39, 36, 38, 467,
        465, 468, 469, 306, 154, 155, 156, 107, 325, 428, 427, 11, 287, 462, 25, 290, 289, 27, 28, 461, 281,
        271, 78, 476, 346, 513, 362, 350, 345, 347, 365, 391, 406, 407, 403, 488, 285, 50, 72, 63, 64};
    EXPECT_EQ(host::served_dialogs(), expected);
}

TEST(Registry, DialogMapFindsTheServingPosition) {
    const auto registry = registry::screen_registry();
    const auto map = registry::dialog_map(registry);
    EXPECT_EQ(map.size(), 188u);
    // 1002 is the 27th number in the served list (index 26) but maps to 22, because some earlier
    // screens serve more than one dialog.
    EXPECT_EQ(map.at(1002), 22u);
    EXPECT_EQ(map.at(402), 30u);
    EXPECT_EQ(map.at(9), 0u);
    EXPECT_EQ(map.at(64), 156u);
    // Position 0 is a real answer (dialog 9 has it), so an unserved number must be absent from the
    // map, not mapped to 0.
    EXPECT_EQ(map.count(1), 0u);
}

TEST(Registry, EveryUnbuiltScreenIsListedAsStillToBuild) {
    const auto registry = registry::screen_registry();
    std::size_t unbuilt = 0;
    for (const auto& entry : registry) {
        EXPECT_FALSE(entry.dialogs.empty()) << entry.name;
        // An entry with a null screen still holds its place and its dialog numbers; the null
        // pointer alone marks it as unbuilt.
        if (!entry.screen) ++unbuilt;
    }
    EXPECT_EQ(registry::screens_to_build().size(), unbuilt);
}

// A screen that claims the given numbers and does nothing else. The span from dialogs() points
// into its own vector, so it is valid only while the screen lives.
class Claims final : public DialogScreen {
public:
    explicit Claims(std::vector<std::uint16_t> dialogs) : dialogs_(std::move(dialogs)) {}
    std::span<const std::uint16_t> dialogs() const override { return dialogs_; }
    void open(ScreenContext&, View&, const DialogArgs&) override {}
    Transition event(ScreenContext&, View&, const UiEvent&, bool) override { return transition::Stay{}; }

private:
    std::vector<std::uint16_t> dialogs_;
};

TEST(Registry, ALaterClaimOfANumberWins) {
    auto registry = registry::screen_registry();
    registry.push_back(registry::entry("later", std::make_unique<Claims>(std::vector<std::uint16_t>{402, 7})));
    const auto map = registry::dialog_map(registry);
    // The added entry sits at index 157, after the 157 real ones. It takes 402 from the screen at
    // 30, which keeps its other number 399.
    EXPECT_EQ(map.at(402), 157u);
    EXPECT_EQ(map.at(7), 157u);
    EXPECT_EQ(map.at(399), 30u);
    EXPECT_EQ(registry.back().dialogs, (std::vector<std::uint16_t>{402, 7}));
}

}  // namespace
}  // namespace qz
