#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/Reflected.h"

namespace Engine {

/// A moment of a clip that calls a method by name on the components of the animator's object.
struct AnimationEvent {
    float Time = 0;                   ///< seconds from the clip's start, 0..the clip's length
    std::string Function;             ///< name of a data-callable method (`TOWNHOLD_METHOD`)
    const Asset* Argument = nullptr;  ///< asset handed to the method; null for a call without one

    template <class V>
    void VisitFields(V& visit) {
        visit("time", Time);
        visit("function", Function);
        visit("argument", Argument);
    }
};

/// One key of a clip curve.
struct ClipKey {
    float Time = 0;            ///< seconds from the clip's start, 0..the clip's length
    std::vector<float> Value;  ///< [x, y, z] for a position or scale, Euler degrees [x, y, z] for a rotation,
                               ///< [0 or 1] for the switch

    template <class V>
    void VisitFields(V& visit) {
        visit("time", Time);
        visit("value", Value);
    }
};

/// Keyed values of one property of the animator's object or of a child of it.
struct ClipCurve {
    std::string Path;  ///< child names separated by '/' below the animator's object; "" for the object itself
    std::string Property;  ///< "localPosition", "localRotation", "localScale" or "active"
    std::vector<ClipKey>
        Keys;  ///< in any order; values between keys are linear, the switch holds the last key

    template <class V>
    void VisitFields(V& visit) {
        visit("path", Path);
        visit("property", Property);
        visit("keys", Keys);
    }
};

enum class ClipProperty { LocalPosition, LocalRotation, LocalScale, Active };

/// A checked curve, ready to sample.
struct SampledCurve {
    std::string Path;                                     ///< as authored
    ClipProperty Property = ClipProperty::LocalPosition;  ///< what the values drive
    std::vector<float> Times;                             ///< key times, seconds, ascending
    std::vector<Vector3>
        Values;  ///< one per key: position or scale, Euler degrees, or the switch (0 or 1) in x

    Vector3 Vector(float time) const;
    Quaternion Rotation(float time) const;
    bool Active(float time) const;
};

/// A timed piece of animation (JSON asset): a length, whether it loops, timed events and keyed curves.
class AnimationClip : public Asset {
public:
    float Length = 1;                    ///< seconds, >= 0
    bool Loop = false;                   ///< true: starts over at its end; false: holds its last pose
    std::vector<AnimationEvent> Events;  ///< in any order
    std::vector<ClipCurve> Curves;

    template <class V>
    void VisitFields(V& visit) {
        visit("length", Length);
        visit("loop", Loop);
        visit("events", Events);
        visit("curves", Curves);
    }

    /// The clip as animators play it: events sorted by time (authoring order among equal times), curves
    /// checked. Built on first use; each fault in the data writes one error line then and is left out.
    struct Checked {
        std::vector<AnimationEvent> Events;  ///< ascending by time
        std::vector<SampledCurve> Curves;
    };
    const Checked& Playable() const;

private:
    mutable std::unique_ptr<Checked> checked;  // the asset stays read-only; this is a cache of it
};

}  // namespace Engine
