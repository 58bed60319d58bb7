/*
 * Loads the camera options and shake assets that ship with the game, in place of content written
 * by a test, and checks them for the components, references and non-zero values they need. Each
 * test also requires an empty error list at its end, so a problem reported while loading fails it
 * even when the asset pointer is valid.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frame/shakes/OffsetShakeConfig.h"
#include "levelscript/camera/CameraFOVController.h"
#include "levelscript/camera/ImpulseShakeConfig.h"
#include "levelscript/camera/InGameCameraOptionsConfig.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"
#include "support/ShippedContentWorld.h"

namespace {

using ::testing::IsEmpty;

// The shipped cameras and shakes: they load cleanly and are what the game expects of them.
class CameraContent : public Testing::ShippedContentWorld {};

TEST_F(CameraContent, TheDefaultCamerasAreVirtualCamerasAndOnlyTheCarOneWidensWithSpeed) {
    const auto* options = Engine::AssetDatabase::Load<MainProject::InGameCameraOptionsConfig>(
        "cameras/InGameCameraOptionsConfig");
    ASSERT_NE(options, nullptr);
    // Both templates are dereferenced below, so a missing one has to stop the test here.
    ASSERT_NE(options->DefaultUnitCameraTemplate, nullptr);
    ASSERT_NE(options->DefaultCarCameraTemplate, nullptr);

    Engine::SceneObject& unitCamera = Engine::Instantiate(*options->DefaultUnitCameraTemplate);
    Engine::SceneObject& carCamera = Engine::Instantiate(*options->DefaultCarCameraTemplate);
    EXPECT_NE(unitCamera.GetComponent<Engine::VirtualCamera>(), nullptr);
    EXPECT_NE(carCamera.GetComponent<Engine::VirtualCamera>(), nullptr);
    EXPECT_EQ(unitCamera.GetComponent<MainProject::CameraFOVController>(), nullptr);
    EXPECT_NE(carCamera.GetComponent<MainProject::CameraFOVController>(), nullptr);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(CameraContent, TheShakesHaveTimesAndImpulses) {
    for (const char* path : {"shakes/HitShake", "shakes/ShotShake"}) {
        SCOPED_TRACE(path);
        const auto* kick = Engine::AssetDatabase::Load<MainProject::OffsetShakeConfig>(path);
        ASSERT_NE(kick, nullptr);
        // Each way needs a time above zero, and the offset needs a length, or the kick would move
        // nothing however long it took.
        EXPECT_GT(kick->OffsetTime, 0);
        EXPECT_GT(kick->ReturnTime, 0);
        EXPECT_GT(kick->Offset.Magnitude(), 0);
    }
    // The explosion uses another kind of config, which is checked by its two references and not by
    // times.
    const auto* blast = Engine::AssetDatabase::Load<MainProject::ImpulseShakeConfig>("shakes/ExplosionShake");
    ASSERT_NE(blast, nullptr);
    EXPECT_NE(blast->ImpulseDefinition, nullptr);
    EXPECT_NE(blast->SecondaryNoise, nullptr);
    EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
