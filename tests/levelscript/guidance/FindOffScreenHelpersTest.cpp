/*
 * Checks three searches that point an on-screen indicator at bandits, burning objects and tagged
 * objects. Each test places its targets, starts a helper on a list of them and lets time pass,
 * because the helpers look for targets and show or hide the panel with delays. The panel and
 * indicator come from the fixture's world and tell which target, shape and skin was chosen. Taking
 * the targets away must stop the helper.
 */
#include <gtest/gtest.h>

#include "frame/tags/InGameContainer.h"
#include "frame/tags/ObjectTag.h"
#include "levelscript/guidance/FindOffScreenHelpers.h"
#include "levelscript/guidance/IndicatorWorld.h"
#include "units/weapons/extinguishers/ExtinguisherTestWorld.h"

namespace {

using MainProject::TargetIndicatorSkin;
using MainProject::TargetIndicatorType;

// 40 to the side and 10 ahead is about 76 degrees off the z axis, while ON_SCREEN lies straight
// along it.
const Engine::Vector3 OFF_SCREEN{40, 0, 10};
const Engine::Vector3 ON_SCREEN{0, 0, 10};

class FindOffScreenHelpersTest : public Testing::IndicatorWorld {
protected:
    template <class T>
    T& Helper() {
        return Make("Helper").AddComponent<T>();
    }
    Testing::FakeUnit& Unit(Engine::Vector3 at) {
        Engine::SceneObject& object = Make("Bandit");
        object.GetTransform().SetPosition(at);
        return object.AddComponent<Testing::FakeUnit>();
    }
    ExtinguisherTesting::HotObject& Fire(Engine::Vector3 at) {
        Engine::SceneObject& object = Make("Fire");
        object.GetTransform().SetPosition(at);
        auto& fire = object.AddComponent<ExtinguisherTesting::HotObject>();
        // Heat above 0 makes the object count as burning; the flame test puts a fire out by
        // setting it to 0.
        fire.heat = 100;
        return fire;
    }
    void Seconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }
};

TEST_F(FindOffScreenHelpersTest, BanditsOutOfSightShowTheArrowAfterAboutHalfTheDelayAndHoldItASecond) {
    Testing::FakeUnit& bandit = Unit(OFF_SCREEN);
    auto& helper = Helper<MainProject::FindOffScreenTargetsArrowsHelper>();
    EXPECT_FALSE(helper.IsEnabled()) << "idle until started";
    helper.StartSearchForTargets({bandit.CurrentUnitProxy()}, TargetIndicatorSkin::Bandit);
    Seconds(1.2f);
    EXPECT_FALSE(panel->IsActive()) << "not yet at 1.2 s";
    Seconds(0.6f);
    EXPECT_TRUE(panel->IsActive()) << "shown by 1.8 s";
    EXPECT_EQ(panel->Target(), &bandit.GetTransform());
    EXPECT_EQ(indicator->ActiveType(), TargetIndicatorType::Arrow);
    EXPECT_EQ(indicator->CurrentSkin(), TargetIndicatorSkin::Bandit);

    bandit.GetTransform().SetPosition(ON_SCREEN);
    // Still inside the one-second hold. The next step brings the total to 1.4 s, past it.
    Seconds(0.6f);
    EXPECT_TRUE(panel->IsActive()) << "held for a second after the last show";
    Seconds(0.8f);
    EXPECT_FALSE(panel->IsActive()) << "hidden once the bandit is in sight";

    // The unit still exists and is merely no longer available, which must be enough for the search
    // to drop it.
    bandit.available = false;
    Seconds(0.3f);
    EXPECT_FALSE(helper.IsEnabled()) << "nobody left to point at: the search stops";
}

TEST_F(FindOffScreenHelpersTest, TheFlameSearchAddsToItsListAndStopsWhenNothingBurns) {
    auto& near = Fire({30, 0, 5});
    auto& far = Fire({-60, 0, 5});
    auto& helper = Helper<MainProject::FindOffScreenFlamesHelper>();
    // The far fire is handed in first, so picking the near one cannot come from list order. The
    // two lie about 30 and 60 m from the origin, on opposite sides.
    helper.StartSearchForTargets({&far}, TargetIndicatorSkin::Fire);
    helper.StartSearchForTargets({&near}, TargetIndicatorSkin::Fire);  // adds, keeps the first
    Seconds(2);
    ASSERT_TRUE(panel->IsActive());
    EXPECT_EQ(panel->Target(), &near.GetTransform()) << "the nearest burning object";
    EXPECT_EQ(indicator->CurrentSkin(), TargetIndicatorSkin::Fire);

    // With the near fire out, the far one can become the target only if the second start kept the
    // first list.
    near.heat = 0;
    Seconds(0.5f);
    EXPECT_EQ(helper.ActiveTarget(), &far.GetTransform()) << "the first start's fire is still searched";
    EXPECT_TRUE(helper.IsEnabled());
    far.heat = 0;
    Seconds(0.5f);
    EXPECT_FALSE(helper.IsEnabled());
    EXPECT_FALSE(panel->IsActive()) << "the last fire out hides the indicator";
}

TEST_F(FindOffScreenHelpersTest, TheTagSearchBoxesAnOnScreenObjectAndCompletesWhenItIsGone) {
    // The address of this local is what the container and the helper both receive, so it must
    // outlive the search.
    MainProject::ObjectTag sign;
    Testing::FakeUnit& post = Unit(ON_SCREEN);
    MainProject::InGameContext::Current->Container->AddTag(&post, &sign);
    auto& helper = Helper<MainProject::FindOffScreenWithTagHelper>();
    // The last argument turns on auto-complete, which ends the search once no object carries the
    // tag.
    helper.StartSearchForTargets({&sign}, TargetIndicatorSkin::Sign, true);
    Seconds(2);
    ASSERT_TRUE(panel->IsActive()) << "no visibility test for tagged objects";
    EXPECT_EQ(panel->Target(), &post.GetTransform());
    EXPECT_EQ(indicator->ActiveType(), TargetIndicatorType::Box);

    // The object is destroyed without its tag being removed first, so the search must notice the
    // loss by itself.
    Engine::SceneObject::Destroy(post.GetObject());
    Seconds(0.5f);
    EXPECT_FALSE(helper.IsEnabled()) << "auto-complete: nothing carries the tag any more";
    EXPECT_FALSE(panel->IsActive());
}

}  // namespace
