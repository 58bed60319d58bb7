/*
 * Checks that the controller turns the screen's safe area into anchors, as fractions of the screen
 * size. On a phone it follows later changes; on a desktop it lays out at the start and then leaves
 * the anchors alone. Nothing is laid out before the first `Step`.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frame/ui/AuthoredFields.h"
#include "frame/ui/SafeAreaController.h"
#include "frame/ui/SafeAreaTestSupport.h"

namespace {

using Engine::RectTransform;
using Engine::Screen;
using Shared::SafeAreaController;

class SafeAreaControllerTest : public Testing::SafeAreaWorld {
protected:
    void SetUp() override {
        SafeAreaWorld::SetUp();
        MakeCanvas(1.0f);
        area = &MakeStretched("SafeArea");
        Screen::SetSafeArea(NOTCHED);
        SafeAreaController& controller = canvas->GetObject().AddComponent<SafeAreaController>();
        Testing::SetAuthored(controller, "safeAreas", std::vector<Engine::Ref<RectTransform>>{area});
    }

    static constexpr Engine::Rect NOTCHED{0.0f, 80.0f, 1000.0f, 1820.0f};
    RectTransform* area = nullptr;
};

TEST_F(SafeAreaControllerTest, OnAPhoneItAnchorsToTheSafeAreaAndFollowsItsChanges) {
    Screen::SetMobilePlatform(true);
    EXPECT_EQ(area->AnchorMin(), Engine::Vector2(0.0f, 0.0f)) << "nothing is laid out before the start";

    Step();
    // 80 / 2000 = 0.04 at the bottom and (80 + 1820) / 2000 = 0.95 at the top.
    EXPECT_EQ(area->AnchorMin(), Engine::Vector2(0.0f, 0.04f));
    EXPECT_EQ(area->AnchorMax(), Engine::Vector2(1.0f, 0.95f));

    Screen::SetSafeArea(Engine::Rect{50.0f, 0.0f, 900.0f, 2000.0f});
    Step();
    // Now the margins are at the sides: 50 / 1000 = 0.05 and (50 + 900) / 1000 = 0.95.
    EXPECT_EQ(area->AnchorMin(), Engine::Vector2(0.05f, 0.0f));
    EXPECT_EQ(area->AnchorMax(), Engine::Vector2(0.95f, 1.0f));
}

TEST_F(SafeAreaControllerTest, OnADesktopItLaysOutOnceAtTheStartOnly) {
    Step();
    EXPECT_EQ(area->AnchorMin(), Engine::Vector2(0.0f, 0.04f));
    EXPECT_EQ(area->AnchorMax(), Engine::Vector2(1.0f, 0.95f));

    Screen::SetSafeArea(Engine::Rect{50.0f, 0.0f, 900.0f, 2000.0f});
    Step(5);
    // These still belong to `NOTCHED`; following the change would have given 0.05 on the x axis.
    EXPECT_EQ(area->AnchorMin(), Engine::Vector2(0.0f, 0.04f));
    EXPECT_EQ(area->AnchorMax(), Engine::Vector2(1.0f, 0.95f));
}

}  // namespace
