#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/Reflected.h"
#include "platform/data/Template.h"
#include "platform/tween/AnimationCurve.h"

namespace MainProject {

/// The one-phase item flight between two points with a lift: items a factory's pile hands to the player.
class ItemMoveFlyConfig : public Engine::Asset {
public:
    /// Where one flight goes.
    struct FlyOptions {
        const Engine::Template* VisualTemplate = nullptr;  ///< what flies; none: no new instance
        /// The frames of the two points; an empty one makes its offset a world point.
        Engine::Ref<Engine::SceneObject> Transform1;
        Engine::Ref<Engine::SceneObject> Transform2;
        Engine::Vector3 Offset1;    ///< start, units, local to `Transform1` when given
        Engine::Vector3 Offset2;    ///< landing point, units, local to `Transform2` when given
        Engine::Vector3 Rotation1;  ///< start orientation, Euler degrees
        Engine::Vector3 Rotation2;  ///< end orientation, Euler degrees
        Engine::Vector3 UpHeight;   ///< the lift at the top of the arc, units
        float TimeScale = 1;        ///< speed factor; not above 0 counts as 1
    };

    /// One running flight.
    struct FlyData {
        FlyOptions Options;
        Engine::Ref<Engine::SceneObject> VisualTransform;  ///< the flying object
        float Factor = 0;                                  ///< 0..1
        Engine::Vector3 LastPoint1, LastPoint2;            ///< the points as last read
    };

    static constexpr float DEFAULT_FLY_TIME = 0.5f;

    Engine::AnimationCurve moveCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);  ///< path fraction
    Engine::AnimationCurve upCurve = DefaultUpCurve();  ///< lift factor on `UpHeight`
    Engine::AnimationCurve scaleCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);   ///< uniform scale
    Engine::AnimationCurve rotateCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);  ///< rotation blend
    float flyTime = DEFAULT_FLY_TIME;  ///< seconds of game time at time scale 1; <= 0: instant

    template <class V>
    void VisitFields(V& visit) {
        visit("moveCurve", moveCurve);
        visit("upCurve", upCurve);
        visit("scaleCurve", scaleCurve);
        visit("rotateCurve", rotateCurve);
        visit("flyTime", flyTime);
    }

    /// Starts a flight of a pooled instance, placed at its start at once; nothing without a template.
    void SpawnNew(std::vector<FlyData>& list, const FlyOptions& options) const;
    /// Flies an existing object (no instance is taken), placed at its start at once.
    void FlyObject(Engine::Transform& target, std::vector<FlyData>& list, const FlyOptions& options) const;
    /// Advances every flight by the frame step; finished ones go back to the pool.
    void UpdateDatas(std::vector<FlyData>& list) const;
    void UpdateDatas(std::vector<FlyData>& list, float deltaTime) const;
    /// Places the flight's object for its factor.
    void Apply(FlyData& data) const;

    /// Keys (0, 0), (0.5, 1), (1, 0), all flat.
    static Engine::AnimationCurve DefaultUpCurve();
    /// The flight with every default, for a service whose asset is missing.
    static const ItemMoveFlyConfig& Default();
};

}  // namespace MainProject
