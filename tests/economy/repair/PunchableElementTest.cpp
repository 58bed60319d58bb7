/*
 * Steps a small world frame by frame and judges punchable elements by the scale of their targets.
 * The plain element is asked to punch and watched through `PunchesOver`, which counts rises above
 * scale 1 and records the highest scale in `peak`. The animated element comes from a template
 * written to a content folder, and its parts are followed while they grow in and shrink away.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "economy/repair/PunchableElementAnimated.h"
#include "economy/repair/PunchableElementBase.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace MainProject {
namespace {

/// Punch 0.5 s each half after a 0.3 s delay, to a scale of 1.1 (the defaults).
class PunchableElementTest : public Testing::TestWorld {
protected:
    // Frames at 60 a second, rounded down, plus one so that the span is passed and not just
    // reached: 0.5 s gives 31.
    static int Frames(float seconds) { return static_cast<int>(seconds * 60.0f) + 1; }

    /// Steps `seconds` and counts the punches seen: each time the scale leaves 1 upward.
    int PunchesOver(const PunchableElementBase& element, float seconds) {
        int punches = 0;
        // Starting from false means that a punch already under way at the first frame counts as
        // one.
        bool up = false;
        for (int frame = 0; frame < Frames(seconds); ++frame) {
            Step();
            // Not reset here, so `peak` covers all calls made within one test.
            peak = std::max(peak, element.Target().LocalScale().x);
            // The margin of 0.001 keeps rounding around the resting scale from counting as a
            // punch.
            const bool nowUp = element.Target().LocalScale().x > 1.001f;
            punches += nowUp && !up ? 1 : 0;
            up = nowUp;
        }
        return punches;
    }

    float peak = 0;  // the largest scale seen by `PunchesOver`
};

TEST_F(PunchableElementTest, AsksWithinTheDelayMergeIntoOnePunch) {
    PunchableElementBase& element = Make("Crate").AddComponent<PunchableElementBase>();
    Step();
    element.DoPunch();
    Step(Frames(0.1f));
    element.DoPunch();
    element.DoPunch();
    EXPECT_EQ(element.PendingPunches(), 1);
    // The first ask is about 0.1 s old here, so some 0.2 s of delay and 1 s of punch remain; 1.4 s
    // covers both and would also show the start of a second punch.
    EXPECT_EQ(PunchesOver(element, 1.4f), 1);
    EXPECT_NEAR(peak, 1.1f, 0.01f);
    EXPECT_EQ(element.PendingPunches(), 0);
    EXPECT_NEAR(element.Target().LocalScale().x, 1.0f, 0.001f);

    element.DoPunch();
    EXPECT_EQ(PunchesOver(element, 1.5f), 1) << "a later ask punches again";
}

TEST_F(PunchableElementTest, AStoppedElementSettlesAtScaleOneAndNeverPunchesAgain) {
    PunchableElementBase& element = Make("Crate").AddComponent<PunchableElementBase>();
    Step();
    element.DoPunch();
    Step(Frames(0.5f));  // mid-punch
    element.StopPunch();
    // The element counts as finished at once, while its scale still needs `STOP_TIME` to settle.
    EXPECT_TRUE(element.IsFinished());
    Step(Frames(PunchableElementBase::STOP_TIME));
    EXPECT_NEAR(element.Target().LocalScale().x, 1.0f, 0.001f);
    element.DoPunch();
    EXPECT_EQ(PunchesOver(element, 1.5f), 0);
}

TEST_F(PunchableElementTest, AnAnimatedElementGrowsItsPartsInAndShrinksThemAwayWhenStopped) {
    Testing::ContentFolder content;
    // `additionalTargets` names the children by their ids, so the plank and the pole are scaled
    // along with the element. The template has to be written before it is loaded below.
    content.Write("templates/Scaffold", R"({"type": "Template", "root": {"name": "Scaffold",
        "components": [{"type": "PunchableElementAnimated", "additionalTargets": [1, 2]}],
        "children": [{"name": "Plank", "id": 1}, {"name": "Pole", "id": 2}]}})");
    const Engine::Template* source = Engine::AssetDatabase::Load<Engine::Template>("templates/Scaffold");
    ASSERT_NE(source, nullptr);
    Engine::SceneObject& scaffold = Engine::Instantiate(*source);
    Engine::Transform& plank = scaffold.GetTransform().GetChild(0);
    // Checked before any step: instantiating alone must already have put the part at scale 0.
    EXPECT_NEAR(plank.LocalScale().x, 0.0f, 0.001f) << "grows in when switched on";
    Step(Frames(PunchableElementAnimated::GROW_TIME));
    EXPECT_NEAR(plank.LocalScale().x, 1.0f, 0.001f);

    scaffold.GetComponent<PunchableElementAnimated>()->StopPunch();
    // `Frames` adds one, so taking off two stops a frame short of the shrink time, when the object
    // must still be active. The three steps after it cross the end.
    Step(Frames(PunchableElementAnimated::SHRINK_TIME) - 2);
    EXPECT_TRUE(scaffold.IsActiveSelf());
    Step(3);
    EXPECT_NEAR(plank.LocalScale().x, 0.0f, 0.001f);
    EXPECT_FALSE(scaffold.IsActiveSelf()) << "switched off once its parts are gone";
    // The message is evaluated only when the check fails, so `front()` isn't called on an empty
    // list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace MainProject
