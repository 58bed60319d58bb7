#pragma once

#include <memory>
#include <vector>

#include "platform/core/math/Vector3.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btConstraintSolver;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;

namespace Engine {
class SceneObject;
}

namespace Benchmarks {

/// The body of one unit as the game builds it: an upright capsule on a body that does not turn.
struct RawUnitShape {
    Engine::Vector3 Center{0, 1, 0};  ///< capsule centre above the feet, metres
    float Radius = 0.3f;              ///< metres
    float Height = 2.0f;              ///< end to end, metres
    float Mass = 70.0f;               ///< kilograms
    float GroundRayRaise = 0.1f;      ///< the ground ray starts this far above the feet, metres
    float GroundCheck = 0.2f;         ///< and reaches this far below them, metres

    /// The capsule and body of a unit built from a template (the defaults where it has none).
    static RawUnitShape Of(const Engine::SceneObject& unit);
};

/// The physics of a crowd built straight on the physics library, with no engine components: a static
/// ground box and one body per unit. A frame is what the game's units ask of the library: their
/// velocities written, one step, and one closest-hit ground ray per unit. Benchmarks time it beside the
/// game's frame of the same crowd to print how far the game is from the library's own cost.
class RawUnitsScene {
public:
    /// `groundSize` is the ground box's side, metres; every unit starts at its slot.
    RawUnitsScene(const RawUnitShape& shape, const std::vector<Engine::Vector3>& slots,
                  std::vector<Engine::Vector3> velocities, float groundSize);
    ~RawUnitsScene();
    RawUnitsScene(const RawUnitsScene&) = delete;
    RawUnitsScene& operator=(const RawUnitsScene&) = delete;

    void Frame(float seconds);
    /// Processor seconds per frame (`ThreadCpuClock`) over a few frames after the bodies settled (fewer in a
    /// smoke run).
    double TimeFrames(float seconds);
    /// How many ground rays found ground in the last frame.
    int GroundedLastFrame() const { return grounded; }

private:
    RawUnitShape shape;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btCollisionShape> groundShape;
    std::unique_ptr<btCollisionObject> ground;
    std::vector<std::unique_ptr<btCollisionShape>> capsules;  ///< one per body, as the game builds them
    std::vector<std::unique_ptr<btCompoundShape>> compounds;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<Engine::Vector3> velocities;
    int grounded = 0;
};

}  // namespace Benchmarks
