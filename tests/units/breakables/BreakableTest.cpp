/*
 * Checks breakable props from the hit that breaks them to the broken copy that is cleared away.
 * SetUp writes small templates to a content folder and opens a level whose sound service only
 * records. Most tests hand a made-up collision straight to OnCollisionEnter, so mass, speed and
 * layer are exact; the last one lets the simulation produce it. The tests of the copy mostly skip
 * the prop and spawn through the BreakedObjectController, then step past the 3 s at which shapes
 * go off and the 4 s at which the copy returns to its pool.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/sound/receivers/SoundEventConfig.h"
#include "levelscript/sounds/WorldSoundsController.h"
#include "platform/core/Find.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/contacts/Collision.h"
#include "platform/render/ParticleSystem.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"
#include "units/breakables/Breakable.h"
#include "units/breakables/BreakedObjectController.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using MainProject::Breakable;
using MainProject::BreakedObjectController;
using MainProject::InGameContext;

constexpr int FRAMES_PER_SECOND = 60;

/// Keeps every world sound asked for instead of playing it.
class RecordingWorldSounds : public MainProject::WorldSoundsController {
public:
    struct Played {
        const SoundPart::SoundEventConfig* sound;
        Vector3 point;
    };

    void InvokeWorldSound(const SoundPart::SoundEventConfig* sound, Vector3 point) override {
        played.push_back({sound, point});
    }

    std::vector<Played> played;
};

constexpr int RAGDOLL_LAYER = 8;
// These repeat the positions of Left and Right in the CrateBroken template, so the two have to be
// changed together.
const Vector3 LEFT_PIECE(-0.25f, 0, 0);
const Vector3 RIGHT_PIECE(0.25f, 0, 0);

/// A level with its pools and broken-prop service, and a crate of 10 kg that breaks into two floating
/// pieces, with a static mesh shape out of the way under the copy that marks it.
class BreakableTest : public Testing::TestWorld {
protected:
    // Templates are written before anything loads them, and the level context is created before
    // its sound service is replaced by the recording one.
    void SetUp() override {
        TestWorld::SetUp();
        content.Write("sounds/Crack", R"({"type": "SoundEventConfig"})");
        content.Write("effects/Dust", R"({"type": "Template", "root": {"name": "Dust", "components": [
            {"type": "ParticleSystem", "Looping": false, "Duration": 0.5, "BurstCount": 5}]}})");
        // The pieces float and have box colliders. The one mesh collider, ten units below, is what
        // ActiveCopies looks for, so each copy is counted once.
        content.Write("props/CrateBroken", R"({"type": "Template", "root": {"name": "CrateBroken",
            "children": [
                {"name": "Left", "position": [-0.25, 0, 0], "components": [
                    {"type": "Rigidbody", "Mass": 2, "UseGravity": false},
                    {"type": "BoxCollider", "Size": [0.4, 0.4, 0.4]}]},
                {"name": "Right", "position": [0.25, 0, 0], "components": [
                    {"type": "Rigidbody", "Mass": 2, "UseGravity": false},
                    {"type": "BoxCollider", "Size": [0.4, 0.4, 0.4]}]},
                {"name": "Shape", "position": [0, -10, 0], "components": [
                    {"type": "MeshCollider", "Mesh": "Cube"}]}]}})");
        WriteProp("props/Crate", R"(, "particleOffset": [1, 0, 0])", true);
        // This prop and the next two have no body, which leaves the mass field to decide how heavy
        // they are.
        WriteProp("props/Weightless", R"(, "mass": 0)", false);
        WriteProp("props/Negative", R"(, "mass": -5)", false);
        WriteProp("props/Light", R"(, "mass": 3)", false);
        InGameContext::Current = std::make_unique<InGameContext>();
        sounds = &Make("WorldSounds").AddComponent<RecordingWorldSounds>();
        InGameContext::Current->WorldSoundsController = sounds;
        broken = Engine::AssetDatabase::Load<Engine::Template>("props/CrateBroken");
        crack = Engine::AssetDatabase::Load<SoundPart::SoundEventConfig>("sounds/Crack");
    }

    void TearDown() override {
        // The reverse of SetUp: the level context goes before the world it was built on.
        InGameContext::Current.reset();
        TestWorld::TearDown();
    }

    // The extra fields are pasted in after the last field of the Breakable component, so they must
    // be empty or begin with a comma. The body's text ends with a comma because the collider
    // follows it in the list.
    void WriteProp(const std::string& path, const std::string& fields, bool withBody) {
        const std::string body = withBody ? R"({"type": "Rigidbody", "Mass": 10, "UseGravity": false},)" : "";
        content.Write(path, R"({"type": "Template", "root": {"name": "Prop", "components": [)" + body +
                                R"({"type": "BoxCollider"},
            {"type": "Breakable", "breakedObjectTemplate": "props/CrateBroken",
             "particleTemplate": "effects/Dust", "breakSound": "sounds/Crack")" +
                                fields + "}]}}");
    }

    // The path must name a template with a Breakable on its root, since both results are used
    // without a check.
    Breakable& PlaceProp(const std::string& path, Vector3 position = {}, Quaternion rotation = {}) {
        Engine::InstantiateParams params;
        params.position = position;
        params.rotation = rotation;
        return *Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>(path), params)
                    .GetComponent<Breakable>();
    }

    /// Something that hits props, parked far away so the simulation leaves it alone.
    Engine::Collider& MakeHitter(const std::string& name, float mass, bool withBody, int layer = 0) {
        Engine::SceneObject& object = Make(name);
        // Hitters stand 10 apart from x = 100 on, so they touch neither the props near the origin
        // nor one another.
        object.GetTransform().SetPosition({100.0f + 10.0f * static_cast<float>(hitters++), 0, 0});
        object.SetLayer(layer);
        // Without a body the mass is ignored, and the hitter then stands for the ground.
        if (withBody) {
            Engine::Rigidbody& body = object.AddComponent<Engine::Rigidbody>();
            body.Mass = mass;
            body.IsKinematic = true;
        }
        return object.AddComponent<Engine::BoxCollider>();
    }

    // Builds the collision by hand. The body stays null for a hitter without one, which is how a
    // prop is shown a hit by the ground.
    static Engine::Collision HitBy(Engine::Collider& other, Vector3 relativeVelocity, Vector3 point = {}) {
        Engine::Collision collision;
        collision.Collider = &other;
        collision.Rigidbody = other.GetObject().GetComponent<Engine::Rigidbody>();
        collision.RelativeVelocity = relativeVelocity;
        Engine::ContactPoint contact;
        contact.Point = point;
        contact.OtherCollider = &other;
        collision.Contacts.push_back(contact);
        return collision;
    }

    // Finds copies by their mesh collider and climbs to the root. A template with several mesh
    // colliders would be listed several times, so this suits only CrateBroken.
    static std::vector<Engine::SceneObject*> ActiveCopies() {
        std::vector<Engine::SceneObject*> copies;
        for (Engine::MeshCollider* shape : Engine::Find::ObjectsOfType<Engine::MeshCollider>()) {
            copies.push_back(&shape->GetTransform().Root().GetObject());
        }
        return copies;
    }

    BreakedObjectController& Controller() const { return *InGameContext::Current->BreakedObjectController; }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * FRAMES_PER_SECOND + 0.5f)); }

    Testing::ContentFolder content;
    const Engine::Template* broken = nullptr;
    const SoundPart::SoundEventConfig* crack = nullptr;
    RecordingWorldSounds* sounds = nullptr;
    int hitters = 0;
};

TEST_F(BreakableTest, BreaksOnlyAboveTheThreshold) {
    struct Case {
        const char* name;
        float otherMass;
        bool otherHasBody;
        int layer;
        float speed;
        bool breaks;
    };
    // The rows fit a score of counted mass times speed over the prop's 10 kg, which has to exceed
    // 5: the car gives 100 × 0.6 / 10 = 6 and breaks it, 100 × 0.5 / 10 = 5 does not, and the
    // ground gives 50 × 1.1 / 10 = 5.5. The last two rows have the same mass and speed, so the
    // layer alone decides.
    const std::vector<Case> cases = {
        {"car at 0.6 (mass capped at 100)", 1000, true, 0, 0.6f, true},
        {"car at 0.5: exactly the threshold", 1000, true, 0, 0.5f, false},
        {"ground at 1.1 (counts as 50)", 0, false, 0, 1.1f, true},
        {"ground at 1.0", 0, false, 0, 1.0f, false},
        {"ragdoll of 2 at 1", 2, true, RAGDOLL_LAYER, 1.0f, false},
        {"ragdoll of 2 at 5.1", 2, true, RAGDOLL_LAYER, 5.1f, true},
        {"light body at 5.1 off the ragdoll layer", 2, true, 0, 5.1f, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // No frame is stepped in this test, so props left standing on the same spot never collide.
        Breakable& prop = PlaceProp("props/Crate");
        ASSERT_FLOAT_EQ(prop.Mass(), 10);
        Engine::Collider& other = MakeHitter(test.name, test.otherMass, test.otherHasBody, test.layer);
        prop.OnCollisionEnter(HitBy(other, {0, 0, -test.speed}));
        EXPECT_EQ(prop.IsBreaked(), test.breaks);
        // A broken prop is switched off within the same call, without waiting for a frame.
        EXPECT_EQ(prop.GetObject().IsActiveSelf(), !test.breaks);
    }
}

TEST_F(BreakableTest, JudgesWithTheBodyMassOrAtLeastTheDefault) {
    struct Case {
        const char* path;
        float mass;
        int errors;
    };
    // A mass of zero or less is replaced by 10 and reported once. Light keeps its 3, so 10 is a
    // fallback and not a lower limit.
    const std::vector<Case> cases = {
        {"props/Crate", 10, 0},  // the body's 10 kg
        {"props/Light", 3, 0},
        {"props/Weightless", 10, 1},
        {"props/Negative", 10, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path);
        // The error list grows over the cases, so each one is judged by what it adds.
        const size_t errorsBefore = Errors().size();
        Breakable& prop = PlaceProp(test.path);
        EXPECT_FLOAT_EQ(prop.Mass(), test.mass);
        EXPECT_EQ(Errors().size() - errorsBefore, static_cast<size_t>(test.errors));
        // The ground at 1.1 gives 5.5 whatever the prop's own mass.
        prop.OnCollisionEnter(HitBy(MakeHitter(test.path, 0, false), {0, -1.1f, 0}));
        EXPECT_TRUE(prop.IsBreaked());
    }
}

TEST_F(BreakableTest, TwoHitsBreakOnceWithCopyEffectAndListeners) {
    const Quaternion turned = Quaternion::Euler(0, 90, 0);
    Breakable& prop = PlaceProp("props/Crate", {2, 0, 3}, turned);
    int breaks = 0;
    size_t copiesAtBreak = 0;
    size_t effectsAtBreak = 0;
    size_t soundsAtBreak = 0;
    bool wholeAtBreak = false;
    // The listener takes its counts while the break is under way. They show the order: copy,
    // effect and sound exist before listeners are told, and the prop is switched off only
    // afterwards.
    prop.OnBreak.Subscribe(&prop, [&] {
        ++breaks;
        copiesAtBreak = ActiveCopies().size();
        effectsAtBreak = Engine::Find::ObjectsOfType<Engine::ParticleSystem>().size();
        soundsAtBreak = sounds->played.size();
        wholeAtBreak = prop.GetObject().IsActiveSelf();
    });
    Engine::Collider& car = MakeHitter("Car", 1000, true);

    prop.OnCollisionEnter(HitBy(car, {3, 0, 0}, {1.5f, 0, 3}));
    // The prop is already broken, so this hit must add no copy, effect, sound or call of the
    // listener.
    prop.OnCollisionEnter(HitBy(car, {3, 0, 0}, {1.5f, 0, 3}));

    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(copiesAtBreak, 1u);
    EXPECT_EQ(effectsAtBreak, 1u);
    EXPECT_EQ(soundsAtBreak, 1u);
    EXPECT_TRUE(wholeAtBreak);
    EXPECT_FALSE(prop.GetObject().IsActiveSelf());
    ASSERT_EQ(ActiveCopies().size(), 1u);
    const Engine::Transform& copy = ActiveCopies()[0]->GetTransform();
    EXPECT_EQ(copy.Position(), Vector3(2, 0, 3));
    EXPECT_TRUE(Quaternion::Angle(copy.Rotation(), turned) < 0.1f);
    const auto effects = Engine::Find::ObjectsOfType<Engine::ParticleSystem>();
    ASSERT_EQ(effects.size(), 1u);
    // The offset turns with the prop. A quarter turn about y takes (1, 0, 0) to (0, 0, -1), so the
    // effect belongs at (2, 0, 2).
    EXPECT_EQ(effects[0]->GetTransform().Position(), Vector3(2, 0, 3) + turned * Vector3(1, 0, 0));
    ASSERT_EQ(sounds->played.size(), 1u);
    EXPECT_EQ(sounds->played[0].sound, crack);
    // The sound comes from the prop's own position and not from the contact point at x = 1.5.
    EXPECT_EQ(sounds->played[0].point, Vector3(2, 0, 3));

    // Taken from the pool again, the prop is whole and breaks anew.
    prop.GetObject().SetActive(true);
    EXPECT_FALSE(prop.IsBreaked());
    prop.OnCollisionEnter(HitBy(car, {3, 0, 0}));
    // The listener was subscribed once and is called again, so subscriptions outlast a trip
    // through the pool.
    EXPECT_EQ(breaks, 2);
}

TEST_F(BreakableTest, PiecesFlyApartLieThreeSecondsSinkOneAndGoBack) {
    // The contact point is the centre of the copy, with the pieces 0.25 to either side, so the
    // push can only drive them apart along x.
    Controller().SpawnBreakedObject(broken, {0, 5, 0}, Quaternion::Identity(), {0, 5, 0});
    ASSERT_EQ(ActiveCopies().size(), 1u);
    Engine::SceneObject& copy = *ActiveCopies()[0];
    Engine::MeshCollider& shape = *copy.GetComponentInChildren<Engine::MeshCollider>(true);
    const BreakedObjectController::ObjectInfo* info = Controller().FindInfo(&copy);
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->PartObjectsRigidbodies().size(), 2u);
    // Only the mesh shape is listed here; the box colliders of the two pieces are not.
    EXPECT_EQ(info->PartsMeshColliders().size(), 1u);

    Step(3);
    const Engine::Rigidbody& left = *info->PartObjectsRigidbodies()[0];
    const Engine::Rigidbody& right = *info->PartObjectsRigidbodies()[1];
    EXPECT_NEAR(left.Velocity().x, -5, 0.01f);  // straight away from the contact point
    EXPECT_NEAR(right.Velocity().x, 5, 0.01f);
    EXPECT_GT(right.AngularVelocity().Magnitude(), 0);

    // With the three frames above this makes 174 frames, or 2.9 s, just before the shapes go off.
    // The waits that follow reach 3.1 s, 3.9 s and 4.1 s, one on each side of both moments.
    StepSeconds(2.85f);
    EXPECT_TRUE(shape.IsEnabled());
    StepSeconds(0.2f);
    EXPECT_FALSE(shape.IsEnabled());  // the pieces fall through the ground
    EXPECT_TRUE(copy.IsActiveSelf());
    StepSeconds(0.8f);
    EXPECT_TRUE(copy.IsActiveSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(copy.IsActiveSelf());
    // The shape is on again once the copy is back, so the next use does not begin with pieces that
    // fall through the ground.
    EXPECT_TRUE(shape.IsEnabled());
}

// Pieces shaped by mesh colliders are solid bodies: they fall, land and lie on the ground, and sink once
// their shapes go off at 3 s, a second before the copy goes back to the pool.
TEST_F(BreakableTest, MeshShapedPiecesFallLandLieThenSinkBeforeTheCopyGoesBack) {
    content.Write("props/PlankBroken", R"({"type": "Template", "root": {"name": "PlankBroken",
        "children": [
            {"name": "Left", "position": [-0.5, 0, 0], "components": [{"type": "Rigidbody", "Mass": 2}],
             "children": [{"name": "Mesh", "scale": [0.4, 0.4, 0.4], "components": [
                {"type": "MeshCollider", "Mesh": "Cube"}]}]},
            {"name": "Right", "position": [0.5, 0, 0], "components": [{"type": "Rigidbody", "Mass": 2}],
             "children": [{"name": "Mesh", "scale": [0.4, 0.4, 0.4], "components": [
                {"type": "MeshCollider", "Mesh": "Cube"}]}]}]}})");
    Engine::SceneObject& ground = Make("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    // The ground's top lies at y = 0, so a height below zero later means that a piece has gone
    // through it.
    ground.AddComponent<Engine::BoxCollider>().Size = {200, 1, 200};
    // Pushed from straight above, the pieces are thrown down and a little apart.
    Controller().SpawnBreakedObject(Engine::AssetDatabase::Load<Engine::Template>("props/PlankBroken"),
                                    {0, 2, 0}, Quaternion::Identity(), {0, 4, 0});
    // Looked up by name, because this copy has two mesh colliders and ActiveCopies would list it
    // twice.
    Engine::SceneObject* copy = Engine::Find::ObjectByName("PlankBroken");
    ASSERT_NE(copy, nullptr);
    const BreakedObjectController::ObjectInfo* info = Controller().FindInfo(copy);
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->PartsMeshColliders().size(), 2u);
    // Reads the bodies anew at each call, so the same lambda serves for the pieces at rest and
    // while sinking.
    const auto heights = [info] {
        std::vector<float> out;
        for (const auto& body : info->PartObjectsRigidbodies()) {
            out.push_back(body->GetTransform().Position().y);
        }
        return out;
    };

    StepSeconds(2.9f);
    for (float y : heights()) {
        // The cubes are scaled to 0.4, so a piece at rest has its centre at 0.4 / 2 = 0.2.
        EXPECT_NEAR(y, 0.2f, 0.05f) << "a piece lies on the ground, half its size above it";
    }
    EXPECT_TRUE(info->PartsMeshColliders()[0]->IsEnabled());
    // Now at 3.5 s, half a second after the shapes went off and half a second before the copy goes
    // back.
    StepSeconds(0.6f);
    EXPECT_FALSE(info->PartsMeshColliders()[0]->IsEnabled());
    EXPECT_TRUE(copy->IsActiveSelf());
    for (float y : heights()) {
        EXPECT_LT(y, 0.0f) << "sinking through the ground while still shown";
    }
    StepSeconds(0.6f);
    EXPECT_FALSE(copy->IsActiveSelf());
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(BreakableTest, AReusedCopyStartsWholeAndGoesBackOnce) {
    Controller().SpawnBreakedObject(broken, {}, Quaternion::Identity(), {0, 0, -1});
    Engine::SceneObject& copy = *ActiveCopies()[0];
    const BreakedObjectController::ObjectInfo* info = Controller().FindInfo(&copy);
    StepSeconds(4.2f);
    ASSERT_FALSE(copy.IsActiveSelf());
    // The piece has drifted from its place, which gives the check after the second spawn something
    // to prove.
    EXPECT_NE(copy.GetTransform().GetChild(0).LocalPosition(), LEFT_PIECE);

    Controller().SpawnBreakedObject(broken, {5, 0, 0}, Quaternion::Identity(), {5, 0, -1});
    ASSERT_EQ(ActiveCopies().size(), 1u);
    ASSERT_EQ(ActiveCopies()[0], &copy);            // the pool's own instance again
    EXPECT_EQ(Controller().FindInfo(&copy), info);  // captured once
    // Children keep the order of the template: Left is 0 and Right is 1.
    EXPECT_EQ(copy.GetTransform().GetChild(0).LocalPosition(), LEFT_PIECE);
    EXPECT_EQ(copy.GetTransform().GetChild(1).LocalPosition(), RIGHT_PIECE);

    StepSeconds(4.2f);
    EXPECT_FALSE(copy.IsActiveSelf());
    // The copy is already back. This wait gives any timer left from either spawn the chance to
    // run, and the error list must still be empty.
    StepSeconds(4.2f);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Here the physics step has to deliver the collision itself, with both bodies free to move, where
// the other tests call the handler directly.
TEST_F(BreakableTest, ACarDrivingIntoThePropBreaksIt) {
    Breakable& prop = PlaceProp("props/Crate");
    int breaks = 0;
    prop.OnBreak.Subscribe(&prop, [&] { ++breaks; });
    Engine::SceneObject& car = Make("Car");
    car.GetTransform().SetPosition({-3, 0, 0});
    Engine::Rigidbody& body = car.AddComponent<Engine::Rigidbody>();
    body.Mass = 1000;
    body.UseGravity = false;
    car.AddComponent<Engine::BoxCollider>();
    Step();
    body.SetVelocity({6, 0, 0});
    // At 6 units a second the car needs about half a second for the 3 units to the prop's centre,
    // so one second is ample.
    StepSeconds(1);
    EXPECT_EQ(breaks, 1);
    EXPECT_FALSE(prop.GetObject().IsActiveSelf());
    EXPECT_EQ(ActiveCopies().size(), 1u);
}

}  // namespace
