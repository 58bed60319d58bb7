/*
 * Places progress bars over world objects through a panel and follows them until they are removed.
 * The fixture loads both templates, makes a main camera and puts the panel under the canvas;
 * AddElement then instantiates a bar for a target and returns its object. A bar reads its fill
 * from the IHasProgress given to Init, while the panel keeps it in place over the target and drops
 * it when the target is destroyed. Removal shows in later frames, so the tests call Step before
 * checking it.
 */
#include <gtest/gtest.h>

#include "levelscript/hud/widgets/FactoryProgressbar.h"
#include "levelscript/hud/widgets/IHasProgress.h"
#include "levelscript/hud/widgets/UiObjectInfosPanel.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/render/Camera.h"
#include "platform/ui/graphics/Image.h"
#include "support/ContentFolder.h"
#include "ui/UiTestSupport.h"

namespace {

using MainGame::UI::FactoryProgressbar;
using MainGame::UI::UiObjectInfosPanel;

/// A factory stand-in whose work a test sets.
class FakeFactory : public Engine::Component, public MainGame::UI::IHasProgress {
public:
    float ProgressFactor() const override { return progress; }
    float progress = 0.25f;
};

class UiObjectInfosPanelTest : public Testing::UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        // progressImage names id 1, the root itself, so the bar fills the Image on its own object.
        content.Write("templates/Bar", R"({"type": "Template", "root": {"name": "Bar", "id": 1,
            "components": [{"type": "RectTransform"}, {"type": "Image", "Type": 3, "FillMethod": 0},
                           {"type": "FactoryProgressbar", "progressImage": 1}]}})");
        content.Write("templates/Infos", R"({"type": "Template", "root": {"name": "Infos", "id": 1,
            "components": [{"type": "RectTransform", "SizeDelta": [1280, 720]},
                           {"type": "UiObjectInfosPanel", "joystickOverlayTransform": 2}],
            "children": [{"name": "OverStick", "id": 2, "components": [{"type": "RectTransform"}]}]}})");
        barTemplate = Engine::AssetDatabase::Load<Engine::Template>("templates/Bar");
        // Placing a bar over a world position needs a main camera; it stays at its default pose,
        // which the centred position in the first test relies on.
        Make("Main Camera").AddComponent<Engine::Camera>().IsMain = true;
        Engine::InstantiateParams params;
        params.parent = &canvas->GetTransform();
        params.worldSpace = false;
        panel = Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Infos"), params)
                    .GetComponent<UiObjectInfosPanel>();
        ASSERT_NE(panel, nullptr);
    }

    Testing::ContentFolder content;
    const Engine::Template* barTemplate = nullptr;
    UiObjectInfosPanel* panel = nullptr;
};

TEST_F(UiObjectInfosPanelTest, AFactoryBarFollowsItsWorkAndGoesWhenItsFactoryIsDestroyed) {
    Engine::SceneObject& factoryObject = Make("Factory");
    factoryObject.GetTransform().SetPosition({0.0f, -2.0f, 10.0f});
    FakeFactory& factory = factoryObject.AddComponent<FakeFactory>();
    // The offset of 2 lifts the target's y from -2 to 0. The point (0, 0, 10) is straight ahead of
    // the camera, hence the expected local position (0, 0).
    Engine::SceneObject* element =
        panel->AddElement(barTemplate, &factoryObject.GetTransform(), false, {0, 2, 0});
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetTransform().Parent(), &panel->GetTransform()) << "not over the stick";
    FactoryProgressbar* bar = element->GetComponent<FactoryProgressbar>();
    // The Ref turns false once its object is destroyed, whereas the raw pointer would dangle.
    const Engine::Ref<Engine::SceneObject> shown(element);
    bar->Init(&factory);
    EXPECT_FLOAT_EQ(element->GetComponent<Engine::Image>()->FillAmount(), 0.25f) << "filled at once";

    // Nothing notifies the bar of this change; it asks ProgressFactor() again in the next frame.
    factory.progress = 0.75f;
    Step();
    EXPECT_FLOAT_EQ(element->GetComponent<Engine::Image>()->FillAmount(), 0.75f);
    EXPECT_TRUE(Testing::NearXY(element->GetTransform().LocalPosition(), {0.0f, 0.0f}));

    // The bar may step once more after its factory is gone, before the layer drops it.
    Engine::SceneObject::Destroy(factoryObject);
    Step(3);
    EXPECT_FALSE(shown) << "the widget of a destroyed target is destroyed";
    EXPECT_TRUE(panel->Elements().empty());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UiObjectInfosPanelTest, WidgetsOverTheStickGoToItsLayerAndLeaveByTheirElement) {
    Engine::SceneObject& target = Make("Target");
    Engine::SceneObject* over = panel->AddElement(barTemplate, &target.GetTransform(), true, {});
    // Both widgets share one target, so removal has to pick by element rather than by target.
    Engine::SceneObject* under = panel->AddElement(barTemplate, &target.GetTransform(), false, {});
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->GetTransform().Parent()->GetObject().Name(), "OverStick");
    const Engine::Ref<Engine::SceneObject> overRef(over);
    panel->RemoveElement(over);
    Step();
    EXPECT_FALSE(overRef);
    ASSERT_EQ(panel->Elements().size(), 1u);
    EXPECT_EQ(panel->Elements()[0].Element.Get(), under);
    EXPECT_EQ(panel->AddElement(nullptr, &target.GetTransform(), false, {}), nullptr);
}

}  // namespace
