#pragma once

namespace Engine {
class CameraBrain;
class PlayableDirector;
}  // namespace Engine

namespace MainProject {

namespace UnitPart {
class IUnit;
}

/// Binds a unit into a cutscene by the track names the cutscenes are authored with.
struct TimelineExtensions {
    /// The track driving the unit's own object (its root motion); bound to a state machine added there.
    static constexpr const char* CHARACTER_ROOT_TRACK = "CharacterRoot";
    /// The track driving the unit's visual state machine.
    static constexpr const char* CHARACTER_VISUAL_TRACK = "CharacterVisual";

    /// Parents the unit under the director (keeping its world pose: clips are authored relative to the
    /// director) and binds the root, visual and unit tracks to it. The root's state machine is added when
    /// missing and left off: a unit clip switches it on for its length. Nothing without either.
    static void BindCharacter(Engine::PlayableDirector* director, UnitPart::IUnit* unit);
    /// Clears those bindings, puts the visual back at the unit's origin and moves the unit back to the
    /// scene root. Nothing without a director, or while the director's scene is unloading.
    static void UnbindCharacter(Engine::PlayableDirector* director, UnitPart::IUnit* unit);
    /// Binds every camera track to the brain.
    static void BindCameraBrain(Engine::PlayableDirector* director, Engine::CameraBrain* brain);
};

}  // namespace MainProject
