#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace MainProject {

/// The controller of the first scene: waits until the publisher SDK has started, applies its remote
/// settings and loads the first level behind the loading screen.
class InitSceneController : public Engine::Component {
public:
    static constexpr const char* SCENE_NAME = "Init";
    static constexpr float START_DELAY = 0.1f;  ///< real seconds between the SDK start and the first load

    void Start() override;

    template <class V>
    void VisitFields(V&) {}

private:
    Engine::Routine StartingRoutine();
};

}  // namespace MainProject
