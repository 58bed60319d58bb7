#include "units/demo/UnitWanderDemo.h"

#include <algorithm>

#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/pools/PopWithComponent.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject::UnitPart {

TOWNHOLD_COMPONENT(UnitWanderDemo);

namespace {

/// Shortest wait between direction changes, so a zero or negative interval cannot spin the routine.
constexpr float MIN_CHANGE_INTERVAL = 0.1f;
/// Walkers farther than this many radii from the demo are sent back toward it.
constexpr float STRAY_FACTOR = 2.0f;

Engine::Vector3 RandomFlatDirection() {
    const float angle = Engine::Random::Range(0.0f, 2.0f * Engine::Mathf::PI);
    return Engine::Vector3(Engine::Mathf::Sin(angle), 0.0f, Engine::Mathf::Cos(angle));
}

}  // namespace

void UnitWanderDemo::Start() {
    if (InGameContext::Current == nullptr || InGameContext::Current->ObjectsPool == nullptr) {
        return;
    }
    if (citizen == nullptr) {
        citizen = Engine::AssetDatabase::Load<Engine::Template>(DEFAULT_CITIZEN);
    }
    if (citizen == nullptr) {
        Engine::Log::Error("UnitWanderDemo: no citizen template; nobody walks");
        return;
    }
    Shared::ObjectsPool& pool = *InGameContext::Current->ObjectsPool;
    const Engine::Vector3 centre = GetTransform().Position();
    for (int i = 0; i < count; ++i) {
        const Engine::Vector2 offset = Engine::Random::InsideUnitCircle() * radius;
        UnitObject* unit = Shared::PopWithComponent<UnitObject>(
            pool,
            [](const Engine::SceneObject&) {
                return "UnitWanderDemo: the citizen template has no UnitObject";
            },
            citizen, centre + Engine::Vector3(offset.x, 0.0f, offset.y), Engine::Quaternion::Identity());
        if (unit == nullptr) {
            continue;
        }
        walkers.emplace_back(unit);
    }
    ChangeDirections();
    StartRoutine(WanderRoutine());
}

void UnitWanderDemo::ChangeDirections() {
    const Engine::Vector3 centre = GetTransform().Position();
    for (const Engine::Ref<UnitObject>& walker : walkers) {
        UnitObject* unit = walker.Get();
        if (unit == nullptr || !unit->IsAlive()) {
            continue;
        }
        auto* input = unit->GetObject().GetComponent<IUnitInputProvider>();
        if (input == nullptr) {
            continue;
        }
        // Strays head back, so a long run does not walk them off the ground.
        Engine::Vector3 home = centre - unit->GetTransform().Position();
        home.y = 0.0f;
        const bool strayed = home.Magnitude() > radius * STRAY_FACTOR && home.Magnitude() > 0.0f;
        input->SetCurrentMoveDirection(strayed ? home.Normalized() : RandomFlatDirection());
    }
}

Engine::Routine UnitWanderDemo::WanderRoutine() {
    while (true) {
        co_await Engine::WaitSeconds{std::max(changeInterval, MIN_CHANGE_INTERVAL)};
        ChangeDirections();
    }
}

}  // namespace MainProject::UnitPart
