/*
 * Checks how `PanelHider` turns hide requests from several owners into the alpha and interactivity
 * of a `CanvasGroup`. Each owner that hides holds one token, and the group fades back in only when
 * the last token is released by the owner that holds it. Fades run on game time while the object
 * is active; while it is inactive the state is set at once.
 */
#include <gtest/gtest.h>

#include "frame/ui/AuthoredFields.h"
#include "frame/ui/PanelHider.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "support/TestWorld.h"

namespace {

using Engine::CanvasGroup;
using Shared::Helpers::UI::PanelHider;

class PanelHiderTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Used only as token owners; they need no components.
        ownerA = &Make("cutscene");
        ownerB = &Make("debug panel");
    }

    /// A hider on a switched-off object; `Activate` brings it to life once the fields are authored.
    PanelHider& Build(bool startFromHiden, bool disableInteractable = true) {
        object = &Make("hud");
        object->SetActive(false);
        group = &object->AddComponent<CanvasGroup>();
        hider = &object->AddComponent<PanelHider>();
        Testing::SetAuthored(*hider, "startFromHiden", startFromHiden);
        Testing::SetAuthored(*hider, "disableInteractable", disableInteractable);
        return *hider;
    }
    void Activate() { object->SetActive(true); }

    Engine::SceneObject* ownerA = nullptr;
    Engine::SceneObject* ownerB = nullptr;
    Engine::SceneObject* object = nullptr;
    CanvasGroup* group = nullptr;
    PanelHider* hider = nullptr;
};

TEST_F(PanelHiderTest, StartsTransparentAndFadesInOnGameTime) {
    Build(true);
    // Stopped before the wake, so the fade cannot progress before the first checks.
    Engine::Time::SetTimeScale(0.0f);
    Activate();
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(group->Interactable);
    EXPECT_FALSE(hider->HasHideTokens());

    Step(30);
    EXPECT_EQ(group->Alpha(), 0.0f) << "a pause holds the fade";

    Engine::Time::SetTimeScale(1.0f);
    // 15 frames are 0.25 s, half of a 0.5 s fade.
    Step(15);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-3f);
    EXPECT_FALSE(hider->IsFullShowed());
    hider->Show(ownerA, true);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-3f) << "an owner without a token cannot hurry the fade";
    Step(16);
    EXPECT_TRUE(hider->IsFullShowed());
    EXPECT_TRUE(group->Interactable);
}

TEST_F(PanelHiderTest, StaysHiddenUntilEveryOwnerHasShownIt) {
    Build(false);
    Activate();

    hider->Hide(ownerA, true);
    hider->Hide(ownerB, true);
    EXPECT_EQ(group->Alpha(), 0.0f);

    hider->Show(ownerA, false);
    Engine::SceneObject& stranger = Make("stranger");
    hider->Show(&stranger, true);
    // 60 frames are twice a full fade, yet the token of `ownerB` still holds: neither the show by
    // `ownerA` nor the stranger's touches it.
    Step(60);
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_TRUE(hider->HasHideTokens());

    hider->Show(ownerB, false);
    EXPECT_FALSE(hider->HasHideTokens());
    Step(31);
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(group->Interactable);
}

TEST_F(PanelHiderTest, ASecondHideByTheSameOwnerChangesNothing) {
    Build(false);
    Activate();

    hider->Hide(ownerA, false);
    Step(3);
    // After 3 of 30 frames the alpha is near 0.9, so an instant hide would show up as a drop to 0.
    const float fading = group->Alpha();
    hider->Hide(ownerA, true);
    EXPECT_EQ(group->Alpha(), fading) << "the second call's instant flag is ignored";
    EXPECT_GT(fading, 0.0f);

    // One show releases the owner's only token.
    hider->Show(ownerA, true);
    EXPECT_FALSE(hider->HasHideTokens());
    EXPECT_EQ(group->Alpha(), 1.0f);
}

TEST_F(PanelHiderTest, WhileInactiveItJumpsToItsStateAndTheEnableDoesNotFade) {
    Build(false);
    Activate();
    object->SetActive(false);

    hider->Hide(ownerA, false);
    // The hide was not asked to be instant, but no fade runs on an inactive object, so the end
    // state is set in the call.
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(group->Interactable);

    object->SetActive(true);
    Step(30);
    EXPECT_EQ(group->Alpha(), 0.0f) << "the token survives the switch-off and on";
    EXPECT_TRUE(hider->HasHideTokens());

    object->SetActive(false);
    hider->Show(ownerA, false);
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(group->Interactable);
}

TEST_F(PanelHiderTest, HiddenGroupsAreInteractiveOnlyWhenAskedFor) {
    for (bool disableInteractable : {true, false}) {
        SCOPED_TRACE(disableInteractable);
        Build(false, disableInteractable);
        EXPECT_EQ(hider->DisableInteractable(), disableInteractable);
        Activate();

        hider->Hide(ownerA, true);
        // The flag alone decides: true makes the hidden group non-interactive, false leaves it as
        // it was.
        EXPECT_EQ(group->Interactable, !disableInteractable);
        hider->Show(ownerA, true);
        EXPECT_TRUE(group->Interactable);
        Engine::SceneObject::Destroy(*object);
        Step();
    }

    // Changing the flag while hidden applies at once.
    Build(false, true);
    Activate();
    hider->Hide(ownerA, true);
    // No new hide or show follows, so the setter itself has to refresh the group, and only its
    // interactivity.
    hider->SetDisableInteractable(false);
    EXPECT_TRUE(group->Interactable);
    EXPECT_EQ(group->Alpha(), 0.0f);
}

}  // namespace
