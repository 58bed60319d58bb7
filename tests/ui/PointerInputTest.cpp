/*
 * Feeds finger and mouse input through whole frames and checks which scene object gets each
 * pointer event. An Input call takes effect in the next Step, which finds the topmost graphic
 * under the pointer and hands the event to the nearest handler from there upwards; a press keeps
 * its target until the release. Recorders, authored calls and listeners write to the shared
 * HookLog, so an exact match of its entries also proves that no other recorder was called and that
 * the order is right.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/data/Methods.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/controls/TouchArea.h"
#include "platform/ui/graphics/Image.h"
#include "ui/UiTestSupport.h"

namespace Testing {
namespace {

/// Writes "object:event@x,y" for every pointer event it gets.
class PointerRecorder : public Engine::Component,
                        public Engine::IPointerDownHandler,
                        public Engine::IPointerUpHandler,
                        public Engine::IPointerClickHandler,
                        public Engine::IBeginDragHandler,
                        public Engine::IDragHandler,
                        public Engine::IEndDragHandler {
public:
    void OnPointerDown(Engine::PointerEventData& data) override { Record("down", data); }
    void OnPointerUp(Engine::PointerEventData& data) override { Record("up", data); }
    void OnPointerClick(Engine::PointerEventData& data) override { Record("click", data); }
    void OnBeginDrag(Engine::PointerEventData& data) override { Record("begin", data); }
    void OnDrag(Engine::PointerEventData& data) override { Record("drag", data); }
    void OnEndDrag(Engine::PointerEventData& data) override { Record("end", data); }

private:
    // Positions are cut to whole numbers so that tests can compare exact text; the object's name
    // tells which recorder answered.
    void Record(const char* what, const Engine::PointerEventData& data) {
        HookLog::Add(GetObject().Name() + ":" + what + "@" +
                     std::to_string(static_cast<int>(data.Position.x)) + "," +
                     std::to_string(static_cast<int>(data.Position.y)));
    }
};

/// A target of authored button calls.
class Bell : public Engine::Component {
public:
    void Ring() { HookLog::Add(GetObject().Name() + ":Ring"); }
};
// Ties the method to its name, since the MethodCall made in UiButton holds just a target object
// and the text "Ring".
TOWNHOLD_METHOD(Bell, Ring);

/// Notes its frame updates, to see that clicks come before them.
class UpdateNote : public Engine::Component {
public:
    void Update() override { HookLog::Add("update"); }
};

using Engine::Button;
using Engine::CanvasGroup;
using Engine::Input;
using Engine::PointerInput;
using Engine::Vector2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class UiPointer : public UiWorld {
protected:
    /// A touchable rectangle centred at a screen point.
    Engine::SceneObject& MakeTarget(const std::string& name, Vector2 centre, Vector2 size,
                                    Engine::SceneObject* parent = nullptr) {
        // MakeRect counts from the middle of the canvas while the tests speak in screen points, so
        // 600, 360 becomes -40, 0.
        Engine::RectTransform& rect = MakeRect(name, centre - Vector2(640, 360), size, parent);
        if (parent != nullptr) {
            // Under a parent the anchored position counts from the parent instead, so the one
            // given above is replaced: a child at its parent's own centre gets 0, 0.
            rect.SetAnchoredPosition(centre - Vector2(rect.GetTransform().Parent()->Position().x,
                                                      rect.GetTransform().Parent()->Position().y));
        }
        rect.GetObject().AddComponent<Engine::TouchArea>();
        return rect.GetObject();
    }

    Engine::SceneObject& MakeRecorded(const std::string& name, Vector2 centre, Vector2 size,
                                      Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject& object = MakeTarget(name, centre, size, parent);
        object.AddComponent<PointerRecorder>();
        return object;
    }

    // The frame between down and up lets the press be routed before the finger lifts.
    void Tap(Vector2 at) {
        Input::FingerDown(0, at);
        Step();
        Input::FingerUp(0);
        Step();
    }

    std::vector<std::string>& Log() { return HookLog::Entries(); }
};

TEST_F(UiPointer, TheTopmostTouchableGraphicTakesTheTouch) {
    MakeRecorded("Back", {600, 360}, {200, 200});
    Engine::SceneObject& front = MakeRecorded("Front", {700, 360}, {200, 200});
    // The point lies in both targets, Back spanning 500 to 700 and Front 600 to 800; Front wins as
    // the later sibling.
    Tap({650, 360});
    EXPECT_THAT(Log(), ElementsAre("Front:down@650,360", "Front:up@650,360", "Front:click@650,360"));

    // A graphic that takes no touches lets them through to what lies below.
    HookLog::Clear();
    front.GetComponent<Engine::TouchArea>()->RaycastTarget = false;
    Tap({650, 360});
    EXPECT_THAT(Log(), ElementsAre("Back:down@650,360", "Back:up@650,360", "Back:click@650,360"));

    // A canvas with a higher sorting order lies above, whenever it was enabled.
    HookLog::Clear();
    canvas->SortingOrder = 5;
    // Enabled last but with an order below 5, this canvas stays underneath; once the orders are
    // equal, the one enabled later lies on top.
    Engine::Canvas& later = Make("Later").AddComponent<Engine::Canvas>();
    MakeRecorded("OnLater", {650, 360}, {50, 50}, &later.GetObject());
    Tap({650, 360});
    EXPECT_THAT(Log(), ElementsAre("Back:down@650,360", "Back:up@650,360", "Back:click@650,360"));
    HookLog::Clear();
    later.SortingOrder = 5;
    Tap({650, 360});
    EXPECT_THAT(Log(), ElementsAre("OnLater:down@650,360", "OnLater:up@650,360", "OnLater:click@650,360"));
}

TEST_F(UiPointer, EventsGoToTheNearestHandlerAboveTheTouchedGraphic) {
    Engine::SceneObject& stick = MakeRecorded("Stick", {640, 360}, {300, 300});
    stick.GetComponent<Engine::TouchArea>()->RaycastTarget = false;
    MakeTarget("Handle", {640, 360}, {50, 50}, &stick);
    // Stick takes no touches itself and Handle has no handler, so the events can reach Stick only
    // by climbing from its child.
    Tap({640, 360});
    EXPECT_THAT(Log(), ElementsAre("Stick:down@640,360", "Stick:up@640,360", "Stick:click@640,360"));

    HookLog::Clear();
    EXPECT_FALSE(PointerInput::IsPointerOverObject(0));
    Input::FingerDown(0, {640, 360});
    Step();
    EXPECT_TRUE(PointerInput::IsPointerOverObject(0));
    // The finger is still down, but the answer follows where it is now, not what it pressed.
    Input::FingerMove(0, {20, 20});
    Step();
    EXPECT_FALSE(PointerInput::IsPointerOverObject(0));
}

TEST_F(UiPointer, DragAndUpKeepGoingToTheTargetOutsideIt) {
    MakeRecorded("Stick", {200, 200}, {100, 100});
    MakeRecorded("Elsewhere", {900, 500}, {100, 100});
    Input::FingerDown(3, {200, 200});
    Step();
    Input::FingerMove(3, {205, 200});  // within the drag threshold
    Step();
    // The first move past the threshold gives both begin and drag in one frame; the 5-pixel move
    // before it gave neither.
    Input::FingerMove(3, {600, 300});  // out of the stick, over nothing
    Step();
    Input::FingerMove(3, {900, 500});  // over another target
    Step();
    Input::FingerUp(3);
    Step();
    // Up comes before end, and there is no click, as the finger lifts over another object.
    EXPECT_THAT(Log(), ElementsAre("Stick:down@200,200", "Stick:begin@600,300", "Stick:drag@600,300",
                                   "Stick:drag@900,500", "Stick:up@900,500", "Stick:end@900,500"));
}

TEST_F(UiPointer, AClickNeedsTheUpOnTheObjectThatTookTheDown) {
    MakeRecorded("A", {300, 300}, {100, 100});
    MakeRecorded("B", {800, 300}, {100, 100});
    Input::FingerDown(0, {300, 300});
    Step();
    Input::FingerMove(0, {800, 300});
    Step();
    Input::FingerUp(0);
    Step();
    EXPECT_THAT(Log(), ElementsAre("A:down@300,300", "A:begin@800,300", "A:drag@800,300", "A:up@800,300",
                                   "A:end@800,300"));

    // The mouse acts as a finger only when the window says so.
    HookLog::Clear();
    Input::MouseMove({300, 300});
    Input::MouseButton(0, true);
    Step();
    Input::MouseButton(0, false);
    Step();
    EXPECT_THAT(Log(), IsEmpty());
    // The mouse still rests at 300, 300 from the move above, so the press alone lands on A.
    PointerInput::SetMouseAsTouch(true);
    Input::MouseButton(0, true);
    Step();
    Input::MouseButton(0, false);
    Step();
    EXPECT_THAT(Log(), ElementsAre("A:down@300,300", "A:up@300,300", "A:click@300,300"));
}

TEST_F(UiPointer, CanvasGroupsMultiplyAlphaAndCanLetTouchesThrough) {
    Engine::SceneObject& back = MakeRecorded("Back", {640, 360}, {400, 400});
    back.AddComponent<Engine::Image>();
    Engine::SceneObject& panel = MakeTarget("Panel", {640, 360}, {300, 300});
    CanvasGroup& outer = panel.AddComponent<CanvasGroup>();
    outer.SetAlpha(0.5f);
    Engine::SceneObject& inner = MakeRecorded("Inner", {640, 360}, {200, 200}, &panel);
    CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();
    innerGroup.SetAlpha(0.5f);
    Engine::Image& image = inner.AddComponent<Engine::Image>();
    image.Color.a = 0.8f;

    // The image's own alpha times both groups is 0.8 * 0.5 * 0.5 = 0.2; without the outer group it
    // is 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.2f);
    innerGroup.IgnoreParentGroups = true;
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.4f);
    innerGroup.IgnoreParentGroups = false;
    // An alpha above 1 reads back as 1.
    outer.SetAlpha(2.0f);
    EXPECT_FLOAT_EQ(outer.Alpha(), 1.0f);

    Tap({640, 360});
    EXPECT_THAT(Log(), ElementsAre("Inner:down@640,360", "Inner:up@640,360", "Inner:click@640,360"));

    // A group that lets touches through does so for everything below it.
    HookLog::Clear();
    outer.BlocksRaycasts = false;
    // Panel carries the outer group and Inner sits below it, so the touch falls past both of them
    // to Back.
    Tap({640, 360});
    EXPECT_THAT(Log(), ElementsAre("Back:down@640,360", "Back:up@640,360", "Back:click@640,360"));
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(inner));

    // ... unless a group below ignores its parents.
    HookLog::Clear();
    innerGroup.IgnoreParentGroups = true;
    Tap({640, 360});
    EXPECT_THAT(Log(), ElementsAre("Inner:down@640,360", "Inner:up@640,360", "Inner:click@640,360"));
}

class UiButton : public UiPointer {
protected:
    // The base SetUp runs first, as MakeTarget builds on the world it prepares. The button then
    // gets one authored call, found by object and method name, and one listener added in code,
    // each leaving its own entry.
    void SetUp() override {
        UiPointer::SetUp();
        button = &MakeTarget("Play", {640, 360}, {200, 80}).AddComponent<Button>();
        Engine::SceneObject& bell = Make("Doorbell");
        bell.AddComponent<Bell>();
        Engine::MethodCall call;
        call.Target = &bell;
        call.Method = "Ring";
        button->OnClickCalls.push_back(call);
        button->OnClick.AddListener([] { HookLog::Add("listener"); });
    }

    Button* button = nullptr;
};

TEST_F(UiButton, AClickRunsTheAuthoredCallsThenTheListenersBeforeTheFrameUpdates) {
    Make("Watcher").AddComponent<UpdateNote>();
    Input::FingerDown(0, {640, 360});
    Step();
    Input::FingerUp(0);
    // The frame of the press also logged an update, so the record is emptied to leave just the
    // frame of the release.
    HookLog::Clear();
    Step();
    EXPECT_THAT(Log(), ElementsAre("Doorbell:Ring", "listener", "update"));

    // Removing all listeners leaves the authored calls.
    HookLog::Clear();
    button->OnClick.RemoveAllListeners();
    button->OnClick.AddListener([] { HookLog::Add("new listener"); });
    // Press runs the click at once, with no frame stepped.
    button->Press();
    EXPECT_THAT(Log(), ElementsAre("Doorbell:Ring", "new listener"));
}

TEST_F(UiButton, ALockedButtonIgnoresClicksAndStillTakesTheTouch) {
    // Made after Play, Below would cover it; as first sibling it lies underneath and would record
    // any touch that the locked button let through.
    MakeRecorded("Below", {640, 360}, {400, 400}).GetTransform().SetAsFirstSibling();
    button->Interactable = false;
    Tap({640, 360});
    EXPECT_THAT(Log(), IsEmpty());

    button->Interactable = true;
    // A group on the canvas locks the button from above while the button's own flag stays true;
    // Press obeys this lock as well.
    CanvasGroup& group = canvas->GetObject().AddComponent<CanvasGroup>();
    group.Interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    Tap({640, 360});
    button->Press();
    EXPECT_THAT(Log(), IsEmpty());

    group.Interactable = true;
    Tap({640, 360});
    EXPECT_THAT(Log(), ElementsAre("Doorbell:Ring", "listener"));
}

TEST_F(UiPointer, ATapFlipsAToggleAndReportsTheNewValue) {
    Engine::SceneObject& object = MakeTarget("Sound", {640, 360}, {80, 80});
    Engine::Toggle& toggle = object.AddComponent<Engine::Toggle>();
    Engine::Image& checkmark =
        MakeRect("Check", {}, {40, 40}, &object).GetObject().AddComponent<Engine::Image>();
    checkmark.RaycastTarget = false;
    toggle.Checkmark = &checkmark;
    toggle.OnValueChanged.AddListener([](bool on) { HookLog::Add(on ? "on" : "off"); });

    // Sets the value and shows the checkmark without an event, so the first entry is the "off"
    // from the first tap.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(checkmark.IsEnabled());
    Tap({640, 360});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(checkmark.IsEnabled());
    Tap({640, 360});
    toggle.SetIsOn(true);  // no change, no event
    toggle.Interactable = false;
    Tap({640, 360});
    EXPECT_THAT(Log(), ElementsAre("off", "on"));
    EXPECT_TRUE(toggle.IsOn());
}

}  // namespace
}  // namespace Testing
