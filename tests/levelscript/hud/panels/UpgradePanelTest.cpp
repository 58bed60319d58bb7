/*
 * Covers the forge panel, from which cards it offers to what a tap on one costs and shows. The
 * tests write the templates, set one weapon's upgrade row and stored level, open the panel with
 * Show and then look at its cards, its info line and the pop-ups. Panel and cards read shared
 * state: the price table behind Game::GameConfig, the wallet in Game::CurrencyController and the
 * inventory in the current context. These must therefore be prepared before Show, Activate or
 * DoUpgrade is called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/context/InGameContext.h"
#include "frame/currency/PlayerCurrencyController.h"
#include "frame/inventory/UpgradesConfig.h"
#include "frame/inventory/UserInventoryController.h"
#include "levelscript/hud/panels/CardArrows.h"
#include "levelscript/hud/panels/UpgradeInventoryItemButton.h"
#include "levelscript/hud/panels/UpgradePanel.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/ui/graphics/Text.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"
#include "units/weapons/WeaponTestWorld.h"

namespace {

using Engine::SceneObject;
using GameUI::Panels::CardArrows;
using GameUI::Panels::UpgradeInventoryItemButton;
using GameUI::Panels::UpgradePanel;
using MainProject::CurrencyType;
using MainProject::InGameContext;
using MainProject::UpgradeLevel;

// Every step costs the same, so the expected balance after a purchase is the former one less 50.
constexpr int PRICE = 50;

class UpgradePanelTest : public Testing::TestWorld {
protected:
    // As in the templates of the other tests, a numeric reference field names an object by its id:
    // the card's blockButton 1 is the card itself. The templates also name each other by path, the
    // panel the card and the card its pop-up.
    void SetUp() override {
        TestWorld::SetUp();
        content.Write("templates/Arrows", R"({"type": "Template", "root": {"name": "Arrows", "components": [
            {"type": "RectTransform"}, {"type": "CardArrows", "textMesh": 2}],
            "children": [{"name": "Label", "id": 2, "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}})");
        content.Write("templates/Card",
                      R"({"type": "Template", "root": {"name": "Card", "id": 1, "components": [
            {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
            {"type": "UpgradeInventoryItemButton", "itemNameText": 2, "levelText": 3, "priceText": 4,
             "maxLevelObject": 5, "blockButton": 1, "arrowTemplate": "templates/Arrows"}],
            "children": [
                {"name": "Name", "id": 2, "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                {"name": "Level", "id": 3, "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                {"name": "Price", "id": 4, "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                {"name": "Max", "id": 5, "components": [{"type": "RectTransform"}]}]}})");
        content.Write("templates/Panel",
                      R"({"type": "Template", "root": {"name": "Panel", "id": 1, "components": [
            {"type": "RectTransform"}, {"type": "CanvasGroup"},
            {"type": "UpgradePanel", "selfCanvas": 1, "appearingTime": 0, "templateObject": "templates/Card",
             "buttonsAnchor": 2, "infoText": 3}],
            "children": [
                {"name": "Cards", "id": 2, "components": [{"type": "RectTransform"}]},
                {"name": "Info", "id": 3, "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}})");
        // The game receives pointers to the fixture's own config and table, so a later change to
        // the table is seen without assigning it again.
        config.UpgradesConfig = &table;
        Game::GameConfig = &config;
        Game::CurrencyController = std::make_unique<MainProject::PlayerCurrencyController>();
        InGameContext::Current = std::make_unique<InGameContext>();
        bat.LocalizationKey = "weapon_bat";
    }

    // The global config pointer is cleared here because the config it points to dies with the
    // fixture.
    void TearDown() override {
        InGameContext::Current.reset();
        Game::CurrencyController.reset();
        Game::GameConfig = nullptr;
        TestWorld::TearDown();
    }

    // Creates a new panel on each call, without a parent. The tests that loop destroy it
    // themselves at the end of a pass.
    UpgradePanel& MakePanel() {
        return *Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Panel"))
                    .GetComponent<UpgradePanel>();
    }

    /// The bat's table row: one step per entry, each needing a blacksmith or not, all at PRICE money.
    void SellBat(std::vector<bool> needsBlacksmith) {
        // Entry 0 is the step from stored level 0 to 1, entry 1 the one from 1 to 2, so the number
        // of entries is also the last level. With {false, true} the first step is sold without a
        // blacksmith and the second is not. An empty list still gives a row, one without steps.
        MainProject::UpgradeInfo row;
        row.Weapon = &bat;
        for (const bool needs : needsBlacksmith) {
            row.Levels.push_back(UpgradeLevel{needs, CurrencyType::Money, PRICE});
        }
        // Replaces the whole table, so the bat is the one weapon in it and an earlier row leaves
        // nothing behind.
        table.Upgrades = {row};
    }

    // Raises the stored level one step at a time until it reaches the wanted one; it cannot lower
    // it. A second call with a higher level, as the tests make, continues from where the first
    // stopped.
    void OwnBat(int level) {
        Inventory().AddWeapon(&bat);
        while (Inventory().GetLevelOfWeapon(&bat) < level) {
            Inventory().IncreaseLevelWeapon(&bat);
        }
    }

    // Looks the inventory up on every call, because the tests replace the context for each case
    // and a kept reference would point into the old one.
    static MainProject::UserInventoryController& Inventory() {
        return *InGameContext::Current->InventoryController();
    }
    static int Money() { return Game::CurrencyController->GetCount(CurrencyType::Money); }
    // Adds the difference to the present balance, since the wallet lives through all cases of a
    // test: going from 10 to 80 adds 70.
    static void SetMoney(int count) {
        Game::CurrencyController->AddCurrency(CurrencyType::Money, count - Money(),
                                              MainProject::MoneyChangeReason::NoN);
    }

    // Turns a missing info text into "(hidden)", so a table row can state with one string both
    // whether the line shows and what it says.
    static std::string Info(const UpgradePanel& panel) {
        const Engine::Text* info = panel.ShownInfo();
        return info != nullptr ? info->GetText() : "(hidden)";
    }

    static std::string TextOf(const UpgradeInventoryItemButton& card, const char* child) {
        return card.GetTransform().Find(child)->GetObject().GetComponent<Engine::Text>()->GetText();
    }

    Testing::ContentFolder content;
    // The config points to the table and the table's row points to the bat, so all three must live
    // as long as the panel uses them.
    GameConfig config;
    MainProject::UpgradesConfig table;
    WeaponTesting::PlainWeaponConfig bat;
};

// One owned weapon, the panel opened or re-synced: which card it shows and what the info line says.
TEST_F(UpgradePanelTest, OffersTheCardsTheForgeCanSellAndSaysWhyWhenNone) {
    // None means this is the first opening; the other two start from a card made by an earlier
    // opening, left on or switched off by hand.
    enum class Before { None, Shown, SwitchedOff };
    // None means no card was made at all, while Off means a card exists but its object is
    // inactive.
    enum class After { None, Active, Off };
    struct Case {
        const char* name;
        std::vector<bool> needsBlacksmith;  // per level of the bat's row
        Before before;                      // the card from an earlier opening at level 0
        int level;                          // the bat's stored level now
        bool blacksmith;
        // True opens the panel anew, false merely brings an already opened one up to date.
        bool force;
        After card;
        const char* info;
    };
    // The stored level picks the step to be sold: with {false, true} level 0 is on offer, but
    // level 1 needs the blacksmith. When nothing is on offer, the line blames the missing
    // blacksmith even for a fully upgraded weapon, and says "All upgraded!" when he is there. A
    // card at its last level survives a re-sync but not a reopening. A card switched off by hand
    // is not switched on by a re-sync, yet it still keeps the info line hidden.
    const Case cases[] = {
        {"first level sold at the forge",
         {false, true},
         Before::None,
         0,
         false,
         true,
         After::Active,
         "(hidden)"},
        {"first level needs a blacksmith",
         {true, true},
         Before::None,
         0,
         false,
         true,
         After::None,
         "Need blacksmith!"},
        {"with a blacksmith", {true, true}, Before::None, 0, true, true, After::Active, "(hidden)"},
        {"fully upgraded, no blacksmith",
         {false, false},
         Before::None,
         2,
         false,
         true,
         After::None,
         "Need blacksmith!"},
        {"fully upgraded, blacksmith",
         {false, false},
         Before::None,
         2,
         true,
         true,
         After::None,
         "All upgraded!"},
        {"no row in the table", {}, Before::None, 0, true, true, After::None, "All upgraded!"},
        {"bought to the last level, re-synced",
         {false},
         Before::Shown,
         1,
         false,
         false,
         After::Active,
         "(hidden)"},
        {"bought to the last level, reopened",
         {false},
         Before::Shown,
         1,
         false,
         true,
         After::Off,
         "Need blacksmith!"},
        {"next level needs a blacksmith",
         {false, true},
         Before::Shown,
         1,
         false,
         false,
         After::Off,
         "Need blacksmith!"},
        {"a card switched off stays off but counts",
         {false, false},
         Before::SwitchedOff,
         0,
         false,
         false,
         After::Off,
         "(hidden)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InGameContext::Current = std::make_unique<InGameContext>();
        // Empties the weapons a new inventory may hold, so that any card found can belong to the
        // bat alone.
        Inventory().ActiveWeapons.clear();
        UpgradePanel& panel = MakePanel();
        if (c.before != Before::None) {
            // Both steps are free of the blacksmith here, which guarantees a card in the first
            // opening whatever the case's own row says.
            SellBat({false, false});
            OwnBat(0);
            panel.Show(false, true);
            ASSERT_EQ(panel.Buttons().size(), 1u);
            if (c.before == Before::SwitchedOff) {
                panel.Buttons()[0]->Deactivate();
            }
        }
        // The row and level change under a panel that may already hold a card; the second Show has
        // to reconcile the two.
        SellBat(c.needsBlacksmith);
        OwnBat(c.level);
        panel.Show(c.blacksmith, c.force);

        EXPECT_TRUE(panel.GetObject().IsActiveSelf());
        // Inactive cards count too. A size of one after a second Show also proves that the old
        // card was reused and not joined by another.
        ASSERT_EQ(panel.Buttons().size(), c.card == After::None ? 0u : 1u);
        if (c.card != After::None) {
            const UpgradeInventoryItemButton& card = *panel.Buttons()[0];
            EXPECT_EQ(card.ActiveWeapon, &bat);
            EXPECT_EQ(card.GetObject().IsActiveSelf(), c.card == After::Active);
        }
        EXPECT_EQ(Info(panel), c.info);
        // Destroys the panel and lets a frame pass, so that it is gone before the next case swaps
        // the context.
        SceneObject::Destroy(panel.GetObject());
        Step();
    }
    EXPECT_TRUE(Errors().empty());
}

// A tap on the card: paid and stored with a pop-up, refused without the money, nothing at the last level.
TEST_F(UpgradePanelTest, ATapBuysTheNextLevelWhenThePlayerCanPay) {
    struct Case {
        const char* name;
        int money;
        int level;  // stored before the tap
        int levelAfter;
        int moneyAfter;
        bool punched;
        const char* cardLevel;  // the card's level line after the tap
        const char* popUp;      // the pop-up's text, or null for none
    };
    // The bat has three steps, so level 3 is the last. The card writes the stored level plus one,
    // the pop-up the stored level itself: after the first purchase they read "lvl 2" and "lvl 1".
    // 40 is less than the price of 50, so that tap changes neither money nor level, but the card
    // is still punched; at the last level even the punch is missing.
    const Case cases[] = {
        {"enough money", 60, 0, 1, 10, true, "lvl 2", "lvl 1"},
        {"second level", 80, 1, 2, 30, true, "lvl 3", "lvl 2"},
        {"too little money", 40, 0, 0, 40, true, "lvl 1", nullptr},
        {"at the last level", 500, 3, 3, 500, false, "lvl 4", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InGameContext::Current = std::make_unique<InGameContext>();
        Inventory().ActiveWeapons.clear();
        SellBat({false, false, false});
        // The panel is opened at level 0 because it would offer no card for a bat at its last
        // level. The level is raised afterwards, and Activate makes the card take it up.
        OwnBat(0);
        UpgradePanel& panel = MakePanel();
        panel.Show(false, true);
        ASSERT_EQ(panel.Buttons().size(), 1u);
        UpgradeInventoryItemButton& card = *panel.Buttons()[0];
        OwnBat(c.level);
        SetMoney(c.money);
        card.Activate(&bat);
        EXPECT_EQ(TextOf(card, "Name"), "weapon_bat") << "a key the strings lack reads as itself";
        // Subscribing after SetMoney keeps the preparation of the wallet out of the list, which
        // then holds the tap's own payment and nothing else.
        std::vector<int> paid;
        Game::CurrencyController->OnCurrencyCountChanged.Subscribe(
            this, [&](CurrencyType, int amount, MainProject::MoneyChangeReason reason) {
                EXPECT_EQ(reason, MainProject::MoneyChangeReason::PickUp);
                paid.push_back(amount);
            });

        card.DoUpgrade();
        // The callback refers to the list of this pass, so it must be removed before that list
        // goes out of scope.
        Game::CurrencyController->OnCurrencyCountChanged.UnsubscribeAll(this);
        EXPECT_EQ(Inventory().GetLevelOfWeapon(&bat), c.levelAfter);
        EXPECT_EQ(Money(), c.moneyAfter);
        // One change of -50 is expected for a purchase, and no change event at all for a refused
        // tap.
        EXPECT_EQ(paid, c.moneyAfter != c.money ? std::vector<int>{-PRICE} : std::vector<int>{});
        EXPECT_EQ(TextOf(card, "Level"), c.cardLevel);
        // Stops the test on a wrong count, because the lines below index the first pop-up.
        ASSERT_EQ(card.Arrows().size(), c.popUp != nullptr ? 1u : 0u);
        if (c.popUp != nullptr) {
            const CardArrows& popUp = *card.Arrows()[0];
            EXPECT_TRUE(popUp.IsActive());
            EXPECT_EQ(popUp.GetTransform().Find("Label")->GetObject().GetComponent<Engine::Text>()->GetText(),
                      c.popUp);
        }
        // After 10 frames a punched card must be caught away from its normal scale, and 40 more
        // must bring it back exactly.
        Step(10);
        EXPECT_EQ(card.GetTransform().LocalScale() != Engine::Vector3::One(), c.punched);
        Step(40);
        EXPECT_EQ(card.GetTransform().LocalScale(), Engine::Vector3::One()) << "the punch settles";
        SceneObject::Destroy(panel.GetObject());
        Step();
    }
    EXPECT_TRUE(Errors().empty());
}

// The balance of 1000 easily covers the three purchases of 50, so no tap is refused for lack of
// money.
TEST_F(UpgradePanelTest, PopUpsAreReusedOnceSwitchedOffAndGoOffWithTheCard) {
    SellBat({false, false, false});
    OwnBat(0);
    SetMoney(1000);
    UpgradePanel& panel = MakePanel();
    panel.Show(true, true);
    UpgradeInventoryItemButton& card = *panel.Buttons()[0];
    card.DoUpgrade();
    // The first pop-up is still active and cannot be taken again, so a second one is made.
    card.DoUpgrade();  // the first pop-up still shows
    ASSERT_EQ(card.Arrows().size(), 2u);
    // Frees the first pop-up. The third purchase must take it instead of creating a third, and
    // write the new level into it, which is why it reads "lvl 3".
    card.Arrows()[0]->Deactivate();
    card.DoUpgrade();
    EXPECT_EQ(card.Arrows().size(), 2u);
    EXPECT_TRUE(card.Arrows()[0]->IsActive());
    EXPECT_EQ(
        card.Arrows()[0]->GetTransform().Find("Label")->GetObject().GetComponent<Engine::Text>()->GetText(),
        "lvl 3");

    // Switching the card off must take along both pop-ups, the reused one and the one never
    // switched off.
    card.Deactivate();
    EXPECT_FALSE(card.Arrows()[0]->IsActive());
    EXPECT_FALSE(card.Arrows()[1]->IsActive());
}

}  // namespace
