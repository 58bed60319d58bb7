/*
 * Lets a unit attack a fence it ran into. A contact stores the fence's health, and that one
 * reference decides both ways: while set, the step may be entered and refuses to exit; once
 * cleared, the controller can move on. A think tick first looks for prey if a look is due, then
 * renews the attack on the fence. Bumps count while another step is current, so the subscription
 * follows the object's life and not its active time.
 */
#include "units/ai/steps/BrokeFenceAIStep.h"

#include <array>

#include "citylife/ai/actions/AttackTarget.h"
#include "economy/mining/IMiningObstacle.h"
#include "economy/structures/FenceBase.h"
#include "frame/ids/ISceneObjectExtensions.h"
#include "frame/tags/ObjectTag.h"
#include "frame/units/IUnit.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/contacts/Collision.h"
#include "units/UnitExtensions.h"
#include "units/ai/CollisionDetecter.h"
#include "units/ai/steps/StepTargets.h"
#include "units/health/IHealth.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject::SimpleAI {

TOWNHOLD_REFLECTED(BrokeFenceAIStepConfig);

std::unique_ptr<SimpleAIStepBase> BrokeFenceAIStepConfig::GenerateStepImplementation() const {
    auto step = std::make_unique<BrokeFenceAIStep>();
    step->Initialize(*this);
    return step;
}

namespace {

constexpr float EYE_HEIGHT = 0.5f;      // world units above both positions the line of sight runs
constexpr float RAY_SHORTENING = 0.1f;  // world units: the line stops short of the prey's own shapes
constexpr int MAX_LINE_HITS = 16;       // shapes on the line looked at; farther ones are left out

bool IsMiningObstacle(const Engine::RaycastHit& hit) {
    return hit.Collider != nullptr && hit.Collider->GetComponentInParent<IMiningObstacle>(true) != nullptr;
}

}  // namespace

BrokeFenceAIStep::~BrokeFenceAIStep() {
    // A step can be replaced while the unit and its detecter live on, so the handler must go
    // before this object is freed.
    if (CollisionDetecter* detecter = collisionDetecter.Get()) {
        detecter->OnContactEnterAction.Unsubscribe(this, &BrokeFenceAIStep::OnContactEnter);
    }
}

void BrokeFenceAIStep::Initialize(const SimpleAIStepConfigBase& config) {
    SimpleAIStepBase::Initialize(config);
    // The cast holds because BrokeFenceAIStepConfig builds this kind of step and passes itself.
    StateConfig = static_cast<const BrokeFenceAIStepConfig*>(&config);
    weaponController = ISceneObjectExtensions::GetComponent<WeaponPart::IWeaponController>(Unit);
    collisionDetecter = ISceneObjectExtensions::GetComponent<CollisionDetecter>(Unit);
    if (CollisionDetecter* detecter = collisionDetecter.Get()) {
        detecter->OnContactEnterAction.Subscribe(this, &BrokeFenceAIStep::OnContactEnter);
    }
}

void BrokeFenceAIStep::OnContactEnter(const Engine::Collision& collision) {
    const FenceBase* fence =
        collision.Collider != nullptr ? collision.Collider->GetComponentInParent<FenceBase>() : nullptr;
    if (fence == nullptr) {
        return;
    }
    UnitPart::IHealth* health = fence->Health();
    // Another living fence replaces the target and one that is down or has no health clears it,
    // while contact with anything else changes nothing.
    fenceHealth = health != nullptr && health->CurrentHealth() > 0 ? health : nullptr;
}

void BrokeFenceAIStep::Enter(SimpleAIStepBase* previousStep) {
    SimpleAIStepBase::Enter(previousStep);
    inputProvider = StepTargets::InputProviderOf(Unit);
    // Entered at game time 10 with a delay of 0.3, the step first looks for prey once the time is
    // past 10.3.
    nextCheckTargetTime = Engine::Time::GameTime() + StateConfig->CheckTargetDistanceDelay;
}

void BrokeFenceAIStep::Exit() {
    AttackTarget::Clear(weaponController);
    // Without a stored fence the step cannot be entered again until a new bump supplies one.
    fenceHealth = nullptr;
}

bool BrokeFenceAIStep::PreyInReach() const {
    const UnitPart::UnitIdProxy prey = StepTargets::FindClosest(Unit, StateConfig->TargetTags);
    const UnitPart::IUnit* preyUnit = prey.Value();
    if (preyUnit == nullptr) {
        return false;
    }
    const Engine::Vector3 eye = Unit->transform().Position() + Engine::Vector3(0, EYE_HEIGHT, 0);
    const Engine::Vector3 preyEye = UnitPart::UnitExtensions::GetActiveTransform(*preyUnit).Position() +
                                    Engine::Vector3(0, EYE_HEIGHT, 0);
    const Engine::Vector3 offset = preyEye - eye;
    const float distance = offset.Magnitude();
    // Both points are raised equally, so this is the plain distance between the positions; at the
    // default limit, prey exactly 4 units away is too far.
    if (distance >= StateConfig->DistanceToStopAttack) {
        return false;
    }
    // The early return also keeps the division below away from a zero length.
    if (distance <= RAY_SHORTENING) {
        return true;  // nothing fits in between
    }
    std::array<Engine::RaycastHit, MAX_LINE_HITS> hits;
    // For prey 3 units away the ray is 2.9 long. One mining obstacle among the hits blocks the
    // way, whatever their order; other shapes do not.
    const int count = Engine::Physics::RaycastAll(eye, offset / distance, hits.data(), MAX_LINE_HITS,
                                                  distance - RAY_SHORTENING);
    for (int i = 0; i < count; ++i) {
        if (IsMiningObstacle(hits[static_cast<size_t>(i)])) {
            return false;
        }
    }
    return true;
}

void BrokeFenceAIStep::Update() {
    if (Unit == nullptr) {
        return;
    }
    const float now = Engine::Time::GameTime();
    if (now > nextCheckTargetTime) {
        if (PreyInReach()) {
            // Clearing the fence makes AbleExit true, and Exit then ends the attack. The check
            // time is not moved on, so a further tick in this step looks again at once.
            fenceHealth = nullptr;
            return;
        }
        nextCheckTargetTime = now + StateConfig->CheckTargetDistanceDelay;
    }
    UnitPart::IHealth* health = fenceHealth.Get();
    if (health == nullptr) {
        return;
    }
    if (health->CurrentHealth() > 0) {
        // The direction is the full offset, not a unit vector: a unit at (1, 0, 2) and a fence at
        // (4, 0, 2) give (3, 0, 0).
        AttackTarget::Set(weaponController, health->transform().Position() - Unit->transform().Position(),
                          InGameObjectIdProxy{});
    } else {
        fenceHealth = nullptr;
        // The attack ends here because a step change is tried at the next think tick at the
        // earliest.
        AttackTarget::Clear(weaponController);
    }
}

}  // namespace MainProject::SimpleAI
