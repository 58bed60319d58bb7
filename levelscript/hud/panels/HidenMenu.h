#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class SceneObject;
}

namespace Shared::Helpers::UI {

/// The HUD's hidden debug menu: a tap with exactly three fingers, shorter than `TAP_SECONDS` from the
/// last touch-free frame to the next one, switches `content` on or off. Runs on real time, so it works
/// during a pause. The menu exists only when the game config enables the debug panel.
class HidenMenu : public Engine::Component {
public:
    static constexpr float TAP_SECONDS = 0.66f;  ///< real seconds a three-finger tap may last
    static constexpr int TAP_FINGERS = 3;

    Engine::Ref<Engine::SceneObject> content;  ///< the menu's panel, switched by the tap
    bool pauseOnActivation = false;            ///< kept for the authored data; the menu never pauses

    bool IsOpen() const { return currentTimePause; }

    void Start() override;
    void Update() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("content", content);
        visit("pauseOnActivation", pauseOnActivation);
    }

private:
    std::optional<float> zeroCountTime;  ///< real time of the last frame without touches
    std::optional<float> treeCountTime;  ///< real time of the last frame with exactly three touches
    bool currentTimePause = false;       ///< whether `content` is active, recorded every frame
};

}  // namespace Shared::Helpers::UI
