#pragma once

namespace Engine {
class SceneObject;
}

namespace MainProject {

class CarObject;

/// What getting in and out of a car change on the car, and how to give it back whole when a unit leaves
/// play half-way.
struct CarRestore {
    /// The car's body follows its transform (true) while a unit climbs in or out, or is simulated again.
    static void SetBodyKinematic(CarObject& car, bool kinematic);
    /// Switches the car's drive model on or off.
    static void SetDriveModelEnabled(CarObject& car, bool enabled);
    /// Simulated body, get-in trigger on, doors shut at once; `resetInput` also puts the input state back
    /// to rest and the drive model on, as after getting out.
    static void Restore(CarObject& car, bool resetInput);
    /// When the object carries a see-through target, what stands between the camera and it fades.
    static void SetSeeThroughTarget(Engine::SceneObject& object);
};

}  // namespace MainProject
