#pragma once

#include "game/autoplay/AutoplaySources.h"

namespace Engine {
class RectTransform;
}

namespace MainProject::Autoplay {

/// What the level's HUD shows of the way: the active quest's target (a kill quest's nearest unit still
/// about, a fire quest's nearest fire), else the ground arrow's target
/// (the route guide's marker when it steers the arrow), else what the screen-edge arrow points at off
/// screen.
/// Reads the running level's services; nothing without a level.
class GameQuestSource : public IAutoplayQuestSource {
public:
    /// A fire quest points at where to stand: this many metres short of the nearest fire, well inside
    /// an extinguisher's reach.
    static constexpr float FIRE_STAND_OFF = 2.5f;

    std::optional<Engine::Vector3> ActiveQuestTarget() const override;
    std::optional<Engine::Vector3> GuidanceTarget() const override;
};

/// The finish board's next button, once it is shown at its full size (before that a tap misses it).
class GameBoardSource : public IAutoplayBoardSource {
public:
    /// Below this scale the growing button is not yet tapped.
    static constexpr float TAPPABLE_SCALE = 0.95f;

    std::optional<Engine::Vector2> NextButtonTap() const override;
};

/// Fractions of the screen from its top-left of an interface rectangle's centre; nothing when that
/// lies off the screen.
std::optional<Engine::Vector2> ScreenTapOf(Engine::RectTransform* rect);

}  // namespace MainProject::Autoplay
