/*
 * Checks that the controller insets its listed rectangles by the screen's safe-area margins, on a
 * mobile platform only, and lays out again when the safe area changes. `OnChange` is raised for
 * each layout; the fixture counts it, and the reverter on the child background listens to it to
 * keep covering the whole screen.
 */
#include <gmock/gmock.h>

#include <stdexcept>
#include <vector>

#include "frame/ui/AuthoredFields.h"
#include "frame/ui/CanvasSafeAreaController.h"
#include "frame/ui/CanvasSafeAreaReverter.h"
#include "frame/ui/SafeAreaTestSupport.h"
#include "platform/core/SceneObject.h"

namespace {

using Engine::RectTransform;
using Engine::Screen;
using Engine::Vector2;
using Shared::Helpers::CanvasSafeAreaController;
using Shared::Helpers::CanvasSafeAreaReverter;

class CanvasSafeAreaControllerTest : public Testing::SafeAreaWorld {
protected:
    void SetUp() override {
        SafeAreaWorld::SetUp();
        // Two pixels per canvas unit, so every margin must be halved on its way into the layout.
        MakeCanvas(2.0f);
        area = &MakeStretched("SafeArea");
        // A child of the inset area, so without the reverter it would shrink along with it.
        background = &MakeStretched("Background", &area->GetObject());
        background->GetObject().AddComponent<CanvasSafeAreaReverter>();
        Screen::SetSafeArea(NOTCHED);
        controller = &canvas->GetObject().AddComponent<CanvasSafeAreaController>();
        // Authored after the component is added but before the first `Step`, which does the first
        // layout.
        Testing::SetAuthored(*controller, "safeAreas", std::vector<Engine::Ref<RectTransform>>{area});
        controller->OnChange.Subscribe(this, [this] { ++changes; });
    }

    // On a screen 2000 high this leaves 80 pixels below and 2000 - 80 - 1820 = 100 above, so the
    // offsets come to 40 and -50 units.
    static constexpr Engine::Rect NOTCHED{0.0f, 80.0f, 1000.0f, 1820.0f};
    static constexpr Engine::Rect FULL{0.0f, 0.0f, 1000.0f, 2000.0f};
    RectTransform* area = nullptr;
    RectTransform* background = nullptr;
    CanvasSafeAreaController* controller = nullptr;
    int changes = 0;
};

TEST_F(CanvasSafeAreaControllerTest, OnAPhoneItInsetsByTheMarginsInCanvasUnits) {
    Screen::SetMobilePlatform(true);
    Step();
    EXPECT_EQ(area->OffsetMin(), Vector2(0.0f, 40.0f));
    EXPECT_EQ(area->OffsetMax(), Vector2(0.0f, -50.0f));
    EXPECT_TRUE(NearRect(ScreenRect(*area), NOTCHED));
    EXPECT_TRUE(NearRect(ScreenRect(*background), FULL)) << "the background reaches under the notch";
    EXPECT_EQ(changes, 1);

    Step(3);
    EXPECT_EQ(changes, 1) << "an unchanged safe area is not laid out again";

    const Engine::Rect landscapeNotch{0.0f, 0.0f, 1000.0f, 1900.0f};
    Screen::SetSafeArea(landscapeNotch);
    Step();
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(NearRect(ScreenRect(*background), FULL));
}

TEST_F(CanvasSafeAreaControllerTest, OnADesktopItNeverLaysOut) {
    // The safe area is notched here too; only the platform keeps the offsets at zero.
    Step(10);
    EXPECT_EQ(area->OffsetMin(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(area->OffsetMax(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(changes, 0);
}

TEST_F(CanvasSafeAreaControllerTest, AFailingListenerIsLoggedAndTheLayoutStands) {
    Screen::SetMobilePlatform(true);
    // The exception must be caught and logged on the way, otherwise it would leave `Step` and fail
    // the test.
    controller->OnChange.Subscribe(
        this, [] { throw std::runtime_error("listener broke"); }, 1);
    Step();
    EXPECT_THAT(Errors(), ::testing::ElementsAre("SafeInfoke Exception: listener broke"));
    EXPECT_TRUE(NearRect(ScreenRect(*area), NOTCHED));
}

TEST_F(CanvasSafeAreaControllerTest, ADestroyedReverterStopsListening) {
    Screen::SetMobilePlatform(true);
    Step();
    // Compared as a difference, since the fixture's own counter is subscribed as well.
    const size_t listening = controller->OnChange.SubscriberCount();
    Engine::SceneObject::Destroy(background->GetObject());
    Step();
    EXPECT_EQ(controller->OnChange.SubscriberCount(), listening - 1);

    Screen::SetSafeArea(FULL);
    Step();
    EXPECT_EQ(changes, 2);
}

}  // namespace
