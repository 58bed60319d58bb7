/*
 * Checks how a rectangle's anchors, pivot, anchored position and size delta turn into a local
 * rect, world corners and a transform, and how screen points map back into it. The tests change
 * layout inputs and read the results directly, without stepping a frame, so they depend on the
 * getters answering with up-to-date layout. Expected numbers start from the fixture's panel on a
 * 1280x720 screen, where one canvas unit is one pixel until a test changes the scale. The later
 * tests rescale the canvas, resize the screen and finally draw through a camera.
 */
#include <vector>

#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransformUtility.h"
#include "ui/UiTestSupport.h"

namespace Testing {
namespace {

using Engine::CanvasScaleMode;
using Engine::RectAxis;
using Engine::RectTransform;
using Engine::RectTransformUtility;
using Engine::Screen;
using Engine::Vector2;
using Engine::Vector3;

// Googletest builds a new fixture object for each test, so a test may resize or move the panel
// without affecting the next one.
class UiRect : public UiWorld {
protected:
    // A 400x200 panel in the middle of the screen: its corners are (440, 260) and (840, 460).
    void SetUp() override {
        // Has to run first: MakeRect parents the panel to the canvas, and that pointer is null
        // until the base set-up has created it.
        UiWorld::SetUp();
        panel = &MakeRect("Panel", {0, 0}, {400, 200});
    }

    RectTransform* panel = nullptr;
};

// One row of the table: five layout inputs followed by the four results they must give. The rows
// use aggregate initialisation, so the order of the fields is part of the table's format.
struct LayoutCase {
    const char* what;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    // Measured from the anchor reference point to the pivot. When the anchors are apart, that
    // point lies between them at the pivot's fraction, which is the parent's centre for a full
    // stretch with pivot 0.5.
    Vector2 anchored;
    // Added to the span between the anchors. Stretched across the 400-wide panel, -40 gives a
    // width of 360; with both anchors on one point the span is zero and this is the size itself.
    Vector2 sizeDelta;
    Vector2 rectMin;  // local rect, pivot at the origin
    Vector2 rectSize;
    Vector2 lowerLeft;  // world corners, screen pixels
    Vector2 upperRight;
};

// The inset row shows the whole chain: the size is (400 - 40, 200 - 60) = (360, 140), the pivot
// lands at (640 - 10, 360 - 10) = (630, 350), and half the size on either side gives the corners
// (450, 280) and (810, 420).
TEST_F(UiRect, AnchorsPivotPositionAndSizeGiveTheRectAndItsCorners) {
    const std::vector<LayoutCase> cases = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {-50, -25},
         {100, 50},
         {600, 355},
         {700, 405}},
        {"lower-left corner, pivot at its own corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {5, 5},
         {50, 40},
         {0, 0},
         {50, 40},
         {445, 265},
         {495, 305}},
        {"upper-right corner, pulled in",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {20, 20},
         {-20, -20},
         {20, 20},
         {810, 430},
         {830, 450}},
        {"stretched both ways, inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-10, -10},
         {-40, -60},
         {-180, -70},
         {360, 140},
         {450, 280},
         {810, 420}},
        {"top bar stretched across, hanging from its top-left",
         {0, 1},
         {1, 1},
         {0, 1},
         {0, -5},
         {-20, 30},
         {0, -30},
         {380, 30},
         {440, 425},
         {820, 455}},
    };
    for (const LayoutCase& c : cases) {
        // Made with zero position and size, so whatever the rect shows afterwards comes from the
        // five setters below.
        RectTransform& rect = MakeRect(c.what, {}, {}, &panel->GetObject());
        rect.SetAnchorMin(c.anchorMin);
        rect.SetAnchorMax(c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.anchored);
        rect.SetSizeDelta(c.sizeDelta);

        EXPECT_TRUE(NearXY(rect.Rect().Min(), c.rectMin)) << c.what;
        EXPECT_TRUE(NearXY(rect.Rect().Size(), c.rectSize)) << c.what;
        // The corners run clockwise from the lower left: lower left, upper left, upper right,
        // lower right. The two mixed corners are built from the x of one expected corner and the y
        // of the other.
        Vector3 corners[4];
        rect.GetWorldCorners(corners);
        EXPECT_TRUE(NearXY(corners[0], c.lowerLeft)) << c.what;
        EXPECT_TRUE(NearXY(corners[1], {c.lowerLeft.x, c.upperRight.y})) << c.what;
        EXPECT_TRUE(NearXY(corners[2], c.upperRight)) << c.what;
        EXPECT_TRUE(NearXY(corners[3], {c.upperRight.x, c.lowerLeft.y})) << c.what;
        // The transform is where the layout puts the pivot, without waiting for a frame.
        const Vector3 pivotWorld = rect.GetTransform().Position();
        // For the top bar, the pivot (0, 1) of a 380x30 rect gives (440, 425) + (0, 30) = (440,
        // 455), five below the panel's top edge.
        EXPECT_TRUE(NearXY(pivotWorld, c.lowerLeft + Vector2::Scale(c.pivot, c.rectSize))) << c.what;
    }
}

