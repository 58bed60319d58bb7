/*
 * Checks where the sound listener should be and how it gets there. The first test calls the static
 * Goal calculation with plain values; the second puts the controller on a camera, lets a frame
 * move the listener to a child object, and watches that child return to its resting point.
 */
#include <gtest/gtest.h>

#include "levelscript/sounds/AudioListenerController.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

namespace {

using Engine::Vector3;
using MainProject::AudioListenerController;

class AudioListenerFollow : public Testing::TestWorld {};

TEST_F(AudioListenerFollow, TheGoalIsTheRestingPointPulledToWithinTheLimitOfAVisibleBody) {
    struct Case {
        const char* name;
        bool visible;
        Vector3 body;
        bool inCar;
        Vector3 goal;
    };
    // The resting point is (0, 0, 10). A body at z 20 is 10 units away, so the goal moves towards
    // it until 2 units remain, z 18, or 4 in a car, z 16. A body at z 11 is already within 2 units
    // and changes nothing.
    const Case cases[] = {
        {"hidden body: the resting point", false, {0, -3, 20}, false, {0, 0, 10}},
        {"hidden car: the resting point", false, {0, -3, 20}, true, {0, 0, 10}},
        {"body near the resting point: the point itself", true, {0, 0, 11}, false, {0, 0, 10}},
        {"far body on foot: 2 units from it", true, {0, 0, 20}, false, {0, 0, 18}},
        {"far car: 4 units from it", true, {0, 0, 20}, true, {0, 0, 16}},
        {"body below the view", true, {0, -6, 10}, false, {0, -4, 10}},
    };
    for (const Case& c : cases) {
        const Vector3 goal = AudioListenerController::Goal(c.visible, c.body, c.inCar);
        EXPECT_NEAR((goal - c.goal).Magnitude(), 0, 1e-4f) << c.name;
    }
}

TEST_F(AudioListenerFollow, TheCameraHandsItsListenerToAChildThatRestsTenUnitsAhead) {
    Engine::SceneObject& camera = Make("Main Camera");
    camera.AddComponent<Engine::Camera>().IsMain = true;
    camera.AddComponent<Engine::AudioListener>();
    auto& controller = camera.AddComponent<AudioListenerController>();
    Step();

    ASSERT_NE(controller.ListenerObject(), nullptr);
    EXPECT_EQ(controller.ListenerObject()->Name(), "[AudioListener - AutoCreated]");
    // The listener is moved, not copied: the camera must no longer have one.
    EXPECT_EQ(camera.GetComponent<Engine::AudioListener>(), nullptr);
    EXPECT_NE(controller.ListenerObject()->GetComponent<Engine::AudioListener>(), nullptr);

    // Moved off its goal, it eases back in about the smoothing time.
    controller.ListenerObject()->GetTransform().SetLocalPosition({0, 0, 0});
    Step(3);
    // After three frames the child must have left 0 without reaching 10, which rules out both
    // standing still and jumping.
    const float partWay = controller.ListenerObject()->GetTransform().LocalPosition().z;
    EXPECT_GT(partWay, 0.5f);
    EXPECT_LT(partWay, 10);
    Step(60);
    EXPECT_NEAR(controller.ListenerObject()->GetTransform().LocalPosition().z, 10, 1e-2f);
}

}  // namespace
