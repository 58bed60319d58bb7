/*
 * Keeps the process-wide table of types that data can name, indexed by registered name and by C++
 * type. Add fills both indexes and the lookups read them. The name index owns each TypeInfo; the
 * type index and the pointers handed out refer into it.
 */
#include "platform/data/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/data/RegisteredTypes.h"

namespace Engine {
namespace {

struct RegistryState {
    std::map<std::string, TypeInfo, std::less<>> byName;
    std::map<std::type_index, const TypeInfo*> byType;
};

// Built on first use, because registrars in other source files call Add during static
// initialization, whose order between files is unspecified.
RegistryState& State() {
    static RegistryState state;
    return state;
}

}  // namespace

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    const auto& byName = State().byName;
    const auto found = byName.find(name);
    return found != byName.end() ? &found->second : nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    const auto& byType = State().byType;
    const auto found = byType.find(type);
    return found != byType.end() ? found->second : nullptr;
}

void TypeRegistry::Add(TypeInfo info) {
    RegistryState& state = State();
    if (state.byName.contains(info.name)) {
        Log::Error("[Data] The type name '" + info.name + "' is registered twice");
        return;
    }
    const std::type_index type = info.type;
    auto [at, added] = state.byName.emplace(info.name, std::move(info));
    // Map nodes never move, so this pointer stays good as more types are added. For a type
    // registered under two names, the later one answers lookups by type.
    state.byType[type] = &at->second;
}

std::vector<const TypeInfo*> RegisteredTypes() {
    std::vector<const TypeInfo*> all;
    all.reserve(State().byName.size());
    for (const auto& [name, info] : State().byName) {
        all.push_back(&info);
    }
    return all;
}

const std::string& TypeRegistry::NameOf(const Component& component) {
    static const std::string unregistered;
    const TypeInfo* info = Find(std::type_index(typeid(component)));
    return info != nullptr ? info->name : unregistered;
}

namespace DataDetail {

std::string NameOfType(std::type_index type) {
    if (const TypeInfo* info = TypeRegistry::Find(type)) {
        return info->name;
    }
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable != nullptr ? readable : type.name();
    // The demangler's buffer comes from malloc, so it is freed here once name holds a copy.
    std::free(readable);
    return name;
}

}  // namespace DataDetail
}  // namespace Engine
