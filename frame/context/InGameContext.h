#pragma once

#include <memory>

namespace Shared {
class ObjectsPool;
class ParticlesPool;
}  // namespace Shared

namespace MainProject {

class InGameContainer;
class InGameStateController;
class WorldEventsController;

/// The services of the loaded level, reached through `InGameContext::Current` while a level scene is
/// loaded. The context owns the plain services it creates; the scene services it finds belong to
/// their scene.
class InGameContext {
public:
    /// The loaded level's context, or null (the first scene, and from a level's unload until the
    /// next level publishes its own).
    static std::unique_ptr<InGameContext> Current;

    /// Creates the level phase and the tag registry; the scene services are set by the level start.
    InGameContext();
    ~InGameContext();
    InGameContext(const InGameContext&) = delete;
    InGameContext& operator=(const InGameContext&) = delete;

    std::unique_ptr<InGameStateController> StateController;  ///< the level phase, owned
    Shared::ObjectsPool* ObjectsPool = nullptr;              ///< the level's object pool (a scene service)
    Shared::ParticlesPool* ParticlesPool = nullptr;          ///< the level's particle pool (a scene service)
    std::unique_ptr<InGameContainer> Container;              ///< the tag registry, owned
    std::unique_ptr<MainProject::WorldEventsController> WorldEventsController;  ///< the event bus, owned
};

}  // namespace MainProject
