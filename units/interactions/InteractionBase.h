#pragma once

#include <memory>

#include "platform/core/Event.h"
#include "units/interactions/IReleasable.h"

namespace MainProject {

/// A short scripted activity of a unit that spans several frames (getting into a car, climbing,
/// taking a seat). Its owner makes it with `std::make_shared` and calls `Start`; from then on the
/// level's `InteractionController` holds it, calls `Update` every frame until it is completed, then
/// drops it and calls `Release`. A plain kind completes by setting `IsCompleted` itself.
class InteractionBase : public IReleasable, public std::enable_shared_from_this<InteractionBase> {
public:
    static constexpr const char* INTERRUPT_ERROR = "Interrupt without realisation!";
    static constexpr const char* NO_CONTROLLER_ERROR =
        "Interaction started without a level interaction controller; it will not run";
    static constexpr const char* NOT_SHARED_ERROR =
        "Interaction started without shared ownership (make it with std::make_shared); it will not run";

    ~InteractionBase() override = default;

    /// Raised once the completion turns true (plain kinds only).
    Engine::Event<> OnComplete;

    virtual bool IsCompleted() const { return isCompleted; }
    /// Only a change does anything: the value is stored and, when true, `OnComplete` is raised.
    virtual void SetIsCompleted(bool value);
    /// Callers interrupt only while this is true; never for the base.
    virtual bool CanBeInterruptedNow() const { return false; }
    /// Registers with the level's `InteractionController`; kinds extend it with their own start.
    virtual void Start();
    /// Called every frame while not completed.
    virtual void Update() {}
    /// Called once, after the interaction left the controller.
    void Release() override {}
    /// The base has no interrupt of its own: it logs `INTERRUPT_ERROR` and completes.
    virtual void Interrupt();

protected:
    /// The registration of `Start`; false (with an error line) when there is no level controller or
    /// the interaction is not held by a `std::shared_ptr`.
    bool RegisterWithController();

private:
    bool isCompleted = false;
};

}  // namespace MainProject
