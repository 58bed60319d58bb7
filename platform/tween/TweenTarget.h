#pragma once

#include <cstddef>

#include "platform/core/EngineObject.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace Engine {

/// Who a tween belongs to, for killing and completing by target. An engine object (a scene object, a
/// component) is also watched: once it is destroyed its tweens end silently. A plain pointer only
/// identifies; the owner of such a target kills its tweens before it goes away.
class TweenTarget {
public:
    TweenTarget() = default;
    TweenTarget(std::nullptr_t) {}
    TweenTarget(const EngineObject* object)
        : pointer(object), handle(object != nullptr ? object->Handle() : ObjectHandle{}) {}
    TweenTarget(const EngineObject& object) : TweenTarget(&object) {}
    /// A transform's tweens belong to its object.
    TweenTarget(const Transform& transform) : TweenTarget(&transform.GetObject()) {}
    TweenTarget(const Transform* transform)
        : TweenTarget(transform != nullptr ? &transform->GetObject() : nullptr) {}
    TweenTarget(const void* identity) : pointer(identity) {}

    bool IsNull() const { return pointer == nullptr; }
    /// False once a watched engine object has been destroyed; plain pointers always read alive.
    bool IsAlive() const { return handle.IsNull() || EngineObject::Resolve(handle) != nullptr; }

    /// Same pointer, and the same life of it when both sides know the engine object behind it.
    bool Matches(const TweenTarget& other) const {
        return pointer != nullptr && pointer == other.pointer &&
               (handle.IsNull() || other.handle.IsNull() || handle == other.handle);
    }

private:
    const void* pointer = nullptr;
    ObjectHandle handle;
};

}  // namespace Engine
