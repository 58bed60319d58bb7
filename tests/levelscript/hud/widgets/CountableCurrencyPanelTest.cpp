/*
 * Runs a currency counter built from a template against a live currency store and checks the
 * number, its label and the icon scale as frames pass. The fixture fills the store first and then
 * builds the counter under the canvas; tests change the store or call SetCurrencyCount and advance
 * time with Step. A count depends on elapsed time, so the expected values follow from the number
 * of frames stepped.
 */
#include <gtest/gtest.h>

#include <memory>

#include "frame/Game.h"
#include "frame/currency/PlayerCurrencyController.h"
#include "levelscript/hud/widgets/CountableCurrencyPanel.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/ui/graphics/Text.h"
#include "support/ContentFolder.h"
#include "ui/UiTestSupport.h"

namespace {

using GameUI::Panels::CountableCurrencyPanel;
using MainProject::CurrencyType;
using MainProject::MoneyChangeReason;

/// A money counter whose icon punches up to 1.5 at 0.1 s of a count, over a store holding 100 money.
class CountableCurrencyPanelTest : public Testing::UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        // moneyText and punchTransform hold ids of nodes within this template, 2 for Text and 3
        // for Icon, so renumbering a child means changing the reference too.
        content.Write("templates/Counter", R"({"type": "Template", "root": {"name": "Counter", "id": 1,
            "components": [{"type": "RectTransform"},
                           {"type": "CountableCurrencyPanel", "currencyType": 0, "moneyText": 2, "punchTransform": 3,
                            "punchCurve": {"keys": [{"time": 0, "value": 1}, {"time": 0.1, "value": 1.5},
                                                    {"time": 0.75, "value": 1}]}}],
            "children": [{"name": "Text", "id": 2, "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                         {"name": "Icon", "id": 3, "components": [{"type": "RectTransform"}]}]}})");
        Game::CurrencyController = std::make_unique<MainProject::PlayerCurrencyController>();
        Game::CurrencyController->AddCurrency(CurrencyType::Money, 100, MoneyChangeReason::PickUp);
        Engine::InstantiateParams params;
        params.parent = &canvas->GetTransform();
        params.worldSpace = false;
        Engine::SceneObject& instance =
            Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Counter"), params);
        counter = instance.GetComponent<CountableCurrencyPanel>();
        text = instance.GetTransform().Find("Text")->GetObject().GetComponent<Engine::Text>();
        icon = &instance.GetTransform().Find("Icon")->GetObject();
        ASSERT_NE(counter, nullptr);
        Step();
    }

    Testing::ContentFolder content;
    CountableCurrencyPanel* counter = nullptr;
    Engine::Text* text = nullptr;
    Engine::SceneObject* icon = nullptr;
};

TEST_F(CountableCurrencyPanelTest, APickUpCountsUpWithAPunchAndASecondOneCountsOnFromTheShownNumber) {
    EXPECT_EQ(text->GetText(), "100");
    EXPECT_FALSE(counter->IsEnabled()) << "idle counters cost no frame";

    Game::CurrencyController->AddCurrency(CurrencyType::Money, 30, MoneyChangeReason::PickUp);
    // Six frames of 1/60 s reach 0.1 s, where the curve peaks at 1.5; the bound of 1.3 leaves room
    // for a frame's difference.
    Step(6);
    EXPECT_GT(icon->GetTransform().LocalScale().x, 1.3f) << "the icon punches while counting";
    Step(16);
    // 22 frames of 1/60 s into 0.75 s: 100 + 30 * 0.489, truncated.
    EXPECT_EQ(counter->ShownValue(), 114);
    EXPECT_EQ(text->GetText(), "114");

    // The new total is 150 while 114 is shown. One frame covers 1/45 of the remaining 36, about
    // 0.8, so the number stays near 114; a count restarted from 100 or jumping to 130 would fall
    // outside the bounds below.
    Game::CurrencyController->AddCurrency(CurrencyType::Money, 20, MoneyChangeReason::PickUp);
    Step();
    EXPECT_GE(counter->ShownValue(), 114) << "the second count starts from the number shown";
    EXPECT_LE(counter->ShownValue(), 116);
    // Together with the frame above this makes 46 frames, about 0.767 s, just past the 0.75 s
    // duration.
    Step(45);
    EXPECT_EQ(counter->ShownValue(), 150);
    EXPECT_EQ(text->GetText(), "150");
    EXPECT_FALSE(counter->IsEnabled());
    EXPECT_FLOAT_EQ(icon->GetTransform().LocalScale().x, 1.0f) << "the punch ends at rest";

    Game::CurrencyController->AddCurrency(CurrencyType::Scrap, 5, MoneyChangeReason::PickUp);
    Step(10);
    EXPECT_EQ(text->GetText(), "150") << "another currency leaves the counter alone";
    EXPECT_FALSE(counter->IsEnabled());
}

TEST_F(CountableCurrencyPanelTest, CountsNearTheIntLimitsNeitherOverflowNorWrap) {
    counter->SetCurrencyCount(2147483647, 0.75f);
    Step(50);
    EXPECT_EQ(counter->ShownValue(), 2147483647);
    // The distance from the previous value is 4294967294, which does not fit a 32-bit int, so
    // subtracting the two ends as ints would overflow.
    counter->SetCurrencyCount(-2147483647, 0.75f);
    // Twenty frames are 0.33 s, so this count is still under way; the 30 that follow bring it past
    // its end.
    Step(20);
    EXPECT_LT(counter->ShownValue(), 2147483647);
    Step(30);
    EXPECT_EQ(counter->ShownValue(), -2147483647);
}

}  // namespace
