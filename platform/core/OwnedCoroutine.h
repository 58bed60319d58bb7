#pragma once

#include <coroutine>
#include <utility>

namespace Engine {

/// The one owner of a coroutine frame: destroys it when dropped, moves but never copies. Engine routines
/// and the game's hand-stepped sequences both hold their frames through it.
template <class Promise>
class OwnedCoroutine {
public:
    using Handle = std::coroutine_handle<Promise>;

    OwnedCoroutine() = default;
    explicit OwnedCoroutine(Handle handle) : handle(handle) {}
    OwnedCoroutine(OwnedCoroutine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    OwnedCoroutine& operator=(OwnedCoroutine&& other) noexcept {
        // Taken before the old frame goes: the incoming owner may live inside that frame.
        Handle incoming = std::exchange(other.handle, nullptr);
        Destroy();
        handle = incoming;
        return *this;
    }
    OwnedCoroutine(const OwnedCoroutine&) = delete;
    OwnedCoroutine& operator=(const OwnedCoroutine&) = delete;
    ~OwnedCoroutine() { Destroy(); }

    /// The frame, still owned here; null when empty.
    Handle Get() const { return handle; }
    explicit operator bool() const { return static_cast<bool>(handle); }
    /// Destroys the frame now; empty afterwards.
    void Destroy() {
        if (handle) {
            std::exchange(handle, nullptr).destroy();
        }
    }

private:
    Handle handle = nullptr;
};

}  // namespace Engine
