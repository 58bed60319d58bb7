#pragma once

#include <memory>
#include <vector>

#include "frame/units/IUnit.h"
#include "frame/values/TokenOwner.h"
#include "platform/anim/Animator.h"
#include "platform/core/Ref.h"
#include "platform/cutscene/PlayableBehaviour.h"
#include "platform/data/Template.h"
#include "platform/physics/Rigidbody.h"
#include "units/HierarchyTransformIdConfig.h"
#include "units/movement/IUnitMoveController.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject {

/// Track kind of the clips that take a unit under the cutscene's control; bound to the unit.
inline constexpr const char* UNIT_TIMELINE_TRACK = "UnitTimelineTrack";

/// A prop put into one of the unit's anchors (a hand) for the length of a unit clip.
struct HierarchySpawnData {
    const UnitPart::HierarchyTransformIdConfig* IdConfig = nullptr;  ///< which anchor of the unit
    const Engine::Template* Template = nullptr;                      ///< the prop taken from the pool

    template <class V>
    void VisitFields(V& visit) {
        visit("IdConfig", IdConfig);
        visit("Template", Template);
    }
};

/// The running part of a unit clip: while its clip plays it keeps the bound unit under the cutscene's
/// control (root state machine on, body kinematic, locomotion off, attack off, props in its hands), and
/// gives everything back when the clip pauses, ends or the track is bound to another unit.
class UnitTimelineBehaviour : public Engine::PlayableBehaviour {
public:
    bool ActivateRootAnimator = true;
    bool EnableKinematic = true;
    bool DisableMovement = true;
    bool DisableAttack = false;
    bool ActivateTrigger = false;
    std::vector<HierarchySpawnData> HierarchySpawnDatas;

    void ProcessFrame(Engine::SceneObject* bound, float localTime, const Engine::FrameInfo& info) override;
    void OnBehaviourPause(const Engine::FrameInfo& info) override;
    void OnPlayableDestroy() override;

    /// The unit the clip holds now; null when none.
    UnitPart::IUnit* CurrentTarget() const { return currentTarget.Get(); }
    /// The props it put into the unit's anchors and still holds.
    size_t SpawnedCount() const { return spawnedObjects.size(); }

private:
    void SetTarget(UnitPart::IUnit* unit);
    void ApplyOptions();
    void SpawnItems();
    void RemoveOptions();

    Engine::Ref<UnitPart::IUnit> currentTarget;
    bool hasTarget = false;  // a target was taken and not given back yet
    Engine::Ref<Engine::Animator> rootAnimator;
    Engine::Ref<Engine::Rigidbody> targetBody;
    Engine::Ref<Engine::Component> moveControlAsComponent;
    Engine::Ref<WeaponPart::IWeaponController> weaponController;
    Engine::Ref<UnitPart::IUnitMoveController> iUnitMoveController;
    std::vector<Engine::Ref<Engine::SceneObject>> spawnedObjects;
    Shared::VoteToken attackVote;  // the behaviour's identity in the unit's attack lock
};

/// A unit clip as authored: which parts of the unit the cutscene takes over while the clip plays.
class UnitTimelineAsset : public Engine::PlayableAsset {
public:
    bool activateRootAnimator = true;  ///< the root's state machine runs (the clip's root motion moves it)
    bool activateKinematic = true;     ///< the body follows the transform
    bool disableMovement = true;       ///< the locomotion component is off
    bool disableAttack = false;        ///< the weapons get no target
    bool activateTrigger = false;      ///< the locomotion's shape becomes a trigger
    std::vector<HierarchySpawnData> hierarchySpawnDatas;  ///< props in the unit's anchors

    std::unique_ptr<Engine::PlayableBehaviour> CreateBehaviour() const override;

    template <class V>
    void VisitFields(V& visit) {
        visit("activateRootAnimator", activateRootAnimator);
        visit("activateKinematic", activateKinematic);
        visit("disableMovement", disableMovement);
        visit("disableAttack", disableAttack);
        visit("activateTrigger", activateTrigger);
        visit("hierarchySpawnDatas", hierarchySpawnDatas);
    }
};

}  // namespace MainProject
