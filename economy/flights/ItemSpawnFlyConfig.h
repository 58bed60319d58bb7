#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/Reflected.h"
#include "platform/data/Template.h"
#include "platform/tween/AnimationCurve.h"

namespace MainProject {

/// The two-phase item flight through three points: items that spring out of a mined node and land on
/// the player's unit. The asset holds the curves; the records hold each flight.
class ItemSpawnFlyConfig : public Engine::Asset {
public:
    /// Where one flight goes.
    struct FlyOptions {
        const Engine::Template* VisualTemplate = nullptr;  ///< what flies; none: no flight
        /// The frames of the three points; an empty one makes its offset a world point.
        Engine::Ref<Engine::SceneObject> Transform1;
        Engine::Ref<Engine::SceneObject> Transform2;
        Engine::Ref<Engine::SceneObject> Transform3;
        Engine::Vector3 Offset1;    ///< start, units, local to `Transform1` when given
        Engine::Vector3 Offset2;    ///< turning point, units, local to `Transform2` when given
        Engine::Vector3 Offset3;    ///< landing point, units, local to `Transform3` when given
        Engine::Vector3 Rotation1;  ///< start orientation, Euler degrees
        Engine::Vector3 Rotation2;  ///< end orientation, Euler degrees
        float TimeScale = 1;        ///< speed factor; not above 0 counts as 1
    };

    /// One running flight.
    struct FlyData {
        FlyOptions Options;
        Engine::Ref<Engine::SceneObject> VisualTransform;    ///< the flying instance
        float Factor = 0;                                    ///< 0..1 phase one, 1..2 phase two
        Engine::Vector3 LastPoint1, LastPoint2, LastPoint3;  ///< the points as last read
    };

    static constexpr float DEFAULT_FLY1_TIME = 0.5f;
    static constexpr float DEFAULT_FLY2_TIME = 0.35f;

    Engine::AnimationCurve move1Curve =
        Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);  ///< path fraction, phase 1
    Engine::AnimationCurve move2Curve =
        Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);  ///< path fraction, phase 2
    Engine::AnimationCurve scale1Curve =
        Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);  ///< uniform scale, phase 1
    Engine::AnimationCurve scale2Curve =
        Engine::AnimationCurve::EaseInOut(0, 1, 1, 0);  ///< uniform scale, phase 2
    Engine::AnimationCurve rotate1Curve =
        Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);  ///< rotation blend, phase 1
    float fly1Time = DEFAULT_FLY1_TIME;  ///< seconds of game time of phase 1 at time scale 1; <= 0: instant
    float fly2Time = DEFAULT_FLY2_TIME;  ///< seconds of game time of phase 2 at time scale 1; <= 0: instant

    template <class V>
    void VisitFields(V& visit) {
        visit("move1Curve", move1Curve);
        visit("move2Curve", move2Curve);
        visit("scale1Curve", scale1Curve);
        visit("scale2Curve", scale2Curve);
        visit("rotate1Curve", rotate1Curve);
        visit("fly1Time", fly1Time);
        visit("fly2Time", fly2Time);
    }

    /// Starts a flight of a pooled instance, placed at its start at once; nothing without a template.
    void SpawnNew(std::vector<FlyData>& list, const FlyOptions& options) const;
    /// Advances every flight by the frame step; finished ones go back to the pool.
    void UpdateDatas(std::vector<FlyData>& list) const;
    void UpdateDatas(std::vector<FlyData>& list, float deltaTime) const;
    /// Places the flight's instance for its factor.
    void Apply(FlyData& data) const;

    /// The flight with every default, for a service whose asset is missing.
    static const ItemSpawnFlyConfig& Default();
};

}  // namespace MainProject
