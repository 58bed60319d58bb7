/*
 * Gives the AI steps shared, stateless helpers that tolerate a missing unit or steering provider,
 * so callers can pass on what they hold unchecked.
 */
#include "units/ai/steps/StepTargets.h"

#include "frame/helpers/DistanceExtensions.h"
#include "frame/ids/ISceneObjectExtensions.h"
#include "frame/units/IUnit.h"
#include "platform/core/Transform.h"
#include "units/movement/IUnitInputProvider.h"

namespace MainProject::SimpleAI {

namespace {
constexpr float MIN_FLAT_LENGTH = 0.00001f;  // world units: nearer than this there is no direction
}

UnitPart::UnitIdProxy StepTargets::FindClosest(const UnitPart::IUnit* from,
                                               const std::vector<const ObjectTag*>& tags) {
    // Returns before the unit's transform is read, which a null unit does not have.
    if (from == nullptr || tags.empty()) {
        return {};
    }
    return Helpers::DistanceExtensions::GetClosestUnit(from->transform().Position(), tags);
}

UnitPart::IUnitInputProvider* StepTargets::InputProviderOf(const UnitPart::IUnit* unit) {
    return ISceneObjectExtensions::GetComponent<UnitPart::IUnitInputProvider>(unit);
}

Engine::Vector3 StepTargets::HorizontalDirection(Engine::Vector3 from, Engine::Vector3 to) {
    Engine::Vector3 offset = to - from;
    // Height is dropped before measuring, so slopes do not shorten the result: an offset of (3, 5,
    // 4) has length 5 and gives (0.6, 0, 0.8).
    offset.y = 0;
    const float length = offset.Magnitude();
    // The threshold keeps a near-zero length out of the division.
    return length > MIN_FLAT_LENGTH ? offset / length : Engine::Vector3::Zero();
}

void StepTargets::Steer(UnitPart::IUnitInputProvider* input, std::optional<Engine::Vector3> direction) {
    if (input != nullptr) {
        input->SetCurrentMoveDirection(direction);
    }
}

}  // namespace MainProject::SimpleAI
