#pragma once

namespace MainProject {

/// The level's registry of resource nodes, from which a mining unit finds the nearest one it can mine. One per level, made and owned by the level context.
class MiningObjectsController {
public:
    MiningObjectsController();
    MiningObjectsController(const MiningObjectsController&) = delete;
    MiningObjectsController& operator=(const MiningObjectsController&) = delete;
};

}  // namespace MainProject
