/*
 * Plays a cutscene at a unit's position and slowly turns a camera target while it runs. Play moves
 * this object, fills the director's track bindings, starts the director and then launches the
 * RotateCamera routine, which works on its own from there.
 */
#include "levelscript/finish/FinishTimeline.h"

#include "frame/units/IUnit.h"
#include "platform/camera/CameraBrain.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/cutscene/PlayableDirector.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(FinishTimeline);

void FinishTimeline::Play(UnitPart::IUnit& unit) {
    Engine::SceneObject& unitObject = unit.sceneObject();
    GetTransform().SetPosition(unitObject.GetTransform().Position());
    if (Engine::PlayableDirector* director = timeline.Get()) {
        Engine::CameraBrain* brain = Engine::CameraBrain::Current();
        for (const Engine::TrackInfo& track : director->OutputTracks()) {
            switch (track.Type) {
                case Engine::TrackKind::Camera:
                    // Camera tracks are rebound even when they already hold something, and are
                    // cleared when no camera brain is current.
                    director->SetGenericBinding(track, brain != nullptr ? &brain->GetObject() : nullptr);
                    break;
                case Engine::TrackKind::Animation:
                case Engine::TrackKind::Game:
                    // The player's unit plays the character's part: tracks authored unbound are its own.
                    if (director->GetGenericBinding(track) == nullptr) {
                        director->SetGenericBinding(track, &unitObject);
                    }
                    break;
                default:
                    break;
            }
        }
        // The bindings are in place before playback starts, so the first evaluated frame already
        // has its actors.
        director->Play();
    }
    // This sits outside the director check, so the turning starts even without a timeline.
    StartRoutine(RotateCamera());
}

Engine::Routine FinishTimeline::RotateCamera() {
    co_await Engine::WaitSeconds{ROTATE_DELAY};
    while (true) {
        if (Engine::SceneObject* target = cameraRotateTarget.Get()) {
            // Scaling by frame time keeps the speed independent of frame rate: at 5 degrees per
            // second a 0.02 s frame turns 0.1 degree.
            target->GetTransform().Rotate(
                Engine::Vector3(0, cameraRotateSpeed * Engine::Time::DeltaTime(), 0));
        }
        co_await Engine::WaitFrame{};
    }
}

}  // namespace MainProject
