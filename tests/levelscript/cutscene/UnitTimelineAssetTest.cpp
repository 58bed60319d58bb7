/*
 * Checks what a unit clip takes from the unit bound to its track and when it gives it back. During
 * the clip the unit's own movement is off, its body is kinematic and its root animator runs;
 * settings on the clip turn its collider into a trigger, lock its attack and put props in its
 * anchors. The tests load the cutscene, bind the track and step through it, comparing the unit's
 * state at moments inside and outside the clip.
 */
#include <gtest/gtest.h>

#include "levelscript/cutscene/CutsceneTestWorld.h"
#include "levelscript/cutscene/TimelineBindings.h"
#include "levelscript/cutscene/UnitTimelineAsset.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "units/HierarchyTransformIdConfig.h"
#include "units/movement/UnitMoveController.h"
#include "units/weapons/owner/IWeaponController.h"

namespace Testing {
namespace {

using MainProject::TimelineExtensions;
using MainProject::UnitTimelineAsset;
using MainProject::UnitPart::UnitObject;

/// What a unit clip takes over, read off the unit.
struct Hold {
    bool rootAnimator;
    bool kinematic;
    bool trigger;
    bool moving;
    bool attackLocked;

    // Only the root animator may be absent, which counts as off; the other components are used
    // without a check, so the unit must have them. The order of the values follows the fields.
    static Hold Of(UnitObject& unit) {
        Engine::SceneObject& object = unit.GetObject();
        const auto* move = object.GetComponent<MainProject::UnitPart::UnitMoveController>();
        const auto* root = object.GetComponent<Engine::Animator>();
        return {root != nullptr && root->IsEnabled(), object.GetComponent<Engine::Rigidbody>()->IsKinematic,
                object.GetComponent<Engine::CapsuleCollider>()->IsTrigger, move->IsEnabled(),
                object.GetComponent<MainProject::WeaponPart::IWeaponController>()->DisableAttack().Value()};
    }
    bool operator==(const Hold&) const = default;
};

// GoogleTest finds this by name in the namespace of Hold and uses it to print both states when a
// comparison fails.
void PrintTo(const Hold& hold, std::ostream* out) {
    *out << "{root " << hold.rootAnimator << ", kinematic " << hold.kinematic << ", trigger " << hold.trigger
         << ", moving " << hold.moving << ", attack locked " << hold.attackLocked << "}";
}

class UnitTimelineAssetTest : public CutsceneTestWorld {
protected:
    // The unit track comes first, so it is index 0 in SetGenericBinding. The clip runs from 0.25 s
    // to 0.75 s of a cutscene lasting 1.5 s.
    void SetUp() override {
        CutsceneTestWorld::SetUp();
        unitTrack = &AddTrack("Unit", Engine::TrackKind::Game, MainProject::UNIT_TIMELINE_TRACK);
        AddTrack(TimelineExtensions::CHARACTER_ROOT_TRACK, Engine::TrackKind::Animation, "Animation");
        clip = &AddClip<UnitTimelineAsset>(*unitTrack, 0.25f, 0.5f);
        Lengthen(1.5f);
        player = &Spawn("templates/units/Player", {0, 0, 0});
        Step();
    }

    static size_t ItemsUnder(const Engine::Transform& anchor) { return anchor.Children().size(); }

