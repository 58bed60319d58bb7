/*
 * Turns each frame's real time into a whole number of output frames and moves every tracked source
 * on by that many. AdvanceFrame either mixes in blocks for the backend or calls Process with no
 * buffer, which advances playback alone. Sources enter the list through Track when they start a
 * voice, and leave when their Render returns false or through Untrack. All of it shares one static
 * state without locking, so calls must stay on one thread.
 */
#include "platform/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Facilities.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace Engine {
namespace {

// The source and listener pointers are not owned; destructors take their objects out of the lists,
// so no entry outlives its object.
struct AudioState {
    std::vector<AudioSource*> playing;      // sources with at least one voice, paused ones included
    std::vector<AudioListener*> listeners;  // enabled listeners, in the order they were enabled
    std::unique_ptr<IAudioBackend> backend = std::make_unique<SilentAudioBackend>();
    std::vector<float> block;
    // Kept here so the reference MixForTest returns outlives the call; the next call overwrites
    // its contents.
    std::vector<float> testBuffer;
    double pendingFrames = 0;  // the fraction of a frame the clock has run past the last mix
    bool installed = false;

    // The flag is a static member, so it can still be read once the object itself is destroyed.
    ~AudioState() { gone = true; }
    // Sources freed by static destructors after this one must not touch it.
    static inline bool gone = false;
};

AudioState& State() {
    static AudioState state;
    return state;
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    // Does nothing when the item is absent, and keeps the order of the rest, which the choice of
    // current listener depends on.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

TOWNHOLD_ENGINE_FACILITY(Audio, &AudioEngine::Install, &AudioEngine::Reset);

void AudioEngine::Install() {
    AudioState& state = State();
    if (state.installed) {
        return;
    }
    // Reset leaves this set, so a later Install does not subscribe a second time and advance
    // playback twice per frame.
    state.installed = true;
    FrameLoop::Phase(FramePhase::Render).Subscribe(&state, [] { AdvanceFrame(); });
}

void AudioEngine::Reset() {
    AudioState& state = State();
    state.playing.clear();
    state.listeners.clear();
    state.backend = std::make_unique<SilentAudioBackend>();
    state.pendingFrames = 0;
    state.testBuffer.clear();
    AudioMixer::ForgetRuntimeVolumes();
}

void AudioEngine::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    // The pointer is never left null, so Backend() and AdvanceFrame can dereference it unchecked.
    State().backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

IAudioBackend& AudioEngine::Backend() {
    return *State().backend;
}

void AudioEngine::Mix(float* out, int frames) {
    if (out == nullptr || frames <= 0) {
        return;
    }
    std::fill(out, out + static_cast<size_t>(frames) * OUTPUT_CHANNELS, 0.0f);
    Process(out, frames);
}

const std::vector<float>& AudioEngine::MixForTest(int frames) {
    std::vector<float>& buffer = State().testBuffer;
    // A negative count gives an empty buffer, and Mix then returns at its own guard.
    buffer.assign(static_cast<size_t>(std::max(frames, 0)) * OUTPUT_CHANNELS, 0.0f);
    Mix(buffer.data(), frames);
    return buffer;
}

void AudioEngine::AdvanceFrame() {
    AudioState& state = State();
    // Carrying the fraction over keeps playback from drifting behind the clock: 484.8 frames mix
    // 484 and leave 0.8, so the next 484.8 make 485.6 and mix 485.
    state.pendingFrames += static_cast<double>(Time::RealDeltaTime()) * OUTPUT_RATE;
    const double whole = std::floor(state.pendingFrames);
    state.pendingFrames -= whole;
    int frames = static_cast<int>(whole);
    if (!state.backend->WantsSamples()) {
        Process(nullptr, frames);
        return;
    }
    state.block.resize(static_cast<size_t>(BLOCK_FRAMES) * OUTPUT_CHANNELS);
    // 2500 frames go out as 1024, 1024 and 452.
    while (frames > 0) {
        const int count = std::min(frames, BLOCK_FRAMES);
        Mix(state.block.data(), count);
        state.backend->Submit(state.block.data(), count);
        frames -= count;
    }
}

void AudioEngine::Process(float* out, int frames) {
    if (frames <= 0) {
        return;
    }
    // Taken once per call, so all sources in a block are heard from the same place.
    AudioListenerPose pose;
    if (const AudioListener* listener = CurrentListener()) {
        const Transform& transform = listener->GetTransform();
        pose.Present = true;
        pose.Position = transform.Position();
        pose.Right = transform.Right();
    }
    std::vector<AudioSource*>& playing = State().playing;
    for (size_t i = 0; i < playing.size();) {
        if (playing[i]->Render(out, frames, pose)) {
            ++i;
        } else {
            // The last source fills the gap and the index stays put, so the moved source still
            // gets its turn in this pass. Order in this list carries no meaning.
            playing[i] = playing.back();
            playing.pop_back();
        }
    }
}

void AudioEngine::Track(AudioSource& source) {
    std::vector<AudioSource*>& playing = State().playing;
    // A source listed twice would be rendered twice per block and run at double speed.
    if (std::find(playing.begin(), playing.end(), &source) == playing.end()) {
        playing.push_back(&source);
    }
}

void AudioEngine::Untrack(AudioSource& source) {
    if (!AudioState::gone) {
        Erase(State().playing, &source);
    }
}

void AudioEngine::AddListener(AudioListener& listener) {
    std::vector<AudioListener*>& listeners = State().listeners;
    // Removing first means a listener added again moves to the back, where CurrentListener looks,
    // and is never listed twice.
    Erase(listeners, &listener);
    listeners.push_back(&listener);
}

void AudioEngine::RemoveListener(AudioListener& listener) {
    if (!AudioState::gone) {
        Erase(State().listeners, &listener);
    }
}

AudioListener* AudioEngine::CurrentListener() {
    const std::vector<AudioListener*>& listeners = State().listeners;
    return listeners.empty() ? nullptr : listeners.back();
}

}  // namespace Engine
