/*
 * Changes the input target and checks which camera the in-game camera controller picks, what that
 * camera follows and what becomes of the one before it. The fixture writes small camera templates
 * and a game config that leads to them, creates the current context, and adds a unit and a car.
 * StartRig then brings in the controller, which takes up the target set at that moment. After
 * that, a SetInputTarget call swaps cameras at once, with no further frame. A test module on the
 * car camera logs its calls in one static list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "citylife/cars/ICarInputProvider.h"
#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "levelscript/camera/ICameraModule.h"
#include "levelscript/camera/ICameraTarget.h"
#include "levelscript/camera/ICameraTemplateTarget.h"
#include "levelscript/camera/InGameCameraController.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"
#include "platform/data/TypeRegistry.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"
#include "tests/frame/context/LevelTestSupport.h"
#include "units/control/UserInputController.h"

namespace {

using MainProject::InGameCameraController;
using MainProject::InGameContext;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tells the test what the camera told its modules.
class CameraTestModule : public Engine::Component, public MainProject::ICameraModule {
public:
    // A null target is logged as "SetTarget none", so tests can compare whole call sequences as
    // text.
    void SetTarget(Engine::SceneObject* target) override {
        Calls().push_back("SetTarget " + (target != nullptr ? target->Name() : std::string("none")));
    }
    void Reset() override { Calls().push_back("Reset"); }
    // Shared by all instances, because the modules are created from a template and a test has no
    // pointer to them in advance. Being static, the list outlives each fixture and has to be
    // cleared in SetUp.
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    template <class V>
    void VisitFields(V&) {}
};

// A controlled body that may bring its own camera template.
class CameraTestUnit : public Engine::Component, public MainProject::ICameraTemplateTarget {
public:
    // Null stands for no camera of its own, in which case the default for a unit or a car is
    // expected.
    const Engine::Template* OwnTemplate = nullptr;
    const Engine::Template* CameraTemplate() const override { return OwnTemplate; }
};

// A drivable car: a car input state, a camera target on its body, maybe its own camera.
class CameraTestCar : public CameraTestUnit,
                      public MainProject::ICarInputProvider,
                      public MainProject::ICameraTarget {
public:
    // May be a child of the car or the car's own transform; the camera is expected to follow this
    // and not the car object as such.
    Engine::Transform* Body = nullptr;
    Engine::Transform* CameraTargetTransform() const override { return Body; }

    Engine::Transform& CarTransform() override { return GetTransform(); }
    // From here on the driving values are fixed and the setters drop what they get. The tests need
    // only the interface, by which the object counts as a car.
    MainProject::TransmissionState TransmissionState() const override {
        return MainProject::TransmissionState::Neutral;
    }
    void SetTransmissionState(MainProject::TransmissionState) override {}
    float MotorValue() const override { return 0; }
    void SetMotorValue(float) override {}
    float SteerValue() const override { return 0; }
    void SetSteerValue(float) override {}
    bool IsBreaking() const override { return false; }
    void SetIsBreaking(bool) override {}
    void Reset() override {}
};

// Makes the type known by name, so that the "CameraTestModule" entry in the car camera template
// can be created. The unit and the car are added directly in code and need no such entry.
TOWNHOLD_COMPONENT(CameraTestModule);

// A level with the default unit and car cameras, a starting view and the camera controller next to it.
class GameplayCamera : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        CameraTestModule::Calls().clear();
        // The turn of 30 degrees and the priority of 7 serve as markers: the turn must survive on
        // the instance, while the priority must give way to the controller's own values.
        content.Write("cameras/Unit",
                      R"({"type": "Template", "root": {"name": "UnitCam", "rotation": [0, 30, 0],
            "components": [{"type": "VirtualCamera", "Priority": 7}]}})");
        content.Write("cameras/Car", R"({"type": "Template", "root": {"name": "CarCam",
            "components": [{"type": "VirtualCamera"}, {"type": "CameraTestModule"}]}})");
        content.Write("cameras/Own", R"({"type": "Template", "root": {"name": "OwnCam",
            "components": [{"type": "FreeLookCamera"}]}})");
        content.Write("cameras/Options", R"({"type": "InGameCameraOptionsConfig",
            "DefaultUnitCameraTemplate": "cameras/Unit", "DefaultCarCameraTemplate": "cameras/Car"})");
        content.Write("resources/GameConfig",
                      R"({"type": "GameConfig", "InGameCameraOptionsConfig": "cameras/Options"})");
        content.Write("templates/CameraRig", R"({"type": "Template", "root": {"name": "CameraRig",
            "components": [{"type": "InGameCameraController", "initialCamera": 2}],
            "children": [{"name": "StartView", "id": 2, "components": [{"type": "VirtualCamera"}]}]}})");
        // The config is taken up once all the content it leads to is written, and before the
        // context is created.
        ASSERT_NE(LevelTesting::UseGameConfig(), nullptr);
        InGameContext::Current = std::make_unique<InGameContext>();
        input = InGameContext::Current->UserInputController;
        own = Engine::AssetDatabase::Load<Engine::Template>("cameras/Own");
        unit = &Make("Hero").AddComponent<CameraTestUnit>();
        car = &Make("Van").AddComponent<CameraTestCar>();
        car->Body = &Make("VanBody", &car->GetObject()).GetTransform();
    }

    // The level's camera rig, started (its controller handles the input target of that moment).
    InGameCameraController& StartRig() {
        const auto* rig = Engine::AssetDatabase::Load<Engine::Template>("templates/CameraRig");
        Engine::SceneObject& instance = Engine::Instantiate(*rig);
        // Read before the frame below, while StartView is still the rig's only child; the
        // controller later puts its own cameras under the same transform.
        startView =
            instance.GetTransform().Children().front()->GetObject().GetComponent<Engine::VirtualCamera>();
        Step();
        return *instance.GetComponent<InGameCameraController>();
    }

    // Gives null when no camera is current, so a test can assert on the object directly.
    static Engine::SceneObject* CameraObject(const InGameCameraController& controller) {
        Engine::VirtualCamera* camera = controller.CurrentCamera();
        return camera != nullptr ? &camera->GetObject() : nullptr;
    }

    Testing::ContentFolder content;
    LevelTesting::TemporarySettings settings;
    MainProject::UserInputController* input = nullptr;
    const Engine::Template* own = nullptr;
    CameraTestUnit* unit = nullptr;
    CameraTestCar* car = nullptr;
    Engine::VirtualCamera* startView = nullptr;
};

TEST_F(GameplayCamera, TheTemplateFollowsWhatIsDrivenAndTheControlledObjectsOwnTemplateWins) {
    struct Case {
        const char* name;
        bool driveCar;
        bool ownTemplate;
        const char* camera;
        const char* followed;
    };
    const Case cases[] = {
        {"unit, default", false, false, "UnitCam", "Hero"},
        {"unit, own", false, true, "OwnCam", "Hero"},
        {"car, default", true, false, "CarCam", "VanBody"},
        {"car, own", true, true, "OwnCam", "VanBody"},
    };
    // One rig serves all four cases, so each case also tests the change from the camera of the
    // case before.
    InGameCameraController& controller = StartRig();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dropping the target first makes the next call a real change even when two cases in a row
        // use the same object, as the first two do with Hero. The template is then swapped while
        // nothing is being followed.
        input->SetInputTarget(nullptr);
        unit->OwnTemplate = car->OwnTemplate = c.ownTemplate ? own : nullptr;

        input->SetInputTarget(c.driveCar ? &car->GetObject() : &unit->GetObject());

        Engine::VirtualCamera* camera = controller.CurrentCamera();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->GetObject().Name(), c.camera);
        ASSERT_NE(camera->Follow(), nullptr);
        // The car offers its body as camera target, so VanBody is followed; the unit offers none
        // and is followed itself. This holds whichever template was chosen.
        EXPECT_EQ(camera->Follow()->GetObject().Name(), c.followed);
        EXPECT_EQ(camera->Priority, InGameCameraController::MAX_PRIORITY);
        EXPECT_EQ(camera->GetTransform().Parent(), &controller.GetTransform());
        EXPECT_TRUE(camera->GetObject().IsActiveInHierarchy());
    }
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(GameplayCamera, GettingIntoACarHandsTheUnitCameraBackAndPopsTheCarCameraOnTheCarsTarget) {
    // Set before the rig exists, so the controller meets this target when it starts and not
    // through a change event.
    input->SetInputTarget(&unit->GetObject());
    InGameCameraController& controller = StartRig();
    Engine::VirtualCamera* unitCamera = controller.CurrentCamera();
    ASSERT_NE(unitCamera, nullptr);
    EXPECT_FALSE(startView->GetObject().IsActiveSelf());
    // The instance sits at the controller's origin but keeps the rotation written in its template.
    EXPECT_EQ(unitCamera->GetTransform().LocalPosition(), Engine::Vector3());
    EXPECT_EQ(unitCamera->GetTransform().LocalRotation(), Engine::Quaternion::Euler(0, 30, 0));
    // The unit camera carries no test module, so nothing has been logged so far.
    EXPECT_THAT(CameraTestModule::Calls(), IsEmpty());

    input->SetInputTarget(&car->GetObject());

    EXPECT_FALSE(unitCamera->GetObject().IsActiveSelf());
    // The camera is kept in the pool and not destroyed. It must go back without a followed object
    // and at the lowest priority, so that nothing of its last use remains.
    EXPECT_TRUE(InGameContext::Current->ObjectsPool->Contains(&unitCamera->GetObject()));
    EXPECT_EQ(unitCamera->Follow(), nullptr);
    EXPECT_EQ(unitCamera->Priority, InGameCameraController::MIN_PRIORITY);
    Engine::SceneObject* carCamera = CameraObject(controller);
    ASSERT_NE(carCamera, nullptr);
    EXPECT_EQ(carCamera->Name(), "CarCam");
    EXPECT_EQ(controller.CurrentCamera()->Follow(), car->Body);
    EXPECT_THAT(CameraTestModule::Calls(), ElementsAre("SetTarget VanBody"));

    // Getting out: the car camera's modules are reset on the way back, and the pooled unit camera returns.
    input->SetInputTarget(&unit->GetObject());

    EXPECT_THAT(CameraTestModule::Calls(), ElementsAre("SetTarget VanBody", "Reset"));
    EXPECT_FALSE(carCamera->IsActiveSelf());
    // The same pointer as at the start: the pool hands out the earlier instance again and no
    // second one is made.
    EXPECT_EQ(controller.CurrentCamera(), unitCamera);
    EXPECT_EQ(unitCamera->Priority, InGameCameraController::MAX_PRIORITY);
}

TEST_F(GameplayCamera, TheSameTargetAgainKeepsTheCameraAndNoTargetLeavesNone) {
    // The rig does not exist yet, so these target changes reach no camera. The controller meets
    // only the final state, which is why a single SetTarget is logged later.
    input->SetInputTarget(&car->GetObject());
    car->Body = &car->GetTransform();  // followed directly, so a repeat is recognised
    input->SetInputTarget(nullptr);
    input->SetInputTarget(&car->GetObject());
    InGameCameraController& controller = StartRig();
    Engine::VirtualCamera* camera = controller.CurrentCamera();
    ASSERT_NE(camera, nullptr);

    // Raises the event by hand with unchanged target data, so that the repeat surely reaches the
    // controller. A camera that was handed back and fetched again would show up as a Reset and a
    // second SetTarget in the log.
    input->OnChange.Raise(input->CurrentInputTargetInfo());

    EXPECT_EQ(controller.CurrentCamera(), camera);
    EXPECT_THAT(CameraTestModule::Calls(), ElementsAre("SetTarget Van"));

    input->SetInputTarget(nullptr);

    // With no target the controller does not fall back to another view: the current camera becomes
    // null, and the old one is switched off after a single Reset of its module.
    EXPECT_EQ(controller.CurrentCamera(), nullptr);
    EXPECT_FALSE(camera->GetObject().IsActiveSelf());
    EXPECT_THAT(CameraTestModule::Calls(), ElementsAre("SetTarget Van", "Reset"));
    EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
