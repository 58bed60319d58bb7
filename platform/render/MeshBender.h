#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"

namespace Engine {

class Mesh;
class MeshFilter;
class Spline;

/// Bends a source mesh along a spline and hands the result to the mesh filter of its own object (made
/// when missing), which the window draws. The source, once rotated and scaled, runs along its own z
/// axis; its x and y span the cross-section, laid out across the spline's tangent with the spline's up
/// and scaled by the spline's node scales. The result is in this object's local space, taken from the
/// spline's at the moment of computing (the jet keeps the bender on a child at the spline's origin).
class MeshBender : public Component {
public:
    enum class FillingMode {
        Once = 0,               ///< the mesh at its own length from the interval's start
        StretchToInterval = 1,  ///< the mesh stretched from the interval's start to its end
    };

    MeshBender();
    ~MeshBender() override;

    /// `rotation` and `scale` are applied to the source before bending; null bends nothing.
    void SetSource(const Mesh* mesh, Quaternion rotation = Quaternion::Identity(),
                   Vector3 scale = Vector3::One());
    void SetMode(FillingMode mode);
    FillingMode Mode() const { return mode; }
    /// The stretch of `spline` to fill, by distance from its first node (local units).
    void SetInterval(Spline* spline, float startDistance, float endDistance);
    float IntervalStart() const { return intervalStart; }
    float IntervalEnd() const { return intervalEnd; }

    /// Computes again when the source, mode, interval or spline changed since the last computation.
    void ComputeIfNeeded();
    /// Computes now.
    void Compute();

    /// The bent mesh (also the mesh filter's); empty until the first computation.
    const Mesh& Result() const { return *result; }
    /// How many computations have run: lets callers see that a still input costs nothing.
    int ComputeCount() const { return computeCount; }

    void Awake() override;

    template <class V>
    void VisitFields(V&) {}

private:
    void AttachResult();

    std::shared_ptr<Mesh> result;
    const Mesh* source = nullptr;
    Quaternion sourceRotation;
    Vector3 sourceScale{1, 1, 1};
    FillingMode mode = FillingMode::StretchToInterval;
    Ref<Spline> spline;
    float intervalStart = 0;  // local units along the spline
    float intervalEnd = 0;    // local units along the spline
    bool dirty = true;
    uint64_t computedSplineVersion = 0;
    int computeCount = 0;
};

}  // namespace Engine
