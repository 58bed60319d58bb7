#pragma once

#include <utility>
#include <vector>

#include "frame/values/TokenOwner.h"
#include "platform/core/Event.h"

namespace Shared {

/// A switch decided by the votes of several owners (pause, a unit's disabled state, a weapon
/// owner's attack switch). Without votes it reads its default. An owner changes its vote but
/// cannot withdraw it; only `Reset` forgets all votes.
class TokenBool {
public:
    enum class ResultCalculationType {
        OR = 0,   ///< true when any owner votes true
        AND = 10  ///< true only when every owner votes true
    };

    TokenBool(bool defaultValue, ResultCalculationType resultCalculationType);

    /// Sets or replaces the owner's vote. A missing owner is logged and ignored.
    void SetValue(bool value, const TokenOwner& owner);
    /// Forgets every vote; raises `OnChange` when that brings the value back to a different default.
    void Reset();

    bool Value() const { return currentValue; }

    /// Raised with the new combined value whenever it changes.
    Engine::Event<bool> OnChange;

private:
    void Recalculate();

    const bool defaultValue;
    bool currentValue;
    const ResultCalculationType resultCalculationType;
    std::vector<std::pair<TokenOwner, bool>> values;
};

}  // namespace Shared
