/*
 * Keeps one program-wide table of callable methods and looks them up by name for calls that come
 * from data. Registration appends entries, and each later call scans them for one whose name
 * matches and whose type test accepts the component at hand. A call on a whole object goes through
 * its components one by one, while an authored call picks between that and a single named
 * component type and logs when nothing was called.
 */
#include "platform/data/Methods.h"

#include "platform/core/Log.h"
#include "platform/core/ScratchList.h"
#include "platform/data/TypeRegistry.h"

namespace Engine {
namespace {

struct MethodEntry {
    std::type_index type;
    std::string name;
    std::function<bool(Component&)> accepts;
    Methods::Call call;
};

// The list is a local static so that it exists on first use: registrars run while other files'
// statics are still being initialised, in no fixed order between files.
std::vector<MethodEntry>& Entries() {
    static std::vector<MethodEntry> entries;
    return entries;
}

const MethodEntry* FindFor(Component& target, std::string_view method) {
    // The first match in registration order wins. The test is a dynamic_cast, so a method
    // registered for a base type also serves its derived types.
    for (const MethodEntry& entry : Entries()) {
        if (entry.name == method && entry.accepts(target)) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

void Methods::AddUntyped(std::type_index type, std::string name, std::function<bool(Component&)> accepts,
                         Call call) {
    Entries().push_back(MethodEntry{type, std::move(name), std::move(accepts), std::move(call)});
}

bool Methods::Has(Component& target, std::string_view method) {
    return FindFor(target, method) != nullptr;
}

bool Methods::Invoke(Component& target, std::string_view method, const Asset* argument) {
    const MethodEntry* entry = FindFor(target, method);
    if (entry == nullptr) {
        return false;
    }
    entry->call(target, argument);
    return true;
}

int Methods::InvokeOnObject(SceneObject& object, std::string_view method, const Asset* argument) {
    // A called method may add or destroy components, and may call here again.
    ScratchList<Ref<Component>> components;
    for (const auto& component : object.Components()) {
        components->emplace_back(component.get());
    }
    int called = 0;
    for (const Ref<Component>& ref : *components) {
        // A component destroyed by an earlier call gives null here and isn't counted. One added
        // during the calls isn't in the copied list, so it isn't called.
        if (Component* component = ref.Get()) {
            called += Invoke(*component, method, argument) ? 1 : 0;
        }
    }
    return called;
}

void MethodCall::Invoke() const {
    SceneObject* object = Target.Get();
    if (object == nullptr) {
        Log::Error("[Methods] The target of the call '" + Method + "' is missing");
        return;
    }
    if (Component.empty()) {
        if (Methods::InvokeOnObject(*object, Method, Argument) == 0) {
            Log::Error("[Methods] '" + object->Name() + "' has no method '" + Method + "'");
        }
        return;
    }
    // Only the first component that takes the call gets it. Returning at once also means the loop
    // never continues over a component list the called method may have changed.
    for (const auto& component : object->Components()) {
        if (TypeRegistry::NameOf(*component) == Component && Methods::Invoke(*component, Method, Argument)) {
            return;
        }
    }
    Log::Error("[Methods] '" + object->Name() + "' has no " + Component + "::" + Method);
}

}  // namespace Engine
