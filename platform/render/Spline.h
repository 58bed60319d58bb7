#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"

namespace Engine {

/// One node of a spline, in the spline object's local space. The curve leaves the node toward
/// `Direction` and arrives at it from the mirror image of `Direction` about `Position`, so a node's
/// direction is a control point, not a vector.
struct SplineNode {
    Vector3 Position;            ///< local units
    Vector3 Direction{0, 0, 1};  ///< local point the curve heads for when it leaves the node
    Vector3 Up{0, 1, 0};         ///< up axis of the bent mesh's cross-section here, any length > 0
    Vector2 Scale{1, 1};         ///< cross-section scale here (x across, y up), >= 0

    template <class V>
    void VisitFields(V& visit) {
        visit("Position", Position);
        visit("Direction", Direction);
        visit("Up", Up);
        visit("Scale", Scale);
    }
};

/// A point of the spline found by its distance from the first node.
struct CurveSample {
    Vector3 Location;    ///< local units
    Vector3 Tangent;     ///< unit direction of travel
    Vector3 Up;          ///< unit up axis, blended between the nodes' ups (not yet square to the tangent)
    Vector2 Scale;       ///< blended between the nodes' scales
    float Distance = 0;  ///< local units from the first node, clamped to [0, Length()]
};

/// A chain of cubic curves through its nodes, measured by arc length. The mesh bender stretches meshes
/// over it (the liquid jet keeps two nodes). Every node change bumps `Version()`, so a bender knows to
/// recompute; the lengths are measured again lazily.
class Spline : public Component {
public:
    /// Straight segments per curve used to measure the length and find distances.
    static constexpr int SAMPLES_PER_CURVE = 32;

    Spline();

    const std::vector<SplineNode>& Nodes() const { return nodes; }
    int NodeCount() const { return static_cast<int>(nodes.size()); }
    /// Replaces every node.
    void SetNodes(std::vector<SplineNode> value);

    /// The node setters ignore an index out of range, with an error line.
    void SetNodePosition(int index, Vector3 position);
    void SetNodeDirection(int index, Vector3 direction);
    void SetNodeUp(int index, Vector3 up);
    void SetNodeScale(int index, Vector2 scale);

    /// Local units along the whole chain; 0 with fewer than two nodes.
    float Length() const;
    /// The point at `distance` (clamped to the chain); the first node (or the origin) with fewer than
    /// two nodes.
    CurveSample SampleAtDistance(float distance) const;

    /// Measures the chain again now and counts as a change (a forced update).
    void Refresh();
    /// Bumped by every change of the nodes.
    uint64_t Version() const { return version; }

    template <class V>
    void VisitFields(V& visit) {
        visit("Nodes", nodes);
    }

private:
    struct CurvePoint {
        float t = 0;         // curve parameter, [0, 1]
        float distance = 0;  // from the chain's start
    };

    bool CheckIndex(int index) const;
    void Changed();
    void Measure() const;
    /// Location and derivative of curve `curve` at parameter t.
    void Evaluate(int curve, float t, Vector3& location, Vector3& derivative) const;

    std::vector<SplineNode> nodes;
    uint64_t version = 0;
    // Measured on demand: SAMPLES_PER_CURVE + 1 points per curve.
    mutable std::vector<CurvePoint> measured;
    mutable float length = 0;
    mutable bool measuredValid = false;
};

}  // namespace Engine
