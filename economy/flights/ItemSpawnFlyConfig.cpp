/*
 * Flies a pooled instance through three points in two phases, with one factor covering both: up to
 * 1 for the first leg, above 1 for the second. A new flight is recorded, has its points read and
 * is placed at the start. Each update then moves the factor, and `Apply` picks the leg, curves and
 * points from it. Nothing but the record carries over between frames.
 */
#include "economy/flights/ItemSpawnFlyConfig.h"

#include "economy/flights/FlightPoint.h"
#include "economy/flights/FlightRecords.h"
#include "economy/flights/FlightStep.h"
#include "platform/core/Time.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(ItemSpawnFlyConfig);

const ItemSpawnFlyConfig& ItemSpawnFlyConfig::Default() {
    // Built on the first call and shared by every later caller.
    static const ItemSpawnFlyConfig defaults;
    return defaults;
}

void ItemSpawnFlyConfig::SpawnNew(std::vector<FlyData>& list, const FlyOptions& options) const {
    Engine::SceneObject* instance = FlightRecords::PopVisual(options.VisualTemplate);
    if (instance == nullptr) {
        return;
    }
    FlyData& data = FlightRecords::Add(list, options, *instance);
    // Read every point once, so a frame destroyed before its phase still leaves a sensible point.
    FlightPointNow(options.Transform1, options.Offset1, data.LastPoint1);
    FlightPointNow(options.Transform2, options.Offset2, data.LastPoint2);
    FlightPointNow(options.Transform3, options.Offset3, data.LastPoint3);
    Apply(data);
}

void ItemSpawnFlyConfig::UpdateDatas(std::vector<FlyData>& list) const {
    UpdateDatas(list, Engine::Time::DeltaTime());
}

void ItemSpawnFlyConfig::UpdateDatas(std::vector<FlyData>& list, float deltaTime) const {
    // One step a frame: phase one stops exactly at 1, phase two begins with the next frame.
    const auto next = [&](const FlyData& data) {
        const float scale = data.Options.TimeScale;
        // With `fly1Time` 0.5, a factor of 0.9 and a 0.1 s frame, 0.9 + 0.2 is cut to 1, so the
        // turning point is always shown. The next such frame, with `fly2Time` 0.35, gives about
        // 1.29. The clamp also turns the infinite step of a zero-length first phase into 1.
        return data.Factor < 1 ? Engine::Mathf::Clamp01(data.Factor + FlightStep(deltaTime, fly1Time, scale))
                               : data.Factor + FlightStep(deltaTime, fly2Time, scale);
    };
    // Only a factor above 2 lands; one of exactly 2 is still placed and lands on the next running
    // frame.
    FlightRecords::Step(list, 2.0f, next, [this](FlyData& data) { Apply(data); });
}

void ItemSpawnFlyConfig::Apply(FlyData& data) const {
    Engine::SceneObject* instance = data.VisualTransform.Get();
    if (instance == nullptr) {
        return;
    }
    const FlyOptions& options = data.Options;
    const float factor = data.Factor;
    Engine::Vector3 position;
    Engine::Vector3 euler;
    float scale = 0;
    if (factor <= 0) {
        position = FlightPointNow(options.Transform1, options.Offset1, data.LastPoint1);
        euler = options.Rotation1;
        scale = scale1Curve.Evaluate(0);
    } else if (factor <= 1) {
        // Only the points of the current leg are refreshed. The third keeps its starting value
        // until phase two reads it.
        const Engine::Vector3 p1 = FlightPointNow(options.Transform1, options.Offset1, data.LastPoint1);
        const Engine::Vector3 p2 = FlightPointNow(options.Transform2, options.Offset2, data.LastPoint2);
        position = p1 + (p2 - p1) * move1Curve.Evaluate(factor);
        euler = options.Rotation1 + (options.Rotation2 - options.Rotation1) * rotate1Curve.Evaluate(factor);
        // Factor 1 belongs to this phase, so the turning point takes its scale from the end of
        // `scale1Curve`.
        scale = scale1Curve.Evaluate(factor);
    } else if (factor < 2) {
        // Brings the second leg back to 0..1 for its curves, so 1.25 becomes 0.25.
        const float f = factor - 1;
        const Engine::Vector3 p2 = FlightPointNow(options.Transform2, options.Offset2, data.LastPoint2);
        const Engine::Vector3 p3 = FlightPointNow(options.Transform3, options.Offset3, data.LastPoint3);
        position = p2 + (p3 - p2) * move2Curve.Evaluate(f);
        // The turn is finished in phase one, and the second leg holds the end orientation.
        euler = options.Rotation2;
        // The default curve runs from 1 to 0, shrinking the item away as it nears the landing
        // point.
        scale = scale2Curve.Evaluate(f);
    } else {
        position = FlightPointNow(options.Transform3, options.Offset3, data.LastPoint3);
        euler = options.Rotation2;
        scale = scale2Curve.Evaluate(1);
    }
    Engine::Transform& transform = instance->GetTransform();
    transform.SetPositionAndRotation(position, Engine::Quaternion::Euler(euler));
    transform.SetLocalScale(Engine::Vector3(scale, scale, scale));
}

}  // namespace MainProject
