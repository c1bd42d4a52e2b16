// A test suite that writes one generated installation from a plan and loads it once, for all of
// its tests: loading is the slow part, the tests only read the game.
#pragma once

#include <utility>

#include <gtest/gtest.h>

#include "qz_screens/host/game.hpp"
#include "support/game_installation.hpp"
#include "support/scratch.hpp"

namespace qz::testkit {

template <GameInstallationPlan (*Plan)()>
class LoadedGameSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        scratch_ = new ScratchDir;
        write_game_installation(scratch_->path(), Plan());
        auto loaded = Game::load(scratch_->path());
        ASSERT_TRUE(loaded) << loaded.error().message;
        game_ = new Game(std::move(*loaded));
    }
    static void TearDownTestSuite() {
        delete game_;
        delete scratch_;
        game_ = nullptr;
        scratch_ = nullptr;
    }

    static inline ScratchDir* scratch_ = nullptr;
    static inline Game* game_ = nullptr;
};

}  // namespace qz::testkit
