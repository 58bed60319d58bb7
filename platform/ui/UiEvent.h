#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Event.h"

namespace Engine {

/// The listener list of an interface control (a button's click, a toggle's change). Listeners added in
/// code run after the control's authored calls; removing all listeners leaves the authored calls alone.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// A listener nobody removes one by one (only `RemoveAllListeners` drops it).
    void AddListener(Listener listener) { listeners.Subscribe(nullptr, std::move(listener)); }
    /// A listener removable by its owner and key.
    void AddListener(const void* owner, Listener listener, uintptr_t key = 0) {
        listeners.Subscribe(owner, std::move(listener), key);
    }
    template <class T>
    void AddListener(T* owner, void (T::*method)(Args...)) {
        listeners.Subscribe(owner, method);
    }

    void RemoveListener(const void* owner, uintptr_t key = 0) { listeners.Unsubscribe(owner, key); }
    template <class T>
    void RemoveListener(T* owner, void (T::*method)(Args...)) {
        listeners.Unsubscribe(owner, method);
    }
    void RemoveAllListeners() { listeners.Clear(); }

    size_t ListenerCount() const { return listeners.SubscriberCount(); }
    void Invoke(Args... args) const { listeners.Raise(args...); }

private:
    Event<Args...> listeners;
};

}  // namespace Engine
