/*
 * Checks how `CanvasGroupPanel` shows and hides with and without a `PanelHider` on the same
 * object. Alone it fades on real time and switches the object off when a fade-out ends; with a
 * hider the fade follows game time, halts under pause and leaves the object on. The fade tests
 * step whole frames of 1/60 s, so their frame counts follow from the fade time and the alpha still
 * to cover.
 */
#include <gtest/gtest.h>

#include "frame/ui/AuthoredFields.h"
#include "frame/ui/CanvasGroupPanel.h"
#include "frame/ui/PanelHider.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "support/TestWorld.h"

namespace {

using Engine::CanvasGroup;
using GameUI::Panels::CanvasGroupPanel;
using Shared::Helpers::UI::PanelHider;

/// Counts its switch-offs, to show that the fade's end calls the kind's own override.
class CountingPanel : public CanvasGroupPanel {
public:
    // Counts first and then lets the base do the real switch-off, so the panel behaves as it would
    // without the counter.
    void Deactivate() override {
        ++deactivations;
        CanvasGroupPanel::Deactivate();
    }
    int deactivations = 0;
};

class CanvasGroupPanelTest : public Testing::TestWorld {
protected:
    /// A panel object, switched off, whose group stands at `alpha`; the hider (when asked for) keeps its
    /// alpha at the wake so that each test starts where it says.
    void Build(float alpha, bool withHider, float appearingTime = 0.5f) {
        object = &Make("panel");
        // Switched off first, so that no component wakes before its fields are authored.
        object->SetActive(false);
        group = &object->AddComponent<CanvasGroup>();
        group->SetAlpha(alpha);
        if (withHider) {
            PanelHider& hider = object->AddComponent<PanelHider>();
            Testing::SetAuthored(hider, "startFromHiden", false);
        }
        panel = &object->AddComponent<CountingPanel>();
        Testing::SetAuthored(*panel, "appearingTime", appearingTime);
    }

    Engine::SceneObject* object = nullptr;
    CanvasGroup* group = nullptr;
    CountingPanel* panel = nullptr;
};

TEST_F(CanvasGroupPanelTest, WithoutAHiderShowFadesInOnRealTimeAlsoWhilePaused) {
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        Build(0.4f, false);
        Engine::Time::SetTimeScale(timeScale);

        panel->Show();
        EXPECT_TRUE(object->IsActiveSelf());
        // (1 - 0.4) x 0.5 s = 0.3 s, that is 18 frames.
        Step(16);
        EXPECT_GT(group->Alpha(), 0.4f);
        EXPECT_LT(group->Alpha(), 1.0f);
        Step(4);
        EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);

        // The second round builds a new panel, so the old one goes and time runs normally again
        // first.
        Engine::Time::SetTimeScale(1.0f);
        Engine::SceneObject::Destroy(*object);
        Step();
    }
}

TEST_F(CanvasGroupPanelTest, WithoutAHiderHideFadesOutThenSwitchesThePanelOff) {
    Build(1.0f, false);
    object->SetActive(true);

    panel->Hide();
    // A full fade takes 0.5 s, or 30 frames: 28 fall short of it and 32 go past it.
    Step(28);
    EXPECT_TRUE(object->IsActiveSelf());
    EXPECT_GT(group->Alpha(), 0.0f);
    EXPECT_EQ(panel->deactivations, 0);

    Step(4);
    EXPECT_FALSE(object->IsActiveSelf());
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(panel->deactivations, 1);
}

TEST_F(CanvasGroupPanelTest, ShowingDuringAFadeOutCancelsTheSwitchOff) {
    Build(1.0f, false);
    object->SetActive(true);

    panel->Hide();
    Step(10);
    panel->Show();
    // The fade-out had reached about 0.67, and 60 frames are twice a full fade, so a switch-off
    // still pending would have struck.
    Step(60);
    EXPECT_TRUE(object->IsActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(panel->deactivations, 0);
}

TEST_F(CanvasGroupPanelTest, HidingDuringAFadeInEndsTransparent) {
    Build(0.0f, false);
    panel->Show();
    Step(10);
    panel->Hide();
    Step(60);
    EXPECT_FALSE(object->IsActiveSelf());
    EXPECT_EQ(group->Alpha(), 0.0f);
    // Only the end of the fade-out switches off; the cancelled fade-in must not add a call.
    EXPECT_EQ(panel->deactivations, 1);
}

TEST_F(CanvasGroupPanelTest, DeactivateSwitchesOffAndClearsTheAlphaAtOnce) {
    Build(1.0f, false);
    object->SetActive(true);

    panel->Deactivate();
    EXPECT_FALSE(object->IsActiveSelf());
    EXPECT_EQ(group->Alpha(), 0.0f);
}

TEST_F(CanvasGroupPanelTest, WithAHiderFadesOnGameTimeAndHaltsUnderPause) {
    Build(1.0f, true);
    object->SetActive(true);

    panel->Hide();
    Step(15);  // 2 alpha per second
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-3f);

    Engine::Time::SetTimeScale(0.0f);
    Step(30);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-3f);

    Engine::Time::SetTimeScale(1.0f);
    // 15 frames would do for the remaining half; one more absorbs rounding, as the alpha must be
    // exactly 0.
    Step(16);
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(group->Interactable);
    EXPECT_TRUE(object->IsActiveSelf()) << "a hidden panel stays on";
    EXPECT_EQ(panel->deactivations, 0);

    panel->Show();
    Step(31);
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(group->Interactable);
}

TEST_F(CanvasGroupPanelTest, WithAHiderAndNoAppearingTimeShowsAndHidesAtOnce) {
    Build(1.0f, true, 0.0f);
    object->SetActive(true);

    // No frame is stepped between the calls, so a zero time must take effect inside the call
    // itself.
    panel->Hide();
    EXPECT_EQ(group->Alpha(), 0.0f);
    panel->Show();
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(group->Interactable);
}

}  // namespace
