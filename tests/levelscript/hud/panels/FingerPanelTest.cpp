/*
 * Exercises a pointing finger that is moved under whatever it points at and sent back to a home
 * when the panel hides. The home is the authored parent if one is set, otherwise the parent the
 * finger had at the start.
 */
#include <gtest/gtest.h>

#include "frame/ui/AuthoredFields.h"
#include "levelscript/hud/panels/FingerPanel.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "support/TestWorld.h"

namespace {

using MainProject::UiPart::FingerPanel;

/// The finger under its panel, and a world button elsewhere.
class FingerPanelTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Engine::SceneObject& object = Make("Finger panel");
        // Starts switched off, so the test can see that SetTarget switches the panel on.
        object.SetActive(false);
        object.AddComponent<Engine::CanvasGroup>();
        finger = &Make("Finger", &object);
        finger->GetTransform().SetLocalPosition({1, 2, 0});
        panel = &object.AddComponent<FingerPanel>();
        // With no fade time, the two frames the tests run after Hide are enough for it to finish.
        Testing::SetAuthored(*panel, "appearingTime", 0.0f);
        Testing::SetAuthored(*panel, "fingerObject", Engine::Ref<Engine::SceneObject>(finger));
        button = &Make("Button");
        button->GetTransform().SetPosition({5, 1, 5});
    }

    FingerPanel* panel = nullptr;
    Engine::SceneObject* finger = nullptr;
    Engine::SceneObject* button = nullptr;
};

TEST_F(FingerPanelTest, TheFingerPointsAtItsTargetAndGoesHomeWhenHidden) {
    // Read before SetTarget, which gives the finger a new parent.
    Engine::Transform* home = finger->GetTransform().Parent();
    panel->SetTarget(&button->GetTransform());
    EXPECT_TRUE(panel->GetObject().IsActiveSelf());
    EXPECT_EQ(finger->GetTransform().Parent(), &button->GetTransform());
    // The finger's own local offset of (1, 2, 0) is dropped; had it been kept, the position would
    // be (6, 3, 5).
    EXPECT_TRUE(Engine::Vector3::ExactlyEqual(finger->GetTransform().Position(), {5, 1, 5}));

    panel->SetTarget(nullptr);  // stays where it points
    EXPECT_EQ(finger->GetTransform().Parent(), &button->GetTransform());

    panel->Hide();
    Step(2);
    EXPECT_EQ(finger->GetTransform().Parent(), home);
    EXPECT_FALSE(panel->GetObject().IsActiveSelf());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FingerPanelTest, AnAuthoredHomeIsWhereHidingSendsTheFinger) {
    Engine::SceneObject& home = Make("Finger home");
    Testing::SetAuthored(*panel, "defaultParent", Engine::Ref<Engine::SceneObject>(&home));
    panel->SetTarget(&button->GetTransform());
    panel->Hide();
    Step(2);
    EXPECT_EQ(finger->GetTransform().Parent(), &home.GetTransform());
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
