/*
 * These tests check the holder of the game phase: it starts in Prepare, raises its event only when
 * the value really changes, and keeps the new value even if a listener throws.
 */
#include <gmock/gmock.h>

#include <stdexcept>
#include <vector>

#include "frame/objects/InGameStateController.h"
#include "support/TestWorld.h"

namespace {

using MainProject::InGameState;
using MainProject::InGameStateController;

class InGameStateControllerTest : public Testing::TestWorld {};

TEST_F(InGameStateControllerTest, StartsInPrepareAndRaisesOnlyRealChanges) {
    InGameStateController phase;
    std::vector<InGameState> raised;
    phase.OnChange.Subscribe(this, [&](InGameState state) { raised.push_back(state); });

    EXPECT_EQ(phase.Current(), InGameState::Prepare);
    // Setting the phase it already has raises nothing, so four calls produce two events.
    phase.Set(InGameState::Prepare);
    phase.Set(InGameState::CutScene);
    phase.Set(InGameState::CutScene);
    phase.Set(InGameState::InGame);

    EXPECT_THAT(raised, ::testing::ElementsAre(InGameState::CutScene, InGameState::InGame));
    // Pins the numeric values, so that adding or reordering phases cannot renumber them unnoticed.
    EXPECT_EQ(static_cast<int>(InGameState::LevelFinished), 20);
    EXPECT_EQ(static_cast<int>(InGameState::CutScene), 30);
}

TEST_F(InGameStateControllerTest, AFaultyListenerIsLoggedAndThePhaseStillChanges) {
    InGameStateController phase;
    phase.OnChange.Subscribe(this, [](InGameState) { throw std::runtime_error("broken"); });
    // The exception does not reach the caller; it ends up as an error line.
    phase.Set(InGameState::InGame);
    EXPECT_EQ(phase.Current(), InGameState::InGame);
    EXPECT_THAT(Errors(), ::testing::ElementsAre("SafeInfoke Exception: broken"));
}

}  // namespace
