#pragma once

#include <memory>

#include "platform/audio/AudioBackend.h"

namespace Engine {

/// The mixer's sound through an SDL2 audio device. Without a sound card there is no device, and the game
/// stays silent.
class SdlAudioOutput final : public IAudioBackend {
public:
    /// Null when no device can be opened.
    static std::unique_ptr<SdlAudioOutput> Open();
    ~SdlAudioOutput() override;

    bool WantsSamples() const override { return true; }
    void Submit(const float* samples, int frames) override;

private:
    explicit SdlAudioOutput(unsigned device) : device(device) {}
    unsigned device;
};

}  // namespace Engine
