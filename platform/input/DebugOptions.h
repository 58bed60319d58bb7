#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Where a bound option keeps its value: in game state, read and written through these. `Get` gives
/// nothing while that state does not exist (no level loaded).
struct DebugOptionBinding {
    std::vector<std::string> ValueNames;  ///< the option's values by index; at least one
    std::function<std::optional<int>()> Get;
    std::function<void(int)> Set;
};

/// Named switches for the debug console: each option holds one of its enumerated values as an int.
/// Plain options live in the store; bound ones read and write game state. Readers poll; nothing is
/// told when a value changes.
class DebugOptions {
public:
    static int GetOption(std::string_view name, int defaultValue);
    /// A bound option takes only one of its values; others are dropped.
    static void SetOption(std::string_view name, int value);
    /// Binds (or binds again) an option to game state.
    static void Bind(std::string_view name, DebugOptionBinding binding);
    /// The bound options' names, in name order.
    static std::vector<std::string> BoundNames();
    /// Null for an unbound name.
    static const DebugOptionBinding* BindingOf(std::string_view name);
    /// Forgets every stored value; bindings stay (they are made once at launch).
    static void Clear();
};

}  // namespace Engine
