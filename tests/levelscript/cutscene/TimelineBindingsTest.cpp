/*
 * Checks how a unit is tied to a cutscene and set free again. Binding makes the unit a child of
 * the director and puts it on the tracks meant for it; unbinding reverses both, except while the
 * scene is being unloaded. The fixture adds the tracks in a fixed order and the tests read
 * bindings back by index, so the order of the AddTrack calls is part of the expectations. Camera
 * tracks are bound by a separate call.
 */
#include <gtest/gtest.h>

#include "levelscript/cutscene/CutsceneTestWorld.h"
#include "levelscript/cutscene/TimelineBindings.h"
#include "levelscript/cutscene/UnitTimelineAsset.h"
#include "platform/anim/Animator.h"
#include "platform/camera/CameraBrain.h"
#include "platform/core/SceneManager.h"
#include "platform/core/math/Quaternion.h"
#include "support/FakeUnit.h"

namespace Testing {
namespace {

using MainProject::TimelineExtensions;
using MainProject::UnitPart::UnitObject;

// Positions go through a moved and turned parent and back, so they are compared with room for
// rounding.
constexpr float NEAR = 1e-4f;

/// A door cutscene: the root, visual and unit tracks, a camera track and an unrelated track.
class TimelineBindingsTest : public CutsceneTestWorld {
protected:
    // Track indexes follow the order of the calls: 0 root, 1 visual, 2 unit, 3 camera, 4 props, 5
    // length. The director stands at (10, 0, 0) turned by 90 degrees, so a unit that kept its
    // local numbers when parented would land somewhere else in the world.
    void SetUp() override {
        CutsceneTestWorld::SetUp();
        director->GetTransform().SetRotation(Engine::Quaternion::Euler({0, 90, 0}));
        AddTrack(TimelineExtensions::CHARACTER_ROOT_TRACK, Engine::TrackKind::Animation, "Animation");
        AddTrack(TimelineExtensions::CHARACTER_VISUAL_TRACK, Engine::TrackKind::Animation, "Animation");
        AddTrack("Unit", Engine::TrackKind::Game, MainProject::UNIT_TIMELINE_TRACK);
        AddTrack("Shots", Engine::TrackKind::Camera, "Camera");
        AddTrack("Props", Engine::TrackKind::Activation, "Activation");
        Lengthen(1.0f);
        Load();
        player = &Spawn("templates/units/Player", {3, 0, 2});
        Step();
    }

    Engine::SceneObject* Bound(int track) const { return director->GetGenericBinding(track); }

