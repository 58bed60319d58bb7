/*
 * Chooses one goal from a view by fixed precedence and remembers nothing between calls. The first
 * source that is filled decides, even if Walk finds the player already there and returns an empty
 * goal. So a player who has reached the quest target stands still instead of running off to a
 * pickup.
 */
#include "game/autoplay/AutoplayGoal.h"

#include <limits>

namespace MainProject::Autoplay {
namespace {

float GroundDistance(Engine::Vector3 a, Engine::Vector3 b) {
    return Engine::Vector2(a.x - b.x, a.z - b.z).Magnitude();
}

AutoplayGoal Walk(Engine::Vector3 from, Engine::Vector3 to, float arrived) {
    if (GroundDistance(from, to) <= arrived) {
        return {};
    }
    return {AutoplayGoal::Kind::Walk, Engine::Vector2(), to};
}

}  // namespace

AutoplayGoal PickGoal(const AutoplayView& view) {
    for (const std::optional<Engine::Vector2>& tap :
         {view.chatReplies.empty() ? std::nullopt : std::optional(view.chatReplies.front()), view.boardNext,
          view.worldButtons.empty() ? std::nullopt : std::optional(view.worldButtons.front()),
          view.forgeTap}) {
        if (tap) {
            return {AutoplayGoal::Kind::Tap, *tap, Engine::Vector3()};
        }
    }
    if (!view.player) {
        return {};
    }
    const Engine::Vector3 player = *view.player;
    if (view.nodeToMine) {
        return Walk(player, *view.nodeToMine, MINING_ARRIVED_DISTANCE);
    }
    if (view.questTarget) {
        return Walk(player, *view.questTarget, GUIDED_ARRIVED_DISTANCE);
    }
    if (view.guidanceTarget) {
        return Walk(player, *view.guidanceTarget, GUIDED_ARRIVED_DISTANCE);
    }
    const Engine::Vector3* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    float arrived = ARRIVED_DISTANCE;
    for (const std::vector<Engine::Vector3>* list : {&view.hostiles, &view.pickups, &view.zones}) {
        for (const Engine::Vector3& place : *list) {
            const float distance = GroundDistance(player, place);
            // The comparison is strict, so at equal distances the earlier list wins: a hostile
            // before a pickup, a pickup before a zone.
            if (distance < best) {
                best = distance;
                nearest = &place;
                // A hostile 1.2 m away counts as reached, while a pickup at 1.2 m is still walked
                // to until 0.3 m remain.
                arrived = list == &view.hostiles ? ARRIVED_DISTANCE : GUIDED_ARRIVED_DISTANCE;
            }
        }
    }
    return nearest != nullptr ? Walk(player, *nearest, arrived) : AutoplayGoal{};
}

}  // namespace MainProject::Autoplay
