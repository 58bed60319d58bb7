/*
 * Exercises the panel of sliding messages: how counts are written, how long a message stays and
 * which currency changes bring one up. The fixture writes small templates, installs a currency
 * controller and builds the panel from its template, so that its references are wired through
 * data. The tests then call the panel's show methods or change the currency through the
 * controller, and read the outcome from the panel's active children. Messages that have run their
 * time are looked for in the shared pool.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/Game.h"
#include "frame/currency/PlayerCurrencyController.h"
#include "frame/pools/ObjectsPool.h"
#include "levelscript/hud/messages/UiInGameMessage.h"
#include "levelscript/hud/messages/UiInGameMessageWithText.h"
#include "levelscript/hud/messages/UiInGameMessagesPanel.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/graphics/Text.h"
#include "support/ContentFolder.h"
#include "tests/frame/context/LevelTestSupport.h"
#include "ui/UiTestSupport.h"

namespace {

using MainProject::CurrencyType;
using MainProject::MoneyChangeReason;
using MainProject::UiPart::UiInGameMessage;
using MainProject::UiPart::UiInGameMessagesPanel;
using MainProject::UiPart::UiInGameMessageWithText;
using Testing::NearXY;

// A positive count gets a plus, a negative one keeps its own minus and zero has no sign.
TEST(UiInGameMessagesPanelFormat, SignedCountsAsTheMessagesShowThem) {
    struct Case {
        int count;
        const char* text;
    };
    // INT_MIN is here because it has no positive counterpart in an int: code that negated the
    // count to print its digits would overflow.
    const Case cases[] = {
        {25, "+25"},
        {-25, "-25"},
        {0, "0"},
        {1, "+1"},
        {-1, "-1"},
        {1000000, "+1000000"},
        {INT_MAX, "+2147483647"},
        {INT_MIN, "-2147483648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UiInGameMessagesPanel::FormatCount(c.count), c.text) << c.count;
    }
}

/// A message panel on a canvas; each message is 200 units wide, so it hides at x = -216.
class UiInGameMessagesPanelTest : public Testing::UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        // A pattern for two templates; Named fills in the %s. The numbers are ids within the
        // template: moveRoot points to the root (1) and text to the child (2).
        const char* textMessage = R"({"type": "Template", "root": {"name": "%s", "id": 1,
            "components": [{"type": "RectTransform", "SizeDelta": [200, 50]},
                           {"type": "UiInGameMessageWithText", "moveRoot": 1, "text": 2}],
            "children": [{"name": "Text", "id": 2, "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}})";
        content.Write("templates/Money", Named(textMessage, "Money"));
        content.Write("templates/Arrest", Named(textMessage, "Arrest"));
        // This message has no text child and uses the plain message component.
        content.Write("templates/Wanted", R"({"type": "Template", "root": {"name": "Wanted", "id": 1,
            "components": [{"type": "RectTransform", "SizeDelta": [200, 50]},
                           {"type": "UiInGameMessage", "moveRoot": 1}]}})");
        // messagesRoot is the panel's own object (id 1), so messages become its direct children,
        // which is where Shown looks for them.
        content.Write("templates/Panel", R"({"type": "Template", "root": {"name": "Messages", "id": 1,
            "components": [{"type": "RectTransform"},
                           {"type": "UiInGameMessagesPanel", "messagesRoot": 1,
                            "moneyMessageTemplate": "templates/Money", "arrestRewardMessageTemplate": "templates/Arrest",
                            "wantedMessageTemplate": "templates/Wanted"}]}})");
        // Set before the panel is instantiated, so the controller is already there when the panel
        // comes to listen for money changes.
        Game::CurrencyController = std::make_unique<MainProject::PlayerCurrencyController>();
        const Engine::Template* source = Engine::AssetDatabase::Load<Engine::Template>("templates/Panel");
        ASSERT_NE(source, nullptr);
        Engine::InstantiateParams params;
        params.parent = &canvas->GetObject().GetTransform();
        params.worldSpace = false;
        panel = Engine::Instantiate(*source, params).GetComponent<UiInGameMessagesPanel>();
        ASSERT_NE(panel, nullptr);
    }

    // Replaces the first %s only. The pattern must contain one: otherwise find returns npos and
    // replace throws std::out_of_range.
    static std::string Named(const char* pattern, const char* name) {
        std::string text(pattern);
        text.replace(text.find("%s"), 2, name);
        return text;
    }

    /// The messages on screen, oldest first.
    std::vector<Engine::SceneObject*> Shown() const {
        // The order is that of the panel's children, so tests can take a later index, or back(),
        // for the newer message. Inactive children are left out.
        std::vector<Engine::SceneObject*> shown;
        for (Engine::Transform* child : panel->GetTransform().Children()) {
            if (child->GetObject().IsActiveSelf()) {
                shown.push_back(&child->GetObject());
            }
        }
        return shown;
    }

    // Gives an empty string for a message without a Text component, such as the wanted one.
    static std::string TextOf(const Engine::SceneObject& message) {
        const auto* text = message.GetComponentInChildren<Engine::Text>();
        return text != nullptr ? text->GetText() : "";
    }
    static Engine::RectTransform& RectOf(const Engine::SceneObject& message) {
        return *message.GetComponent<Engine::RectTransform>();
    }
    static bool IsBackInPool(const Engine::SceneObject& message) {
        return !message.IsActiveSelf() && Shared::ObjectsPool::GetInstance().Contains(&message);
    }

    /// Frames of 1/60 s of real time until `seconds` have passed.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    Testing::ContentFolder content;
    LevelTesting::TemporarySettings settings;
    UiInGameMessagesPanel* panel = nullptr;
};

TEST_F(UiInGameMessagesPanelTest, MessagesSlideInRealTimeWhileTheGameIsPaused) {
    // With game time stopped, anything that still moves must be running on real time. The stored
    // game time is compared at the end to show that it stood still throughout.
    Engine::Time::SetTimeScale(0.0f);
    const float gameTime = Engine::Time::GameTime();

    panel->ShowMoneyMessage(25);
    ASSERT_EQ(Shown().size(), 1u);
    Engine::SceneObject& money = *Shown()[0];
    EXPECT_EQ(TextOf(money), "+25");
    // Checked before any frame has run, so showing the message must itself put it at the hidden
    // position: 200 units of width plus 16 more.
    EXPECT_FLOAT_EQ(money.GetTransform().LocalPosition().x, -216.0f) << "starts just beyond the left edge";

    // 0.5 * 60 + 0.5 is cut to 30 frames. By then the message rests at x = -2.
    StepSeconds(0.5f);
    EXPECT_TRUE(NearXY(RectOf(money).AnchoredPosition(), {-2.0f, 0.0f})) << "slid in during the pause";

    // A second message slides on its own object while the first one holds.
    panel->ShowWanted();
    ASSERT_EQ(Shown().size(), 2u);
    // The reference is kept because Shown no longer lists a message once it has been switched off.
    Engine::SceneObject& wanted = *Shown()[1];
    EXPECT_NE(&wanted, &money);

    StepSeconds(1.5f);  // 2.0 s: the first holds, the second is in
    EXPECT_TRUE(NearXY(RectOf(money).AnchoredPosition(), {-2.0f, 0.0f}));
    EXPECT_TRUE(NearXY(RectOf(wanted).AnchoredPosition(), {-2.0f, 0.0f}));

    // 42 more frames. The second message was shown 0.5 s later, so it is 2.2 s old here and still
    // has to be active.
    StepSeconds(0.7f);  // 2.7 s: the first has slid out and gone back to the pool
    EXPECT_TRUE(IsBackInPool(money));
    EXPECT_TRUE(wanted.IsActiveSelf());

    StepSeconds(0.7f);  // 3.4 s: the second is 2.9 s old
    EXPECT_TRUE(IsBackInPool(wanted));
    // Exact equality is meant: at a time scale of zero, not even a small amount may be added.
    EXPECT_EQ(Engine::Time::GameTime(), gameTime);
    EXPECT_TRUE(Errors().empty());
}

// Only money with the reason PickUp or Arrest gives a message in this table, and the reason picks
// the template. The sign of the amount does not matter: a payment of 30 booked as PickUp shows
// "-30".
TEST_F(UiInGameMessagesPanelTest, MoneyPickUpsAndArrestRewardsShowTheirSignedChange) {
    struct Case {
        const char* name;
        CurrencyType currency;
        int amount;
        MoneyChangeReason reason;
        std::optional<std::string> message;  ///< "name text" of the message shown, or none
    };
    const Case cases[] = {
        {"pick-up", CurrencyType::Money, 25, MoneyChangeReason::PickUp, "Money +25"},
        {"arrest", CurrencyType::Money, 10, MoneyChangeReason::Arrest, "Arrest +10"},
        {"build-zone payment", CurrencyType::Money, -20, MoneyChangeReason::NoN, std::nullopt},
        {"upgrade payment", CurrencyType::Money, -30, MoneyChangeReason::PickUp, "Money -30"},
        {"level reward", CurrencyType::Money, 100, MoneyChangeReason::FinishGame, std::nullopt},
        {"scrap pick-up", CurrencyType::Scrap, 5, MoneyChangeReason::PickUp, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No frames run between the cases, so earlier messages stay on screen. Each case is
        // therefore measured against the count before it, which goes 0, 1, 2, 2, 3, 3.
        const size_t before = Shown().size();
        Game::CurrencyController->AddCurrency(c.currency, c.amount, c.reason);
        const std::vector<Engine::SceneObject*> shown = Shown();
        if (!c.message) {
            EXPECT_EQ(shown.size(), before);
            continue;
        }
        ASSERT_EQ(shown.size(), before + 1);
        // Both templates carry a text, so the object's name is what tells a money message from an
        // arrest reward.
        EXPECT_EQ(shown.back()->Name() + " " + TextOf(*shown.back()), *c.message);
    }

    panel->GetObject().SetActive(false);
    Game::CurrencyController->AddCurrency(CurrencyType::Money, 25, MoneyChangeReason::PickUp);
    panel->GetObject().SetActive(true);
    // Three are left from the table: pick-up, arrest and upgrade payment. Switching the panel on
    // again must not bring up the change it missed.
    EXPECT_EQ(Shown().size(), 3u) << "a disabled panel does not hear money changes";
}

}  // namespace
