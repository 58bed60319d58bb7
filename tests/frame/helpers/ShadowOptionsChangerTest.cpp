/*
 * Checks, through scene files written to a temporary content folder, that a component can override
 * the global shadow distance for as long as its scene is loaded.
 */
#include <gtest/gtest.h>

#include "platform/render/Renderer.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace Testing {
namespace {

class ShadowOptionsChangerTest : public TestWorld {
protected:
    ContentFolder content;
};

TEST_F(ShadowOptionsChangerTest, TheSceneHasItsOwnShadowDistanceWhileItIsLoaded) {
    content.Write("scenes/Shadows", R"({"type": "SceneFile", "objects": [
        {"name": "Lighting", "components": [{"type": "ShadowOptionsChanger", "shadowDistance": 30}]}]})");
    content.Write("scenes/Plain", R"({"type": "SceneFile", "objects": []})");
    // Set before the first load, so that 50 is the value to come back to. The plain scene has no
    // objects, so the return from 30 to 50 must come from unloading the first scene.
    Engine::RenderSettings::SetShadowDistance(50);
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Shadows"));
    EXPECT_EQ(Engine::RenderSettings::ShadowDistance(), 30.0f);
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Plain"));
    EXPECT_EQ(Engine::RenderSettings::ShadowDistance(), 50.0f);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace Testing
