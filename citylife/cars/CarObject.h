#pragma once

#include "citylife/cars/ICar.h"
#include "frame/objects/InGameObjectBase.h"
#include "levelscript/camera/ICameraTarget.h"
#include "levelscript/camera/ICameraTemplateTarget.h"
#include "levelscript/guidance/IArrowOffsetController.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/Template.h"
#include "units/teams/TeamConfig.h"

namespace Engine {
class ParticleSystem;
class SceneObject;
}  // namespace Engine

namespace MainProject {

class ICarGetInTrigger;
class ICarMoveSpeed;

/// A pooled drivable car as an in-game object: its driver, who may get in and out, its team, what it
/// offers the camera and the destination arrow, its brain, and the events its drive model hears.
class CarObject : public InGameObjectBase,
                  public virtual ICar,
                  public ICameraTemplateTarget,
                  public ICameraTarget,
                  public IArrowOffsetController {
public:
    bool AllowGetOut = true;  ///< whether units may get out; nothing in the game changes it

    /// Raised by the level script to stop the car: the drive model brakes until the driver changes.
    Engine::Event<> ForceBrake;
    /// Raised by `SetDriver`.
    Engine::Event<> OnDriverChanged;

    /// The base's end of life, then no driver (without raising `OnDriverChanged`).
    void ResetInObjectsPool() override;
    const TeamConfig* Team() const override { return team; }
    void SetTeam(const TeamConfig* value) override { team = value; }
    void Awake() override;
    /// The base's hook, then the brain leaves the level's `AiController`.
    void OnDisable() override;

    bool AllowGetIn() const override { return allowGetIn; }
    void SetAllowGetIn(bool allow) override { allowGetIn = allow; }
    UnitPart::IUnit* Driver() const override;
    CarObject* GetActiveCar() override { return this; }
    /// Nothing for the current brain; else the old one leaves the level's `AiController` and the new
    /// one (when not null) joins it.
    void SetBrain(const BrainConfig* brain) override;

    const Engine::Template* CameraTemplate() const override { return cameraTemplate; }
    Engine::Transform* CameraTargetTransform() const override { return &Target(); }
    float TutorialArrowOffset() const override { return tutorialArrowOffset; }

    /// The car's reference transform: the one set on the component, else the car's own (kept from the
    /// first use).
    Engine::Transform& Target() const;
    /// Where a unit getting out stands: the exit offset in `Target`'s local space, in world space.
    Engine::Vector3 GetOutPosition() const;
    /// Stores the driver, lights the driving lights while there is one, raises `OnDriverChanged`.
    void SetDriver(UnitPart::IUnit* driver);
    /// Shows or hides the get-in trigger's marker, when the car has a trigger.
    void SetTriggerVisualState(bool state);

    const BrainConfig* CurrentBrain() const { return currentBrain; }
    /// The drive model's speed on the car's root, found when the car wakes; may be null.
    ICarMoveSpeed* CarMoveSpeed() const { return carMoveSpeed.Get(); }

    template <class V>
    void VisitFields(V& visit) {
        InGameObjectBase::VisitFields(visit);
        visit("target", target);
        visit("getOutOffset", getOutOffset);
        visit("cameraTemplate", cameraTemplate);
        visit("fireLightsParticles", fireLightsParticles);
        visit("tutorialArrowOffset", tutorialArrowOffset);
        visit("Team", team);
        visit("AllowGetIn", allowGetIn);
        visit("AllowGetOut", AllowGetOut);
    }

private:
    Engine::Ref<Engine::SceneObject> target;                  ///< the reference object; empty: the car's own
    Engine::Vector3 getOutOffset{-2.0f, 0.0f, 2.0f};          ///< metres in `Target`'s local space
    const Engine::Template* cameraTemplate = nullptr;         ///< a virtual-camera template; may be empty
    Engine::Ref<Engine::ParticleSystem> fireLightsParticles;  ///< burns while driven; may be empty
    float tutorialArrowOffset = 2.5f;                         ///< metres above the car
    Engine::Ref<ICarGetInTrigger> interactionCarTrigger;
    const TeamConfig* team = nullptr;
    bool allowGetIn = true;
    Engine::Ref<UnitPart::IUnit> driver;
    Engine::Ref<ICarMoveSpeed> carMoveSpeed;
    const BrainConfig* currentBrain = nullptr;
    mutable Engine::Transform* ownTarget = nullptr;  // the car's own transform once taken
};

}  // namespace MainProject
