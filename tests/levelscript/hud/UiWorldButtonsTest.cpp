/*
 * Exercises buttons pinned to points in the world: how they are placed on the screen, who owns
 * them and how they go back to the shared pool. The fixture sets up the camera, the root rectangle
 * and the component; the tests then add buttons for owners, run a frame where positions matter, or
 * press a button directly. Results are read from the button's local position, from ActiveButtons
 * and from the pool. The last two tests have click actions that call back into the component while
 * the click is still being handled.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/pools/ObjectsPool.h"
#include "frame/ui/UIExtensions.h"
#include "levelscript/hud/UiWorldButtons.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/render/Camera.h"
#include "platform/ui/controls/Button.h"
#include "support/ContentFolder.h"
#include "ui/UiTestSupport.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using MainProject::UiPart::UiWorldButtons;
using Testing::NearXY;

/// World buttons under a screen-sized rectangle centred on a 1280x720 canvas, seen by a main camera at
/// the origin looking along +z: a point 10 m straight ahead lands on the rectangle's centre.
class UiWorldButtonsTest : public Testing::UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        // The content has to be written before the load below asks for it by the same path.
        content.Write("templates/WorldButton", R"({"type": "Template", "root": {"name": "WorldButton",
            "components": [{"type": "RectTransform", "SizeDelta": [80, 80]}, {"type": "Button"}]}})");
        buttonTemplate.asset = Engine::AssetDatabase::Load<Engine::Template>("templates/WorldButton");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with a
        // missing template.
        ASSERT_NE(buttonTemplate.asset, nullptr);
        Make("Main Camera").AddComponent<Engine::Camera>().IsMain = true;
        root = &MakeRect("WorldButtons", {0.0f, 0.0f}, {1280.0f, 720.0f});
        buttons = &root->GetObject().AddComponent<UiWorldButtons>();
    }

    // A shown button is a child of the root, so its local x and y are in the same space as the
    // point that Expected returns.
    Vector2 Pinned(const Engine::Button* button) const {
        const Vector3 local = button->GetTransform().LocalPosition();
        return {local.x, local.y};
    }
    // Projects with the shared helper instead of fixed numbers. The tests add checks on the sign
    // of x, which do not depend on the helper.
    Vector2 Expected(Vector3 worldPoint) const {
        return Shared::Helpers::UIExtensions::WorldToLocalPointInRectangle(*root, nullptr, worldPoint);
    }
    // All three conditions must hold: switched off, detached from any parent and held by the pool.
    // A button that was only hidden would still have the root as its parent and fail here.
    bool IsBackInPool(const Engine::Button* button) const {
        const Engine::SceneObject& object = button->GetObject();
        return !object.IsActiveSelf() && object.GetTransform().Parent() == nullptr &&
               Shared::ObjectsPool::GetInstance().Contains(&object);
    }

    Testing::ContentFolder content;
    Engine::TemplateRef<Engine::Button> buttonTemplate;
    Engine::RectTransform* root = nullptr;
    UiWorldButtons* buttons = nullptr;
};

// Removal goes by the owner, not by the followed car, so each button gets an owner and a target
// that are different objects.
TEST_F(UiWorldButtonsTest, ButtonsFollowTheirTargetsUntilTheirOwnerTakesThemBack) {
    Engine::SceneObject& firstOwner = Make("FirstTrigger");
    Engine::SceneObject& secondOwner = Make("SecondTrigger");
    Engine::SceneObject& firstCar = Make("FirstCar");
    Engine::SceneObject& secondCar = Make("SecondCar");
    // The car's y of -1 plus the offset's 1 gives the point (0, 0, 10), which is on the camera's
    // axis and so lands on (0, 0) of the rectangle.
    firstCar.GetTransform().SetPosition({0.0f, -1.0f, 10.0f});
    // With the same offset this gives (2, 0, 10), to the right of the axis, so x must come out
    // positive.
    secondCar.GetTransform().SetPosition({2.0f, -1.0f, 10.0f});
    const Vector3 up(0.0f, 1.0f, 0.0f);

    Engine::Button* first =
        buttons->AddButton(&firstOwner, buttonTemplate, &firstCar.GetTransform(), up, {}, true);
    Engine::Button* second =
        buttons->AddButton(&secondOwner, buttonTemplate, &secondCar.GetTransform(), up, {}, true);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetTransform().Parent(), &root->GetTransform());

    Step();
    EXPECT_TRUE(NearXY(Pinned(first), {0.0f, 0.0f})) << "one metre above a car straight ahead";
    EXPECT_TRUE(NearXY(Pinned(second), Expected({2.0f, 0.0f, 10.0f})));
    EXPECT_GT(Pinned(second).x, 0.0f);

    // No frame is run between the removal and the checks: the button has to be in the pool by the
    // time RemoveButton returns.
    buttons->RemoveButton(&firstOwner);
    EXPECT_TRUE(IsBackInPool(first));
    ASSERT_EQ(buttons->ActiveButtons().size(), 1u);
    EXPECT_EQ(buttons->ActiveButtons()[0].Button.Get(), second);

    // Moving the car after the button was added shows that the target is read again later, not
    // just once in AddButton. The point is now (-2, 0, 10), so x turns negative.
    secondCar.GetTransform().SetPosition({-2.0f, -1.0f, 10.0f});
    Step();
    EXPECT_TRUE(second->GetObject().IsActiveSelf());
    EXPECT_TRUE(NearXY(Pinned(second), Expected({-2.0f, 0.0f, 10.0f})));
    EXPECT_LT(Pinned(second).x, 0.0f);

    buttons->RemoveButton(&firstOwner);
    EXPECT_EQ(buttons->ActiveButtons().size(), 1u) << "an owner without buttons takes nothing";
    EXPECT_TRUE(Errors().empty());
}

// One owner may hold several buttons. RemoveButton takes back one of them per call, in the order
// they were added.
TEST_F(UiWorldButtonsTest, AnOwnerAddingTwiceGetsTwoButtonsAndTheEarliestGoesFirst) {
    Engine::SceneObject& owner = Make("Trigger");
    // No target: the offset is the world point itself.
    Engine::Button* first =
        buttons->AddButton(&owner, buttonTemplate, nullptr, {0.0f, 0.0f, 10.0f}, {}, false);
    // The offset differs by one metre in x so that the two buttons can be told apart by position.
    Engine::Button* second =
        buttons->AddButton(&owner, buttonTemplate, nullptr, {1.0f, 0.0f, 10.0f}, {}, false);
    Step();
    EXPECT_TRUE(NearXY(Pinned(first), {0.0f, 0.0f}));
    EXPECT_TRUE(NearXY(Pinned(second), Expected({1.0f, 0.0f, 10.0f})));

    buttons->RemoveButton(&owner);
    EXPECT_TRUE(IsBackInPool(first));
    EXPECT_TRUE(second->GetObject().IsActiveSelf());
    buttons->RemoveButton(&owner);
    EXPECT_TRUE(IsBackInPool(second));
    EXPECT_TRUE(buttons->ActiveButtons().empty());
}

// In this table the button goes back exactly when autoRemove is set; whether there is an action
// makes no difference to that.
TEST_F(UiWorldButtonsTest, ClicksRunTheActionThenGiveAutoRemovingButtonsBack) {
    struct Case {
        const char* name;
        bool withAction;
        bool autoRemove;
        bool removedAfterClick;
    };
    const Case cases[] = {
        {"action, auto-removed", true, true, true},
        {"no action, auto-removed", false, true, true},
        {"action, kept", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::SceneObject& owner = Make(std::string("Trigger ") + c.name);
        std::vector<std::string> seen;
        // Declared before the action because the lambda captures it by reference. It is still null
        // when the lambda is made and gets its value from AddButton, before Press reads it.
        Engine::Button* button = nullptr;
        // Stays an empty function in the case without an action, so pressing must cope with having
        // nothing to call.
        std::function<void()> action;
        if (c.withAction) {
            action = [&] {
                // The button is still shown while its action runs.
                seen.push_back(button->GetObject().IsActiveSelf() ? "clicked while shown"
                                                                  : "clicked while hidden");
            };
        }
        button =
            buttons->AddButton(&owner, buttonTemplate, nullptr, {0.0f, 0.0f, 10.0f}, action, c.autoRemove);
        ASSERT_NE(button, nullptr);
        // The action and the auto-removal both happen inside Press, which is why the checks follow
        // without a frame in between.
        button->Press();
        EXPECT_EQ(seen, c.withAction ? std::vector<std::string>{"clicked while shown"}
                                     : std::vector<std::string>{});
        EXPECT_EQ(IsBackInPool(button), c.removedAfterClick);
        // Takes back the kept button. In the auto-removed cases the owner has nothing left and the
        // call changes nothing, so every case ends with an empty list.
        buttons->RemoveButton(&owner);
        EXPECT_TRUE(buttons->ActiveButtons().empty());
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UiWorldButtonsTest, AReusedButtonForgetsItsLastOwnersAction) {
    Engine::SceneObject& oldOwner = Make("OldTrigger");
    Engine::SceneObject& newOwner = Make("NewTrigger");
    std::vector<std::string> clicks;
    Engine::Button* old = buttons->AddButton(
        &oldOwner, buttonTemplate, nullptr, {}, [&] { clicks.push_back("old"); }, true);
    // Auto-removal puts the button back into the pool during this press, which lets the next
    // AddButton receive the same object.
    old->Press();

    Engine::Button* reused = buttons->AddButton(
        &newOwner, buttonTemplate, nullptr, {}, [&] { clicks.push_back("new"); }, false);
    // Fatal, because the check on the clicks says something about reuse only if both owners really
    // had the same object.
    ASSERT_EQ(reused, old) << "the pool hands the same object out again";
    reused->Press();
    // If the first action were still attached, the second press would add another "old" to the
    // list.
    EXPECT_EQ(clicks, (std::vector<std::string>{"old", "new"}));
}

TEST_F(UiWorldButtonsTest, AnActionThatTakesItsOwnButtonBackDoesNotGiveItBackTwice) {
    // A trigger's click handler may remove its own button before auto-removal comes to it.
    Engine::SceneObject& owner = Make("Trigger");
    Engine::SceneObject& other = Make("OtherTrigger");
    Engine::Button* button = buttons->AddButton(
        &owner, buttonTemplate, nullptr, {}, [&] { buttons->RemoveButton(&owner); }, true);
    // A second entry in the list makes a wrong removal visible: if auto-removal took whichever
    // entry was left after the action, this one would be gone.
    Engine::Button* kept = buttons->AddButton(&other, buttonTemplate, nullptr, {}, {}, true);
    button->Press();
    EXPECT_TRUE(IsBackInPool(button));
    ASSERT_EQ(buttons->ActiveButtons().size(), 1u);
    EXPECT_EQ(buttons->ActiveButtons()[0].Button.Get(), kept);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UiWorldButtonsTest, AnActionThatHandsItsButtonToANewOwnerKeepsTheNewOwnersButton) {
    // Leaving a trigger by the click (getting into the car) can bring the player into another trigger's
    // reach, whose button is then the very object just given back.
    Engine::SceneObject& owner = Make("Trigger");
    Engine::SceneObject& next = Make("NextTrigger");
    // Captured by reference, so it must outlive the press. It is filled inside the action and read
    // afterwards.
    Engine::Button* reused = nullptr;
    Engine::Button* button = buttons->AddButton(
        &owner, buttonTemplate, nullptr, {},
        [&] {
            // The removal frees the object and the next line takes it out of the pool again for
            // the other owner. Auto-removal, which follows the action, therefore meets the same
            // button pointer under a new entry and must leave it alone.
            buttons->RemoveButton(&owner);
            reused = buttons->AddButton(&next, buttonTemplate, nullptr, {}, {}, true);
        },
        true);
    button->Press();
    ASSERT_EQ(reused, button) << "the pool hands the same object out again";
    ASSERT_EQ(buttons->ActiveButtons().size(), 1u);
    // The pointer cannot tell the two entries apart, since reused equals button; only the owner
    // shows that the surviving entry is the new one.
    EXPECT_EQ(buttons->ActiveButtons()[0].AssociatedObject.Get(), &next);
    EXPECT_TRUE(reused->GetObject().IsActiveSelf());
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
