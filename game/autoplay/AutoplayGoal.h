#pragma once

#include <optional>
#include <vector>

#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"

namespace MainProject::Autoplay {

/// What the screen shows the player in one frame, as far as a player picking the next thing to do
/// would read it. Taps are fractions of the screen from its top-left; places are world points.
struct AutoplayView {
    std::vector<Engine::Vector2> chatReplies;       ///< reply buttons, in order
    std::optional<Engine::Vector2> boardNext;       ///< the finish board's next button
    std::vector<Engine::Vector2> worldButtons;      ///< buttons pinned over the world, on screen
    std::optional<Engine::Vector3> player;          ///< the player's body
    std::optional<Engine::Vector3> questTarget;     ///< where the active quest points
    std::optional<Engine::Vector3> guidanceTarget;  ///< the guidance arrow's or route's next point
    std::vector<Engine::Vector3> hostiles;          ///< hostile units
    std::vector<Engine::Vector3> pickups;
    std::vector<Engine::Vector3> zones;         ///< zones to stand in
    std::optional<Engine::Vector2> forgeTap;    ///< the forge's upgrade button, a card or the close button
    std::optional<Engine::Vector3> nodeToMine;  ///< a node giving what a waiting build zone asks for
};

/// The next thing to do: tap a point, walk to a place, or nothing.
struct AutoplayGoal {
    enum class Kind { None, Tap, Walk };
    Kind kind = Kind::None;
    Engine::Vector2 tap;     ///< Tap: where
    Engine::Vector3 walkTo;  ///< Walk: the world point
};

/// Closer than this (metres, on the ground) a hostile counts as reached: the player stands and fights.
constexpr float ARRIVED_DISTANCE = 1.5f;
/// The same for everything else: the quest's target and the guidance are marked with a trigger or an
/// arrow that goes away on arrival, pickups and zones take the player only once inside them, so the
/// player walks on until that happens.
constexpr float GUIDED_ARRIVED_DISTANCE = 0.3f;
/// Closer than this to a node to mine the player stands: mining reaches from there.
constexpr float MINING_ARRIVED_DISTANCE = 1.2f;

/// Buttons first (a reply, the board's next, a world button, the forge's: the game waits on them), then
/// a node to mine for a waiting build zone, then the active quest's target, the guidance, and else the
/// nearest hostile, pickup or zone. Without a known player position there is nowhere to walk from.
AutoplayGoal PickGoal(const AutoplayView& view);

}  // namespace MainProject::Autoplay
