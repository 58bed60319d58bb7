#pragma once

#include <exception>
#include <string>
#include <type_traits>

#include "platform/core/Event.h"
#include "platform/core/Log.h"

namespace Shared {

/// Raising of the events whose handlers must not be able to break the raiser: the loading screen's
/// events and their relays, the level-phase change, the safe-area change and the rewarded-ad result.
///
/// What is caught is the standard exception family: `std::exception` and every type derived from
/// it (`std::runtime_error`, `std::logic_error`, `std::bad_alloc`, `std::system_error`, ...). The
/// throw still ends the raise, so the handlers after the failing one are not called. Anything
/// thrown that is not a `std::exception` passes on to the caller.
struct ActionExtensions {
    /// Nothing when the event has no subscribers.
    template <class... Args>
    static void SafeInvoke(const Engine::Event<Args...>& event, std::type_identity_t<Args>... args) {
        if (!event.HasSubscribers()) {
            return;
        }
        try {
            event.Raise(args...);
        } catch (const std::exception& fault) {
            Engine::Log::Error(std::string("SafeInfoke Exception: ") + fault.what());
        }
    }
};

}  // namespace Shared
