#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "platform/core/EngineObject.h"
#include "platform/core/Ref.h"

namespace Shared {

/// A plain object that votes in token values. Engine objects vote under their handle; an object
/// outside the engine (a weapon module's attack or shot switch) holds one of these and votes
/// under it. Each one gets a number that no other token ever gets, so a vote cannot pass to a
/// later object that happens to reuse the memory of a freed one.
class VoteToken {
public:
    VoteToken();
    VoteToken(const VoteToken&) = delete;
    VoteToken& operator=(const VoteToken&) = delete;

    uint64_t Id() const { return id; }

private:
    uint64_t id;
};

/// The identity under which an owner votes: the never-reused engine handle of a scene object or
/// component (or of the object behind an interface it implements), or a `VoteToken`'s number.
/// Never a raw address.
class TokenOwner {
public:
    /// No owner: votes under it are refused.
    TokenOwner() = default;
    TokenOwner(std::nullptr_t) {}
    TokenOwner(const Engine::EngineObject* object) {
        if (object != nullptr) {
            Set(Kind::Engine, Pack(object->Handle()));
        }
    }
    TokenOwner(const Engine::EngineObject& object) : TokenOwner(&object) {}
    TokenOwner(const VoteToken* token) {
        if (token != nullptr) {
            Set(Kind::Token, token->Id());
        }
    }
    TokenOwner(const VoteToken& token) : TokenOwner(&token) {}
    /// An interface pointer: the engine object that implements it.
    template <class T>
    requires(std::is_polymorphic_v<T> && !std::is_base_of_v<Engine::EngineObject, T>)
        TokenOwner(const T* owner)
        : TokenOwner(dynamic_cast<const Engine::EngineObject*>(owner)) {}
    template <class T>
    TokenOwner(const Engine::Ref<T>& owner) {
        if (!owner.IsUnset()) {
            Set(Kind::Engine, Pack(owner.Handle()));
        }
    }

    bool IsNone() const { return kind == Kind::None; }
    bool operator==(const TokenOwner&) const = default;
    size_t Hash() const { return std::hash<uint64_t>()(value) ^ (static_cast<size_t>(kind) << 1); }

private:
    enum class Kind : uint8_t { None, Engine, Token };

    static uint64_t Pack(Engine::ObjectHandle handle) { return handle.Packed(); }
    void Set(Kind newKind, uint64_t newValue) {
        kind = newKind;
        value = newValue;
    }

    Kind kind = Kind::None;
    uint64_t value = 0;
};

}  // namespace Shared

template <>
struct std::hash<Shared::TokenOwner> {
    size_t operator()(const Shared::TokenOwner& owner) const { return owner.Hash(); }
};
