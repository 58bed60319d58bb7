/*
 * Checks that the get-out-of-car button follows whether the player's unit has a car. Set-up builds
 * the input and unit controllers, a hero and a small HUD from inline templates, then a level
 * context, and runs no frame. The test therefore sees the button as authored, then as the HUD
 * leaves it after its first frame, and then as it changes with SetCurrentCar.
 */
#include <gtest/gtest.h>

#include <memory>

#include "citylife/cars/CarObject.h"
#include "frame/context/InGameContext.h"
#include "levelscript/hud/UiInteraction.h"
#include "platform/core/SceneObject.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/ui/controls/Button.h"
#include "support/ContentFolder.h"
#include "tests/frame/context/LevelTestSupport.h"
#include "ui/UiTestSupport.h"
#include "units/UnitObject.h"
#include "units/control/UserInputController.h"
#include "units/control/UserUnitController.h"

namespace {

using MainProject::CarObject;
using MainProject::InGameContext;
using MainProject::UiPart::UiInteraction;

/// A level with the player's unit on foot and a HUD whose get-out-of-car button starts shown.
class UiInteractionTest : public Testing::UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        content.Write("templates/Hero", R"({"type": "Template", "root": {"name": "Hero",
            "components": [{"type": "UnitStatsPlayer"}, {"type": "UnitHealth", "defaultMaxHealth": 100},
                           {"type": "BaseUnitInputProvider"}, {"type": "UnitObject"}]}})");
        // Id 2 ties the HUD's getOutOfCarButton to the child below. That child carries no inactive
        // flag, so it starts shown.
        content.Write("templates/Hud", R"({"type": "Template", "root": {"name": "UiInteraction",
            "components": [{"type": "RectTransform"}, {"type": "UiInteraction", "getOutOfCarButton": 2}],
            "children": [{"name": "GetOut", "id": 2, "components": [{"type": "RectTransform"}, {"type": "Button"}]}]}})");
        Make("UserInputController").AddComponent<MainProject::UserInputController>();
        Make("UserUnitController").AddComponent<MainProject::UserUnitController>();
        hero = Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Hero"))
                   .GetComponent<MainProject::UnitPart::UnitObject>();
        Engine::InstantiateParams params;
        params.parent = &canvas->GetObject().GetTransform();
        hud = Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Hud"), params)
                  .GetComponent<UiInteraction>();
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(hud, nullptr);
        // Made before the first Step, so the context exists by the time the HUD's first frame
        // runs.
        InGameContext::Current = std::make_unique<InGameContext>();
    }

    // Reads the button's own active flag and leaves its parents out of account.
    bool ButtonShown() const { return hud->GetOutOfCarButton()->GetObject().IsActiveSelf(); }

    Testing::ContentFolder content;
    LevelTesting::TemporarySettings settings;
    MainProject::UnitPart::UnitObject* hero = nullptr;
    UiInteraction* hud = nullptr;
};

TEST_F(UiInteractionTest, TheGetOutButtonShowsExactlyWhileThePlayerSitsInACar) {
    ASSERT_TRUE(ButtonShown()) << "authored shown, so hiding it is the HUD's doing";
    // The first frame is when the HUD brings the button in line with a hero who has no car.
    Step();
    EXPECT_FALSE(ButtonShown()) << "on foot";

    CarObject& car = Make("Car").AddComponent<CarObject>();
    // No Step follows before the check, so the HUD has to react to the change itself; looking once
    // a frame would be too late.
    hero->SetCurrentCar(&car);
    EXPECT_TRUE(ButtonShown()) << "at once when the car is set";

    // Leaving works the same way: a null car hides the button without waiting for a frame.
    hero->SetCurrentCar(nullptr);
    EXPECT_FALSE(ButtonShown());
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
