#pragma once

#include <optional>

#include "citylife/cars/ICarInputProvider.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"
#include "units/control/ReverseCarInputMode.h"
#include "units/movement/IUnitInputProvider.h"

namespace MainProject {

/// The on-screen stick input of the level and the target it steers (the player's unit or car). One
/// per level; the player-unit record points it at what the player controls.
class UserInputController : public Engine::Component {
public:
    /// What receives the stick.
    struct InputTargetInfo {
        Engine::Ref<Engine::SceneObject> RootSceneObject;             ///< receives input; empty: nothing
        Engine::Ref<UnitPart::IUnitInputProvider> UnitInputProvider;  ///< on the root, or empty
        Engine::Ref<ICarInputProvider> CarInputProvider;              ///< on the root, or empty

        bool IsExist() const { return RootSceneObject.Get() != nullptr; }
        /// Resets each provider that is present.
        void Reset() const;
    };

    /// Half a turn, degrees.
    static constexpr float HALF_CIRCLE = 180.0f;
    /// Half the width of the sector behind a car in which the stick selects reverse, degrees.
    static constexpr float BACKWARD_ANGLE = 30.0f;
    /// Stick lengths at or below this give no move direction (0.01 squared).
    static constexpr float MIN_STICK_LENGTH = 0.1f;

    MainProject::ReverseCarInputMode ReverseCarInputMode =
        MainProject::ReverseCarInputMode::Always;  ///< how the stick picks the gear
    bool IsActive = true;                          ///< false while a cutscene clip takes the player's unit

    const InputTargetInfo& CurrentInputTargetInfo() const { return currentInputTargetInfo; }
    /// Raised with the new record after every change of target.
    Engine::Event<const InputTargetInfo&> OnChange;

    /// Points the stick at the car's or the unit's scene object; null points it at nothing.
    void SetInputTarget(Engine::SceneObject* target);

    /// Writes the stick into the target's providers.
    void Update() override;

    /// The stick's direction on the ground (stick right is world x, stick up world z), not
    /// normalised; none for a stick at rest or barely pushed.
    static std::optional<Engine::Vector3> ToMoveDirection(Engine::Vector2 stick);
    /// Whether a ground direction points into the sector behind a car's heading.
    static bool IsBackwardDirection(Engine::Vector3 carForward, Engine::Vector3 direction);

    template <class V>
    void VisitFields(V& visit) {
        visit("ReverseCarInputMode", ReverseCarInputMode);
        visit("IsActive", IsActive);
    }

private:
    /// Reads the HUD's stick; none without a stick or without input.
    std::optional<Engine::Vector3> MoveDirection();
    void ApplyToCar(ICarInputProvider& car, std::optional<Engine::Vector3> direction) const;

    InputTargetInfo currentInputTargetInfo;
    Engine::Vector2 joystickDirection;  ///< the stick direction read last
};

}  // namespace MainProject
