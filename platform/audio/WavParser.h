#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

/// Decoded PCM of one WAV file.
struct WavData {
    std::vector<float> Samples;  ///< interleaved by frame, -1..1
    int Channels = 0;            ///< 1 (mono) or 2 (stereo)
    int Frequency = 0;           ///< frames per second, > 0
};

/// Reads RIFF/WAVE bytes: 8- and 16-bit integer or 32-bit float PCM, mono or stereo, any rate. Every
/// chunk size is checked against the bytes left, so a truncated or lying file is refused, never overrun.
class WavParser {
public:
    /// The decoded data, or nothing with the reason in `error`.
    static std::optional<WavData> Parse(std::span<const uint8_t> bytes, std::string& error);
};

}  // namespace Engine
