#pragma once

#include <cstddef>

#include "platform/core/math/Vector3.h"
#include "platform/nav/NavMeshPath.h"

namespace MainProject::Autoplay {

/// The way to a target around houses and walls, as a player sees it: the next corner of the walkable
/// path there. The path is asked again when the target moves or every `REPLAN_FRAMES`; where the
/// level's mesh knows no way (no mesh, an end off it) the way is straight at the target.
class AutoplayPath {
public:
    static constexpr int REPLAN_FRAMES = 30;
    static constexpr float TARGET_MOVED = 1.0f;    ///< metres the target moves before a new path
    static constexpr float CORNER_REACHED = 0.3f;  ///< metres from a corner at which the next one is taken

    AutoplayPath();

    /// Where to head for now on the way from `player` to `target`.
    Engine::Vector3 NextPoint(Engine::Vector3 player, Engine::Vector3 target);
    /// Forgets the path: the next call plans anew.
    void Reset();

private:
    Engine::NavMeshPath path;
    Engine::Vector3 plannedTo;
    int framesSincePlan = REPLAN_FRAMES;
    size_t corner = 0;  // the corner headed for
};

}  // namespace MainProject::Autoplay
