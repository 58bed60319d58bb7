/*
 * Multiplies a default by one factor per owner. Setting or removing a factor recombines the whole
 * list and reports a changed product, while a reset does so silently.
 */
#include "frame/values/TokenFloat.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace Shared {

TokenFloat::TokenFloat(float defaultValue) : defaultValue(defaultValue), currentValue(defaultValue) {}

void TokenFloat::SetValue(float factor, const TokenOwner& owner) {
    if (owner.IsNone()) {
        Engine::Log::Error("TokenFloat::SetValue: the owner is missing");
        return;
    }
    auto it =
        std::find_if(values.begin(), values.end(), [&](const auto& entry) { return entry.first == owner; });
    if (it != values.end()) {
        it->second = factor;
    } else {
        values.emplace_back(owner, factor);
    }
    Recalculate();
}

void TokenFloat::RemoveValue(const TokenOwner& owner) {
    auto it =
        std::find_if(values.begin(), values.end(), [&](const auto& entry) { return entry.first == owner; });
    if (it != values.end()) {
        values.erase(it);
    }
    Recalculate();
}

void TokenFloat::Reset() {
    values.clear();
    // Set directly, not through `Recalculate`, which would raise `OnChange`.
    currentValue = defaultValue;
}

void TokenFloat::Recalculate() {
    const float previous = currentValue;
    // Built up again from the default instead of dividing a factor out, so a zero can be
    // withdrawn: 1 times 0.5 times 0 is 0, and without the zero it is 0.5 again.
    float result = defaultValue;
    for (const auto& [owner, factor] : values) {
        result *= factor;
    }
    currentValue = result;
    if (currentValue != previous) {
        OnChange.Raise(currentValue);
    }
}

}  // namespace Shared
