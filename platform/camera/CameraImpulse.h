#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/Reflected.h"

namespace Engine {

class NoiseProfile;
class VirtualCamera;

/// What an impulse is: its strength over time and how far it is felt.
///
///     {"type": "ImpulseDefinition", "AmplitudeGain": 1, "FrequencyGain": 1, "Duration": 0.3,
///      "ImpactRadius": 10, "DissipationDistance": 50, "ChannelMask": 1}
class ImpulseDefinition : public Asset {
public:
    float AmplitudeGain = 1;         ///< factor on the impulse's strength, >= 0
    float FrequencyGain = 1;         ///< factor on the impulse's wobble rate, >= 0
    float Duration = 0.3f;           ///< seconds of full strength, then as long again to fade
    float ImpactRadius = 10;         ///< metres of full strength around the source
    float DissipationDistance = 50;  ///< metres beyond the radius over which it fades out
    int ChannelMask = 1;             ///< bits of the channels it is heard on

    /// Raises an impulse at a world position with a velocity (its direction and strength).
    void GenerateImpulseAt(Vector3 position, Vector3 velocity) const;

    template <class V>
    void VisitFields(V& visit) {
        visit("AmplitudeGain", AmplitudeGain);
        visit("FrequencyGain", FrequencyGain);
        visit("Duration", Duration);
        visit("ImpactRadius", ImpactRadius);
        visit("DissipationDistance", DissipationDistance);
        visit("ChannelMask", ChannelMask);
    }
};

/// How a listener answers impulses: a secondary noise that starts with each impulse heard, as strong
/// as the impulse reaches the camera, and fades out over `Duration`.
struct ImpulseReaction {
    const NoiseProfile* SecondaryNoise = nullptr;  ///< may be empty: no noise
    float AmplitudeGain = 1;                       ///< factor on the noise's amplitudes, >= 0
    float FrequencyGain = 1;                       ///< factor on the noise's frequencies, >= 0
    float Duration = 1;    ///< seconds the noise plays after an impulse starts; 0: as long as the impulse
    Vector3 NoiseOffsets;  ///< metres in camera space added while the noise plays, at full strength

    template <class V>
    void VisitFields(V& visit) {
        visit("SecondaryNoise", SecondaryNoise);
        visit("AmplitudeGain", AmplitudeGain);
        visit("FrequencyGain", FrequencyGain);
        visit("Duration", Duration);
        visit("NoiseOffsets", NoiseOffsets);
    }
};

/// Put on a virtual camera, it moves the camera by the impulses it hears.
class ImpulseListener : public Component {
public:
    float Gain = 1;               ///< factor on every impulse heard, >= 0
    bool Use2DDistance = false;   ///< true: distance to the source ignores height
    bool UseCameraSpace = true;   ///< true: impulse directions are taken in the camera's own axes
    bool ApplyAfterNoise = true;  ///< true: moves the camera after its noise stage
    int ChannelMask = 1;          ///< bits of the channels it hears
    ImpulseReaction Reaction;     ///< the noise each impulse heard sets off

    /// The displacement for a camera at `position` now (position and rotation in degrees).
    void Displacement(Vector3 cameraPosition, Quaternion cameraRotation, Vector3& position,
                      Vector3& rotation) const;

    template <class V>
    void VisitFields(V& visit) {
        visit("Gain", Gain);
        visit("Use2DDistance", Use2DDistance);
        visit("UseCameraSpace", UseCameraSpace);
        visit("ApplyAfterNoise", ApplyAfterNoise);
        visit("ChannelMask", ChannelMask);
        visit("Reaction", Reaction);
    }
};

/// The impulses under way, on the camera system's own clock (real time, so shakes finish during a pause).
class CameraImpulses {
public:
    static double Now();
    /// Impulses still shaking a camera or still heard by a listener's reaction.
    static size_t ActiveCount();
    static void Reset();
};

}  // namespace Engine