    UnitObject* player = nullptr;
};

TEST_F(TimelineBindingsTest, BindingParentsTheUnitInPlaceAndBindsItsTracksAndUnbindingUndoesIt) {
    Engine::SceneObject& root = player->GetObject();
    Engine::SceneObject& visual = player->GetTransform().Find("Visual")->GetObject();
    const Engine::Vector3 at = root.GetTransform().Position();

    TimelineExtensions::BindCharacter(director, player);
    EXPECT_EQ(root.GetTransform().Parent(), &director->GetTransform());
    EXPECT_NEAR((root.GetTransform().Position() - at).Magnitude(), 0.0f, NEAR) << "keeps its world pose";
    EXPECT_EQ(Bound(0), &root);
    ASSERT_NE(root.GetComponent<Engine::Animator>(), nullptr) << "a state machine is added to the root";
    EXPECT_FALSE(root.GetComponent<Engine::Animator>()->IsEnabled()) << "and left off for the unit clips";
    EXPECT_EQ(Bound(1), &visual);
    EXPECT_EQ(Bound(2), &root);
    EXPECT_EQ(Bound(3), nullptr);
    EXPECT_EQ(Bound(4), nullptr);

    visual.GetTransform().SetLocalPosition({0, 0.3f, 0.5f});  // where a clip left it
    visual.GetTransform().SetLocalRotation(Engine::Quaternion::Euler({0, 40, 0}));
    // Unbinding has to reset the visual's local pose as well, since the offset given above would
    // otherwise stay with the unit after the cutscene.
    TimelineExtensions::UnbindCharacter(director, player);
    EXPECT_EQ(root.GetTransform().Parent(), nullptr);
    EXPECT_NEAR((root.GetTransform().Position() - at).Magnitude(), 0.0f, NEAR);
    EXPECT_NEAR(visual.GetTransform().LocalPosition().Magnitude(), 0.0f, NEAR) << "the visual is back home";
    EXPECT_NEAR(
        Engine::Quaternion::Angle(visual.GetTransform().LocalRotation(), Engine::Quaternion::Identity()),
        0.0f, 0.01f);
    for (int track = 0; track < 3; ++track) {
        EXPECT_EQ(Bound(track), nullptr) << "track " << track;
    }
    EXPECT_TRUE(Errors().empty());
}

// FakeUnit is a unit without being a UnitObject, so it gets the root track and nothing else. Calls
// lacking either a director or a unit must then leave that binding as it was.
TEST_F(TimelineBindingsTest, OnlyAUnitObjectIsBoundToTheUnitTracksAndNothingHappensWithoutEither) {
    FakeUnit& stranger = Make("Stranger").AddComponent<FakeUnit>();
    TimelineExtensions::BindCharacter(director, &stranger);
    EXPECT_EQ(Bound(0), &stranger.GetObject());
    EXPECT_EQ(Bound(1), nullptr) << "no visual state machine";
    EXPECT_EQ(Bound(2), nullptr) << "not a unit object";

    TimelineExtensions::BindCharacter(nullptr, player);
    TimelineExtensions::BindCharacter(director, nullptr);
    TimelineExtensions::UnbindCharacter(nullptr, player);
    EXPECT_EQ(player->GetTransform().Parent(), nullptr);
    EXPECT_EQ(Bound(0), &stranger.GetObject());
}

/// Unbinds from its destroy hook, as a cutscene interaction dropped with its level does, and notes what
/// the unit and the bindings were right after.
class UnbindOnDestroy : public Engine::Component {
public:
    Engine::PlayableDirector* director = nullptr;
    MainProject::UnitPart::IUnit* unit = nullptr;
    // The flags point at locals of the test, because this component is gone by the time they are
    // read.
    bool* stillParented = nullptr;
    bool* stillBound = nullptr;

    void OnDestroy() override {
        TimelineExtensions::UnbindCharacter(director, unit);
        *stillParented = unit->sceneObject().GetTransform().Parent() == &director->GetTransform();
        *stillBound = director->GetGenericBinding(0) == &unit->sceneObject();
    }
};

TEST_F(TimelineBindingsTest, UnbindingWhileTheSceneUnloadsLeavesTheUnitAndTheBindingsAlone) {
    TimelineExtensions::BindCharacter(director, player);
    // Both start false, so the test also fails if the hook never runs.
    bool stillParented = false;
    bool stillBound = false;
    auto& hook = Make("Hook").AddComponent<UnbindOnDestroy>();
    hook.director = director;
    hook.unit = player;
    hook.stillParented = &stillParented;
    hook.stillBound = &stillBound;
    // A builder that adds nothing and reports success is enough to let the load go through and
    // unload the current scene.
    Engine::SceneManager::SetSceneBuilder([](const std::string&, Engine::Scene&) { return true; });
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Next"));
    // The scene this inherited pointer referred to has been replaced.
    scene = nullptr;
    EXPECT_TRUE(stillParented);
    EXPECT_TRUE(stillBound);
}

TEST_F(TimelineBindingsTest, TheCameraBrainIsBoundToEveryCameraTrackOnly) {
    Engine::CameraBrain& brain = Make("Main Camera").AddComponent<Engine::CameraBrain>();
    TimelineExtensions::BindCameraBrain(director, &brain);
    EXPECT_EQ(Bound(3), &brain.GetObject());
    for (int track : {0, 1, 2, 4}) {
        EXPECT_EQ(Bound(track), nullptr) << "track " << track;
    }
}

}  // namespace
}  // namespace Testing