TEST_F(UiRect, OffsetsOfAStretchedRectSetItsSizeAndPositionAndFollowTheParent) {
    RectTransform& rect = MakeRect("Inset", {}, {}, &panel->GetObject());
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    // The size delta is the upper offset minus the lower one: (-30 - 10, -40 - 20). The anchored
    // position is the lower offset plus the pivot's share of that delta: 10 - 20 = -10 and 20 - 30
    // = -10.
    EXPECT_TRUE(NearXY(rect.SizeDelta(), {-40, -60}));
    EXPECT_TRUE(NearXY(rect.AnchoredPosition(), {-10, -10}));
    EXPECT_TRUE(NearXY(rect.OffsetMin(), {10, 20}));
    EXPECT_TRUE(NearXY(rect.OffsetMax(), {-30, -40}));

    panel->SetSizeDelta({600, 300});
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // The panel now spans (340, 210) to (940, 510), and the insets are unchanged: 340 + 10 and 210
    // + 20 here, 940 - 30 and 510 - 40 for the opposite corner.
    EXPECT_TRUE(NearXY(corners[0], {350, 230}));
    EXPECT_TRUE(NearXY(corners[2], {910, 470}));

    panel->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 100);
    EXPECT_FLOAT_EQ(panel->Rect().width, 100);
    // Resizing the parent by axis reaches the child as well: 100 wide less the 40 units of inset.
    EXPECT_FLOAT_EQ(rect.Rect().width, 60);
}

TEST_F(UiRect, APositionGivenToTheTransformBecomesTheAnchoredPosition) {
    RectTransform& rect = MakeRect("Pinned", {0, 0}, {20, 20}, &panel->GetObject());
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});

    // A pinned widget writes its transform directly.
    rect.GetTransform().SetLocalPosition({-150, -50, 0});
    // The panel's lower-left corner is at (-200, -100) from its pivot, so a local position of
    // (-150, -50) is (50, 50) away from the anchor.
    EXPECT_TRUE(NearXY(rect.AnchoredPosition(), {50, 50}));

    // It stays put against its anchor when the parent grows, as if it had been set as anchored position.
    panel->SetSizeDelta({600, 200});
    EXPECT_TRUE(NearXY(rect.AnchoredPosition(), {50, 50}));
    // Widening the panel to 600 moves its left edge from -200 to -300, and the anchor takes the
    // child along: -300 + 50 = -250. The height did not change, so y stays at -50.
    EXPECT_TRUE(NearXY(rect.GetTransform().LocalPosition(), {-250, -50}));

    // Moving under another parent keeping the world pose re-anchors it there.
    RectTransform& other = MakeRect("Other", {200, 100}, {100, 100});
    const Vector3 world = rect.GetTransform().Position();
    rect.GetTransform().SetParent(&other.GetTransform(), true);
    rect.ForceUpdate();
    EXPECT_TRUE(NearXY(rect.GetTransform().Position(), {world.x, world.y}));
    // The new anchor is the lower-left corner of Other, whose centre is at (840, 460): half its
    // size less gives (790, 410). The world position (390, 310) therefore becomes an anchored
    // position of (-400, -100).
    EXPECT_TRUE(NearXY(rect.AnchoredPosition(), {world.x - (640 + 150), world.y - (360 + 50)}));
}

struct ScaleCase {
    const char* what;
    int width;
    int height;
    CanvasScaleMode mode;
    Vector2 reference;
    // Weight between the two axes: 0 follows the width ratio, 1 the height ratio.
    float match;
    float expected;
};

