/*
 * Checks what the render types hold and report: built-in and parsed meshes, material copies, the
 * list of drawn renderers and the life of particle effects. Objects come from Make in the
 * fixture's world, get a component, and are then switched on or off through the scene object to
 * see how the component follows. The particle test moves time on with Step, so its order matters:
 * settings, activation, steps, then questions.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "support/TestWorld.h"

namespace Testing {
namespace {

using Engine::Mesh;
using Engine::PrimitiveShape;

class RenderStateTest : public TestWorld {};

TEST_F(RenderStateTest, BuiltinShapesAreClosedAndFaceOutward) {
    for (const PrimitiveShape shape :
         {PrimitiveShape::Cube, PrimitiveShape::Sphere, PrimitiveShape::Capsule, PrimitiveShape::Cylinder}) {
        const Mesh* mesh = Mesh::Builtin(shape);
        ASSERT_NE(mesh, nullptr);
        ASSERT_EQ(mesh->Indices.size() % 3, 0u);
        for (size_t i = 0; i < mesh->Indices.size(); i += 3) {
            const Engine::Vector3 a = mesh->Vertices[mesh->Indices[i]];
            const Engine::Vector3 b = mesh->Vertices[mesh->Indices[i + 1]];
            const Engine::Vector3 c = mesh->Vertices[mesh->Indices[i + 2]];
            // The shapes are convex and surround the origin, so an outward normal points the same
            // way as the face's centre. For corners (1,0,0), (0,1,0), (0,0,1) the cross product is
            // (1,1,1), the centre (1/3,1/3,1/3) and the dot product 1; swapping two corners turns
            // it into -1.
            const Engine::Vector3 faceNormal = Engine::Vector3::Cross(b - a, c - a);
            if (faceNormal.SqrMagnitude() < 1e-10f)
                continue;  // the poles' degenerate triangles
            const Engine::Vector3 center = (a + b + c) / 3.0f;
            EXPECT_GT(Engine::Vector3::Dot(faceNormal, center), 0)
                << static_cast<int>(shape) << " triangle " << i / 3;
        }
    }
    EXPECT_EQ(Mesh::Builtin(PrimitiveShape::Cube), Mesh::Builtin(PrimitiveShape::Cube));
}

TEST_F(RenderStateTest, ObjFacesAreTriangulatedAndBadIndicesRejected) {
    const auto quad = Mesh::ParseObj("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n", "quad.obj");
    ASSERT_NE(quad, nullptr);
    // Four corners split into two triangles, 2 x 3 = 6 indices.
    EXPECT_EQ(quad->Indices.size(), 6u);
    // Only one vertex exists, so corners 2 and 3 point past the end of the list.
    EXPECT_EQ(Mesh::ParseObj("v 0 0 0\nf 1 2 3\n", "bad.obj"), nullptr);
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(RenderStateTest, OwnMaterialsAreCopiesUntilSharedOnesComeBack) {
    Engine::Material authored;
    auto& renderer = Make("crate").AddComponent<Engine::MeshRenderer>();
    renderer.SetSharedMaterial(&authored);
    Engine::Material* own = renderer.FirstMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &authored);
    EXPECT_EQ(renderer.FirstMaterial(), own) << "copies are made once";
    own->SetColor("_BaseColor", Engine::Color::Red());
    EXPECT_EQ(renderer.EffectiveMaterials().front(), own);
    // Setting the shared material again drops the renderer's copy. The authored one is still white
    // because the red went into the copy alone.
    renderer.SetSharedMaterial(&authored);
    EXPECT_EQ(renderer.EffectiveMaterials().front(), &authored);
    EXPECT_EQ(authored.GetColor("_BaseColor"), Engine::Color::White());
}

TEST_F(RenderStateTest, RenderersAreDrawnOnlyWhileActive) {
    Engine::SceneObject& crate = Make("crate");
    auto& renderer = crate.AddComponent<Engine::MeshRenderer>();
    EXPECT_EQ(Engine::Renderer::AllDrawn().size(), 1u);
    crate.SetActive(false);
    EXPECT_FALSE(renderer.IsDrawn());
    EXPECT_TRUE(Engine::Renderer::AllDrawn().empty());
}

TEST_F(RenderStateTest, ParticlesPlayOnWakeRunOutAfterStopAndRestartWhenSwitchedOn) {
    Engine::SceneObject& effect = Make("blood");
    // Switched off before the component is added, so play-on-awake waits until the settings below
    // are in place.
    effect.SetActive(false);
    auto& particles = effect.AddComponent<Engine::ParticleSystem>();
    particles.Looping = false;
    particles.Duration = 0.5f;
    particles.StartLifetime = 0.25f;
    particles.RateOverTime = 100;
    auto& child = Make("drops", &effect).AddComponent<Engine::ParticleSystem>();
    child.PlayOnAwake = false;
    effect.SetActive(true);
    Step(10);
    EXPECT_TRUE(particles.IsPlaying());
    EXPECT_GT(particles.ParticleCount(), 0);
    EXPECT_TRUE(particles.IsAlive());
    // Emission ends at 0.5 s and the last particle lives 0.25 s longer, so all are gone by 0.75 s;
    // the 70 steps so far must cover more than that.
    Step(60);
    EXPECT_FALSE(particles.IsAlive()) << "a one-shot effect ends after its duration and lifetime";

    child.Play(false);
    EXPECT_TRUE(particles.IsAlive(true)) << "a child still emitting keeps the effect alive";
    // Clearing also removes particles already in the air, so the effect is dead at once, children
    // included, without another step.
    particles.Stop(true, Engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(particles.IsAlive(true));

    effect.SetActive(false);
    effect.SetActive(true);
    EXPECT_TRUE(particles.IsPlaying()) << "switching on replays a play-on-awake effect";
    Engine::Time::SetTimeScale(0);
    const int count = particles.ParticleCount();
    Step(30);
    EXPECT_EQ(particles.ParticleCount(), count) << "particles freeze while paused";
}

}  // namespace
}  // namespace Testing
