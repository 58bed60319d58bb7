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
namespace {

constexpr float SAME_POINT = 1e-10f;         // squared distance under which a corner is the goal itself
constexpr float DEGENERATE_COURSE = 1e-15f;  // product of lengths under which the course has no direction

/// The course toward the corner points at the avoided object (or one of the two has no length).
bool PointsAt(Engine::Vector3 toAround, Engine::Vector3 toCorner) {
    return toAround.Magnitude() * toCorner.Magnitude() < DEGENERATE_COURSE ||
           Engine::Vector3::Angle(toAround, toCorner) < MoveExtensions::DETOUR_CONE_DEGREES;
}

}  // namespace

StepSequence DetourWalk(Engine::Ref<UnitPart::IUnit> unit, Engine::Vector3 target,
                        MoveExtensions::NeedInterrupt needInterrupt,
                        Engine::Ref<Engine::SceneObject> aroundTarget, bool moveToFinishAccurate) {
    if (!unit) {
        co_return;
    }
    INavigationQueries& queries = INavigationQueries::Current();
    // Once a detour is found the two names are one path: every later detour is asked into the path being
    // walked, so a detour query that fails leaves the walk with no corners.
    const WalkPathPool::Lease ownPath;
    const WalkPathPool::Lease sparePath;
    Engine::NavMeshPath* path = ownPath.Get();
    Engine::NavMeshPath* spare = sparePath.Get();
    if (!queries.CalculatePath(unit->transform().Position(), target, *path)) {
        co_return;
    }
    const WalkerInput walkerInput(*unit);
    if (walkerInput.Get() == nullptr) {
        co_return;
    }
    float reach = MoveExtensions::DETOUR_REACH;
    float nextProbeTime = 0.0f;
    bool runRight = true;
    size_t corner = 0;
    while (true) {
        UnitPart::IUnitInputProvider* const input = walkerInput.Get();
        if (!unit || input == nullptr) {
            co_return;
        }
        const Engine::Vector3 position = unit->transform().Position();
        const auto& corners = path->Corners();
        while (true) {
            if (corner >= corners.size()) {
                input->SetCurrentMoveDirection(std::nullopt);
                co_return;
            }
            if (moveToFinishAccurate && (corners[corner] - corners.back()).SqrMagnitude() < SAME_POINT) {
                reach = MoveExtensions::DETOUR_FINISH_REACH;
            }
            if (WalkGeometry::SqrHorizontalDistance(position, corners[corner]) > reach) {
                break;
            }
            ++corner;
        }
        if (needInterrupt && needInterrupt()) {
            input->SetCurrentMoveDirection(std::nullopt);
            co_return;
        }
        const Engine::Vector3 toCorner = corners[corner] - position;
        const Engine::SceneObject* avoided = aroundTarget.Get();
        const Engine::Vector3 toAround =
            avoided != nullptr ? avoided->GetTransform().Position() - position : Engine::Vector3::Zero();
        if (avoided != nullptr && PointsAt(toAround, toCorner)) {
            const float now = Engine::Time::GameTime();
            if (nextProbeTime < now) {
                Engine::NavMeshHit hit;
                runRight = queries.SamplePosition(
                    position + toAround.Normalized() * MoveExtensions::SIDE_PROBE_DISTANCE, hit,
                    MoveExtensions::SIDE_PROBE_RADIUS);
                nextProbeTime = now + MoveExtensions::SIDE_PROBE_INTERVAL;
            }
            const Engine::Vector3 direction =
                WalkGeometry::TurnClockwise(toCorner, runRight ? MoveExtensions::DETOUR_TURN_DEGREES
                                                               : -MoveExtensions::DETOUR_TURN_DEGREES);
            if (queries.CalculatePath(
                    position, position + direction.Normalized() * MoveExtensions::DETOUR_LENGTH, *spare)) {
                path = spare;
                corner = 0;
            } else if (path == spare) {
                input->SetCurrentMoveDirection(std::nullopt);
                co_return;  // the failed query emptied the path being walked: as if past its last corner
            }
            input->SetCurrentMoveDirection(WalkGeometry::HorizontalDirection(direction));
        } else {
            input->SetCurrentMoveDirection(WalkGeometry::HorizontalDirection(toCorner));
        }
        co_yield nullptr;
    }
}

}  // namespace MainProject::NavigationWalks
