/*
 * Checks that a currency visual is flown by a pooled carrier, that both go back when the flight
 * ends, and that the completion callback runs once even when no carrier can be had. The first
 * fixture writes small templates to a content folder and builds generators from them by name. The
 * second uses the shipped configuration and generator to fly the visual of each real currency.
 * Callbacks capture a local counter by reference, so a flight given one has to end before its test
 * does.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "economy/currency/CurrencyGenerator.h"
#include "frame/context/InGameContext.h"
#include "frame/currency/CurrencyType.h"
#include "frame/currency/PlayerCurrencyConfig.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/Find.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/render/Renderer.h"
#include "support/ContentFolder.h"
#include "support/ShippedContentWorld.h"
#include "support/TestWorld.h"

namespace {

using Engine::Vector3;
using MainProject::CurrencyGenerator;
using MainProject::TransportableObject;

/// Generators made from templates: one with a proper carrier, one whose carrier lacks the component, one
/// with no carrier at all.
class CurrencyGeneratorTest : public Testing::TestWorld {
protected:
    // The base set-up runs first, and the files must be written before anything loads them. In the
    // carrier, visual 2 refers to the child with id 2, so visuals are hung on Anchor rather than
    // on the carrier's root.
    void SetUp() override {
        TestWorld::SetUp();
        content.Write("templates/Coin", R"({"type": "Template", "root": {"name": "Coin"}})");
        content.Write("templates/Carrier", R"({"type": "Template", "root": {"name": "Carrier",
            "components": [{"type": "TransportableObject", "visual": 2}],
            "children": [{"name": "Anchor", "id": 2}]}})");
        content.Write("templates/Plain", R"({"type": "Template", "root": {"name": "Plain"}})");
        content.Write("templates/Generator", R"({"type": "Template", "root": {"name": "Generator",
            "components": [{"type": "CurrencyGenerator", "transportableTemplate": "templates/Carrier"}]}})");
        content.Write("templates/WrongGenerator", R"({"type": "Template", "root": {"name": "WrongGenerator",
            "components": [{"type": "CurrencyGenerator", "transportableTemplate": "templates/Plain"}]}})");
        content.Write("templates/EmptyGenerator", R"({"type": "Template", "root": {"name": "EmptyGenerator",
            "components": [{"type": "CurrencyGenerator"}]}})");
        coin = Engine::AssetDatabase::Load<Engine::Template>("templates/Coin");
    }

    // The name must be that of a template from SetUp whose root has a CurrencyGenerator. Each call
    // makes a new instance.
    CurrencyGenerator& Generator(const std::string& name) {
        const auto* source = Engine::AssetDatabase::Load<Engine::Template>("templates/" + name);
        return *Engine::Instantiate(*source).GetComponent<CurrencyGenerator>();
    }

    // The false leaves inactive objects out, so a carrier that has gone back to the pool is not
    // counted although it still exists.
    static int ActiveCarriers() {
        return static_cast<int>(Engine::Find::ObjectsOfType<TransportableObject>(false).size());
    }

    Testing::ContentFolder content;
    const Engine::Template* coin = nullptr;
};

TEST_F(CurrencyGeneratorTest, AGeneratedVisualFliesToTheEndThenGoesBackAndReports) {
    CurrencyGenerator& generator = Generator("Generator");
    int finished = 0;
    generator.GenerateCurrency(coin, {0, 1, 0}, true, {3, 1, 0}, [&] { ++finished; });
    ASSERT_EQ(ActiveCarriers(), 1);
    TransportableObject* carrier = Engine::Find::FirstObjectOfType<TransportableObject>(false);
    // Held in a local so that the same object can be examined after the landing and compared with
    // the visual of the next flight.
    Engine::SceneObject* visual = carrier->VisualObject();
    ASSERT_NE(visual, nullptr);
    EXPECT_EQ(visual->Name(), "Coin");

    // Sixty frames are one second, which is longer than the flight, so the callback and the return
    // to the pool have both happened.
    Step(60);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ActiveCarriers(), 0);
    EXPECT_FALSE(visual->IsActiveSelf());
    EXPECT_TRUE(Errors().empty());

    // The next flight reuses the pooled carrier and visual.
    generator.GenerateCurrency(coin, {0, 0, 0}, true, {1, 0, 0}, nullptr);
    // Comparing addresses proves the reuse: a newly made carrier would look the same but be
    // another object. The null callback shows that a caller need not ask for a report.
    EXPECT_EQ(Engine::Find::FirstObjectOfType<TransportableObject>(false), carrier);
    EXPECT_EQ(carrier->VisualObject(), visual);
}

TEST_F(CurrencyGeneratorTest, MovingAnExistingVisualReturnsItWithItsCarrier) {
    CurrencyGenerator& generator = Generator("Generator");
    Engine::SceneObject& pile = Make("Pile");
    pile.GetTransform().SetPosition({2, 0, 2});
    int finished = 0;
    // No template is involved here: the pile itself becomes the visual. The carrier starts at the
    // pile's own position, (2, 0, 2), and takes the pile under its anchor.
    generator.MoveCurrency(&pile, {0, 0, 0}, [&] { ++finished; });
    TransportableObject* carrier = Engine::Find::FirstObjectOfType<TransportableObject>(false);
    ASSERT_NE(carrier, nullptr);
    EXPECT_TRUE(Vector3::ExactlyEqual(carrier->GetTransform().Position(), {2, 0, 2}));
    EXPECT_EQ(pile.GetTransform().Parent(), &carrier->VisualAnchor());
    Step(60);
    EXPECT_EQ(finished, 1);
    // The pile was made by the test and not by a pool, yet it too is deactivated once it has been
    // delivered.
    EXPECT_FALSE(pile.IsActiveSelf());
    EXPECT_EQ(ActiveCarriers(), 0);
}

TEST_F(CurrencyGeneratorTest, WithoutACarrierThePaymentStillCountsAndOneLineSaysWhy) {
    for (const char* name : {"WrongGenerator", "EmptyGenerator"}) {
        SCOPED_TRACE(name);
        // Cleared in each round so that the count of one error below belongs to this generator
        // alone.
        Engine::Log::ClearCapture();
        CurrencyGenerator& generator = Generator(name);
        int finished = 0;
        generator.GenerateCurrency(coin, {}, true, {1, 0, 0}, [&] { ++finished; });
        // No frame is stepped before this check, so the callback must have run inside
        // GenerateCurrency itself.
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(Errors().size(), 1u);
        EXPECT_EQ(ActiveCarriers(), 0);
        EXPECT_EQ(Engine::Find::ObjectByName("Plain"), nullptr)
            << "a carrier without its component goes back";
    }
}

class ShippedCurrencyVisuals : public Testing::ShippedLevelWorld {};

TEST_F(ShippedCurrencyVisuals, EveryCurrencyHasItsOwnVisualAndTheGeneratorFliesIt) {
    const auto* config =
        Engine::AssetDatabase::Load<MainProject::PlayerCurrencyConfig>("economy/PlayerCurrencyConfig");
    ASSERT_NE(config, nullptr);
    const auto* generatorTemplate =
        Engine::AssetDatabase::Load<Engine::Template>("templates/economy/CurrencyGenerator");
    ASSERT_NE(generatorTemplate, nullptr);
    CurrencyGenerator& generator = *Engine::Instantiate(*generatorTemplate).GetComponent<CurrencyGenerator>();

    std::set<const Engine::Template*> visuals;
    int finished = 0;
    for (MainProject::CurrencyType currency : MainProject::ALL_CURRENCY_TYPES) {
        // None is no real currency and is not expected to have a visual, so it stays out of both
        // totals below.
        if (currency == MainProject::CurrencyType::None) {
            continue;
        }
        SCOPED_TRACE(MainProject::CurrencyTypeName(currency));
        const Engine::Template* visual = config->GetCurrencyVisualTemplate(currency);
        ASSERT_NE(visual, nullptr);
        // The set drops duplicates: if two currencies shared a template, its size would be 3 at
        // the end instead of 4.
        visuals.insert(visual);
        generator.GenerateCurrency(visual, {0, 0.5f, 0}, true, {2, 1, 0}, [&] { ++finished; });
        const TransportableObject* carrier = Engine::Find::FirstObjectOfType<TransportableObject>(false);
        ASSERT_NE(carrier, nullptr);
        ASSERT_NE(carrier->VisualObject(), nullptr);
        EXPECT_NE(carrier->VisualObject()->GetComponentInChildren<Engine::Renderer>(), nullptr);
        // Lets this flight land before the next round, so that FirstObjectOfType finds the carrier
        // of the currency being checked and not an earlier one.
        Step(60);
    }
    EXPECT_EQ(visuals.size(), 4u);
    EXPECT_EQ(finished, 4);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
