#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Text;
}

namespace Shared {

/// Shows the frame rate on its object's text, refreshed every `refreshTime` seconds of real time.
class FpsCounter : public Engine::Component {
public:
    std::string display = "{0} FPS";  ///< "{0}" is replaced by the frame rate
    float refreshTime = 0.5f;         ///< real seconds between two refreshes, >= 0

    /// Frames per second over `elapsed` real seconds that held `frames` frames, to the nearest integer,
    /// halves to the even one. Zero for no time.
    static int RoundedFrameRate(double elapsed, int frames);
    /// `format` with every "{0}" replaced by the number.
    static std::string Format(const std::string& format, int framesPerSecond);

    void Start() override;
    void Update() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("display", display);
        visit("refreshTime", refreshTime);
    }

private:
    double lastTime = 0;  ///< real time of the last refresh
    int counter = 0;      ///< frames since then
    Engine::Ref<Engine::Text> classicText;
};

}  // namespace Shared
