#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "frame/ids/ProxyById.h"
#include "platform/core/Event.h"

namespace MainProject {

class IInGameObject;
class InGameObjectIdProxy;

/// (handle, alive): raised when an in-game object turns alive or dead.
using ChangeAliveEvent = Engine::Event<const InGameObjectIdProxy&, bool>;

/// The handle of an in-game object. Copies of one handle share its alive relay, so they are one handle
/// in the sense of the object's events; equality and hash go by the captured id alone, so two handles
/// are equal exactly when they were made for the same object in the same life.
class InGameObjectIdProxy : public ProxyById<IInGameObject> {
public:
    InGameObjectIdProxy() = default;
    /// Captures the object's current id and subscribes the relay to its alive changes.
    explicit InGameObjectIdProxy(IInGameObject& object);

    /// `HasValue` and the object is alive.
    bool IsAlive() const;

    /// The object's alive changes, raised with this handle as sender. The relay drops itself at the
    /// object's death, so a handle hears nothing of the object's later lives. A null handle has no
    /// relay and hands out an event that is never raised.
    ChangeAliveEvent& OnChangeAlive() const;

    /// Other is not null and captured the same id.
    bool Equals(const InGameObjectIdProxy& other) const;
    /// Other is present and its current id is the captured id.
    bool Equals(const IInGameObject* other) const;
    /// The same handle (the same relay), as opposed to an equal one.
    bool IsSameHandle(const InGameObjectIdProxy& other) const { return relay == other.relay; }
    int GetHashCode() const { return id; }

    /// Two null handles are equal; otherwise as `Equals`.
    bool operator==(const InGameObjectIdProxy& other) const;

private:
    struct Relay;
    std::shared_ptr<Relay> relay;
};

}  // namespace MainProject

template <>
struct std::hash<MainProject::InGameObjectIdProxy> {
    size_t operator()(const MainProject::InGameObjectIdProxy& handle) const {
        return std::hash<int>()(handle.GetHashCode());
    }
};
