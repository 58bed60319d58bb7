#pragma once

namespace Engine {

/// Where the mixed sound goes. The audio facility mixes on the main thread once per frame, as many
/// frames as the frame's real time covers, and hands them over in blocks.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    /// False when nothing is heard: the facility then only moves playback on, without mixing.
    virtual bool WantsSamples() const = 0;
    /// One block of interleaved stereo frames at `AudioEngine::OUTPUT_RATE`, -1..1 nominal.
    virtual void Submit(const float* samples, int frames) = 0;
};

/// No device (headless runs and tests): playback advances by the clock, exactly as it would when heard.
class SilentAudioBackend final : public IAudioBackend {
public:
    bool WantsSamples() const override { return false; }
    void Submit(const float*, int) override {}
};

}  // namespace Engine
