#include <utility>

#include "citylife/ai/movement/INavigationQueries.h"
#include "citylife/ai/movement/NavigationWalks.h"
#include "citylife/ai/movement/WalkGeometry.h"
#include "citylife/ai/movement/WalkPathPool.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshPath.h"
#include "units/movement/IUnitInputProvider.h"

namespace MainProject::NavigationWalks {

StepSequence CornerWalk(Engine::Ref<UnitPart::IUnit> unit, Engine::Vector3 target, NavigationParams params,
                        MoveExtensions::NeedInterrupt needInterrupt, float timeLimit, bool clearAtStart) {
    if (!unit) {
        co_return;
    }
    const WalkerInput walkerInput(*unit);
    if (walkerInput.Get() == nullptr) {
        co_return;
    }
    if (clearAtStart) {
        walkerInput.Get()->SetCurrentMoveDirection(std::nullopt);
    }
    INavigationQueries& queries = INavigationQueries::Current();
    if (params.TargetSampleDistance) {
        Engine::NavMeshHit hit;
        if (queries.SamplePosition(target, hit, *params.TargetSampleDistance)) {
            target = hit.Position;
        }
    }
    const WalkPathPool::Lease path;
    // The unit's transform lives as long as the unit: held once here, read through the handle's check.
    const Engine::Transform& walker = unit->transform();
    if (!queries.CalculatePath(walker.Position(), target, *path)) {
        co_return;
    }
    const auto& corners = path->Corners();
    const size_t last = corners.size() - 1;
    size_t corner = 0;
    // The corner headed for and its arrival limit are kept here, so a step reads the path only when it
    // turns a corner: with a crowd walking, every other read of a step is a cache miss already.
    Engine::Vector3 next = corners[0];
    float reach = last == 0 ? params.ReachDistance : params.CornerReachDistance;
    for (bool firstStep = true;; firstStep = false) {
        if (!firstStep && timeLimit > 0.0f) {
            timeLimit -= Engine::Time::DeltaTime();
            if (timeLimit <= 0.0f) {
                co_return;  // the unit keeps its last direction until its action sets another
            }
        }
        UnitPart::IUnitInputProvider* const input = walkerInput.Get();
        if (!unit || input == nullptr) {
            co_return;
        }
        const Engine::Vector3 position = walker.Position();
        while (corner <= last && WalkGeometry::SqrHorizontalDistance(position, next) <= reach) {
            if (++corner <= last) {
                next = corners[corner];
                reach = corner == last ? params.ReachDistance : params.CornerReachDistance;
            }
        }
        if (corner > last || (needInterrupt && needInterrupt())) {
            input->SetCurrentMoveDirection(std::nullopt);
            co_return;
        }
        input->SetCurrentMoveDirection(WalkGeometry::HorizontalDirection(next - position));
        co_yield nullptr;
    }
}

}  // namespace MainProject::NavigationWalks
