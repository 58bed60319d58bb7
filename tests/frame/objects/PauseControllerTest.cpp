/*
 * These tests check a pause that is shared by several owners. Each owner adds a token, and game
 * time stands still until the last token is removed. The effect is read from the global time
 * scale, which is 0 while paused and 1 otherwise.
 */
#include <gmock/gmock.h>

#include "frame/objects/PauseController.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace {

using MainProject::PauseController;

class PauseControllerTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        pause = &Make("pause").AddComponent<PauseController>();
        panelA = &Make("panelA");
        panelB = &Make("panelB");
    }

    PauseController* pause = nullptr;
    Engine::SceneObject* panelA = nullptr;
    Engine::SceneObject* panelB = nullptr;
};

TEST_F(PauseControllerTest, TimeStandsStillWhileAnyOwnerHoldsAToken) {
    pause->AddPause(panelA);
    pause->AddPause(panelB);
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);

    // One token is still held by the other panel, so this removal must not restart time.
    pause->RemovePause(panelA);
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);

    pause->RemovePause(panelB);
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(PauseControllerTest, AnOwnerHoldsOneTokenHoweverOftenItAsks) {
    pause->AddPause(panelA);
    // The second request adds nothing, so the single removal below is enough to end the pause.
    pause->AddPause(panelA);
    pause->RemovePause(panelA);
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(PauseControllerTest, AMissingOwnerIsRefusedWithAnErrorLine) {
    pause->AddPause(nullptr);
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_THAT(Errors(), ::testing::ElementsAre("Cant add null pause token!"));
}

TEST_F(PauseControllerTest, RemovingATokenNotHeldStillRewritesTheTimeScale) {
    // A removal sets the scale from the tokens left, even if nothing was removed. With none held
    // it becomes 1, and a slow motion value such as 0.5 is lost.
    Engine::Time::SetTimeScale(0.5f);
    pause->RemovePause(panelA);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(PauseControllerTest, AnOwnerDestroyedAndItsHandleReusedDoesNotInheritTheToken) {
    Engine::SceneObject* doomed = &Make("doomed");
    pause->AddPause(doomed);
    Engine::SceneObject::Destroy(*doomed);
    // The step lets the destruction take effect before the successor is made, so that the freed
    // handle can be used again.
    Step();
    Engine::SceneObject& successor = Make("successor");
    pause->RemovePause(&successor);
    // The successor's removal does not match the token of the destroyed owner, so the game stays
    // paused.
    EXPECT_TRUE(pause->IsPaused());
}

TEST_F(PauseControllerTest, LeavingTheLevelRestoresTheTimeScale) {
    Testing::ContentFolder content;
    content.Write("scenes/Level", R"({"type": "SceneFile", "objects": [
        {"name": "pause", "components": [{"type": "PauseController"}]}]})");
    content.Write("scenes/Menu", R"({"type": "SceneFile", "objects": []})");
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Level"));
    pause = Engine::Find::FirstObjectOfType<PauseController>();
    ASSERT_NE(pause, nullptr);
    // The controller is its own owner here, and its token is never removed. Only leaving the scene
    // can bring the time scale back to 1.
    pause->AddPause(pause);
    ASSERT_EQ(Engine::Time::TimeScale(), 0.0f);

    ASSERT_TRUE(Engine::SceneManager::LoadScene("Menu"));
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

}  // namespace
