#pragma once

#include <optional>
#include <vector>

#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"

namespace MainProject {
class MiningObject;
}

namespace MainProject::Autoplay {

struct AutoplayView;

/// The base's share of play, as a player reads it: repair zones are ground to stand in; a build zone that
/// stands waiting for a currency the player has none of sends the player to mine a node of it until the
/// zone's block can be paid; a node that answered a swing with the tool-level label is left alone; at the
/// forge the upgrade panel is opened once a visit, each card is tried once and the panel is closed again.
class BasePlay {
public:
    /// Fills the view's `nodeToMine` and `forgeTap` and adds the repair zones to its `zones`.
    void Read(AutoplayView& view);

private:
    std::optional<Engine::Vector3> NodeToMine(Engine::Vector3 player);
    std::optional<Engine::Vector2> ForgeTap();
    void NoteTooHardNode(Engine::Vector3 player);

    int wantedCurrency = -1;  ///< the currency a waiting zone asks for; -1 for none
    int wantedCount = 0;      ///< how much of it the zone's block still asks
    std::vector<const MiningObject*> tooHard;
    bool forgeDone = false;  ///< this visit's panel was closed
    size_t cardsTried = 0;   ///< cards tapped since the panel opened
};

}  // namespace MainProject::Autoplay
