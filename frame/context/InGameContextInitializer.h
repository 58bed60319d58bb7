#pragma once

#include <limits>

#include "platform/core/Component.h"

namespace Engine {
class Scene;
}

namespace MainProject {

/// Publishes the level's context. One sits in every in-game level scene; it wakes before every other
/// component of the level, since many of them read `InGameContext::Current` when they wake or are
/// enabled. The context is dropped at the next scene unload, whichever scene that is.
class InGameContextInitializer : public Engine::Component {
public:
    static constexpr int WAKE_PRIORITY = std::numeric_limits<int>::min();

    int WakePriority() const override { return WAKE_PRIORITY; }
    /// `InGameContext::Current` = a new context; a second initializer in the same level keeps the first's.
    void Awake() override;
    /// Subscribes `OnLevelFinished` to the engine's scene-unloaded notification.
    void Start() override;

    /// Unsubscribes itself and drops `InGameContext::Current`, whatever scene was unloaded.
    void OnLevelFinished(const Engine::Scene& scene);

    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
