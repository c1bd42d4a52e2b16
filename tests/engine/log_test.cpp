/*
 * Checks that a target name always leads to the same logger and that levels come from the
 * environment, the default or a later call.
 */
#include "engine/log.hpp"

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

TEST(Logging, OneLoggerPerTargetWithTheLevelsSetUp) {
    // Set before init_logging, so that the override is there when logging starts.
    setenv("SPDLOG_LEVEL", "engine::test::chatty=trace", 1);
    engine::init_logging(spdlog::level::warn);
    auto a = engine::logger("engine::test::quiet");
    EXPECT_EQ(a, engine::logger("engine::test::quiet"));
    EXPECT_EQ(a->name(), "engine::test::quiet");
    EXPECT_EQ(a->level(), spdlog::level::warn);
    EXPECT_EQ(engine::logger("engine::test::chatty")->level(), spdlog::level::trace);
    engine::set_log_level("engine::test::quiet", spdlog::level::debug);
    EXPECT_EQ(engine::logger("engine::test::quiet")->level(), spdlog::level::debug);
    unsetenv("SPDLOG_LEVEL");
}

}  // namespace
