/*
 * Stores local poses and hierarchy links, and converts world reads and writes through the parent
 * chain. Pose writes end in Moved, which walks down the subtree to report watched transforms. That
 * walk skips branches whose watchedBelow is 0, so the count has to be corrected on all ancestors
 * whenever a key is set or cleared or a parent changes. SetParent also keeps the scene's root list
 * in step, since an object without a parent is listed there if it has a scene.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace Engine {

Transform::~Transform() {
    // Ancestors may already be gone here, so only the watcher hears of it.
    if (watchKey != 0 && OnWatchedGone != nullptr) {
        OnWatchedGone(watchKey);
    }
}

// Swapping one nonzero key for another leaves the counts alone; only starting or stopping a watch
// changes them, by one here and on each ancestor.
void Transform::SetWatchKey(uint32_t key) {
    const bool was = watchKey != 0;
    const bool is = key != 0;
    watchKey = key;
    if (was != is) {
        const int delta = is ? 1 : -1;
        watchedBelow = static_cast<uint32_t>(static_cast<int>(watchedBelow) + delta);
        AddWatchedToAncestors(delta);
    }
}

void Transform::AddWatchedToAncestors(int delta) {
    for (Transform* at = parent; at != nullptr; at = at->parent) {
        at->watchedBelow = static_cast<uint32_t>(static_cast<int>(at->watchedBelow) + delta);
    }
}

void Transform::ReportWatchedMoves() const {
    if (OnWatchedMoved == nullptr) {
        return;
    }
    if (watchKey != 0) {
        OnWatchedMoved(watchKey);
        // The count includes this transform, so 1 means it is the only one watched in its subtree.
        if (watchedBelow == 1) {
            // Nothing watched below: the children need not be visited.
            return;
        }
    }
    for (const Transform* child : children) {
        if (child->watchedBelow != 0) {
            child->ReportWatchedMoves();
        }
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) {
        return;
    }
    // A cycle would keep loops such as the one in Root from ever ending.
    if (newParent == this || (newParent != nullptr && newParent->IsChildOf(*this))) {
        Log::Error("[Transform] Cannot parent '" + owner->Name() + "' under its own descendant");
        return;
    }
    // The world pose has to be read before the links change, as it is computed from the old parent
    // chain.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();

    Scene* oldScene = owner->scene;
    // The whole subtree's count leaves the old ancestors while `parent` still points at them, and
    // joins the new ones once it has been switched.
    AddWatchedToAncestors(-static_cast<int>(watchedBelow));
    if (parent != nullptr) {
        std::erase(parent->children, this);
    } else if (oldScene != nullptr) {
        oldScene->RemoveRoot(*owner);
    }
    parent = newParent;
    AddWatchedToAncestors(static_cast<int>(watchedBelow));
    // Detaching to no parent stays in the old scene, so TakeSubtree below runs only for a parent
    // in another scene.
    Scene* newScene = newParent != nullptr ? newParent->owner->scene : oldScene;
    if (newParent != nullptr) {
        newParent->children.push_back(this);
    } else if (newScene != nullptr) {
        newScene->AddRoot(*owner);
    }
    if (oldScene != nullptr && newScene != nullptr && oldScene != newScene) {
        newScene->TakeSubtree(*owner);
    }

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = parent != nullptr ? parent->LossyScale() : Vector3::One();
        // Undoes the parent's scale per axis: world 6 under a parent scale of 2 gives local 3. On
        // an axis where the parent's scale is 0 the world value is kept, avoiding a division by
        // zero.
        auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale = Vector3(divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                             divide(worldScale.z, parentScale.z));
    }
    // Needed even when the local pose was kept, because a new parent changes the world pose.
    Moved();
    // Comes last so that hooks run from here see the new links and pose.
    Lifecycle::OnActiveChanged(*owner);
}

Transform& Transform::Root() {
    Transform* at = this;
    while (at->parent != nullptr) {
        at = at->parent;
    }
    return *at;
}

// Starts at this transform, so each one counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* at = this; at != nullptr; at = at->parent) {
        if (at == &other) {
            return true;
        }
    }
    return false;
}

// Matches one name per level among direct children, and the first of several equal names wins.
// "Body/Arm" looks for Body here, then Arm under it; a missing name gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at != nullptr) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : at->children) {
            if (child->owner->Name() == name) {
                next = child;
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path never leaves the start, and that gives null instead of this transform.
    return const_cast<Transform*>(at == this ? nullptr : at);
}

int Transform::SiblingIndex() const {
    const std::vector<Transform*>* siblings = parent != nullptr ? &parent->children : nullptr;
    if (siblings != nullptr) {
        return static_cast<int>(std::find(siblings->begin(), siblings->end(), this) - siblings->begin());
    }
    if (owner->scene == nullptr) {
        return 0;
    }
    const auto& roots = owner->scene->RootObjects();
    return static_cast<int>(std::find(roots.begin(), roots.end(), owner) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent != nullptr) {
        std::erase(parent->children, this);
        const int count = static_cast<int>(parent->children.size());
        // Counted after the removal, so `index` is the final place: moving A to 2 in A, B, C gives
        // B, C, A. Negative or too large means last.
        const int at = index < 0 || index > count ? count : index;
        parent->children.insert(parent->children.begin() + at, this);
    } else if (owner->scene != nullptr) {
        owner->scene->RemoveRoot(*owner);
        owner->scene->AddRoot(*owner, index);
    }
}

Vector3 Transform::Position() const {
    return parent != nullptr ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    localPosition = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    Moved();
}

Quaternion Transform::Rotation() const {
    return parent != nullptr ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
    // World rotation is parent * local, so the parent's inverse goes on the left to solve for
    // local.
    SetLocalRotation(parent != nullptr ? Quaternion::Inverse(parent->Rotation()) * world : world);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    // Both from the parent's pose, which neither changes: one report of the move covers them.
    localPosition = parent != nullptr ? parent->InverseTransformPoint(position) : position;
    localRotation =
        (parent != nullptr ? Quaternion::Inverse(parent->Rotation()) * rotation : rotation).Normalized();
    Moved();
}

Vector3 Transform::LossyScale() const {
    // Multiplies axis by axis up the chain: a parent scale of (2, 1, 1) and a local one of (3, 1,
    // 1) give (6, 1, 1).
    return parent != nullptr ? Vector3::Scale(parent->LossyScale(), localScale) : localScale;
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    const Vector3 direction = worldPoint - Position();
    // A point at this very position gives no direction to face, so the rotation stays.
    if (direction.SqrMagnitude() > 0) {
        SetRotation(Quaternion::LookRotation(direction, worldUp));
    }
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
    // The local matrix is on the right, so a point passes through this transform first and the
    // root last.
    return parent != nullptr ? parent->LocalToWorldMatrix() * local : local;
}

}  // namespace Engine
