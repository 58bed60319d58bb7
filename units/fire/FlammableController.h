#pragma once

#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace MainProject::FirePart {

class IFlammable;
class IHeater;

/// The level's fire simulation: every enabled flammable and heater, and the spread of heat between
/// them once per frame. Each set keeps the order of registration.
class FlammableController : public Engine::Component {
public:
    /// Adding one already registered does nothing.
    void AddFlammable(IFlammable* flammable);
    /// Removing one not registered does nothing.
    void RemoveFlammable(IFlammable* flammable);
    /// Adding one already registered does nothing.
    void AddHeater(IHeater* heater);
    /// Removing one not registered does nothing.
    void RemoveHeater(IHeater* heater);

    /// The registered flammables, in registration order; entries whose object was destroyed read null.
    std::span<const Engine::Ref<IFlammable>> AllFlammables() const { return allFlammables; }
    int AllFlammablesCount() const { return static_cast<int>(allFlammables.size()); }

    /// While true the heat stops spreading; burn damage, explosions and extinguishers go on.
    bool PauseFlammableUpdate() const { return pauseFlammableUpdate; }
    void SetPauseFlammableUpdate(bool value) { pauseFlammableUpdate = value; }

    /// Every burning heater warms each flammable within its range, itself included.
    void Update() override;

    template <class V>
    void VisitFields(V&) {}

private:
    std::vector<Engine::Ref<IFlammable>> allFlammables;
    std::vector<Engine::Ref<IHeater>> allHeaters;
    bool pauseFlammableUpdate = false;
};

}  // namespace MainProject::FirePart
