#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "units/movement/IUnitInputProvider.h"

namespace MainProject::UnitPart {

/// The plain input provider of a unit: holds the last direction written by the stick or the AI.
class BaseUnitInputProvider : public Engine::Component, public virtual IUnitInputProvider {
public:
    std::optional<Engine::Vector3> CurrentMoveDirection() const override { return currentMoveDirection; }
    void SetCurrentMoveDirection(std::optional<Engine::Vector3> direction) override {
        currentMoveDirection = direction;
    }
    void Reset() override { currentMoveDirection.reset(); }

    void OnEnable() override { currentMoveDirection.reset(); }

    template <class V>
    void VisitFields(V&) {}

private:
    std::optional<Engine::Vector3> currentMoveDirection;  // world space, length 0..1; none = no input
};

}  // namespace MainProject::UnitPart
