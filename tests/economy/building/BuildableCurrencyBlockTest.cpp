/*
 * Follows one price block from Initialize to being switched off, checking its label, its colour
 * and the visual it borrows from the level pool. The fixture swaps in a currency config with a
 * wood entry and a block template that has a label and a point for the visual, both of which the
 * plain template of the base fixture lacks.
 */
#include <gtest/gtest.h>

#include "economy/building/BuildTestWorld.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/ui/graphics/Text.h"

namespace BuildTesting {
namespace {

using MainProject::BuildableCurrencyBlock;

class BuildableCurrencyBlockTest : public BuildTestWorld {
protected:
    void SetUp() override {
        BuildTestWorld::SetUp();
        content.Write("templates/Log", R"({"type": "Template", "root": {"name": "Log"}})");
        content.Write("economy/WoodCurrencies",
                      R"({"type": "PlayerCurrencyConfig", "defaultCurrencyTemplate": "templates/Coin",
            "currencies": [{"CurrencyType": 2, "CurrencyVisualTemplate": "templates/Log",
                            "CurrencyTextColor": [0.6, 0.4, 0.2, 1]}]})");
        // The numbers given for visualTransform and text are the ids of the two children, which is
        // how the block finds its visual point and its label.
        content.Write("templates/LabelledBlock", R"({"type": "Template", "root": {"name": "LabelledBlock",
            "components": [{"type": "BuildableCurrencyBlock", "visualTransform": 1, "useVisual": true, "text": 2}],
            "children": [{"name": "VisualPoint", "id": 1, "position": [0, 1, 0]},
                         {"name": "Label", "id": 2, "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}})");
        // Game::GameConfig points at this same config object, so replacing the field after the
        // base SetUp is enough for blocks made later to see the wood entry.
        config.CurrencyConfig =
            Engine::AssetDatabase::Load<MainProject::PlayerCurrencyConfig>("economy/WoodCurrencies");
    }

    BuildableCurrencyBlock& MakeBlock() {
        const auto* source = Engine::AssetDatabase::Load<Engine::Template>("templates/LabelledBlock");
        return *Engine::Instantiate(*source).GetComponent<BuildableCurrencyBlock>();
    }
};

TEST_F(BuildableCurrencyBlockTest, ShowsTheCountInTheCurrencyColourUnderItsVisual) {
    BuildableCurrencyBlock& block = MakeBlock();
    // Starting from zero scale proves that Initialize itself restores full size.
    block.GetTransform().SetLocalScale({0, 0, 0});
    block.Initialize(MainProject::BuildableInfo{CurrencyType::Wood, 12, {}});

    EXPECT_EQ(block.GetTransform().LocalScale(), Engine::Vector3::One());
    ASSERT_NE(block.Label(), nullptr);
    EXPECT_EQ(block.Label()->GetText(), "12");
    EXPECT_FLOAT_EQ(block.Label()->Color.r, 0.6f);
    ASSERT_NE(block.VisualObject(), nullptr);
    EXPECT_EQ(block.VisualObject()->Name(), "Log");
    EXPECT_EQ(block.VisualObject()->GetTransform().Position(), Engine::Vector3(0, 1, 0));

    // 12 - 5 leaves 7 in the block, but the label still reads 12 until UpdateVisual;
    // SetCurrentCount further down refreshes the label by itself.
    block.RemoveCount(5);
    EXPECT_EQ(block.Label()->GetText(), "12") << "a removal alone shows nothing";
    block.UpdateVisual();
    EXPECT_EQ(block.Label()->GetText(), "7");
    block.SetCurrentCount(3);
    EXPECT_EQ(block.Label()->GetText(), "3");

    block.ShowFlyingMoney({5, 0, 0}, nullptr);
    EXPECT_EQ(FlightsInTheAir(), 1);

    // Taken before the switch-off, because the block hands its visual back to the pool then and
    // the test still needs the object.
    Engine::SceneObject* visual = block.VisualObject();
    block.GetObject().SetActive(false);
    EXPECT_FALSE(visual->IsActiveSelf()) << "the visual went back to the pool";
    EXPECT_TRUE(MainProject::InGameContext::LevelObjectsPool().Contains(visual));
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace BuildTesting
