/*
 * Spreads heat from registered heaters to registered flammables. Both sets hold references without
 * owning anything, and each frame Update pairs every active heater with each flammable in its
 * range.
 */
#include "units/fire/FlammableController.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/fire/IFlammable.h"
#include "units/fire/IHeater.h"

namespace MainProject::FirePart {
namespace {

template <class T>
void AddOnce(std::vector<Engine::Ref<T>>& set, T* item) {
    const Engine::Ref<T> entry(item);
    // A heater listed twice would heat everything twice per frame, so repeats are dropped, as is
    // null.
    if (entry.IsUnset() || std::find(set.begin(), set.end(), entry) != set.end()) {
        return;
    }
    set.push_back(entry);
}

}  // namespace

TOWNHOLD_COMPONENT(FlammableController);

void FlammableController::AddFlammable(IFlammable* flammable) {
    AddOnce(allFlammables, flammable);
}

void FlammableController::RemoveFlammable(IFlammable* flammable) {
    std::erase(allFlammables, Engine::Ref<IFlammable>(flammable));
}

void FlammableController::AddHeater(IHeater* heater) {
    AddOnce(allHeaters, heater);
}

void FlammableController::RemoveHeater(IHeater* heater) {
    std::erase(allHeaters, Engine::Ref<IHeater>(heater));
}

void FlammableController::Update() {
    if (pauseFlammableUpdate) {
        return;
    }
    const float deltaTime = Engine::Time::DeltaTime();
    // A heat change touches no set, but indices keep the pass safe whatever a listener does.
    for (size_t h = 0; h < allHeaters.size(); ++h) {
        const IHeater* heater = allHeaters[h].Get();
        // An object destroyed without being removed leaves a reference that gives null, so it is
        // skipped here.
        if (heater == nullptr || !heater->IsHeating()) {
            continue;
        }
        const Engine::Vector3 heaterPosition = heater->transform().Position();
        const float range = heater->HeaterRange();
        const float gain = deltaTime * heater->HeaterPerSecond();
        for (size_t f = 0; f < allFlammables.size(); ++f) {
            IFlammable* flammable = allFlammables[f].Get();
            if (flammable == nullptr ||
                Engine::Vector3::Distance(flammable->transform().Position(), heaterPosition) > range) {
                continue;
            }
            // The level is read again for each heater, so gains add up: at 10 per second and a
            // 0.02 s frame one heater adds 0.2, two add 0.4.
            flammable->SetHeatLevel(flammable->HeatLevel() + gain);
        }
    }
}

}  // namespace MainProject::FirePart
