#pragma once

#include "platform/core/math/Vector3.h"

namespace MainProject::SimpleAI {

/// Where a unit walks to get onto a tower (the foot of its ladder); the defence tower implements it.
class ITowerEntrance {
public:
    virtual ~ITowerEntrance() = default;
    /// World position.
    virtual Engine::Vector3 EnterPosition() const = 0;
};

}  // namespace MainProject::SimpleAI
