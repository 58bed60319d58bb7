#include "platform/input/InputPlayback.h"

#include <algorithm>
#include <utility>

#include "platform/core/FrameLoop.h"
#include "platform/core/Time.h"

namespace Engine {

InputPlayback::InputPlayback(InputScript script) : script(std::move(script)) {
    FrameLoop::Phase(FramePhase::Input).Subscribe(this, [this] { OnInputPhase(); });
}

InputPlayback::~InputPlayback() {
    FrameLoop::Phase(FramePhase::Input).UnsubscribeAll(this);
}

float InputPlayback::ClockStep(double realSeconds) {
    // The same float steps `Time::BeginFrame` adds to game time, so the sums agree while unpaused.
    return std::min(static_cast<float>(std::max(0.0, realSeconds)), Time::MAXIMUM_STEP);
}

void InputPlayback::OnInputPhase() {
    clock += ClockStep(Time::RealDeltaTime());
    script.Apply(clock);
}

}  // namespace Engine
