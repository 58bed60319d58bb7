#pragma once

namespace Engine {
class EngineObject;
class Transform;
}  // namespace Engine

namespace MainProject::Autoplay {

/// Whether a world button is a step the level asks for. Every button is, except a car's get-in button
/// while the ground arrow does not point at that car: a car standing about is the player's choice, and
/// one taken on the way leaves the player walking a car into houses toward a goal meant on foot.
/// `owner` is the object that put the button up; `arrowTarget` what the shown arrow points at, or null.
bool IsWorldButtonAskedFor(const Engine::EngineObject* owner, const Engine::Transform* arrowTarget);

/// What the ground arrow points at while it is shown; null without a level or a shown arrow.
const Engine::Transform* ShownArrowTarget();

}  // namespace MainProject::Autoplay