    Engine::TimelineTrack* unitTrack = nullptr;
    UnitTimelineAsset* clip = nullptr;
    UnitObject* player = nullptr;
};

TEST_F(UnitTimelineAssetTest, AUnitClipHoldsTheUnitForItsLengthAndGivesBackOnlyItsOwnAttackLock) {
    struct Case {
        const char* name;
        bool otherOwnerLocks;
    };
    const Case cases[] = {{"nobody else locks the attack", false}, {"another owner locks it too", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clip->disableAttack = true;
        clip->activateTrigger = true;
        Shared::VoteToken other;
        auto& lock =
            player->GetObject().GetComponent<MainProject::WeaponPart::IWeaponController>()->DisableAttack();
        // The lock is a vote: it stays on while at least one owner asks for it. This vote belongs
        // to another owner, whose request must outlive the clip's.
        lock.SetValue(c.otherOwnerLocks, Shared::TokenOwner(other));
        Load();
        TimelineExtensions::BindCharacter(director, player);
        // The root animator counts as off here although binding has added one, since it stays
        // disabled until the clip.
        const Hold free{false, false, false, true, c.otherOwnerLocks};
        EXPECT_EQ(Hold::Of(*player), free) << "bound, before the clip";
        Play();
        Seconds(0.5f);
        EXPECT_EQ(Hold::Of(*player), (Hold{true, true, true, false, true})) << "during the clip";
        Seconds(0.5f);
        EXPECT_EQ(Hold::Of(*player), free) << "after the clip";
        director->Stop();
        TimelineExtensions::UnbindCharacter(director, player);
        // The vote is withdrawn so that the next case starts without it.
        lock.SetValue(false, Shared::TokenOwner(other));
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UnitTimelineAssetTest, TheClipsPropsSitInTheUnitsAnchorsOnlyDuringTheClip) {
    const auto* hand = Engine::AssetDatabase::Load<MainProject::UnitPart::HierarchyTransformIdConfig>(
        "weapons/visuals/anchors/RightHand");
    const auto* back = Engine::AssetDatabase::Load<MainProject::UnitPart::HierarchyTransformIdConfig>(
        "weapons/visuals/anchors/Back");
    const auto* key = Engine::AssetDatabase::Load<Engine::Template>("props/cutscene/DoorKey");
    ASSERT_NE(key, nullptr);
    // Just the first two entries name both an anchor and a prop, so each anchor should gain one
    // child.
    clip->hierarchySpawnDatas = {{hand, key}, {back, key}, {nullptr, key}, {hand, nullptr}};
    Engine::Transform& handAnchor = *player->GetTransform().Find("Visual/RightHand");
    Engine::Transform& backAnchor = *player->GetTransform().Find("Visual/Back");
    const size_t handBefore = ItemsUnder(handAnchor);
    const size_t backBefore = ItemsUnder(backAnchor);
    Load();
    director->SetGenericBinding(0, &player->GetObject());
    Play();
    Seconds(0.5f);
    ASSERT_EQ(ItemsUnder(handAnchor), handBefore + 1) << "entries without an anchor or a prop are skipped";
    ASSERT_EQ(ItemsUnder(backAnchor), backBefore + 1);
    // The reference is kept to look at the prop after the clip, when it is pooled and not
    // destroyed.
    Engine::SceneObject& inHand = handAnchor.Children().back()->GetObject();
    EXPECT_TRUE(inHand.IsActiveInHierarchy());
    Seconds(0.5f);
    EXPECT_EQ(ItemsUnder(handAnchor), handBefore) << "back in the pool";
    EXPECT_EQ(ItemsUnder(backAnchor), backBefore);
    EXPECT_FALSE(inHand.IsActiveSelf());
}

TEST_F(UnitTimelineAssetTest, RebindingTheTrackMidClipGivesTheFirstUnitBackAndTakesTheSecond) {
    UnitObject& citizen = Spawn("templates/units/Citizen", {4, 0, 0});
    Step();
    Load();
    director->SetGenericBinding(0, &player->GetObject());
    Play();
    // 23 frames make about 0.38 s, and the two single frames below reach about 0.42 s, still
    // before the clip's end at 0.75 s. The release therefore comes from the rebinding.
    Seconds(0.375f);
    ASSERT_TRUE(Hold::Of(*player).kinematic);
    director->SetGenericBinding(0, &citizen.GetObject());
    Step();
    EXPECT_FALSE(Hold::Of(*player).kinematic);
    EXPECT_TRUE(Hold::Of(*player).moving);
    EXPECT_TRUE(Hold::Of(citizen).kinematic);
    EXPECT_FALSE(Hold::Of(citizen).moving);
    director->SetGenericBinding(0, nullptr);
    Step();
    EXPECT_FALSE(Hold::Of(citizen).kinematic) << "unbound: nobody is held";
}

}  // namespace
}  // namespace Testing
