/*
 * Checks the UI helpers that convert between world, screen and canvas space, switch off touch
 * targets, and size an image to its sprite. The conversion tests put a point where its screen
 * position is known, mostly straight ahead of a camera, and compare the result with a value worked
 * out by hand. They share the fixture's main camera, which some tests move or unmark to reach the
 * cases without an answer. The remaining tests build small object trees or images and look at the
 * state the helper leaves behind.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frame/ui/EmptyGraphic.h"
#include "frame/ui/UIExtensions.h"
#include "platform/render/Camera.h"
#include "platform/ui/controls/TouchArea.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Sprite.h"
#include "ui/UiTestSupport.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Shared::Helpers::UIExtensions;
using Testing::NearXY;

/// A 1280 x 720 screen under a canvas of one pixel per unit, watched by a main camera at the origin looking
/// along +z.
class UIExtensionsTest : public Testing::UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        mainCamera = &Make("Main Camera").AddComponent<Engine::Camera>();
        mainCamera->IsMain = true;
    }

    Engine::Camera* mainCamera = nullptr;
};

TEST_F(UIExtensionsTest, WorldPointsLandInTheRectanglesOwnSpace) {
    // The rectangle's pivot sits 100 right and 50 above the screen's centre, where (0, 0, 10) appears.
    Engine::RectTransform& rect = MakeRect("Pin", {100.0f, 50.0f}, {200.0f, 100.0f});
    // The result is measured from the pivot: the screen's centre lies 100 left of it and 50 below,
    // hence (-100, -50).
    const Vector2 centre(-100.0f, -50.0f);
    EXPECT_TRUE(
        NearXY(UIExtensions::WorldToLocalPointInRectangle(rect, nullptr, {0.0f, 0.0f, 10.0f}), centre));

    // A camera given is used instead of the main one.
    Engine::SceneObject& sideObject = Make("Side Camera");
    sideObject.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    // This camera is not marked main. The point is straight ahead of it but off to the side for
    // the main camera, so using the wrong one would miss the centre.
    const Engine::Camera& side = sideObject.AddComponent<Engine::Camera>();
    EXPECT_TRUE(NearXY(UIExtensions::WorldToLocalPointInRectangle(rect, &side, {5.0f, 0.0f, 10.0f}), centre));

    // Behind the camera the point is mirrored through the centre rather than dropped.
    const Vector2 front = UIExtensions::WorldToLocalPointInRectangle(rect, nullptr, {1.0f, 0.5f, 10.0f});
    // Only the sign of z differs from the point in front. Mirroring through the centre means
    // behind = 2 * centre - front, so a front of (-60, -30) would give (-140, -70).
    const Vector2 behind = UIExtensions::WorldToLocalPointInRectangle(rect, nullptr, {1.0f, 0.5f, -10.0f});
    EXPECT_GT(front.x, centre.x);
    EXPECT_TRUE(NearXY(behind, centre * 2.0f - front));
}

TEST_F(UIExtensionsTest, AnchoredPositionsAreScreenPixelsInCanvasUnits) {
    canvas->ConstantScaleFactor = 2.0f;
    // The point appears at pixel (640, 360), and two pixels per unit make that (320, 180). The
    // origin is the screen's lower-left corner, not its centre.
    EXPECT_TRUE(NearXY(UIExtensions::WorldToAnchored(*canvas, {0.0f, 0.0f, 10.0f}), {320.0f, 180.0f}));
}

TEST_F(UIExtensionsTest, ScreenPointsMeetTheLevelPlaneBelowTheCamera) {
    const Vector2 screenCentre(640.0f, 360.0f);
    // Looking straight ahead the centre ray runs along the plane.
    EXPECT_FALSE(UIExtensions::ScreenPointToWorldPlane(screenCentre, {0.0f, 0.0f, 0.0f}).has_value());

    // From height 10, turned 90 degrees about x, the camera looks straight down and its centre ray
    // meets the plane.
    mainCamera->GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
    mainCamera->GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    // Only the height of the given point defines the plane. Its x of 3 and z of -1 do not show up
    // in the hit, which is (0, 2, 0).
    const std::optional<Vector3> hit =
        UIExtensions::ScreenPointToWorldPlane(screenCentre, {3.0f, 2.0f, -1.0f});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->x, 0.0f, 1e-3f);
    EXPECT_NEAR(hit->y, 2.0f, 1e-3f);
    EXPECT_NEAR(hit->z, 0.0f, 1e-3f);

    EXPECT_FALSE(UIExtensions::ScreenPointToWorldPlane(screenCentre, {0.0f, 20.0f, 0.0f}).has_value())
        << "a plane above a camera looking down is behind it";

    // The camera still stands above this plane and looks at it, so the empty result comes from the
    // missing main mark alone.
    mainCamera->IsMain = false;
    EXPECT_FALSE(UIExtensions::ScreenPointToWorldPlane(screenCentre, {0.0f, 2.0f, 0.0f}).has_value());
}

TEST_F(UIExtensionsTest, DisablingTouchesReachesInactiveChildrenAndStopsAtTheObject) {
    Engine::SceneObject& widget = Make("Widget", &canvas->GetObject());
    Engine::Image& icon = widget.AddComponent<Engine::Image>();
    Engine::SceneObject& touch = Make("Touch", &widget);
    Shared::Helpers::EmptyGraphic& touchArea = touch.AddComponent<Shared::Helpers::EmptyGraphic>();
    Engine::SceneObject& hidden = Make("Hidden", &widget);
    // Made inactive before its image and child are added, so a search limited to active objects
    // would miss both of them.
    hidden.SetActive(false);
    Engine::Image& hiddenImage = hidden.AddComponent<Engine::Image>();
    Engine::TouchArea& deep = Make("Deep", &hidden).AddComponent<Engine::TouchArea>();
    // A sibling under the same canvas shows that the walk goes down from the widget and not up to
    // its parent.
    Engine::Image& sibling = Make("Sibling", &canvas->GetObject()).AddComponent<Engine::Image>();

    UIExtensions::DisableRayCastTarget(&widget);
    EXPECT_FALSE(icon.RaycastTarget);
    EXPECT_FALSE(touchArea.RaycastTarget);
    EXPECT_FALSE(hiddenImage.RaycastTarget);
    EXPECT_FALSE(deep.RaycastTarget);
    EXPECT_TRUE(sibling.RaycastTarget);

    // A null object is accepted and does nothing.
    UIExtensions::DisableRayCastTarget(nullptr);
}

TEST_F(UIExtensionsTest, SpritesFitTheirBoxAtTheirOwnAspect) {
    struct Case {
        std::string what;
        Vector2 sprite;
        std::optional<Vector2> box;
        Vector2 expected;
    };
    // The scale is the smaller of box width / sprite width and box height / sprite height. For 64
    // x 64 in 80 x 40 that is min(1.25, 0.625), giving 40 x 40. Without a box, the image's own 100
    // x 100 rectangle is the limit.
    const Case cases[] = {
        {"wide sprite in the image's square", {200.0f, 100.0f}, std::nullopt, {100.0f, 50.0f}},
        {"tall sprite in the image's square", {100.0f, 200.0f}, std::nullopt, {50.0f, 100.0f}},
        {"wide sprite in a wider box", {200.0f, 100.0f}, Vector2(300.0f, 100.0f), {200.0f, 100.0f}},
        {"square sprite in a wide box", {64.0f, 64.0f}, Vector2(80.0f, 40.0f), {40.0f, 40.0f}},
    };
    for (const Case& c : cases) {
        Engine::RectTransform& rect = MakeRect(c.what, {0.0f, 0.0f}, {100.0f, 100.0f});
        Engine::Image& image = rect.GetObject().AddComponent<Engine::Image>();
        Engine::Sprite sprite;
        sprite.Size = c.sprite;

        UIExtensions::SetSpriteWithFit(image, &sprite, c.box);
        EXPECT_TRUE(NearXY(rect.Rect().Size(), c.expected)) << c.what;
        EXPECT_EQ(image.Sprite, &sprite) << c.what;
        // The sprite lives for one pass of the loop while the image stays in the scene, so the
        // pointer must be cleared before it dangles.
        image.Sprite = nullptr;
    }

    Engine::RectTransform& rect = MakeRect("empty", {0.0f, 0.0f}, {100.0f, 100.0f});
    Engine::Image& image = rect.GetObject().AddComponent<Engine::Image>();
    // Without a sprite there is no aspect to fit, so the size stays 100 x 100 even though a
    // smaller box is given.
    UIExtensions::SetSpriteWithFit(image, nullptr, Vector2(10.0f, 10.0f));
    EXPECT_TRUE(NearXY(rect.Rect().Size(), {100.0f, 100.0f}));
}

}  // namespace
