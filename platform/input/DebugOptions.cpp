/*
 * Holds debug option values in one name-keyed map and bindings to game state in another. Reads and
 * writes look for a binding first, so a bound name never reaches the stored values, even if one
 * was set before it was bound. Both maps are created on first use.
 */
#include "platform/input/DebugOptions.h"

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace Engine {
namespace {

std::map<std::string, int, std::less<>>& Options() {
    static std::map<std::string, int, std::less<>> options;
    return options;
}

std::map<std::string, DebugOptionBinding, std::less<>>& Bindings() {
    static std::map<std::string, DebugOptionBinding, std::less<>> bindings;
    return bindings;
}

}  // namespace

int DebugOptions::GetOption(std::string_view name, int defaultValue) {
    if (const DebugOptionBinding* binding = BindingOf(name)) {
        // A binding without a getter, or whose getter has nothing to give, yields the caller's
        // default rather than a stored value.
        return binding->Get ? binding->Get().value_or(defaultValue) : defaultValue;
    }
    const auto& options = Options();
    const auto found = options.find(name);
    return found == options.end() ? defaultValue : found->second;
}

void DebugOptions::SetOption(std::string_view name, int value) {
    if (const DebugOptionBinding* binding = BindingOf(name)) {
        // With three value names the setter receives 0, 1 or 2, while -1 and 3 are dropped. Plain
        // options below take any int.
        if (binding->Set && value >= 0 && static_cast<size_t>(value) < binding->ValueNames.size()) {
            binding->Set(value);
        }
        return;
    }
    auto& options = Options();
    const auto found = options.find(name);
    if (found == options.end()) {
        options.emplace(std::string(name), value);
    } else {
        found->second = value;
    }
}

void DebugOptions::Bind(std::string_view name, DebugOptionBinding binding) {
    auto& bindings = Bindings();
    const auto found = bindings.find(name);
    if (found == bindings.end()) {
        bindings.emplace(std::string(name), std::move(binding));
    } else {
        // Assigning in place keeps pointers from BindingOf valid; they then see the new binding.
        found->second = std::move(binding);
    }
}

std::vector<std::string> DebugOptions::BoundNames() {
    std::vector<std::string> names;
    for (const auto& [name, binding] : Bindings()) {
        names.push_back(name);
    }
    return names;
}

const DebugOptionBinding* DebugOptions::BindingOf(std::string_view name) {
    const auto& bindings = Bindings();
    const auto found = bindings.find(name);
    return found == bindings.end() ? nullptr : &found->second;
}

void DebugOptions::Clear() {
    Options().clear();
}

}  // namespace Engine
