/*
 * Drives on-screen sticks with a simulated finger and checks the direction, handle, background and
 * arrow that result. A test first builds its stick through the fixture, which also fills the part
 * pointers, then places the finger and lets one frame pass so that the input layer reads it. The
 * pointer handlers are called by hand after that, and they take the finger's position from the
 * input layer. Distances are in screen pixels, 100 of them to one background radius, while
 * directions are in radii.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Mathf.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "support/ContentFolder.h"
#include "ui/UiTestSupport.h"
#include "units/control/FixedJoystick.h"
#include "units/control/FloatingJoystick.h"
#include "units/control/StickTestSupport.h"

namespace Testing {
namespace {

using Engine::Input;
using Engine::PointerEventData;
using Engine::RectTransform;
using Engine::Vector2;
using MainProject::AxisOptions;
using MainProject::FixedJoystick;
using MainProject::FloatingJoystick;

// The part pointers are null until MakeStick has run, so a test must build its stick before it
// reads them.
class JoystickTest : public UiWorld {
protected:
    // T and kind have to name the same component, because the result of GetComponent<T> is
    // dereferenced on return. The parts are looked up by the names that the template in
    // StickLayout gives them.
    template <class T>
    T& MakeStick(const std::string& kind, bool cornerAnchored = false) {
        Engine::SceneObject& stick =
            StickLayout::Build(content, canvas->GetObject(), kind, Engine::Json::object(), cornerAnchored);
        background = stick.GetTransform().Find("Background")->GetObject().GetComponent<RectTransform>();
        handle = background->GetTransform().Find("Handle")->GetObject().GetComponent<RectTransform>();
        arrow = &background->GetTransform().Find("Arrow")->GetObject();
        Step(1);  // the stick starts
        return *stick.GetComponent<T>();
    }

    // The frame makes the new finger position readable. No pointer handler runs here, so the test
    // calls OnPointerDown or OnDrag afterwards to turn the position into a direction.
    void Touch(Vector2 pixels) {
        StickLayout::Finger(pixels);
        Step(1);
    }

    static Vector2 Centre() { return StickLayout::Centre(); }

    ContentFolder content;
    RectTransform* background = nullptr;
    RectTransform* handle = nullptr;
    Engine::SceneObject* arrow = nullptr;
    PointerEventData pointer;
};

struct DeflectionCase {
    const char* what;
    float deadZone;
    AxisOptions axes;
    Vector2 offset;  // pixels from the centre
    Vector2 expected;
};

// The offset is divided by the 100 pixel radius and then cut to length 1: {300, 400} is 5 radii
// long and becomes (0.6, 0.8). A length equal to the dead zone still counts as rest, and a longer
// one is not rescaled, so 0.3 past a dead zone of 0.2 stays 0.3.
TEST_F(JoystickTest, DeflectionIsMeasuredInRadiiClampedAndCutByTheDeadZone) {
    FixedJoystick& stick = MakeStick<FixedJoystick>("FixedJoystick");
    stick.SetHandleRange(0.5f);
    const std::vector<DeflectionCase> cases = {
        {"half way right", 0.0f, AxisOptions::Both, {50, 0}, {0.5f, 0}},
        {"inside the radius keeps its length", 0.0f, AxisOptions::Both, {30, -40}, {0.3f, -0.4f}},
        {"beyond the radius is clamped to length 1", 0.0f, AxisOptions::Both, {300, 400}, {0.6f, 0.8f}},
        {"below the dead zone", 0.2f, AxisOptions::Both, {10, 0}, {0, 0}},
        {"at the dead zone", 0.25f, AxisOptions::Both, {0, 25}, {0, 0}},
        {"past the dead zone keeps its length", 0.2f, AxisOptions::Both, {30, 0}, {0.3f, 0}},
        {"horizontal only drops y", 0.0f, AxisOptions::Horizontal, {30, 40}, {0.3f, 0}},
        {"vertical only drops x", 0.0f, AxisOptions::Vertical, {30, 40}, {0, 0.4f}},
    };
    for (const DeflectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        stick.SetDeadZone(c.deadZone);
        stick.SetAxisOptions(c.axes);
        Touch(Centre() + c.offset);
        stick.OnPointerDown(pointer);

        EXPECT_TRUE(NearXY(stick.Direction(), c.expected));
        // The handle travels direction times radius times handle range, so (0.6, 0.8) at range 0.5
        // puts it at (30, 40) pixels.
        EXPECT_TRUE(NearXY(handle->AnchoredPosition(), c.expected * StickLayout::RADIUS * 0.5f));
    }

    // The last case leaves the stick at (0, 0.4), so the zeros below come from the release.
    stick.OnPointerUp(pointer);
    EXPECT_TRUE(NearXY(stick.Direction(), {0, 0}));
    EXPECT_TRUE(NearXY(handle->AnchoredPosition(), {0, 0}));
}

// Only the sign is dropped: a range of 2 is kept and not limited to 1.
TEST_F(JoystickTest, NegativeRangeAndDeadZoneAreMadeAbsolute) {
    FixedJoystick& stick = MakeStick<FixedJoystick>("FixedJoystick");
    stick.SetDeadZone(-0.5f);
    stick.SetHandleRange(-2.0f);
    EXPECT_FLOAT_EQ(stick.DeadZone(), 0.5f);
    EXPECT_FLOAT_EQ(stick.HandleRange(), 2.0f);
}

struct SnapCase {
    float degreesFromUp;  // clockwise
    Vector2 expected;
};

// The angle picks the result, not the sign of x and y. At 10 degrees x is about 8.7 pixels, so
// going by sign would give (1, 1) where the sector gives (0, 1).
TEST_F(JoystickTest, SnappingBothAxesGoesBySectorsAroundScreenUp) {
    FixedJoystick& stick = MakeStick<FixedJoystick>("FixedJoystick");
    stick.SetSnapX(true);
    stick.SetSnapY(true);
    const std::vector<SnapCase> cases = {
        {10, {0, 1}}, {30, {1, 1}}, {80, {1, 0}}, {120, {1, -1}}, {170, {0, -1}}, {-30, {-1, 1}},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.degreesFromUp);
        const float radians = c.degreesFromUp * Engine::Mathf::Deg2Rad;
        // Sine feeds x and cosine feeds y, which makes 0 degrees up and 90 degrees right. The push
        // is half a radius, yet the snapped components are whole units.
        Touch(Centre() + Vector2(std::sin(radians), std::cos(radians)) * 50.0f);
        stick.OnDrag(pointer);
        EXPECT_TRUE(NearXY(stick.Direction(), c.expected));
    }
}

TEST_F(JoystickTest, SnappingASingleAxisStickGivesTheSign) {
    FixedJoystick& stick = MakeStick<FixedJoystick>("FixedJoystick");
    stick.SetAxisOptions(AxisOptions::Horizontal);
    stick.SetSnapX(true);
    // Five pixels left is only -0.05 radii but snaps to -1, while the much larger y is dropped by
    // the horizontal option.
    Touch(Centre() + Vector2(-5, 90));
    stick.OnDrag(pointer);
    EXPECT_TRUE(NearXY(stick.Direction(), {-1, 0}));
}

TEST_F(JoystickTest, AStickOutsideACanvasSaysSo) {
    Engine::SceneObject& loose = Make("LooseStick");
    loose.AddComponent<RectTransform>();
    loose.AddComponent<FixedJoystick>();
    Step(1);
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "The Joystick is not placed inside a canvas");
}

TEST_F(JoystickTest, TheFloatingStickJumpsUnderTheFirstFingerOnly) {
    FloatingJoystick& stick = MakeStick<FloatingJoystick>("FloatingJoystick", true);
    const Vector2 first{300, 200};
    Touch(first);
    // The event carries its own position, separate from the finger in the input layer, so both are
    // set to the same point.
    pointer.Position = first;
    stick.OnPointerDown(pointer);
    EXPECT_TRUE(NearXY(background->GetTransform().Position(), first));

    // A second finger goes down elsewhere: the stick stays and keeps following the first one.
    Input::FingerDown(1, {900, 600});
    Step(1);
    PointerEventData second;
    second.Position = {900, 600};
    stick.OnPointerDown(second);
    EXPECT_TRUE(NearXY(background->GetTransform().Position(), first));
    // The finger ends 50 pixels above the stick's new centre, which is half a radius. The drag
    // event still carries the second finger's position, so (0, 0.5) shows that the direction
    // follows finger 0.
    Input::FingerMove(0, first + Vector2(0, 50));
    Step(1);
    stick.OnDrag(second);
    EXPECT_TRUE(NearXY(stick.Direction(), {0, 0.5f}));

    // Released, it goes back to its place of rest.
    stick.OnPointerUp(pointer);
    EXPECT_TRUE(NearXY(background->GetTransform().Position(), Centre()));
    EXPECT_TRUE(NearXY(stick.Direction(), {0, 0}));
}

TEST_F(JoystickTest, TheFloatingArrowTurnsTheShortWayAtItsSpeed) {
    FloatingJoystick& stick = MakeStick<FloatingJoystick>("FloatingJoystick", true);
    // Straight left is 270 degrees: from 0 the short way falls through the wrap.
    Touch(Centre() + Vector2(-50, 0));
    // Pressing at the centre keeps the background there, which leaves the finger 50 pixels to its
    // left and the direction pointing straight left.
    pointer.Position = Centre();
    stick.OnPointerDown(pointer);
    Step(60);  // one second at 30 degrees a second
    // Thirty degrees down from 0 wraps to 330. The tolerance is a little more than one frame's
    // turn of 0.5 degrees.
    EXPECT_NEAR(stick.CurrentAngle(), 330.0f, 0.6f);
    // The stick's angle grows clockwise and the z rotation counterclockwise, so 330 appears as 30.
    EXPECT_NEAR(arrow->GetTransform().LocalRotation().EulerAngles().z, 30.0f, 0.6f);

    // Released, the arrow heads back to 0, again through the wrap, and stops there.
    stick.OnPointerUp(pointer);
    // The way back takes about 60 frames; the surplus shows that the arrow does not run past 0.
    Step(150);
    EXPECT_FLOAT_EQ(stick.CurrentAngle(), 0.0f);
}

TEST_F(JoystickTest, TheFloatingStickHidesThroughItsCanvasGroup) {
    FloatingJoystick& stick = MakeStick<FloatingJoystick>("FloatingJoystick");
    // The template adds a canvas group to this kind of stick. Alpha is checked without a frame in
    // between, so both calls must act at once.
    const Engine::CanvasGroup& group = *stick.GetComponent<Engine::CanvasGroup>();
    stick.DisableVisual();
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    stick.EnableVisual();
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
}

}  // namespace
}  // namespace Testing
