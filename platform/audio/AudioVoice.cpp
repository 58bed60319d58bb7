/*
 * Mixes one voice into a stereo block by stepping through its clip with linear interpolation, and
 * reports whether the voice has anything left to play.
 */
#include "platform/audio/AudioVoice.h"

#include <cmath>

#include "platform/audio/AudioClip.h"

namespace Engine {

bool AudioVoice::Render(float* out, int frames, double step, bool loop, float leftGain, float rightGain) {
    const int length = Clip->Samples();
    if (length <= 0) {
        return false;
    }
    const double end = static_cast<double>(length);
    if (out == nullptr) {
        // Nobody hears it: only the position moves, by the same arithmetic the mixing loop ends at.
        Position += step * frames;
    } else {
        const bool stereo = Clip->Channels() == 2;
        for (int frame = 0; frame < frames; ++frame) {
            if (Position >= end) {
                if (!loop) {
                    break;
                }
                // `fmod` keeps the overshoot, so the loop stays in time: in a clip of 100 frames,
                // 101.5 becomes 1.5.
                Position = std::fmod(Position, end);
            }
            const int index = static_cast<int>(Position);
            const float fraction = static_cast<float>(Position - index);
            // At `Position` 2.25 the output is three quarters of frame 2 and one quarter of frame
            // 3. The last frame blends towards frame 0 in a loop and otherwise holds its own
            // value, so no read goes past the clip.
            int next = index + 1;
            if (next >= length) {
                next = loop ? 0 : index;
            }
            const float left =
                Clip->Sample(index, 0) + (Clip->Sample(next, 0) - Clip->Sample(index, 0)) * fraction;
            const float right =
                stereo ? Clip->Sample(index, 1) + (Clip->Sample(next, 1) - Clip->Sample(index, 1)) * fraction
                       : left;
            out[2 * frame] += left * leftGain;
            out[2 * frame + 1] += right * rightGain;
            Position += step;
        }
    }
    // The last step of the block may have reached the end, so the wrap or the finish is settled
    // before returning.
    if (Position >= end) {
        if (!loop) {
            return false;
        }
        Position = std::fmod(Position, end);
    }
    return true;
}

}  // namespace Engine
