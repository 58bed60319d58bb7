/*
 * Counts frames between refreshes and writes their average rate to the object's text. Start takes
 * the first time stamp, and each Update either counts its frame or, once the refresh time is over,
 * shows the rate and begins a new period.
 */
#include "levelscript/hud/panels/FpsCounter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/Time.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/graphics/Text.h"

namespace Shared {

TOWNHOLD_COMPONENT(FpsCounter);

int FpsCounter::RoundedFrameRate(double elapsed, int frames) {
    // Written as a negation so that a NaN is refused as well as zero and negative times.
    if (!(elapsed > 0.0)) {
        return 0;
    }
    const double rate = static_cast<double>(frames) / elapsed;
    // nearbyint in the default rounding mode takes halves to the even integer.
    return static_cast<int>(std::nearbyint(std::min(rate, 1e9)));
}

std::string FpsCounter::Format(const std::string& format, int framesPerSecond) {
    static constexpr std::string_view PLACEHOLDER = "{0}";
    const std::string number = std::to_string(framesPerSecond);
    std::string out;
    size_t from = 0;
    for (size_t at = format.find(PLACEHOLDER); at != std::string::npos; at = format.find(PLACEHOLDER, from)) {
        out.append(format, from, at - from).append(number);
        // Searching on behind the mark keeps the inserted number from being scanned again.
        from = at + PLACEHOLDER.size();
    }
    return out.append(format, from, std::string::npos);
}

void FpsCounter::Start() {
    classicText = GetComponent<Engine::Text>();
    lastTime = Engine::Time::RealTimeExact();
}

void FpsCounter::Update() {
    const double now = Engine::Time::RealTimeExact();
    if (now < lastTime + refreshTime) {
        ++counter;
        return;
    }
    if (classicText) {
        // The current frame is not in the counter yet: 29 counted frames plus this one over 0.5 s
        // give 60.
        classicText->SetText(Format(display, RoundedFrameRate(now - lastTime, counter + 1)));
    }
    lastTime = now;
    counter = 0;
}

}  // namespace Shared
