/*
 * Checks the camera's projection mathematics, its screen and viewport conversions, the choice of
 * the main camera and the handling of bad lens settings. Tests pose a camera through MakeCamera
 * and compare results with hand-derived values or with the inverse conversion. The screen size is
 * global state: the fixture fixes it at 1280 by 720 before each test and puts the old size back
 * afterwards. Viewport coordinates run from 0 to 1 across the view, and their z is the signed
 * depth in world units along the camera's forward axis.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/core/math/Mathf.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

namespace Testing {
namespace {

using Engine::Mathf;
using Engine::SceneObject;
using Engine::Screen;
using Engine::Vector3;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    // The tolerance applies to each axis on its own, not to the distance. A NaN makes its
    // comparison false, so it ends in the failure branch.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << tolerance
           << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The suite is named after the component, so inside the tests `Camera` is this fixture: the component
// is always spelled Engine::Camera.
class Camera : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Remembered before the resize, because the screen size outlives the test world and later
        // tests would otherwise inherit it.
        previousWidth = Screen::Width();
        previousHeight = Screen::Height();
        Screen::SetSize(1280, 720);
    }
    void TearDown() override {
        Screen::SetSize(previousWidth, previousHeight);
        TestWorld::TearDown();
    }

    // Euler angles are in degrees. The lens keeps its defaults, so a test that needs other
    // settings changes them on the returned reference.
    Engine::Camera& MakeCamera(const std::string& name, Vector3 position = {}, Vector3 euler = {}) {
        SceneObject& object = Make(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        return object.AddComponent<Engine::Camera>();
    }

    int previousWidth = 0;
    int previousHeight = 0;
};

// 60 degrees vertical on a 16:9 screen: the view at depth one is this many units from the centre to its
// edges.
const float HALF_HEIGHT = std::tan(30.0f * Mathf::Deg2Rad);
// Half the height is tan(30 degrees), about 0.577, and the 16:9 aspect widens it to about 1.026.
// At depth 10 the view therefore reaches about 10.26 units sideways and 5.77 units up.
const float HALF_WIDTH = HALF_HEIGHT * 1280.0f / 720.0f;

// One row of the projection table: a label for failures, the world point, and the expected
// viewport position with its depth in z.
struct ProjectionCase {
    const char* what;
    Vector3 world;
    Vector3 viewport;
};

TEST_F(Camera, ProjectsWorldPointsToTheViewportOfACameraLookingDownZ) {
    const Engine::Camera& camera = MakeCamera("cam");
    // The half view spans 0.5 in viewport units, so a point 1 unit right at depth 10 moves 0.5 /
    // 10.26, about 0.049, from the centre. Two units up moves 1 / 5.77, about 0.173.
    const float rightOffset = 0.5f / (10.0f * HALF_WIDTH);
    const float upOffset = 0.5f * 2.0f / (10.0f * HALF_HEIGHT);
    // The corner rows scale with depth, so the same viewport corner is hit at depth 10 and at
    // depth 4. Behind the camera the division by a negative depth flips both offsets, which gives
    // about 0.451 and 0.327 while z stays -10.
    const std::vector<ProjectionCase> cases = {
        {"straight ahead", {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"top-right corner of the view", {HALF_WIDTH * 10, HALF_HEIGHT * 10, 10}, {1, 1, 10}},
        {"bottom-left corner nearer in", {-HALF_WIDTH * 4, -HALF_HEIGHT * 4, 4}, {0, 0, 4}},
        {"up and to the right", {1, 2, 10}, {0.5f + rightOffset, 0.5f + upOffset, 10}},
        {"behind, mirrored", {1, 2, -10}, {0.5f - rightOffset, 0.5f - upOffset, -10}},
    };
    for (const ProjectionCase& c : cases) {
        EXPECT_TRUE(Near(camera.WorldToViewportPoint(c.world), c.viewport)) << c.what;
    }

    // A point level with the camera has depth 0, where a plain perspective division would give
    // infinity or NaN. The test asks for finite numbers but leaves their value open.
    const Vector3 onCameraPlane = camera.WorldToViewportPoint({1, 1, 0});
    EXPECT_TRUE(std::isfinite(onCameraPlane.x) && std::isfinite(onCameraPlane.y));
    EXPECT_FLOAT_EQ(onCameraPlane.z, 0.0f);
}

TEST_F(Camera, ProjectionMatrixDrawsWherePointsProject) {
    // A moved and turned camera with no default lens value left in place, so a matrix that ignored
    // any of these settings would disagree with the point conversion.
    Engine::Camera& camera = MakeCamera("cam", {1, 2, 3}, {10, 30, 0});
    camera.FieldOfView = 45;
    camera.NearClip = 0.5f;
    camera.FarClip = 200;
    camera.ViewportWidth = 0.5f;  // 640x720: the aspect must follow the viewport, not the screen
    const Engine::Matrix4x4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    const Engine::Transform& transform = camera.GetTransform();

    for (const Vector3 world : {transform.Position() + transform.Forward() * 20.0f + transform.Right() * 3.0f,
                                transform.Position() + transform.Forward() * 7.0f - transform.Up() * 2.0f}) {
        // The matrix yields coordinates from -1 to 1, which times 0.5 plus 0.5 become the
        // viewport's 0 to 1. Depth is left out of the comparison because the matrix stores it
        // non-linearly, while the viewport's z is a distance.
        const Vector3 ndc = viewProjection.MultiplyPoint(world);
        const Vector3 viewport = camera.WorldToViewportPoint(world);
        EXPECT_TRUE(Near({ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, 0}, {viewport.x, viewport.y, 0}));
    }
    // Depth convention of the matrix: a point on the near plane, 0.5 ahead, lands at -1, and one
    // on the far plane, 200 ahead, lands at +1. Renderers that share this matrix depend on that
    // range.
    EXPECT_NEAR(viewProjection.MultiplyPoint(transform.Position() + transform.Forward() * 0.5f).z, -1.0f,
                1e-4f);
    EXPECT_NEAR(viewProjection.MultiplyPoint(transform.Position() + transform.Forward() * 200.0f).z, 1.0f,
                1e-4f);
}

TEST_F(Camera, ScreenPointsFollowTheScreenSizeAndTheViewport) {
    // Resized before the camera is made. TearDown restores the size from before the fixture, so
    // this needs no undo here.
    Screen::SetSize(800, 600);
    Engine::Camera& camera = MakeCamera("cam");
    EXPECT_EQ(camera.PixelWidth(), 800);
    EXPECT_EQ(camera.PixelHeight(), 600);
    EXPECT_TRUE(Near(camera.WorldToScreenPoint({0, 0, 10}), {400, 300, 10}));

    // The right half of the screen.
    camera.ViewportX = 0.5f;
    // The viewport starts at 0.5 and is 0.5 wide, which on 800 pixels means columns 400 to 800.
    // The centre is then 400 + 0.5 * 400 = 600, and screen x = 500 goes back to (500 - 400) / 400
    // = 0.25.
    camera.ViewportWidth = 0.5f;
    EXPECT_EQ(camera.PixelWidth(), 400);
    EXPECT_EQ(camera.PixelHeight(), 600);
    EXPECT_FLOAT_EQ(camera.Aspect(), 400.0f / 600.0f);
    EXPECT_TRUE(Near(camera.WorldToScreenPoint({0, 0, 10}), {600, 300, 10}));
    EXPECT_TRUE(Near(camera.ViewportToScreenPoint({0, 1, 5}), {400, 600, 5}));
    EXPECT_TRUE(Near(camera.ScreenToViewportPoint({500, 150, 5}), {0.25f, 0.25f, 5}));

    // The round trip runs with the half-width viewport still set, so a conversion that forgot the
    // offset in one direction would not come back to this point.
    const Vector3 world{1.5f, -0.5f, 8};
    EXPECT_TRUE(Near(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world));
}

TEST_F(Camera, RayThroughTheScreenCentreRunsAlongForwardFromTheNearPlane) {
    Engine::Camera& camera = MakeCamera("cam", {3, 4, 5}, {20, 50, 0});
    // A near plane well away from the camera separates rays that start on it from rays that start
    // at the camera's position.
    camera.NearClip = 2;
    const Engine::Transform& transform = camera.GetTransform();

    // Half of 1280 by 720, the size set by the fixture.
    const Engine::Ray centre = camera.ScreenPointToRay({640, 360, 0});
    EXPECT_TRUE(Near(centre.direction, transform.Forward()));
    EXPECT_TRUE(Near(centre.origin, transform.Position() + transform.Forward() * 2.0f));

    // Any ray starts on the near plane, has unit length and passes through the points it was cast at.
    const Engine::Ray corner = camera.ViewportPointToRay({0.1f, 0.9f, 0});
    // The dot product with forward measures depth, not distance. A ray towards a corner starts
    // further than 2 units from the camera, yet its origin is still at depth 2.
    EXPECT_NEAR(Vector3::Dot(corner.origin - transform.Position(), transform.Forward()), 2.0f, 1e-4f);
    EXPECT_NEAR(corner.direction.Magnitude(), 1.0f, 1e-5f);
    const Vector3 far = camera.ViewportToWorldPoint({0.1f, 0.9f, 50});
    // Since the direction has unit length, this is the distance along the ray to the spot closest
    // to the far point. That spot equals the far point just when the ray passes through it.
    const float along = Vector3::Dot(far - corner.origin, corner.direction);
    EXPECT_TRUE(Near(corner.GetPoint(along), far, 1e-3f));
}

TEST_F(Camera, ViewportToWorldUndoesWorldToViewportForATurnedCamera) {
    // All three angles are set, so an error in the order of the rotations cannot hide.
    const Engine::Camera& camera = MakeCamera("cam", {-2, 5, 1}, {-15, 120, 10});
    for (const Vector3 world :
         {Vector3{0, 0, 0}, Vector3{-10, 3, -7}, Vector3{40, -20, 15}, Vector3{-2, 5, 30}}) {
        // The last point lies 29 units along +z from a camera turned 120 degrees away from +z, so
        // its depth is negative. The signed depth has to survive in z, or the way back would land
        // in front of the camera.
        const Vector3 viewport = camera.WorldToViewportPoint(world);
        EXPECT_TRUE(Near(camera.ViewportToWorldPoint(viewport), world, 1e-3f))
            << world.x << ", " << world.y << ", " << world.z << " at depth " << viewport.z;
    }
}

TEST_F(Camera, TurnedCameraLooksAlongItsOwnAxes) {
    // A quarter turn about y: it faces +x, and its right is -z.
    const Engine::Camera& camera = MakeCamera("cam", {0, 1, 0}, {0, 90, 0});
    EXPECT_TRUE(Near(camera.GetTransform().Forward(), {1, 0, 0}));

    EXPECT_TRUE(Near(camera.WorldToViewportPoint({10, 1, 0}), {0.5f, 0.5f, 10}));
    // One unit above the camera and one unit towards -z, which is its right, so both coordinates
    // must pass the centre. A mirrored right axis would put x below 0.5.
    const Vector3 rightAndUp = camera.WorldToViewportPoint({10, 2, -1});
    EXPECT_GT(rightAndUp.x, 0.5f);
    EXPECT_GT(rightAndUp.y, 0.5f);
    EXPECT_NEAR(camera.WorldToViewportPoint({0, 1, 10}).z, 0.0f, 1e-4f) << "beside the camera is at depth 0";
    EXPECT_NEAR(camera.WorldToViewportPoint({-3, 1, 0}).z, -3.0f, 1e-4f);
}

TEST_F(Camera, MainIsTheFirstEnabledMarkedCameraAndIsForgottenWhenSwitchedOffOrDestroyed) {
    Engine::Camera& side = MakeCamera("side");
    Engine::Camera& main = MakeCamera("main");
    // The unmarked camera was made first, so this shows that the mark decides and not the order of
    // creation.
    main.IsMain = true;
    EXPECT_EQ(Engine::Camera::Main(), &main);
    EXPECT_THAT(Engine::Camera::AllEnabled(), ElementsAre(&side, &main));

    // Switching off the whole object and, further down, just the component must have the same
    // effect. The side camera does not step in as main, because it carries no mark.
    main.GetObject().SetActive(false);
    EXPECT_EQ(Engine::Camera::Main(), nullptr);
    EXPECT_THAT(Engine::Camera::AllEnabled(), ElementsAre(&side));
    main.GetObject().SetActive(true);
    EXPECT_EQ(Engine::Camera::Main(), &main);

    main.SetEnabled(false);
    EXPECT_EQ(Engine::Camera::Main(), nullptr);
    main.SetEnabled(true);
    EXPECT_EQ(Engine::Camera::Main(), &main);

    SceneObject::Destroy(main.GetObject());
    // The checks follow a step, so they describe the state after the destruction has been carried
    // out, not directly after the call.
    Step();
    EXPECT_EQ(Engine::Camera::Main(), nullptr);
    EXPECT_THAT(Engine::Camera::AllEnabled(), ElementsAre(&side));
}

// The first three values are what the test assigns, the last three what the camera must hold once
// it has woken.
struct BadLens {
    float fieldOfView, nearClip, farClip;
    float usedFieldOfView, usedNearClip, usedFarClip;
};

TEST_F(Camera, BadSettingsWriteOneErrorNamingTheObjectAndFallBackToDefaults) {
    // Each setting falls back on its own: a field of view of 200, 0 or 180 becomes 60, a near clip
    // of 0 or -1 becomes 0.3, and a far clip that is not beyond the near one becomes 1000. In the
    // fourth row near stays 10 and far goes from 5 to 1000. The last row has three bad values and
    // must still write a single error.
    const std::vector<BadLens> cases = {
        {200, 0.3f, 1000, 60, 0.3f, 1000}, {0, 1, 50, 60, 1, 50},         {45, 0, 50, 45, 0.3f, 50},
        {45, 10, 5, 45, 10, 1000},         {180, -1, -2, 60, 0.3f, 1000},
    };
    for (const BadLens& c : cases) {
        // Drops the error of the previous row, so the count of one below belongs to this row
        // alone.
        Engine::Log::ClearCapture();
        SceneObject& object = Make("Tower Cam");
        // The object sleeps while the lens is filled in. If it were active, the camera would wake
        // with its defaults and the bad values would arrive after the check.
        object.SetActive(false);
        Engine::Camera& camera = object.AddComponent<Engine::Camera>();
        camera.FieldOfView = c.fieldOfView;
        camera.NearClip = c.nearClip;
        camera.FarClip = c.farClip;
        object.SetActive(true);

        const std::string settings = std::to_string(c.fieldOfView) + " " + std::to_string(c.nearClip) + ".." +
                                     std::to_string(c.farClip);
        ASSERT_EQ(Errors().size(), 1u) << settings;
        EXPECT_THAT(Errors()[0], HasSubstr("'Tower Cam'")) << settings;
        EXPECT_FLOAT_EQ(camera.FieldOfView, c.usedFieldOfView) << settings;
        EXPECT_FLOAT_EQ(camera.NearClip, c.usedNearClip) << settings;
        EXPECT_FLOAT_EQ(camera.FarClip, c.usedFarClip) << settings;
        SceneObject::Destroy(object);
    }

    // The counterpart to the table: a camera with untouched defaults must not complain.
    Engine::Log::ClearCapture();
    MakeCamera("fine");
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace Testing
