/*
 * Combines the votes of several owners into one bool. Every change to the votes ends in
 * `Recalculate`, which works the result out anew from the whole list and raises `OnChange` only if
 * it differs from the last one.
 */
#include "frame/values/TokenBool.h"

#include "platform/core/Log.h"

namespace Shared {

TokenBool::TokenBool(bool defaultValue, ResultCalculationType resultCalculationType)
    : defaultValue(defaultValue), currentValue(defaultValue), resultCalculationType(resultCalculationType) {}

void TokenBool::SetValue(bool value, const TokenOwner& owner) {
    if (owner.IsNone()) {
        Engine::Log::Error("TokenBool::SetValue: the owner is missing");
        return;
    }
    // Each owner has at most one entry, so a second vote overwrites the first.
    bool found = false;
    for (auto& [voter, vote] : values) {
        if (voter == owner) {
            vote = value;
            found = true;
            break;
        }
    }
    if (!found) {
        values.emplace_back(owner, value);
    }
    Recalculate();
}

void TokenBool::Reset() {
    values.clear();
    Recalculate();
}

void TokenBool::Recalculate() {
    const bool previous = currentValue;
    // The default counts only while there are no votes: with default true and OR, a single false
    // vote gives false.
    if (values.empty()) {
        currentValue = defaultValue;
    } else if (resultCalculationType == ResultCalculationType::AND) {
        currentValue = true;
        for (const auto& [voter, vote] : values) {
            currentValue = currentValue && vote;
        }
    } else {
        currentValue = false;
        for (const auto& [voter, vote] : values) {
            currentValue = currentValue || vote;
        }
    }
    // Raised after `currentValue` is stored, so a handler that calls `Value` reads the new result.
    if (currentValue != previous) {
        OnChange.Raise(currentValue);
    }
}

}  // namespace Shared
