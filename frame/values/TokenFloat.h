#pragma once

#include <utility>
#include <vector>

#include "frame/values/TokenOwner.h"
#include "platform/core/Event.h"

namespace Shared {

/// A factor decided by several owners (speed and turn factors): the default times every
/// owner's factor. Unlike `TokenBool`, an owner may withdraw its factor.
class TokenFloat {
public:
    explicit TokenFloat(float defaultValue);

    /// Sets or replaces the owner's factor. A missing owner is logged and ignored.
    void SetValue(float factor, const TokenOwner& owner);
    /// Withdraws the owner's factor; nothing is withdrawn when it holds none, but the value is
    /// still recombined.
    void RemoveValue(const TokenOwner& owner);
    /// Forgets every factor and goes back to the default without raising `OnChange`.
    void Reset();

    float Value() const { return currentValue; }

    /// Raised with the new combined value whenever a change of factors changes it.
    Engine::Event<float> OnChange;

private:
    void Recalculate();

    const float defaultValue;
    float currentValue;
    std::vector<std::pair<TokenOwner, float>> values;  // in the order the owners first voted
};

}  // namespace Shared
