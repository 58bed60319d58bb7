#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/core/Component.h"
#include "platform/data/Json.h"
#include "platform/data/Reflected.h"

namespace Engine {

class ReadContext;

/// What the data layer knows of one type that data can name in a `"type"` field.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    /// Set for assets and other reflected types.
    std::function<std::unique_ptr<Reflected>()> createReflected;
    /// Set for components.
    std::function<std::unique_ptr<Component>()> createComponent;
    /// Reads the JSON object's fields into an instance made by the matching create function.
    std::function<void(void* instance, const Json& json, ReadContext& context)> readFields;
};

/// Types by name, filled by the registration macros below at start-up.
class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static void Add(TypeInfo info);
    /// The registered name of a component's type ("" when unregistered).
    static const std::string& NameOf(const Component& component);

    template <class T>
    static void AddReflected(const char* name);
    template <class T>
    static void AddComponent(const char* name);
};

}  // namespace Engine

#include "platform/data/FieldReader.h"

namespace Engine {

template <class T>
void TypeRegistry::AddReflected(const char* name) {
    static_assert(std::is_base_of_v<Reflected, T>);
    TypeInfo info;
    info.name = name;
    info.type = typeid(T);
    info.createReflected = [] { return std::make_unique<T>(); };
    info.readFields = [](void* instance, const Json& json, ReadContext& context) {
        ReadFields(*static_cast<T*>(static_cast<Reflected*>(instance)), json, context);
    };
    Add(std::move(info));
}

template <class T>
void TypeRegistry::AddComponent(const char* name) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo info;
    info.name = name;
    info.type = typeid(T);
    info.createComponent = [] {
        auto component = std::make_unique<T>();
        ComponentAccess::SetUpdateHooks(*component, Component::UpdateHooksOf<T>());
        ComponentAccess::SetContactHooks(*component, Component::ContactHooksOf<T>());
        return std::unique_ptr<Component>(std::move(component));
    };
    info.readFields = [](void* instance, const Json& json, ReadContext& context) {
        ReadFields(*static_cast<T*>(static_cast<Component*>(instance)), json, context);
    };
    Add(std::move(info));
}

namespace Registration {
struct Registrar {
    explicit Registrar(void (*add)()) { add(); }
};
}  // namespace Registration

}  // namespace Engine

#define TOWNHOLD_CONCAT_INNER(a, b) a##b
#define TOWNHOLD_CONCAT(a, b) TOWNHOLD_CONCAT_INNER(a, b)

/// Registers an asset or other reflected type under its class name; use inside the type's namespace.
#define TOWNHOLD_REFLECTED(Type)                                    \
    static const ::Engine::Registration::Registrar TOWNHOLD_CONCAT( \
        registerType_, __LINE__)([] { ::Engine::TypeRegistry::AddReflected<Type>(#Type); })

/// Registers a component type under its class name; use inside the type's namespace.
#define TOWNHOLD_COMPONENT(Type)                                    \
    static const ::Engine::Registration::Registrar TOWNHOLD_CONCAT( \
        registerComponent_, __LINE__)([] { ::Engine::TypeRegistry::AddComponent<Type>(#Type); })
