#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Reflected.h"

namespace Engine {

class ReadContext;

/// Methods that data can call by name: interface controls, animation events and cutscene markers bind to
/// "a named method of a component, with no argument or one asset argument".
class Methods {
public:
    using Call = std::function<void(Component&, const Asset*)>;

    /// Registers `Type::name`; the call receives the component already cast to `Type`.
    template <class T>
    static void Add(std::string name, std::function<void(T&, const Asset*)> call) {
        AddUntyped(
            typeid(T), std::move(name),
            [call](Component& component) { return dynamic_cast<T*>(&component) != nullptr; },
            [call](Component& component, const Asset* argument) {
                call(*dynamic_cast<T*>(&component), argument);
            });
    }

    /// Calls the method on one component; false (and nothing happens) when it has none by that name.
    static bool Invoke(Component& target, std::string_view method, const Asset* argument = nullptr);
    /// Calls the method on every component of the object that has it, in component order; the count called.
    static int InvokeOnObject(SceneObject& object, std::string_view method, const Asset* argument = nullptr);
    static bool Has(Component& target, std::string_view method);

private:
    static void AddUntyped(std::type_index type, std::string name, std::function<bool(Component&)> accepts,
                           Call call);
};

/// An authored call: a component of an object in the same scene or template, a method name and an optional
/// asset argument. In data: {"target": 12, "component": "LoadingController", "method": "Hide", "argument":
/// "path"}.
struct MethodCall {
    Ref<SceneObject> Target;
    std::string
        Component;  ///< registered component type name; empty: every component of the target with the method
    std::string Method;
    const Asset* Argument = nullptr;

    /// Logs one error line when the target is gone or has no such method.
    void Invoke() const;

    template <class V>
    void VisitFields(V& visit) {
        visit("target", Target);
        visit("component", Component);
        visit("method", Method);
        visit("argument", Argument);
    }
};

}  // namespace Engine

namespace Engine::Registration {
struct MethodRegistrar {
    explicit MethodRegistrar(void (*add)()) { add(); }
};
}  // namespace Engine::Registration

#define TOWNHOLD_METHOD_CONCAT_INNER(a, b) a##b
#define TOWNHOLD_METHOD_CONCAT(a, b) TOWNHOLD_METHOD_CONCAT_INNER(a, b)

/// Makes `Type::Method()` callable from data: `TOWNHOLD_METHOD(LoadingController, FinishShow);`
#define TOWNHOLD_METHOD(Type, Method)                                                                   \
    static const ::Engine::Registration::MethodRegistrar TOWNHOLD_METHOD_CONCAT(method_, __LINE__)([] { \
        ::Engine::Methods::Add<Type>(#Method,                                                           \
                                     [](Type& target, const ::Engine::Asset*) { target.Method(); });    \
    })

/// Makes `Type::Method(const ArgumentType*)` callable from data with an asset argument.
#define TOWNHOLD_METHOD_WITH_ASSET(Type, Method, ArgumentType)                                          \
    static const ::Engine::Registration::MethodRegistrar TOWNHOLD_METHOD_CONCAT(method_, __LINE__)([] { \
        ::Engine::Methods::Add<Type>(#Method, [](Type& target, const ::Engine::Asset* argument) {       \
            target.Method(dynamic_cast<const ArgumentType*>(argument));                                 \
        });                                                                                             \
    })
