/*
 * Connects a unit or a camera brain to the output tracks of a director, and undoes the unit's part
 * afterwards. Binding walks the tracks and picks a target by track name or kind; unbinding repeats
 * the same tests, so a new sort of unit track has to be added to both walks. The unit also changes
 * its parent for the time in between.
 */
#include "levelscript/cutscene/TimelineBindings.h"

#include <string>

#include "frame/units/IUnit.h"
#include "levelscript/cutscene/UnitTimelineAsset.h"
#include "platform/anim/Animator.h"
#include "platform/camera/CameraBrain.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/cutscene/PlayableDirector.h"
#include "units/UnitObject.h"
#include "units/animation/IUnitAnimatorController.h"

namespace MainProject {
namespace {

// The track's own name plays no part here; the type and the kind must both match.
bool IsUnitTrack(const Engine::TrackInfo& track) {
    return track.Type == Engine::TrackKind::Game && track.Kind == UNIT_TIMELINE_TRACK;
}

Engine::Animator* VisualAnimator(UnitPart::IUnit& unit) {
    UnitPart::IUnitAnimatorController* controller = unit.UnitAnimatorController();
    return controller != nullptr ? controller->Animator() : nullptr;
}

}  // namespace

void TimelineExtensions::BindCharacter(Engine::PlayableDirector* director, UnitPart::IUnit* unit) {
    if (director == nullptr || unit == nullptr) {
        return;
    }
    Engine::SceneObject& root = unit->sceneObject();
    root.GetTransform().SetParent(&director->GetTransform(), true);
    for (const Engine::TrackInfo& track : director->OutputTracks()) {
        if (track.Name == CHARACTER_ROOT_TRACK) {
            Engine::Animator& animator = root.GetOrAddComponent<Engine::Animator>();
            // This also switches off an animator the unit already had, not just one added here.
            animator.SetEnabled(false);
            director->SetGenericBinding(track, &root);
        } else if (track.Name == CHARACTER_VISUAL_TRACK) {
            Engine::Animator* visual = VisualAnimator(*unit);
            // A unit without an animator controller, or whose controller has no animator, binds
            // null, so the track is not left with an earlier unit's visual.
            director->SetGenericBinding(track, visual != nullptr ? &visual->GetObject() : nullptr);
        } else if (IsUnitTrack(track)) {
            // The cast tests the concrete type: a unit that is not a UnitObject binds null, and a
            // unit clip on the track then has no unit to take.
            director->SetGenericBinding(
                track, dynamic_cast<UnitPart::UnitObject*>(unit) != nullptr ? &root : nullptr);
        }
    }
}

void TimelineExtensions::UnbindCharacter(Engine::PlayableDirector* director, UnitPart::IUnit* unit) {
    if (director == nullptr) {
        return;
    }
    const Engine::Scene* scene = director->GetObject().GetScene();
    if (scene == nullptr || !scene->IsLoaded()) {
        return;  // the scene is being unloaded: its objects go with it
    }
    for (const Engine::TrackInfo& track : director->OutputTracks()) {
        if (track.Name == CHARACTER_ROOT_TRACK || IsUnitTrack(track)) {
            director->ClearGenericBinding(track.Index);
        } else if (track.Name == CHARACTER_VISUAL_TRACK) {
            // Read back from the binding, not from the unit, so the visual is reset even when the
            // unit is null. This has to come before the binding is cleared below.
            Engine::SceneObject* visual = director->GetGenericBinding(track);
            if (visual != nullptr && visual->GetComponent<Engine::Animator>() != nullptr) {
                visual->GetTransform().SetLocalPosition(Engine::Vector3::Zero());
                visual->GetTransform().SetLocalRotation(Engine::Quaternion::Identity());
            }
            director->ClearGenericBinding(track.Index);
        }
    }
    // The bindings above are cleared with or without a unit; only the reparenting needs one.
    if (unit != nullptr) {
        unit->sceneObject().GetTransform().SetParent(nullptr, true);
    }
}

void TimelineExtensions::BindCameraBrain(Engine::PlayableDirector* director, Engine::CameraBrain* brain) {
    if (director == nullptr) {
        return;
    }
    for (const Engine::TrackInfo& track : director->OutputTracks()) {
        if (track.Type == Engine::TrackKind::Camera) {
            director->SetGenericBinding(track, brain != nullptr ? &brain->GetObject() : nullptr);
        }
    }
}

}  // namespace MainProject
