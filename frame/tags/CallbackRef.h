#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace MainProject {

template <class Signature>
class CallbackRef;

/// A non-owning reference to a callable, for visits on per-frame paths: unlike `std::function` it
/// never allocates. It must not outlive the callable it was made from (pass lambdas straight in).
template <class R, class... Args>
class CallbackRef<R(Args...)> {
public:
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, CallbackRef> && std::is_invocable_r_v<R, F&, Args...>)
        CallbackRef(F&& callable)  // NOLINT(google-explicit-constructor): lambdas pass straight in
        : object(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
          call([](void* target, Args... args) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(target))(std::forward<Args>(args)...);
          }) {}

    R operator()(Args... args) const { return call(object, std::forward<Args>(args)...); }

private:
    void* object;
    R (*call)(void*, Args...);
};

}  // namespace MainProject
