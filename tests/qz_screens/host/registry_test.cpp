#include "qz_screens/host/registry.hpp"

#include <set>

#include <gtest/gtest.h>

#include "qz_screens/host/host.hpp"

namespace qz {
namespace {

TEST(Registry, ServesEachOfThe188DialogNumbersOnce) {
    const auto served = host::served_dialogs();
    ASSERT_EQ(served.size(), 188u);
    EXPECT_EQ(std::set<std::uint16_t>(served.begin(), served.end()).size(), 188u);
    EXPECT_EQ(std::vector<std::uint16_t>(served.begin(), served.begin() + 6),
              (std::vector<std::uint16_t>{9, 424, 140, 209, 212, 304}));
    EXPECT_EQ(std::vector<std::uint16_t>(served.end() - 3, served.end()), (std::vector<std::uint16_t>{72, 63, 64}));
    EXPECT_EQ(registry::screen_count(), 157u);
    EXPECT_EQ(registry::screen_registry().size(), 157u);
}

TEST(Registry, DialogMapFindsTheServingPosition) {
    const auto registry = registry::screen_registry();
    const auto map = registry::dialog_map(registry);
    EXPECT_EQ(map.size(), 188u);
    EXPECT_EQ(map.at(1002), 22u);
    EXPECT_EQ(map.at(402), 30u);
    EXPECT_EQ(map.at(9), 0u);
    EXPECT_EQ(map.at(64), 156u);
    EXPECT_EQ(map.count(1), 0u);
}

TEST(Registry, EveryUnbuiltScreenIsListedAsStillToBuild) {
    const auto registry = registry::screen_registry();
    std::size_t unbuilt = 0;
    for (const auto& entry : registry) {
        EXPECT_FALSE(entry.dialogs.empty()) << entry.name;
        if (!entry.screen) ++unbuilt;
    }
    EXPECT_EQ(registry::screens_to_build().size(), unbuilt);
}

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
    EXPECT_EQ(map.at(402), 157u);
    EXPECT_EQ(map.at(7), 157u);
    EXPECT_EQ(map.at(399), 30u);
    EXPECT_EQ(registry.back().dialogs, (std::vector<std::uint16_t>{402, 7}));
}

}  // namespace
}  // namespace qz
