/*
 * Plays the mixer's float blocks by pushing them into an SDL device queue instead of serving a
 * callback. Open hands out an object only once a device is running, and the destructor gives back
 * both the device and the audio subsystem.
 */
#include "platform/viewer/SdlAudioOutput.h"

#include <SDL.h>

#include "platform/audio/AudioEngine.h"

namespace Engine {
namespace {

// More than this much queued sound means the game fell behind; newer blocks are dropped until it drains.
constexpr Uint32 MAX_QUEUED_SECONDS_TIMES_10 = 2;

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    // Zeroing leaves the callback null, which SDL_QueueAudio requires.
    SDL_AudioSpec wanted{};
    wanted.freq = AudioEngine::OUTPUT_RATE;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioEngine::OUTPUT_CHANNELS;
    wanted.samples = 1024;
    // With no allowed changes SDL converts to the hardware's format itself, so queue sizes stay in
    // the requested one.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(device));
}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Submit(const float* samples, int frames) {
    const Uint32 bytesPerFrame = sizeof(float) * AudioEngine::OUTPUT_CHANNELS;
    // Two tenths of a second in bytes: 48000 Hz stereo would give 48000 * 8 * 2 / 10 = 76800.
    const Uint32 limit = AudioEngine::OUTPUT_RATE * bytesPerFrame * MAX_QUEUED_SECONDS_TIMES_10 / 10;
    if (SDL_GetQueuedAudioSize(device) > limit) {
        return;
    }
    SDL_QueueAudio(device, samples, static_cast<Uint32>(frames) * bytesPerFrame);
}

}  // namespace Engine
