// Physics step cost of a street's worth of fresh ragdolls: 20 humanoids knocked over onto flat ground,
// timed over the 3 s in which they fall and settle.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "LevelBenchWorld.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/AssetDatabase.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ragdoll/RagdollDescription.h"
#include "support/HumanoidSkeleton.h"

namespace {

using namespace Engine;

// Three seconds over 150 steps means a fixed step of 0.02 s. If `Time::FIXED_STEP` changes, this
// count has to change with it to cover the same fall.
constexpr int STEPS_TO_SETTLE = 150;

// The root pointer does not own its object, which lives in the scene until the benchmark unloads
// it. The start is kept so that `Pose` can bring the ragdoll back there.
struct Ragdoll {
    SceneObject* root = nullptr;
    Vector3 start;
    RagdollParts parts;
};

// Puts a ragdoll back to its starting pose and clears the motion left from the last fall, so every
// iteration simulates from the same setup. Body i takes the local position of bone i, so the
// description must list its bodies in the order of `HUMANOID_BONES`, with no more bodies than
// bones and at least one to push. The sideways push runs from -0.6 to 0.6 m/s and repeats every
// five ragdolls: index 8 gives 8 % 5 - 2 = 1, so 0.3 m/s, beside the constant 1.5 m/s along z.
void Pose(Ragdoll& ragdoll, int index) {
    ragdoll.root->GetTransform().SetPosition(ragdoll.start);
    for (size_t i = 0; i < ragdoll.parts.Bodies.size(); ++i) {
        Rigidbody& body = *ragdoll.parts.Bodies[i];
        body.GetTransform().SetLocalPosition(Testing::HUMANOID_BONES[i].local);
        body.GetTransform().SetLocalRotation(Quaternion::Identity());
        body.SetVelocity(Vector3::Zero());
        body.SetAngularVelocity(Vector3::Zero());
    }
    // Each one knocked a different way.
    ragdoll.parts.Bodies[0]->SetVelocity({0.3f * static_cast<float>(index % 5 - 2), 0, 1.5f});
}

void RagdollsSettling(benchmark::State& state) {
    Benchmarks::ResetLevelBenchWorld();
    Content::SetRoot(TOWNHOLD_CONTENT_DIR);
    AssetDatabase::Clear();
    const auto* humanoid = AssetDatabase::Load<RagdollDescription>("units/ragdolls/Humanoid");
    if (humanoid == nullptr) {
        state.SkipWithError("units/ragdolls/Humanoid is missing");
        return;
    }

    SceneObject& ground = SceneObject::Create("Ground");
    // The box is 1 m high, so a centre at -0.5 puts its top at y = 0, just under the ragdolls'
    // start height of 0.05.
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().Size = {100, 1, 100};
    const int count = static_cast<int>(state.range(0));
    std::vector<Ragdoll> ragdolls(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Ragdoll& ragdoll = ragdolls[static_cast<size_t>(i)];
        ragdoll.root = &SceneObject::Create("Ragdoll");
        // Rows of five, 2 m apart both ways: index 7 stands at x = 4, z = 2.
        ragdoll.start = {2.0f * static_cast<float>(i % 5), 0.05f, 2.0f * static_cast<float>(i / 5)};
        // The bones must hang under the root before `Build` is handed its transform.
        Testing::AddHumanoidSkeleton(*ragdoll.root);
        ragdoll.parts = humanoid->Build(ragdoll.root->GetTransform());
    }

    PhysicsWorld& world = PhysicsWorld::Get();
    for (auto _ : state) {
        // Posing touches every body, so it is kept out of the measured time.
        state.PauseTiming();
        for (int i = 0; i < count; ++i) {
            Pose(ragdolls[static_cast<size_t>(i)], i);
        }
        state.ResumeTiming();
        // Steps the physics world directly instead of running whole frames, which leaves other
        // per-frame work out of the figure.
        for (int step = 0; step < STEPS_TO_SETTLE; ++step) {
            world.Step(Time::FIXED_STEP);
        }
    }
    // Items are physics steps: the rate's inverse is the cost of one step with all ragdolls.
    state.SetItemsProcessed(state.iterations() * STEPS_TO_SETTLE);

    // The root pointers in `ragdolls` must not be used after this.
    SceneManager::UnloadEverything();
    Lifecycle::ForgetAll();
    Physics::Reset();
    AssetDatabase::Clear();
}
BENCHMARK(RagdollsSettling)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
