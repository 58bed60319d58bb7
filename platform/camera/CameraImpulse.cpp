/*
 * Keeps the shared list of impulses and works out how they move a listener's camera.
 * `GenerateImpulseAt` adds an entry stamped with the current time, and `Displacement` sums the
 * entries by distance, age and wobble, then adds a single secondary noise. Finished entries are
 * dropped only when an impulse is raised or counted; until then they stay in the list and add
 * nothing.
 */
#include "platform/camera/CameraImpulse.h"

#include <algorithm>
#include <vector>

#include "platform/camera/NoiseProfile.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"

namespace Engine {
namespace {

// The entry points at its definition instead of copying it, so the definition must outlive it, and
// changes to the definition affect impulses already under way.
struct Impulse {
    const ImpulseDefinition* definition;
    Vector3 position;
    Vector3 velocity;
    double start;
};

std::vector<Impulse>& Impulses() {
    static auto* impulses = new std::vector<Impulse>;
    return *impulses;
}

/// 1 while the impulse is at full strength, then down to 0 over as long again.
float Envelope(const Impulse& impulse, double now) {
    const float age = static_cast<float>(now - impulse.start);
    // The floor keeps the division below defined when `Duration` is 0.
    const float duration = std::max(impulse.definition->Duration, 1e-3f);
    if (age < 0 || age > 2 * duration) {
        return 0;
    }
    // With a `Duration` of 0.3 the strength is 1 up to 0.3 s, 0.5 at 0.45 s and 0 at 0.6 s.
    return age <= duration ? 1.0f : 1.0f - (age - duration) / duration;
}

// The longest reaction a listener has asked for: impulses are kept that long, so its noise can play out.
float& LongestReaction() {
    static float longest = 0;
    return longest;
}

void DropFinished(double now) {
    std::erase_if(Impulses(), [now](const Impulse& impulse) {
        // An impulse with a `Duration` of 0.3 is kept for 0.6 s, or for 1 s once a listener with a
        // reaction of 1 s has asked.
        const float lifetime = std::max(2 * std::max(impulse.definition->Duration, 1e-3f), LongestReaction());
        return now - impulse.start > lifetime;
    });
}

/// The listener's secondary noise: full at the impulse's start, down to 0 over the reaction's duration
/// (without a duration it follows the impulse itself).
float ReactionEnvelope(const Impulse& impulse, double now, float duration) {
    if (duration <= 0) {
        return Envelope(impulse, now);
    }
    const float age = static_cast<float>(now - impulse.start);
    return age < 0 || age > duration ? 0.0f : 1.0f - age / duration;
}

}  // namespace

TOWNHOLD_REFLECTED(ImpulseDefinition);
TOWNHOLD_COMPONENT(ImpulseListener);

void ImpulseDefinition::GenerateImpulseAt(Vector3 position, Vector3 velocity) const {
    // Clearing out here bounds the list even if nobody calls `ActiveCount`.
    DropFinished(CameraImpulses::Now());
    Impulses().push_back(Impulse{this, position, velocity, CameraImpulses::Now()});
}

void ImpulseListener::Displacement(Vector3 cameraPosition, Quaternion cameraRotation, Vector3& position,
                                   Vector3& rotation) const {
    position = Vector3();
    rotation = Vector3();
    const double now = CameraImpulses::Now();
    // `DropFinished` reads this shared value, which only grows until `Reset`.
    LongestReaction() = std::max(LongestReaction(), Reaction.Duration);
    float reaction = 0;
    for (const Impulse& impulse : Impulses()) {
        // One common bit is enough: masks 6 and 2 match, 4 and 2 do not.
        if ((impulse.definition->ChannelMask & ChannelMask) == 0) {
            continue;
        }
        Vector3 offset = cameraPosition - impulse.position;
        if (Use2DDistance) {
            offset.y = 0;
        }
        // With a radius of 10 and a dissipation distance of 50, a camera 35 m away is 25 m beyond
        // the radius and feels half the strength. Without a dissipation distance the effect stops
        // sharply at the radius.
        const float beyond = std::max(0.0f, offset.Magnitude() - impulse.definition->ImpactRadius);
        const float falloff = impulse.definition->DissipationDistance > 0
                                  ? Mathf::Clamp01(1 - beyond / impulse.definition->DissipationDistance)
                                  : (beyond > 0 ? 0.0f : 1.0f);
        const float reach = falloff * Gain * impulse.definition->AmplitudeGain;
        const float strength = Envelope(impulse, now) * reach;
        // The cosine starts at 1, so the first push goes along the velocity. A factor of 40
        // radians per second is about 6.4 swings a second at a gain of 1.
        const float wobble =
            Mathf::Cos(static_cast<float>(now - impulse.start) * 40 * impulse.definition->FrequencyGain);
        Vector3 shift = impulse.velocity * (strength * wobble);
        if (UseCameraSpace) {
            shift = cameraRotation * shift;
        }
        position += shift;
        // Taking the strongest reaction instead of the sum keeps many impulses at once from piling
        // up noise.
        reaction = std::max(reaction, reach * ReactionEnvelope(impulse, now, Reaction.Duration));
    }
    if (Reaction.SecondaryNoise != nullptr && reaction > 0) {
        Vector3 noiseShift;
        Vector3 noiseTurn;
        Reaction.SecondaryNoise->Sample(static_cast<float>(now), Reaction.AmplitudeGain * reaction,
                                        Reaction.FrequencyGain, noiseShift, noiseTurn);
        // Noise and offsets are in the camera's axes whatever `UseCameraSpace` says, so they are
        // turned into world space here.
        position += cameraRotation * (noiseShift + Reaction.NoiseOffsets * reaction);
        rotation += noiseTurn;
    }
}

double CameraImpulses::Now() {
    return Time::RealTimeExact();
}

size_t CameraImpulses::ActiveCount() {
    DropFinished(Now());
    return Impulses().size();
}

void CameraImpulses::Reset() {
    Impulses().clear();
    LongestReaction() = 0;
}

}  // namespace Engine
