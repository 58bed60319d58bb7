/*
 * Builds a ragdoll onto an existing hierarchy in two passes over the bone list. The first finds
 * each bone's object and gives it a shape and a body, recording the body by name and by position.
 * The second joins each body to its parent's. Faulty entries are logged and skipped, so a partly
 * wrong description still yields the parts that could be made.
 */
#include "platform/physics/ragdoll/RagdollDescription.h"

#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/joints/FixedJoint.h"
#include "platform/physics/joints/HingeJoint.h"
#include "platform/physics/layers/LayerMask.h"

namespace Engine {

TOWNHOLD_REFLECTED(RagdollDescription);

namespace {

/// The first object of that name at or below `at`, depth first in child order.
Transform* FindBone(Transform& at, const std::string& name) {
    if (at.GetObject().Name() == name) {
        return &at;
    }
    for (Transform* child : at.Children()) {
        if (Transform* found = FindBone(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Copies only the fields the chosen shape uses. A shape value outside the enum falls back to a
// capsule.
void AddShape(SceneObject& object, const RagdollBone& bone) {
    switch (bone.Shape) {
        case RagdollShape::Box: {
            BoxCollider& box = object.AddComponent<BoxCollider>();
            box.Center = bone.Center;
            box.Size = bone.Size;
            break;
        }
        case RagdollShape::Sphere: {
            SphereCollider& sphere = object.AddComponent<SphereCollider>();
            sphere.Center = bone.Center;
            sphere.Radius = bone.Radius;
            break;
        }
        case RagdollShape::Capsule:
        default: {
            CapsuleCollider& capsule = object.AddComponent<CapsuleCollider>();
            capsule.Center = bone.Center;
            capsule.Radius = bone.Radius;
            capsule.Height = bone.Height;
            capsule.Direction = bone.Direction;
            break;
        }
    }
}

// Sets only what is particular to each kind of joint; Build fills in the anchor, axis, connected
// body and break limits shared by them all. Returns null for None or an unknown kind, and the
// caller then leaves the bone loose.
Joint* AddJoint(SceneObject& object, const RagdollBone& bone) {
    switch (bone.Joint) {
        case RagdollJointKind::Character: {
            CharacterJoint& joint = object.AddComponent<CharacterJoint>();
            joint.SwingAxis = bone.SwingAxis;
            joint.LowTwistLimit = bone.LowTwistLimit;
            joint.HighTwistLimit = bone.HighTwistLimit;
            joint.Swing1Limit = bone.Swing1Limit;
            joint.Swing2Limit = bone.Swing2Limit;
            // The bone's single spring serves both twist and swing.
            joint.TwistSpring = bone.Spring;
            joint.SwingSpring = bone.Spring;
            return &joint;
        }
        case RagdollJointKind::Hinge: {
            HingeJoint& joint = object.AddComponent<HingeJoint>();
            // Limits are switched on here, so the authored angle range takes effect.
            joint.UseLimits = true;
            joint.Limits.Min = bone.MinAngle;
            joint.Limits.Max = bone.MaxAngle;
            return &joint;
        }
        case RagdollJointKind::Fixed:
            return &object.AddComponent<FixedJoint>();
        case RagdollJointKind::None:
        default:
            return nullptr;
    }
}

}  // namespace

RagdollParts RagdollDescription::Build(Transform& root) const {
    const std::string where = "[Ragdoll] '" + Name() + "' on '" + root.GetObject().Name() + "': ";
    // Stays -1 when the layer name is empty or unknown, and the bones then keep their own layers.
    // An unknown name does not stop the build.
    int layer = -1;
    if (!Layer.empty()) {
        layer = LayerMask::NameToLayer(Layer);
        if (layer < 0) {
            Log::Error(where + "no layer named '" + Layer + "'; the bones keep their layers");
        }
    }

    RagdollParts parts;
    std::unordered_map<std::string, Rigidbody*> bodies;
    for (const RagdollBone& bone : Bones) {
        Transform* transform = FindBone(root, bone.Name);
        // Of two entries with the same name the first is kept, so an object never gets a second
        // set of shape and body from this list.
        if (transform == nullptr || bodies.contains(bone.Name)) {
            Log::Error(where + (transform == nullptr ? "no bone named '" : "bone listed twice: '") +
                       bone.Name + "'; left out");
            // The null holds the bone's place: the second pass reads Bodies[i] for Bones[i], and
            // leaving it out would shift every later bone onto the wrong body.
            parts.Bodies.push_back(nullptr);
            continue;
        }
        SceneObject& object = transform->GetObject();
        if (layer >= 0) {
            object.SetLayer(layer);
        }
        // The shape goes first so the body wakes with its real centre of mass.
        AddShape(object, bone);
        // A body already on the object is reused and its settings overwritten, whereas the shape
        // above is always added.
        Rigidbody& body = object.GetOrAddComponent<Rigidbody>();
        body.Mass = bone.Mass;
        body.Drag = Drag;
        body.AngularDrag = AngularDrag;
        body.MaxAngularVelocity = MaxAngularVelocity;
        bodies.emplace(bone.Name, &body);
        parts.Bodies.push_back(&body);
    }

    // Joints wait until all bodies exist, because bones may be listed in any order and a child can
    // come before its parent.
    for (size_t i = 0; i < Bones.size(); ++i) {
        const RagdollBone& bone = Bones[i];
        Rigidbody* body = parts.Bodies[i];
        if (body == nullptr || bone.Parent.empty() || bone.Joint == RagdollJointKind::None) {
            continue;
        }
        const auto parent = bodies.find(bone.Parent);
        // A parent is unknown here if it is not listed, or if it was itself left out in the first
        // pass. A bone naming itself is refused too, as a joint needs two different bodies.
        if (parent == bodies.end() || parent->second == body) {
            Log::Error(where + "bone '" + bone.Name + "' hangs from unknown bone '" + bone.Parent +
                       "'; it gets no joint");
            continue;
        }
        Joint* joint = AddJoint(body->GetObject(), bone);
        if (joint == nullptr) {
            continue;
        }
        joint->ConnectedBody = parent->second;
        joint->Anchor = bone.Anchor;
        joint->Axis = bone.Axis;
        joint->BreakForce = bone.BreakForce.value_or(Joint::UNBREAKABLE);
        joint->BreakTorque = bone.BreakTorque.value_or(Joint::UNBREAKABLE);
        // Called once the connected body, anchor and axis are set, so the rest pose is taken with
        // the joint's final settings.
        joint->SetRestPose();
        // Joints has no placeholders, unlike Bodies, so the two do not share indices: a root with
        // two jointed children gives three bodies and two joints.
        parts.Joints.push_back(joint);
    }
    return parts;
}

}  // namespace Engine
