/*
 * Turns a chain of nodes into cubic curves and finds points on them by distance. The setters call
 * Changed(), which bumps the version and marks the measured table stale. Length() and
 * SampleAtDistance() call Measure() first, which rebuilds the table only when stale; sampling then
 * searches it, converts the distance to a curve parameter and hands that to Evaluate(). The table
 * is a mutable cache filled from const methods, so concurrent const calls need outside locking.
 */
#include "platform/render/Spline.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"

namespace Engine {

TOWNHOLD_COMPONENT(Spline);

Spline::Spline() {
    // A straight metre along forward until data or code says otherwise.
    SplineNode start;
    start.Direction = {0, 0, 0.5f};
    SplineNode end;
    end.Position = {0, 0, 1};
    // Mirrored about the end position, z = 1.5 becomes an arrival control point at 0.5, the same
    // as the start's, so the curve stays straight.
    end.Direction = {0, 0, 1.5f};
    nodes = {start, end};
}

void Spline::SetNodes(std::vector<SplineNode> value) {
    nodes = std::move(value);
    Changed();
}

bool Spline::CheckIndex(int index) const {
    if (index >= 0 && index < NodeCount()) {
        return true;
    }
    Log::Error("[Spline] '" + GetObject().Name() + "' has no node " + std::to_string(index));
    return false;
}

void Spline::SetNodePosition(int index, Vector3 position) {
    if (CheckIndex(index)) {
        // Direction is a point of its own and stays where it is, so moving only the position also
        // reshapes the curve at this node.
        nodes[static_cast<size_t>(index)].Position = position;
        Changed();
    }
}

void Spline::SetNodeDirection(int index, Vector3 direction) {
    if (CheckIndex(index)) {
        nodes[static_cast<size_t>(index)].Direction = direction;
        Changed();
    }
}

void Spline::SetNodeUp(int index, Vector3 up) {
    if (CheckIndex(index)) {
        nodes[static_cast<size_t>(index)].Up = up;
        Changed();
    }
}

void Spline::SetNodeScale(int index, Vector2 scale) {
    if (CheckIndex(index)) {
        nodes[static_cast<size_t>(index)].Scale = scale;
        Changed();
    }
}

void Spline::Refresh() {
    Changed();
    Measure();
}

void Spline::Changed() {
    ++version;
    measuredValid = false;
}

// Cubic Bezier in Bernstein form. The caller keeps `curve` within 0 to NodeCount() - 2, since
// nothing is checked here. The derivative is by t and not of unit length.
void Spline::Evaluate(int curve, float t, Vector3& location, Vector3& derivative) const {
    const SplineNode& from = nodes[static_cast<size_t>(curve)];
    const SplineNode& to = nodes[static_cast<size_t>(curve) + 1];
    const Vector3 p0 = from.Position;
    const Vector3 p1 = from.Direction;
    const Vector3 p2 = to.Position * 2.0f - to.Direction;
    const Vector3 p3 = to.Position;
    const float u = 1.0f - t;
    location = p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
    derivative = (p1 - p0) * (3.0f * u * u) + (p2 - p1) * (6.0f * u * t) + (p3 - p2) * (3.0f * t * t);
}

void Spline::Measure() const {
    if (measuredValid) {
        return;
    }
    // Set before the early return so that a chain without curves also counts as measured, with
    // length 0.
    measuredValid = true;
    measured.clear();
    length = 0;
    const int curves = NodeCount() - 1;
    if (curves < 1) {
        return;
    }
    measured.reserve(static_cast<size_t>(curves) * (SAMPLES_PER_CURVE + 1));
    for (int curve = 0; curve < curves; ++curve) {
        Vector3 previous;
        Vector3 unused;
        Evaluate(curve, 0, previous, unused);
        // Each curve stores its own t = 0 point, so with two curves entries 32 and 33 share a
        // distance but hold t = 1 and t = 0.
        measured.push_back({0, length});
        for (int i = 1; i <= SAMPLES_PER_CURVE; ++i) {
            const float t = static_cast<float>(i) / SAMPLES_PER_CURVE;
            Vector3 point;
            Evaluate(curve, t, point, unused);
            length += Vector3::Distance(previous, point);
            measured.push_back({t, length});
            previous = point;
        }
    }
}

float Spline::Length() const {
    Measure();
    return length;
}

CurveSample Spline::SampleAtDistance(float distance) const {
    Measure();
    CurveSample sample;
    if (NodeCount() < 2) {
        if (!nodes.empty()) {
            sample.Location = nodes.front().Position;
            sample.Tangent = (nodes.front().Direction - nodes.front().Position).Normalized();
            sample.Up = nodes.front().Up.Normalized();
            sample.Scale = nodes.front().Scale;
        }
        return sample;
    }
    // The search below skips entry 0, so even distance 0 lands on entry 1 and there is an entry
    // before it to serve as the lower end.
    const float clamped = Mathf::Clamp(distance, 0.0f, length);
    // The first measured point at or past the distance; its curve is the one we are on.
    const auto after = std::lower_bound(measured.begin() + 1, measured.end(), clamped,
                                        [](const CurvePoint& point, float d) { return point.distance < d; });
    const size_t index =
        after == measured.end() ? measured.size() - 1 : static_cast<size_t>(after - measured.begin());
    const size_t perCurve = SAMPLES_PER_CURVE + 1;
    // Entry 40 is point 7 of curve 1: 40 / 33 = 1 and 40 % 33 = 7.
    size_t curve = index / perCurve;
    size_t inCurve = index % perCurve;
    if (inCurve == 0) {
        // A curve's first point shares its distance with the previous curve's last one.
        --curve;
        inCurve = SAMPLES_PER_CURVE;
    }
    const CurvePoint& high = measured[curve * perCurve + inCurve];
    const CurvePoint& low = measured[curve * perCurve + inCurve - 1];
    const float span = high.distance - low.distance;
    // Coincident points give a zero span, hence the guard. For 2.1 between 2.0 and 2.4 the
    // fraction is 0.25, a quarter of the way between the two t values.
    const float fraction = span > 0.0f ? (clamped - low.distance) / span : 0.0f;
    const float t = Mathf::Clamp01(low.t + (high.t - low.t) * fraction);

    Vector3 derivative;
    Evaluate(static_cast<int>(curve), t, sample.Location, derivative);
    const SplineNode& from = nodes[curve];
    const SplineNode& to = nodes[curve + 1];
    sample.Tangent = derivative.Normalized();
    if (sample.Tangent == Vector3::Zero()) {
        // Control points on top of each other: travel along the chord.
        sample.Tangent = (to.Position - from.Position).Normalized();
    }
    if (sample.Tangent == Vector3::Zero()) {
        sample.Tangent = Vector3::Forward();
    }
    // Each up is normalized first so that its length does not weight the blend, which follows t
    // and not distance.
    sample.Up = Vector3::Lerp(from.Up.Normalized(), to.Up.Normalized(), t).Normalized();
    sample.Scale = Vector2::Lerp(from.Scale, to.Scale, t);
    sample.Distance = clamped;
    return sample;
}

}  // namespace Engine
