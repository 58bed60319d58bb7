#pragma once

#include <optional>

#include "frame/helpers/IResettable.h"
#include "platform/core/math/Vector3.h"

namespace MainProject::UnitPart {

/// Where whoever steers a unit (the player's stick, the AI's walking) wants it to go.
class IUnitInputProvider : public virtual IResettable {
public:
    /// World-space direction, length at most 1 (a half-pushed stick gives half length); none = no input.
    virtual std::optional<Engine::Vector3> CurrentMoveDirection() const = 0;
    virtual void SetCurrentMoveDirection(std::optional<Engine::Vector3> direction) = 0;
};

}  // namespace MainProject::UnitPart
