/*
 * These tests check two small loading screen effects: a text with a growing row of dots, and a
 * background whose texture offset scrolls. Both are built from one template written by the
 * fixture, then stepped with chosen frame times. The contrast lies in the clock: the dots follow
 * game time and stop at time scale 0, while the background goes on in real time.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "frame/loading/LoadingDotsText.h"
#include "frame/loading/UVMaterialMover.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"
#include "platform/render/Material.h"
#include "platform/sdk/TavrelKit.h"
#include "platform/ui/graphics/RawImage.h"
#include "platform/ui/graphics/Text.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace Testing {
namespace {

using Shared::LoadingPart::LoadingDotsText;
using Shared::LoadingPart::UVMaterialMover;
using ::testing::ElementsAre;

class FrameLoadingDecorations : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Engine::TavrelKitStandIn::SetStrings({{"LOADING", "Loading"}});
        content.Write("materials/Scroll", R"({"type": "Material", "shader": "UI"})");
        // The dots component refers to its text by the object id 2. "Bare" has a mover but no
        // image, which covers the case where there is nothing to scroll.
        content.Write("templates/Screen", R"({"type": "Template", "root": {"name": "Screen", "children": [
            {"name": "Dots", "id": 2, "components": [{"type": "Text", "Text": "authored"},
              {"type": "LoadingDotsText", "text": 2}]},
            {"name": "Back", "components": [{"type": "RawImage", "Material": "materials/Scroll"},
              {"type": "UVMaterialMover", "offsetSpeed": [0.5, -0.25], "offsetName": "_BaseMap"}]},
            {"name": "Bare", "components": [{"type": "UVMaterialMover"}]}]}})");
        Engine::SceneObject& screen =
            Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Screen"));
        dots = screen.GetComponentInChildren<Engine::Text>();
        image = screen.GetComponentInChildren<Engine::RawImage>();
    }

    ContentFolder content;
    Engine::Text* dots = nullptr;
    Engine::RawImage* image = nullptr;
};

TEST_F(FrameLoadingDecorations, DotsChangeOnceThePointThreeSecondsHaveRunOutAndWrapAfterThree) {
    std::vector<std::string> texts;
    // The first frame already replaces the authored text, and a change follows about every 0.3
    // seconds. At 60 frames a second, 100 frames last about 1.67 seconds, which leaves room for
    // five more changes and so six texts.
    for (int frame = 0; frame < 100; ++frame) {
        Step();
        if (texts.empty() || texts.back() != dots->GetText()) {
            texts.push_back(dots->GetText());
        }
    }
    EXPECT_THAT(texts,
                ElementsAre("Loading.", "Loading..", "Loading...", "Loading", "Loading.", "Loading.."));
}

TEST_F(FrameLoadingDecorations, DotsStandStillWhileGameTimeDoes) {
    Engine::Time::SetTimeScale(0);
    Step(60);
    EXPECT_EQ(dots->GetText(), "authored");
    Engine::Time::SetTimeScale(1);
    // The first frame in which game time moves is enough to replace the authored text.
    Step();
    EXPECT_EQ(dots->GetText(), "Loading.");
}

TEST_F(FrameLoadingDecorations, TheBackgroundScrollsOnItsOwnMaterialInRealTime) {
    const Engine::Material* authored = Engine::AssetDatabase::Load<Engine::Material>("materials/Scroll");
    ASSERT_NE(image->RuntimeMaterial(), nullptr);
    EXPECT_NE(image->RuntimeMaterial(), authored);
    Engine::Time::SetTimeScale(0);
    // Thirty steps of 0.02 make 0.6 seconds, so the offset is 0.5 * 0.6 = 0.3 across and -0.25 *
    // 0.6 = -0.15 down.
    Step(30, 0.02);
    const Engine::Vector2 offset = image->RuntimeMaterial()->GetTextureOffset("_BaseMap");
    EXPECT_NEAR(offset.x, 0.3f, 1e-4f);
    EXPECT_NEAR(offset.y, -0.15f, 1e-4f);
    // The shared asset must stay at 0, or every other user of the material would scroll along.
    EXPECT_EQ(authored->GetTextureOffset("_BaseMap").x, 0.0f);

    image->GetObject().SetActive(false);
    image->GetObject().SetActive(true);
    // One step after enabling gives 0.5 * 0.02 = 0.01; had the offset carried on, it would be
    // about 0.31.
    Step(1, 0.02);
    EXPECT_NEAR(image->RuntimeMaterial()->GetTextureOffset("_BaseMap").x, 0.01f, 1e-5f)
        << "enabling starts over";
    EXPECT_THAT(Errors(), ::testing::IsEmpty()) << "a mover without an image does nothing";
}

}  // namespace
}  // namespace Testing
