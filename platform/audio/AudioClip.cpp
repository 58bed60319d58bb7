/*
 * Builds clips from WAV files, WAV bytes or raw samples, and registers the file route with the
 * asset database for the "wav" extension. LoadWav reads the whole file into memory and hands it to
 * FromWavBytes, which leaves format checks to the parser, while Create checks the layout itself.
 */
#include "platform/audio/AudioClip.h"

#include <fstream>
#include <iterator>

#include "platform/audio/WavParser.h"
#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"

namespace Engine {
namespace {

// Clip fields name "sounds/ui/Click"; the database then finds content/sounds/ui/Click.wav.
const bool wavLoaderRegistered = [] {
    // The registration is a side effect of initialising the constant, so it happens during static
    // initialisation without an explicit call.
    AssetDatabase::RegisterFileLoader("wav", [](const std::filesystem::path& file) -> std::unique_ptr<Asset> {
        return AudioClip::LoadWav(file);
    });
    return true;
}();

}  // namespace

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("[Audio] " + file.string() + ": cannot be read");
        return nullptr;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return FromWavBytes(bytes, file.string());
}

std::unique_ptr<AudioClip> AudioClip::FromWavBytes(std::span<const uint8_t> bytes, const std::string& label) {
    std::string error;
    std::optional<WavData> wav = WavParser::Parse(bytes, error);
    if (!wav) {
        Log::Error("[Audio] " + label + ": not a usable WAV file: " + error);
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>();
    clip->data = std::move(wav->Samples);
    clip->channels = wav->Channels;
    clip->frequency = wav->Frequency;
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::Create(std::vector<float> interleaved, int channels, int frequency) {
    if ((channels != 1 && channels != 2) || frequency <= 0) {
        Log::Error("[Audio] A clip needs 1 or 2 channels and a positive rate, not " +
                   std::to_string(channels) + " channels at " + std::to_string(frequency) + " Hz");
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>();
    // A trailing partial frame is dropped so the size divides evenly by the channel count: 7
    // stereo samples become 6, or 3 frames. The check above must come first, as zero channels
    // would divide by zero here.
    interleaved.resize(interleaved.size() - interleaved.size() % static_cast<size_t>(channels));
    clip->data = std::move(interleaved);
    clip->channels = channels;
    clip->frequency = frequency;
    return clip;
}

float AudioClip::Length() const {
    // Samples() already counts frames, so 96000 stereo values at 48000 Hz give 48000 frames and 1
    // second.
    return static_cast<float>(Samples()) / static_cast<float>(frequency);
}

}  // namespace Engine
