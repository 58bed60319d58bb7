#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

/// Multicast callback. Handlers run synchronously in subscription order; a raise works on the list
/// as it was when the raise began, so handlers may subscribe or unsubscribe anyone while it runs and
/// the change counts from the next raise. A handler subscribed twice runs twice; one removal removes
/// one subscription (the latest matching one).
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    /// Subscribes a member function; owner and method together identify the subscription.
    template <class T>
    void Subscribe(T* owner, void (T::*method)(Args...)) {
        Add(Entry{owner, MethodKey(method), [owner, method](Args... args) { (owner->*method)(args...); }});
    }

    /// Subscribes a callable under an owner; `key` tells apart several callables of one owner.
    void Subscribe(const void* owner, Handler handler, uintptr_t key = 0) {
        Add(Entry{owner, KeyOf(key), std::move(handler)});
    }

    template <class T>
    void Unsubscribe(T* owner, void (T::*method)(Args...)) {
        RemoveLast(owner, MethodKey(method));
    }

    void Unsubscribe(const void* owner, uintptr_t key = 0) { RemoveLast(owner, KeyOf(key)); }

    /// Removes every subscription of the owner, whatever its method or key.
    void UnsubscribeAll(const void* owner) {
        auto next = std::make_shared<List>();
        for (const Entry& entry : *entries) {
            if (entry.owner != owner) {
                next->push_back(entry);
            }
        }
        entries = std::move(next);
    }

    void Clear() { entries = std::make_shared<List>(); }

    bool HasSubscribers() const { return !entries->empty(); }
    size_t SubscriberCount() const { return entries->size(); }

    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = entries;
        for (const Entry& entry : *snapshot) {
            entry.handler(args...);
        }
    }

    void operator()(Args... args) const { Raise(args...); }

private:
    struct Key {
        std::array<unsigned char, 2 * sizeof(void*)> bytes{};
        bool isMethod = false;
        bool operator==(const Key&) const = default;
    };

    struct Entry {
        const void* owner;
        Key key;
        Handler handler;
    };
    using List = std::vector<Entry>;

    template <class M>
    static Key MethodKey(M method) {
        Key key;
        static_assert(sizeof(M) <= sizeof(key.bytes));
        std::memcpy(key.bytes.data(), &method, sizeof(M));
        key.isMethod = true;
        return key;
    }

    static Key KeyOf(uintptr_t value) {
        Key key;
        std::memcpy(key.bytes.data(), &value, sizeof(value));
        return key;
    }

    void Add(Entry entry) {
        auto next = std::make_shared<List>(*entries);
        next->push_back(std::move(entry));
        entries = std::move(next);
    }

    void RemoveLast(const void* owner, const Key& key) {
        for (size_t i = entries->size(); i-- > 0;) {
            const Entry& entry = (*entries)[i];
            if (entry.owner == owner && entry.key == key) {
                auto next = std::make_shared<List>(*entries);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                entries = std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const List> entries = std::make_shared<List>();
};

}  // namespace Engine
