#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math/Matrix4x4.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"

namespace Engine {

class SceneObject;

/// Position, rotation and scale of one scene object, relative to its parent, and the hierarchy links.
/// World values are derived from the parent chain on every read, so they stay valid on inactive objects.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner(&owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetObject() const { return *owner; }

    Transform* Parent() const { return parent; }
    /// Keeps the world pose unless `worldPositionStays` is false (then the local pose is kept).
    /// Moving under an active or inactive parent runs the matching hooks before it returns.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& Root();
    bool IsChildOf(const Transform& other) const;

    const std::vector<Transform*>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform& GetChild(int index) const { return *children[static_cast<size_t>(index)]; }
    /// Finds a descendant by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }

    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 value) {
        localPosition = value;
        Moved();
    }
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion value) {
        localRotation = value.Normalized();
        Moved();
    }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 value) {
        localScale = value;
        Moved();
    }
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    /// World scale, ignoring any skew a rotated parent's uneven scale would add.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }
    void SetUp(Vector3 direction) { SetRotation(Quaternion::FromToRotation(Vector3::Up(), direction)); }

    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::Up());
    void Translate(Vector3 worldOffset) { SetPosition(Position() + worldOffset); }
    /// Rotates by Euler degrees about the object's own axes.
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(localRotation * Quaternion::Euler(eulerDegrees)); }

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint3x4(local); }
    Vector3 InverseTransformPoint(Vector3 world) const {
        return WorldToLocalMatrix().MultiplyPoint3x4(world);
    }
    /// Rotation only, no scale.
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(Rotation()) * world; }
    /// Rotation and scale.
    Vector3 TransformVector(Vector3 local) const { return LocalToWorldMatrix().MultiplyVector(local); }
    Vector3 InverseTransformVector(Vector3 world) const { return WorldToLocalMatrix().MultiplyVector(world); }

    /// Watching, for spatial indexes: a watched transform reports every change of its world pose (its
    /// own or any ancestor's, reparenting included) through `OnWatchedMoved`, and its end through
    /// `OnWatchedGone`, with the watcher's key (nonzero; 0 stops watching). Unwatched subtrees cost one
    /// test per write.
    void SetWatchKey(uint32_t key);
    uint32_t WatchKey() const { return watchKey; }
    static inline void (*OnWatchedMoved)(uint32_t key) = nullptr;
    static inline void (*OnWatchedGone)(uint32_t key) = nullptr;

private:
    friend class SceneObject;
    friend class Scene;
    friend class Lifecycle;
    friend class SceneManager;

    SceneObject* owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale{1, 1, 1};
    uint32_t watchKey = 0;
    uint32_t watchedBelow = 0;  // watched transforms in this subtree, itself included

    void Moved() {
        if (watchedBelow != 0) {
            ReportWatchedMoves();
        }
    }
    void ReportWatchedMoves() const;
    void AddWatchedToAncestors(int delta);
};

}  // namespace Engine
