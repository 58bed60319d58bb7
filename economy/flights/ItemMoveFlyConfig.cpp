/*
 * Flies an object from one point to another in a single phase, adding a lift on top of the
 * straight path. A new flight is recorded, has both points read and is placed at factor 0. Each
 * update then raises the factor, and `Apply` works out the pose afresh from it. The config itself
 * is not changed by a flight, so many records can share it.
 */
#include "economy/flights/ItemMoveFlyConfig.h"

#include "economy/flights/FlightPoint.h"
#include "economy/flights/FlightRecords.h"
#include "economy/flights/FlightStep.h"
#include "platform/core/Time.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(ItemMoveFlyConfig);

Engine::AnimationCurve ItemMoveFlyConfig::DefaultUpCurve() {
    return Engine::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
}

const ItemMoveFlyConfig& ItemMoveFlyConfig::Default() {
    static const ItemMoveFlyConfig defaults;
    return defaults;
}

void ItemMoveFlyConfig::SpawnNew(std::vector<FlyData>& list, const FlyOptions& options) const {
    if (Engine::SceneObject* instance = FlightRecords::PopVisual(options.VisualTemplate)) {
        FlyObject(instance->GetTransform(), list, options);
    }
}

void ItemMoveFlyConfig::FlyObject(Engine::Transform& target, std::vector<FlyData>& list,
                                  const FlyOptions& options) const {
    // This reference holds only until the list grows again, so it must not be kept.
    FlyData& data = FlightRecords::Add(list, options, target.GetObject());
    // Reading both points now gives each a fallback should its frame be destroyed before the next
    // reading.
    FlightPointNow(options.Transform1, options.Offset1, data.LastPoint1);
    FlightPointNow(options.Transform2, options.Offset2, data.LastPoint2);
    Apply(data);
}

void ItemMoveFlyConfig::UpdateDatas(std::vector<FlyData>& list) const {
    UpdateDatas(list, Engine::Time::DeltaTime());
}

void ItemMoveFlyConfig::UpdateDatas(std::vector<FlyData>& list, float deltaTime) const {
    FlightRecords::Step(
        list, 1.0f,
        [&](const FlyData& data) {
            // With `flyTime` 0.5, a frame of 0.1 s at time scale 1 adds 0.2. A `flyTime` of 0 adds
            // infinity, so the flight lands in its first running frame without being placed again.
            return data.Factor + FlightStep(deltaTime, flyTime, data.Options.TimeScale);
        },
        [this](FlyData& data) { Apply(data); });
}

void ItemMoveFlyConfig::Apply(FlyData& data) const {
    Engine::SceneObject* instance = data.VisualTransform.Get();
    // The object is gone, but its record keeps advancing until `Step` drops it past the end.
    if (instance == nullptr) {
        return;
    }
    const FlyOptions& options = data.Options;
    const float factor = data.Factor;
    Engine::Vector3 position;
    Engine::Vector3 euler;
    float scale = 0;
    // Read again on each placement, so the path bends towards a landing frame that moves.
    const Engine::Vector3 p2 = FlightPointNow(options.Transform2, options.Offset2, data.LastPoint2);
    if (factor <= 1) {
        const Engine::Vector3 p1 = FlightPointNow(options.Transform1, options.Offset1, data.LastPoint1);
        position = p1 + (p2 - p1) * moveCurve.Evaluate(factor) + options.UpHeight * upCurve.Evaluate(factor);
        // Blends the Euler angles as plain numbers, not along the shortest turn: halfway from 350
        // to 10 degrees is 180, not 0.
        euler = options.Rotation1 + (options.Rotation2 - options.Rotation1) * rotateCurve.Evaluate(factor);
        scale = scaleCurve.Evaluate(factor);
    } else {
        position = p2 + options.UpHeight * upCurve.Evaluate(1);
        euler = options.Rotation2;
        scale = scaleCurve.Evaluate(1);
    }
    Engine::Transform& transform = instance->GetTransform();
    transform.SetPositionAndRotation(position, Engine::Quaternion::Euler(euler));
    transform.SetLocalScale(Engine::Vector3(scale, scale, scale));
}

}  // namespace MainProject
