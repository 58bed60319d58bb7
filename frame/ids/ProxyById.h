#pragma once

#include "platform/core/Ref.h"

namespace MainProject {

/// A handle to a recyclable object: the object plus the id it carried when the handle was made. It
/// answers only while the object still carries that id, so a handle kept across a pool round trip
/// reads as empty for good. T is an `IProxyId` (an in-game object, a unit, a burning object).
///
/// A default-made handle is null (no object at all). The object is held weakly, so a handle to an
/// object destroyed outright reads as empty too instead of touching freed memory.
template <class T>
class ProxyById {
public:
    ProxyById() = default;
    explicit ProxyById(T& object) : value(&object), id(object.ProxyId()) {}

    /// True for a handle that was never made for an object (as opposed to one gone empty).
    bool IsNull() const { return value.IsUnset(); }

    /// The object still carries the id captured when the handle was made.
    bool HasValue() const {
        T* current = value.Get();
        return current != nullptr && current->ProxyId() == id;
    }

    /// The object while `HasValue`, else null.
    T* Value() const { return HasValue() ? value.Get() : nullptr; }

    /// The id captured when the handle was made (0 for a null handle).
    int Id() const { return id; }

protected:
    /// The held object even when the handle went empty (null only once it is destroyed).
    T* HeldObject() const { return value.Get(); }

    Engine::Ref<T> value;
    int id = 0;
};

}  // namespace MainProject