// In the halfway row the width ratio is 2 and the height ratio 1. Averaging their logarithms gives
// the square root of 2, about 1.414, where a plain average would give 1.5.
TEST_F(UiRect, ScaleFactorFollowsTheReferenceResolutionAndTheRootCoversTheScreen) {
    const std::vector<ScaleCase> cases = {
        {"constant pixel size", 1280, 720, CanvasScaleMode::ConstantPixelSize, {800, 600}, 0, 1.5f},
        {"twice the reference, matching width",
         1280,
         720,
         CanvasScaleMode::ScaleWithScreenSize,
         {640, 360},
         0,
         2},
        {"matching height", 1920, 1080, CanvasScaleMode::ScaleWithScreenSize, {1280, 540}, 1, 2},
        {"matching width on the same screen",
         1920,
         1080,
         CanvasScaleMode::ScaleWithScreenSize,
         {1280, 540},
         0,
         1.5f},
        {"halfway blends in log space",
         2560,
         720,
         CanvasScaleMode::ScaleWithScreenSize,
         {1280, 720},
         0.5f,
         1.41421356f},
    };
    for (const ScaleCase& c : cases) {
        Screen::SetSize(c.width, c.height);
        canvas->ScaleMode = c.mode;
        // Set for every row, but it shows up in the result just for the constant mode; the other
        // rows must ignore it.
        canvas->ConstantScaleFactor = 1.5f;
        canvas->ReferenceResolution = c.reference;
        canvas->MatchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-4f) << c.what;

        RectTransform& root = canvas->GetRectTransform();
        // The root is measured in canvas units, so its size is the screen divided by the scale:
        // 1920x1080 at scale 2 gives 960x540. Its world corners below are still in pixels.
        EXPECT_TRUE(NearXY(root.Rect().Size(), Vector2(c.width / c.expected, c.height / c.expected)))
            << c.what;
        Vector3 corners[4];
        root.GetWorldCorners(corners);
        EXPECT_TRUE(NearXY(corners[0], {0, 0}, 1e-2f)) << c.what;
        EXPECT_TRUE(
            NearXY(corners[2], Vector2(static_cast<float>(c.width), static_cast<float>(c.height)), 1e-2f))
            << c.what;
    }

    // A nested canvas draws at its root's scale.
    Engine::Canvas& nested = Make("Nested", &panel->GetObject()).AddComponent<Engine::Canvas>();
    // Differs from the root's scale, which is still about 1.414 from the last row, so a nested
    // canvas using its own factor would be noticed.
    nested.ConstantScaleFactor = 3;
    EXPECT_FALSE(nested.IsRootCanvas());
    EXPECT_NEAR(nested.ScaleFactor(), canvas->ScaleFactor(), 1e-6f);
}

TEST_F(UiRect, BadScalerSettingsAreReportedAndReplaced) {
    Engine::SceneObject& object = Make("Hud");
    // The object is switched off while the bad reference is filled in, because the error is
    // expected as soon as it is activated, before anything asks for the scale.
    object.SetActive(false);
    Engine::Canvas& hud = object.AddComponent<Engine::Canvas>();
    hud.ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    hud.ReferenceResolution = {0, 600};
    object.SetActive(true);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0],
              "Canvas on 'Hud': the reference resolution is not positive on both sides, using 800x600");
    // 1.6 is the width ratio against the fallback size; the height ratio would be 720 / 600 = 1.2.
    // The expectation thus also relies on width being matched by default.
    EXPECT_NEAR(hud.ScaleFactor(), 1280.0f / 800.0f, 1e-5f);
}

TEST_F(UiRect, ScreenPointsConvertToRectLocalPointsAndBack) {
    canvas->ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas->ReferenceResolution = {640, 360};
    panel->SetAnchoredPosition({20, 10});
    panel->SetSizeDelta({100, 100});

    // Scale 2: the panel's pivot sits at (640 + 40, 360 + 20) on the screen.
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {700, 400}, nullptr, local));
    // The point is 20 pixels right of and above the pivot, which is 10 units at scale 2.
    EXPECT_TRUE(NearXY(local, {10, 10}));
    EXPECT_TRUE(
        NearXY(RectTransformUtility::WorldToScreenPoint(nullptr, panel->GetTransform().TransformPoint(local)),
               {700, 400}));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*panel, {700, 400}, nullptr));
    // The 100-unit panel covers 200 pixels, from 580 to 780 across, so 790 is just outside.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*panel, {790, 400}, nullptr));

    // Through a camera: a camera-space canvas fills the camera's view at its plane distance.
    Engine::Camera& camera = Make("Camera").AddComponent<Engine::Camera>();
    // Away from the origin, so a conversion that left out the camera's position would not pass.
    camera.GetTransform().SetPosition({5, 2, -3});
    canvas->RenderMode = Engine::CanvasRenderMode::ScreenSpaceCamera;
    canvas->WorldCamera = &camera;
    canvas->PlaneDistance = 10;
    RectTransform& root = canvas->GetRectTransform();
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(root, {640, 360}, &camera, local));
    EXPECT_TRUE(NearXY(local, {0, 0}));
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(root, {0, 0}, &camera, local));
    // At scale 2 the root measures 640x360 units, and the screen's corner is half of that from its
    // centre.
    EXPECT_TRUE(NearXY(local, {-320, -180}));
    // The second point is outside the panel. Conversion still succeeds, because it meets the plane
    // of the rectangle and not its area.
    for (const Vector2 screen : {Vector2(700, 400), Vector2(100, 650)}) {
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, screen, &camera, local));
        const Vector3 world = panel->GetTransform().TransformPoint(local);
        EXPECT_TRUE(NearXY(RectTransformUtility::WorldToScreenPoint(&camera, world), screen, 1e-2f));
    }
}

}  // namespace
}  // namespace Testing
