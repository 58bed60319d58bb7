/*
 * Rebuilds one result mesh in place from a source mesh, a spline interval and a mode, and shares
 * it with the object's mesh filter. The setters only record inputs and mark them dirty; the work
 * waits for Compute, called directly or through ComputeIfNeeded, which also watches the spline's
 * version. Each source vertex becomes the result vertex of the same index, so texture coordinates
 * and triangles carry over unchanged.
 */
#include "platform/render/MeshBender.h"

#include <limits>

#include "platform/core/SceneObject.h"
#include "platform/core/math/Matrix4x4.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/Spline.h"

namespace Engine {

TOWNHOLD_COMPONENT(MeshBender);

MeshBender::MeshBender() : result(std::make_shared<Mesh>()) {}

MeshBender::~MeshBender() = default;

void MeshBender::Awake() {
    AttachResult();
}

// Compute calls this again each time, so a filter that was given another mesh since gets this one
// back. The comparison avoids setting the same mesh anew.
void MeshBender::AttachResult() {
    MeshFilter& filter = GetObject().GetOrAddComponent<MeshFilter>();
    if (filter.GeneratedMesh() != result.get()) {
        filter.SetGeneratedMesh(result);
    }
}

void MeshBender::SetSource(const Mesh* mesh, Quaternion rotation, Vector3 scale) {
    source = mesh;
    sourceRotation = rotation;
    sourceScale = scale;
    // Set even for the same pointer, so calling SetSource again forces a rebuild after the
    // source's contents changed.
    dirty = true;
}

void MeshBender::SetMode(FillingMode value) {
    if (value != mode) {
        mode = value;
        dirty = true;
    }
}

void MeshBender::SetInterval(Spline* value, float startDistance, float endDistance) {
    if (spline.Get() != value || startDistance != intervalStart || endDistance != intervalEnd) {
        spline = value;
        intervalStart = startDistance;
        intervalEnd = endDistance;
        dirty = true;
    }
}

void MeshBender::ComputeIfNeeded() {
    const Spline* along = spline.Get();
    if (dirty || (along != nullptr && along->Version() != computedSplineVersion)) {
        Compute();
    }
}

void MeshBender::Compute() {
    AttachResult();
    dirty = false;
    ++computeCount;
    Mesh& bent = *result;
    bent.Vertices.clear();
    bent.Normals.clear();
    bent.Uvs.clear();
    bent.Indices.clear();
    const Spline* along = spline.Get();
    computedSplineVersion = along != nullptr ? along->Version() : 0;
    // With nothing to bend the result stays empty, but its version still goes up so that the old
    // shape is replaced.
    if (source == nullptr || along == nullptr || source->Vertices.empty()) {
        bent.MarkChanged();
        return;
    }

    const size_t count = source->Vertices.size();
    std::vector<Vector3> placed(count);
    float minZ = std::numeric_limits<float>::max();
    float maxZ = std::numeric_limits<float>::lowest();
    for (size_t i = 0; i < count; ++i) {
        placed[i] = sourceRotation * Vector3::Scale(source->Vertices[i], sourceScale);
        minZ = Mathf::Min(minZ, placed[i].z);
        maxZ = Mathf::Max(maxZ, placed[i].z);
    }
    const float sourceLength = maxZ - minZ;
    // Samples come in the spline's local space; this takes them through world space into the
    // bender's.
    const Matrix4x4 toLocal =
        GetTransform().WorldToLocalMatrix() * along->GetTransform().LocalToWorldMatrix();
    const bool hasNormals = source->Normals.size() == count;

    bent.Vertices.resize(count);
    bent.Normals.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const Vector3 p = placed[i];
        // With source z from -1 to 3 and an interval from 2 to 10, a vertex at z = 1 lands at
        // distance 6 when stretched and at 4 otherwise. A source flat in z sits at the start,
        // which avoids dividing by zero.
        const float along01 = sourceLength > 0.0f ? (p.z - minZ) / sourceLength : 0.0f;
        const float distance = mode == FillingMode::StretchToInterval
                                   ? intervalStart + (intervalEnd - intervalStart) * along01
                                   : intervalStart + (p.z - minZ);
        const CurveSample sample = along->SampleAtDistance(distance);
        const Vector3 forward = sample.Tangent;
        Vector3 up = Vector3::ProjectOnPlane(sample.Up, forward).Normalized();
        if (up == Vector3::Zero()) {
            // Travelling along the up axis itself: any square axis keeps the cross-section whole.
            up = Vector3::ProjectOnPlane(Vector3::Forward(), forward).Normalized();
            // Zero here means the tangent lies along the forward axis, so the right axis is square
            // to it.
            if (up == Vector3::Zero()) {
                up = Vector3::ProjectOnPlane(Vector3::Right(), forward).Normalized();
            }
        }
        const Vector3 right = Vector3::Cross(up, forward);
        const Vector3 onSpline =
            sample.Location + right * (p.x * sample.Scale.x) + up * (p.y * sample.Scale.y);
        bent.Vertices[i] = toLocal.MultiplyPoint3x4(onSpline);
        const Vector3 n = hasNormals ? sourceRotation * source->Normals[i] : Vector3::Up();
        bent.Normals[i] = toLocal.MultiplyVector(right * n.x + up * n.y + forward * n.z).Normalized();
    }
    bent.Uvs = source->Uvs;
    bent.Indices = source->Indices;
    bent.MarkChanged();
}

}  // namespace Engine
