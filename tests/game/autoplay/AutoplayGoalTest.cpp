/*
 * Checks how the autoplayer chooses its next move from a snapshot of what it can see. The choice
 * goes by rank: things to tap come first, then a node to mine, the quest's target, the guidance,
 * and last the nearest hostile, pickup or zone. One test strips a full view down rank by rank, and
 * another builds a view up to place the forge and the node. The last test fills a view through
 * registered fake sources, which is the step that comes before the choice.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/autoplay/AutoplayGoal.h"
#include "game/autoplay/AutoplaySources.h"
#include "game/autoplay/Autoplayer.h"
#include "support/TestWorld.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using MainProject::Autoplay::AutoplayGoal;
using MainProject::Autoplay::AutoplaySources;
using MainProject::Autoplay::AutoplayView;
using MainProject::Autoplay::PickGoal;
using Kind = AutoplayGoal::Kind;

// Takes away what the player would tap, so that a row reaches the goals below the taps.
void DropTaps(AutoplayView& v) {
    // The forge's tap is left alone because the full view never sets it. A view that did set it
    // would still end in a tap after this.
    v.chatReplies.clear();
    v.boardNext.reset();
    v.worldButtons.clear();
}

TEST(AutoplayGoal, ButtonsFirstThenTheQuestTheGuidanceAndTheNearestThing) {
    // From the player at the origin the pickup is 5 away, the quest 10, the zone about 11.3, the
    // guidance 20 and the hostile 30. The quest must win over the nearer pickup, which shows that
    // rank goes before distance.
    AutoplayView full;
    full.chatReplies = {Vector2(0.5f, 0.7f), Vector2(0.5f, 0.8f)};
    full.boardNext = Vector2(0.5f, 0.9f);
    full.worldButtons = {Vector2(0.3f, 0.3f)};
    full.player = Vector3(0, 0, 0);
    full.questTarget = Vector3(10, 0, 0);
    full.guidanceTarget = Vector3(0, 0, 20);
    full.hostiles = {Vector3(30, 0, 0)};
    full.pickups = {Vector3(0, 0, -5)};
    full.zones = {Vector3(8, 0, 8)};

    struct Case {
        const char* name;
        // Edits the row's own copy of the full view, removing whatever outranks the goal under
        // test.
        void (*strip)(AutoplayView&);
        Kind kind;
        Vector2 tap;
        Vector3 walkTo;
    };
    const Case cases[] = {
        {"the first chat reply", [](AutoplayView&) {}, Kind::Tap, Vector2(0.5f, 0.7f), Vector3()},
        {"the board's next button", [](AutoplayView& v) { v.chatReplies.clear(); }, Kind::Tap,
         Vector2(0.5f, 0.9f), Vector3()},
        {"a world button",
         [](AutoplayView& v) {
             v.chatReplies.clear();
             v.boardNext.reset();
         },
         Kind::Tap, Vector2(0.3f, 0.3f), Vector3()},
        {"the quest's target", [](AutoplayView& v) { DropTaps(v); }, Kind::Walk, Vector2(),
         Vector3(10, 0, 0)},
        {"the guidance",
         [](AutoplayView& v) {
             DropTaps(v);
             v.questTarget.reset();
         },
         Kind::Walk, Vector2(), Vector3(0, 0, 20)},
        {"the nearest of hostiles, pickups and zones",
         [](AutoplayView& v) {
             DropTaps(v);
             v.questTarget.reset();
             v.guidanceTarget.reset();
         },
         Kind::Walk, Vector2(), Vector3(0, 0, -5)},
        {"standing on the quest's target holds still",
         [](AutoplayView& v) {
             DropTaps(v);
             // On the ground the player is about 0.22 from the target, but more than 3 away if
             // height were counted.
             v.player = Vector3(10.2f, 3, 0.1f);  // height does not count
         },
         Kind::None, Vector2(), Vector3()},
        {"a metre short of the quest's target walks on: its marker has not gone yet",
         [](AutoplayView& v) {
             DropTaps(v);
             // Together with the row above, this puts the stopping distance for a quest's target
             // between about 0.22 and 1.
             v.player = Vector3(9, 0, 0);
         },
         Kind::Walk, Vector2(), Vector3(10, 0, 0)},
        {"a metre from a hostile holds still and fights",
         [](AutoplayView& v) {
             DropTaps(v);
             v.questTarget.reset();
             v.guidanceTarget.reset();
             // The hostile is 1 away, the zone about 22.5 and the pickup about 29.4, so the
             // hostile is the nearest thing. The player stops at a distance that is still too far
             // for a quest's target or a pickup.
             v.player = Vector3(29, 0, 0);
         },
         Kind::None, Vector2(), Vector3()},
        {"a metre from a pickup walks on into it",
         [](AutoplayView& v) {
             DropTaps(v);
             v.questTarget.reset();
             v.guidanceTarget.reset();
             // The pickup is again the nearest, at the same distance of 1 that makes the player
             // stop before a hostile.
             v.player = Vector3(0, 0, -4);
         },
         Kind::Walk, Vector2(), Vector3(0, 0, -5)},
        {"no player, nowhere to walk from",
         [](AutoplayView& v) {
             DropTaps(v);
             // The quest, the guidance and the other places are still set, so the missing position
             // alone must rule out walking.
             v.player.reset();
         },
         Kind::None, Vector2(), Vector3()},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row keeps one row's removals out of the next.
        AutoplayView view = full;
        c.strip(view);
        const AutoplayGoal goal = PickGoal(view);
        EXPECT_EQ(goal.kind, c.kind) << c.name;
        // A tap or a walk fills its own field, so the other is not compared. Height is left out of
        // the walk's check.
        if (c.kind == Kind::Tap) {
            EXPECT_EQ(goal.tap.x, c.tap.x) << c.name;
            EXPECT_EQ(goal.tap.y, c.tap.y) << c.name;
        } else if (c.kind == Kind::Walk) {
            EXPECT_EQ(goal.walkTo.x, c.walkTo.x) << c.name;
            EXPECT_EQ(goal.walkTo.z, c.walkTo.z) << c.name;
        }
    }
}

// The base's parts: the forge's panel waits on the player like any button, and a node to mine for a
// waiting build zone comes before the quest's way, reached at mining distance rather than on top.
TEST(AutoplayGoal, TheForgeIsTappedAfterTheWorldButtonsAndANodeToMineComesBeforeTheQuest) {
    struct Case {
        const char* name;
        bool worldButton;
        bool forge;
        // Empty when no build zone waits for a node.
        std::optional<Vector3> node;
        Kind kind;
        Vector2 tap;
        Vector3 walkTo;
    };
    // The rows at 1.1 and 1.3 put the mining reach between those two distances. At 1.1 the goal is
    // to stand still although the quest is 10 away, so a node within reach still holds back the
    // quest.
    const Case cases[] = {
        {"a world button before the forge", true, true, Vector3(4, 0, 0), Kind::Tap, Vector2(0.3f, 0.3f),
         Vector3()},
        {"the forge before the node", false, true, Vector3(4, 0, 0), Kind::Tap, Vector2(0.8f, 0.6f),
         Vector3()},
        {"the node before the quest", false, false, Vector3(4, 0, 0), Kind::Walk, Vector2(),
         Vector3(4, 0, 0)},
        {"within mining reach the player stands", false, false, Vector3(1.1f, 0, 0), Kind::None, Vector2(),
         Vector3()},
        {"just out of reach it walks on", false, false, Vector3(1.3f, 0, 0), Kind::Walk, Vector2(),
         Vector3(1.3f, 0, 0)},
        {"no node: the quest", false, false, std::nullopt, Kind::Walk, Vector2(), Vector3(10, 0, 0)},
    };
    for (const Case& c : cases) {
        // Hostiles, pickups, zones and guidance stay empty, so the quest is the one goal left
        // below the node.
        AutoplayView view;
        view.player = Vector3(0, 0, 0);
        view.questTarget = Vector3(10, 0, 0);
        if (c.worldButton) {
            view.worldButtons = {Vector2(0.3f, 0.3f)};
        }
        if (c.forge) {
            view.forgeTap = Vector2(0.8f, 0.6f);
        }
        view.nodeToMine = c.node;
        const AutoplayGoal goal = PickGoal(view);
        EXPECT_EQ(goal.kind, c.kind) << c.name;
        if (c.kind == Kind::Tap) {
            EXPECT_EQ(goal.tap, c.tap) << c.name;
        }
        if (c.kind == Kind::Walk) {
            EXPECT_EQ(goal.walkTo, c.walkTo) << c.name;
        }
    }
}

// Gives a quest target but no guidance, so the view must carry over both a value and an absence.
struct FakeQuests : MainProject::Autoplay::IAutoplayQuestSource {
    std::optional<Vector3> ActiveQuestTarget() const override { return Vector3(1, 2, 3); }
    std::optional<Vector3> GuidanceTarget() const override { return std::nullopt; }
};
struct FakeBoard : MainProject::Autoplay::IAutoplayBoardSource {
    std::optional<Vector2> NextButtonTap() const override { return Vector2(0.5f, 0.85f); }
};

class AutoplayViewTest : public Testing::TestWorld {};

TEST_F(AutoplayViewTest, TheQuestAndTheBoardAreReadThroughTheirSources) {
    // With no source registered the read must still work and leave the field empty.
    EXPECT_FALSE(MainProject::Autoplay::Autoplayer::ReadView().questTarget) << "nothing registered";
    const FakeQuests quests;
    const FakeBoard board;
    AutoplaySources::Quests = &quests;
    AutoplaySources::Board = &board;
    const AutoplayView view = MainProject::Autoplay::Autoplayer::ReadView();
    // The sources are plain pointers to locals of this test. They are cleared before the checks
    // because a failed ASSERT returns at once and would leave them dangling for later tests.
    AutoplaySources::Quests = nullptr;
    AutoplaySources::Board = nullptr;
    // Must stop the test on failure, since the next lines dereference both values.
    ASSERT_TRUE(view.questTarget && view.boardNext);
    EXPECT_EQ(view.questTarget->z, 3.0f);
    EXPECT_EQ(view.boardNext->y, 0.85f);
    EXPECT_FALSE(view.guidanceTarget);
    EXPECT_FALSE(view.player) << "no level, no player";
}

}  // namespace
