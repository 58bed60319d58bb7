#pragma once

#include <functional>
#include <type_traits>

#include "platform/core/EngineObject.h"

namespace Engine {

/// Weak reference to a scene object or component, or to an interface one of them implements.
/// It reads empty once its target is destroyed, so a destroyed object is never touched again.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : pointer(target) {
        if (const EngineObject* object = target != nullptr ? AsEngineObject(target) : nullptr) {
            handle = object->Handle();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return EngineObject::Resolve(handle) != nullptr ? pointer : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// True when this reference was never set (as opposed to set and then destroyed).
    bool IsUnset() const { return handle.IsNull(); }
    ObjectHandle Handle() const { return handle; }

    bool operator==(const Ref& other) const { return handle == other.handle; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    static const EngineObject* AsEngineObject(const T* target) {
        if constexpr (std::is_base_of_v<EngineObject, T>) {
            return target;
        } else {
            return dynamic_cast<const EngineObject*>(target);
        }
    }

    T* pointer = nullptr;
    ObjectHandle handle;
};

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    size_t operator()(const Engine::Ref<T>& ref) const {
        const Engine::ObjectHandle h = ref.Handle();
        return std::hash<uint64_t>()(h.Packed());
    }
};
