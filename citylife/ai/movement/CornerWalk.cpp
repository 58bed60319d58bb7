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
    if (!queries.CalculatePath(unit->transform().Position(), target, *path)) {
        co_return;
    }
    const auto& corners = path->Corners();
    const size_t last = corners.size() - 1;
    size_t corner = 0;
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
        const Engine::Vector3 position = unit->transform().Position();
        while (corner <= last && WalkGeometry::SqrHorizontalDistance(position, corners[corner]) <=
                                     (corner == last ? params.ReachDistance : params.CornerReachDistance)) {
            ++corner;
        }
        if (corner > last || (needInterrupt && needInterrupt())) {
            input->SetCurrentMoveDirection(std::nullopt);
            co_return;
        }
        input->SetCurrentMoveDirection(WalkGeometry::HorizontalDirection(corners[corner] - position));
        co_yield nullptr;
    }
}

}  // namespace MainProject::NavigationWalks
