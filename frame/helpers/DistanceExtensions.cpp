#include "frame/helpers/DistanceExtensions.h"

#include <limits>

#include "frame/context/InGameContext.h"
#include "platform/core/Transform.h"
#include "units/IUnit.h"
#include "units/UnitExtensions.h"

namespace Helpers {

using MainProject::ISceneObject;
using MainProject::UnitPart::IUnit;
using MainProject::UnitPart::UnitExtensions;
using MainProject::UnitPart::UnitIdProxy;

namespace {

MainProject::InGameContainer* Registry() {
    MainProject::InGameContext* context = MainProject::InGameContext::Current.get();
    return context != nullptr ? context->Container.get() : nullptr;
}

bool TakesPart(const IUnit& unit) {
    return unit.IsAvailable() || unit.CurrentCar() != nullptr;
}

/// The running best of a search; a candidate replaces it only when strictly nearer.
template <class T>
struct Nearest {
    Engine::Vector3 from;
    T* best = nullptr;
    float bestSqrDistance = std::numeric_limits<float>::max();

    void Offer(T& candidate, Engine::Vector3 position) {
        const float sqrDistance = (position - from).SqrMagnitude();
        if (sqrDistance < bestSqrDistance) {
            bestSqrDistance = sqrDistance;
            best = &candidate;
        }
    }
};

}  // namespace

ISceneObject* DistanceExtensions::GetClosestObject(Engine::Vector3 fromPosition, Tags tags) {
    const MainProject::InGameContainer* registry = Registry();
    if (registry == nullptr || tags.empty()) {
        return nullptr;
    }
    return registry->FindNearestHolder(fromPosition, tags);
}

UnitIdProxy DistanceExtensions::GetClosestUnit(Engine::Vector3 fromPosition, Tags tags) {
    MainProject::InGameContainer* registry = Registry();
    if (registry == nullptr || tags.empty()) {
        return {};
    }
    Nearest<IUnit> nearest{fromPosition};
    registry->DoForEach(
        [&nearest](IUnit& unit) {
            if (TakesPart(unit)) {
                nearest.Offer(unit, UnitExtensions::GetActiveTransform(unit).Position());
            }
        },
        tags);
    return nearest.best != nullptr ? nearest.best->CurrentUnitProxy() : UnitIdProxy();
}

UnitIdProxy DistanceExtensions::GetClosestUnit(Engine::Vector3 fromPosition,
                                               std::span<const UnitIdProxy> handles) {
    Nearest<IUnit> nearest{fromPosition};
    for (const UnitIdProxy& handle : handles) {
        IUnit* unit = handle.Value();
        if (unit != nullptr && TakesPart(*unit)) {
            nearest.Offer(*unit, UnitExtensions::GetActiveTransform(*unit).Position());
        }
    }
    return nearest.best != nullptr ? nearest.best->CurrentUnitProxy() : UnitIdProxy();
}

}  // namespace Helpers
