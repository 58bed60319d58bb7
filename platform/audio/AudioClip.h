#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/data/Reflected.h"

namespace Engine {

/// A sound: decoded PCM at the file's own rate, resampled to the mixer's rate while it plays. Loaded
/// from `content/NAME.wav` through an asset field (`const AudioClip*` with path "sounds/ui/Click").
class AudioClip : public Asset {
public:
    /// Reads a WAV file; null after one error line naming the file.
    static std::unique_ptr<AudioClip> LoadWav(const std::filesystem::path& file);
    /// Decodes WAV bytes; null after one error line naming `label`.
    static std::unique_ptr<AudioClip> FromWavBytes(std::span<const uint8_t> bytes, const std::string& label);
    /// A clip made in code from interleaved samples (-1..1); null after an error line when the
    /// channel count is not 1 or 2 or the rate is not positive.
    static std::unique_ptr<AudioClip> Create(std::vector<float> interleaved, int channels, int frequency);

    /// Seconds of sound at the clip's own rate.
    float Length() const;
    /// Frames (samples per channel).
    int Samples() const { return static_cast<int>(data.size() / static_cast<size_t>(channels)); }
    /// Frames per second of the source data.
    int Frequency() const { return frequency; }
    /// 1 (mono) or 2 (stereo).
    int Channels() const { return channels; }
    /// The samples interleaved by frame, -1..1.
    const std::vector<float>& Data() const { return data; }
    /// One channel of one frame; a mono clip answers its one channel for both.
    float Sample(int frame, int channel) const {
        return data[static_cast<size_t>(frame) * static_cast<size_t>(channels) +
                    static_cast<size_t>(channel < channels ? channel : 0)];
    }

private:
    std::vector<float> data;
    int channels = 1;
    int frequency = 1;
};

}  // namespace Engine
