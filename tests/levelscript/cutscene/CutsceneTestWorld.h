#pragma once

#include <memory>
#include <string>
#include <utility>

#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/units/IUnit.h"
#include "platform/core/SceneObject.h"
#include "platform/cutscene/PlayableDirector.h"
#include "platform/cutscene/TimelineAsset.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Template.h"
#include "platform/physics/BoxCollider.h"
#include "support/ShippedContentWorld.h"
#include "units/UnitObject.h"

namespace Testing {

constexpr int FRAMES_PER_SECOND = 60;

/// The shipped player and citizen on a floor, and a director ("Door", off the origin) playing a cutscene
/// the test builds track by track.
class CutsceneTestWorld : public ShippedLevelWorld {
protected:
    static constexpr size_t MAX_TRACKS = 16;

    void SetUp() override {
        ShippedLevelWorld::SetUp();
        Engine::SceneObject& ground = Make("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Engine::BoxCollider>().Size = {80, 1, 80};
        Engine::SceneObject& door = Make("Door");
        door.GetTransform().SetPosition({10, 0, 0});
        director = &door.AddComponent<Engine::PlayableDirector>();
        timeline.Tracks.reserve(MAX_TRACKS);  // tests keep pointers to the tracks they add
    }

    MainProject::UnitPart::UnitObject& Spawn(const std::string& templatePath, Engine::Vector3 at) {
        const auto* source = Engine::AssetDatabase::Load<Engine::Template>(templatePath);
        Engine::SceneObject* object = MainProject::InGameContext::LevelObjectsPool().Pop(source);
        object->GetTransform().SetPosition(at);
        return *object->GetComponent<MainProject::UnitPart::UnitObject>();
    }

    Engine::TimelineTrack& AddTrack(const std::string& name, Engine::TrackKind type,
                                    const std::string& kind) {
        Engine::TimelineTrack& track = timeline.Tracks.emplace_back();
        track.Name = name;
        track.Kind = {type, kind};
        return track;
    }

    /// A game clip of `T` on the track, seconds from the start.
    template <class T>
    T& AddClip(Engine::TimelineTrack& track, float start, float duration) {
        Engine::TimelineClip& clip = track.Clips.emplace_back();
        clip.Start = start;
        clip.Duration = duration;
        auto asset = std::make_unique<T>();
        T& made = *asset;
        clip.Behaviour = std::move(asset);
        return made;
    }

    /// Makes the cutscene last `seconds` with a clip on a track of its own that drives nothing.
    void Lengthen(float seconds) {
        Engine::TimelineClip& clip =
            AddTrack("Length", Engine::TrackKind::Activation, "Activation").Clips.emplace_back();
        clip.Duration = seconds;
    }

    /// Gives the built cutscene to the director, which binds tracks only of the cutscene it holds.
    void Load() { director->SetAsset(&timeline); }
    /// Plays the built cutscene from its start.
    void Play() {
        Load();
        director->Play();
    }

    void Seconds(float seconds) { Step(static_cast<int>(seconds * FRAMES_PER_SECOND + 0.5f)); }

    Engine::TimelineAsset timeline;
    Engine::PlayableDirector* director = nullptr;
};

}  // namespace Testing
