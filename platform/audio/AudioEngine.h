#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace Engine {

class AudioSource;
class AudioListener;

/// The audio facility: a software mixer over every playing source. Once per frame (render phase) it
/// moves playback on by the frame's real time, mixing through the backend when it wants samples; the
/// default silent backend only advances, so playing state and positions are the same headless. Main
/// thread only, like every other facility.
class AudioEngine {
public:
    static constexpr int OUTPUT_RATE = 48000;  ///< frames per second of the mix
    static constexpr int OUTPUT_CHANNELS = 2;  ///< interleaved left, right
    static constexpr int BLOCK_FRAMES = 1024;  ///< most frames handed to the backend at once

    /// Subscribes the per-frame advance; idempotent.
    static void Install();
    /// Forgets every playing source and listener, the runtime mixer volumes, and puts the silent backend
    /// back.
    static void Reset();

    /// Null puts the silent backend back.
    static void SetBackend(std::unique_ptr<IAudioBackend> backend);
    static IAudioBackend& Backend();

    /// Overwrites `out` (frames x 2 floats) with the next `frames` frames of sound and moves playback
    /// on by as much.
    static void Mix(float* out, int frames);
    /// `Mix` into a buffer of the facility's own, which it returns (tests read the samples).
    static const std::vector<float>& MixForTest(int frames);

    /// The per-frame step: moves playback on by `Time::RealDeltaTime()`.
    static void AdvanceFrame();

private:
    friend class AudioSource;
    friend class AudioListener;

    static void Track(AudioSource& source);
    static void Untrack(AudioSource& source);
    static void AddListener(AudioListener& listener);
    static void RemoveListener(AudioListener& listener);
    static AudioListener* CurrentListener();
    /// Moves every playing source on; mixes into `out` (already cleared) unless it is null.
    static void Process(float* out, int frames);
};

}  // namespace Engine
