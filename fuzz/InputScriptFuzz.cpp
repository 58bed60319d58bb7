// Feeds each input to the input file reader, then plays what it accepted for a few seconds of game
// time, as a headless run with `--input` would.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

namespace {

constexpr double PLAYED_SECONDS = 5.0;
constexpr double FRAME_SECONDS = 1.0 / 30.0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        Engine::Log::SetEchoToStderr(false);
        Engine::Screen::SetSize(1280, 720);
        return true;
    }();
    (void)ready;

    Engine::Input::Reset();
    std::optional<Engine::InputScript> script =
        Engine::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz-input");
    for (double time = 0.0; script && !script->Finished() && time <= PLAYED_SECONDS; time += FRAME_SECONDS) {
        script->Apply(time);
        Engine::Input::BeginFrame();
        for (int touch = 0; touch < Engine::Input::TouchCount(); ++touch) {
            (void)Engine::Input::GetTouch(touch);
        }
    }
    Engine::Log::ClearCapture();
    return 0;
}
