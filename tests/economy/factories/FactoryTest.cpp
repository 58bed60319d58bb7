/*
 * Runs factories through taking inputs, production cycles, giving away, and saving and loading,
 * and checks stock, pile, bars and look at each stage. The fixture builds an inactive factory,
 * fills in its fields and then wakes it; the player's coming and going is played by calling the
 * trigger observers directly, without physics. Wood taken at the acceptor becomes stock, a cycle
 * turns stock into pile items, and the give-away trigger turns those into the player's currency.
 * Tests that reload depend on the object name, because the save record is found by a name derived
 * from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/building/BuildTestWorld.h"
#include "economy/factories/FactoryVisualBase.h"
#include "economy/factories/TriggerObserver.h"
#include "levelscript/hud/widgets/FactoryProgressbar.h"
#include "levelscript/hud/widgets/UiObjectInfosPanel.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/graphics/Image.h"

namespace BuildTesting {
namespace {

using MainProject::Factory;
using MainProject::FactorySaveData;
using MainProject::TriggerObserver;
using Info = MainProject::Factory::ProductionInfo;

/// A look that only remembers its state.
class PlainVisual : public MainProject::FactoryVisualBase {
public:
    int changes = 0;

protected:
    // Counts calls and not states, so a repeated call for an unchanged state would show up as an
    // extra change.
    void WorkImlementation() override { ++changes; }
};

class FactoryTest : public BuildTestWorld {
protected:
    /// A factory (named "Mill" unless told) at (10, 0, 0) with an acceptor and a give-away trigger;
    /// `configure` sets its fields before it wakes.
    template <class Configure>
    TestFactory& MakeFactory(std::vector<Info> inputs, std::vector<Info> outputs, Configure configure,
                             bool triggers = true, const std::string& name = "Mill") {
        Engine::SceneObject& object = Make(name);
        object.GetTransform().SetPosition({10, 0, 0});
        // Inactive while it is being put together, so that the factory does not wake before its
        // triggers, inputs, outputs and look have been set.
        object.SetActive(false);
        Engine::SceneObject& acceptor = Make("Acceptor", &object);
        Engine::SceneObject& giveAway = Make("GiveAway", &object);
        TestFactory& factory = object.AddComponent<TestFactory>();
        Engine::BoxCollider& in = acceptor.AddComponent<Engine::BoxCollider>();
        Engine::BoxCollider& out = giveAway.AddComponent<Engine::BoxCollider>();
        in.IsTrigger = triggers;
        out.IsTrigger = triggers;
        factory.inThingsTrigger = &in;
        factory.outThingTrigger = &out;
        factory.inInfos = std::move(inputs);
        factory.outInfos = std::move(outputs);
        visual = &object.AddComponent<PlainVisual>();
        factory.factoryVisual = visual;
        // Runs after the defaults above, so a test can override any of them, and before the
        // activation, so the factory wakes with the final values.
        configure(factory);
        object.SetActive(true);
        return factory;
    }
    TestFactory& MakeFactory(std::vector<Info> inputs, std::vector<Info> outputs) {
        // The plain variant has nothing to configure and hands over an empty function, keeping
        // working triggers and the name Mill.
        return MakeFactory(std::move(inputs), std::move(outputs), [](TestFactory&) {});
    }

    // Calls the handler as if the player's shape had touched the trigger, so neither the player
    // nor the factory has to be moved.
    void EnterAcceptor(Factory& factory) { Observer(factory, "Acceptor").OnTriggerEnter(*playerShape); }
    void ExitAcceptor(Factory& factory) { Observer(factory, "Acceptor").OnTriggerExit(*playerShape); }
    void EnterGiveAway(Factory& factory) { Observer(factory, "GiveAway").OnTriggerEnter(*playerShape); }

    // MakeFactory puts no observer on the children itself, so this relies on a factory that has
    // woken and is watching them.
    static TriggerObserver& Observer(Factory& factory, const std::string& name) {
        for (Engine::Transform* child : factory.GetTransform().Children()) {
            if (child->GetObject().Name() == name) {
                return *child->GetObject().GetComponent<TriggerObserver>();
            }
        }
        ADD_FAILURE() << "no " << name;
        return *factory.GetObject().GetComponent<TriggerObserver>();
    }

    // Keeps the order of the pile, oldest item first, so comparisons check the sequence as well as
    // the amounts.
    static std::vector<CurrencyType> Pile(const Factory& factory) {
        std::vector<CurrencyType> pile;
        for (const Factory::OutThingInfo& item : factory.AllOutThings()) {
            pile.push_back(item.Currency);
        }
        return pile;
    }

    /// The pile's items stand at their places, at full scale unless still appearing.
    static void ExpectPileInPlace(const Factory& factory, bool fullScale = true) {
        for (size_t index = 0; index < factory.AllOutThings().size(); ++index) {
            const Engine::SceneObject* item = factory.AllOutThings()[index].Visual.Get();
            // A failed assertion leaves only this helper; the test that called it carries on.
            ASSERT_NE(item, nullptr);
            EXPECT_NEAR(Engine::Vector3::Distance(item->GetTransform().Position(),
                                                  factory.PilePosition(static_cast<int>(index))),
                        0, 1e-4f)
                << "item " << index;
            if (fullScale) {
                EXPECT_FLOAT_EQ(item->GetTransform().LocalScale().x, 1.0f) << "item " << index;
            }
        }
    }

    // Belongs to the factory made last and is null until MakeFactory has run.
    PlainVisual* visual = nullptr;
};

TEST_F(FactoryTest, TheAcceptorTakesOneItemEvery50MsUpToTheLimit) {
    SetCount(CurrencyType::Wood, 5);
    // With a pile limit of 0 no cycle can start, so the wood taken stays in stock and can be
    // counted.
    TestFactory& factory = MakeFactory({Info{CurrencyType::Wood, 1, 3}}, {Info{CurrencyType::Metal, 1, 0}},
                                       [](TestFactory& made) { made.maxOutThingsCount = 0; });
    Step();
    EXPECT_EQ(factory.GetSaveName(), "Millfct");
    EnterAcceptor(factory);
    EXPECT_EQ(factory.InStock(CurrencyType::Wood), 1) << "the first item moves at the enter";
    // Holds the times of the second and third items only, as the first was taken at the enter,
    // before the loop.
    std::vector<double> takenAt;
    for (int frame = 0; frame < Frames(0.5f); ++frame) {
        const int before = factory.InStock(CurrencyType::Wood);
        Step();
        if (factory.InStock(CurrencyType::Wood) != before) {
            takenAt.push_back(Engine::Time::GameTime());
        }
    }
    EXPECT_EQ(factory.InStock(CurrencyType::Wood), 3);
    EXPECT_EQ(Count(CurrencyType::Wood), 2);
    ASSERT_EQ(takenAt.size(), 2u);
    // At 60 frames a second 50 ms are 3 frames, and the tolerance allows one and a half frames of
    // rounding.
    EXPECT_NEAR(takenAt[1] - takenAt[0], 0.05, 1.5 / 60);
    EXPECT_NEAR(factory.Filled().ProgressFactor(), 1.0f, 1e-6f);
    EXPECT_EQ(FlightsInTheAir(), 3) << "one visual an item";

    EXPECT_TRUE(Errors().empty());
}

TEST_F(FactoryTest, ACycleNeedsEveryInputAndAddsItsOutputsToThePile) {
    struct Case {
        const char* name;
        std::vector<Info> inputs;
        std::vector<Info> outputs;
        int wood, metal;
        double seconds;
        std::vector<CurrencyType> pile;
        int woodStockAfter;
    };
    // A cycle lasts about a second and takes its inputs as a whole. In the second case 2 wood give
    // two cycles and 2 metal. In the third, 3 wood at 2 a cycle give one cycle with its three
    // items and leave 1 wood over.
    const Case cases[] = {
        {"only wood of wood and metal: no cycle",
         {{CurrencyType::Wood, 1, 10}, {CurrencyType::Metal, 1, 10}},
         {{CurrencyType::Scrap, 1, 0}},
         4,
         0,
         3.0,
         {},
         4},
        {"a cycle a second while the stock lasts",
         {{CurrencyType::Wood, 1, 10}},
         {{CurrencyType::Metal, 1, 0}},
         2,
         0,
         3.5,
         {CurrencyType::Metal, CurrencyType::Metal},
         0},
        {"two outputs in their order",
         {{CurrencyType::Wood, 2, 10}},
         {{CurrencyType::Metal, 1, 0}, {CurrencyType::Scrap, 2, 0}},
         3,
         0,
         1.5,
         {CurrencyType::Metal, CurrencyType::Scrap, CurrencyType::Scrap},
         1},
    };
    int index = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetCount(CurrencyType::Wood, test.wood);
        SetCount(CurrencyType::Metal, test.metal);
        // The index gives each case its own name and so its own save record, which keeps a later
        // case from picking up an earlier one's stock.
        TestFactory& factory = MakeFactory(
            test.inputs, test.outputs, [](TestFactory&) {}, true, "Mill" + std::to_string(index++));
        Step();
        EnterAcceptor(factory);
        // The first item comes at the enter and the others 50 ms apart, so 4 wood take 0.15 s and
        // 0.3 s is enough for every case.
        Step(Frames(0.3f));
        ExitAcceptor(factory);
        Step(Frames(static_cast<float>(test.seconds)));
        EXPECT_EQ(Pile(factory), test.pile);
        EXPECT_EQ(factory.InStock(CurrencyType::Wood), test.woodStockAfter);
        // Scale is not checked here, because the newest items may still be appearing.
        ExpectPileInPlace(factory, false);
        Step(Frames(1.5f));
        EXPECT_FALSE(factory.IsWorking()) << "idle once the stock ran out";
        NewLevel();
    }
}

TEST_F(FactoryTest, AWorkingFactoryShowsItsLookOnlyOnChanges) {
    SetCount(CurrencyType::Wood, 2);
    TestFactory& factory = MakeFactory({Info{CurrencyType::Wood, 1, 10}}, {Info{CurrencyType::Metal, 1, 0}});
    Step();
    EnterAcceptor(factory);
    Step(Frames(0.3f));
    EXPECT_TRUE(factory.IsWorking());
    // The cycle began close to the enter, so after 0.3 s its progress is near 0.3, well inside
    // these bounds.
    EXPECT_GT(factory.ProgressFactor(), 0.0f);
    EXPECT_LT(factory.ProgressFactor(), 0.5f);
    // Brings the total to 2.8 s, enough for both one-second cycles to run out.
    Step(Frames(2.5f));
    EXPECT_FALSE(factory.IsWorking());
    EXPECT_EQ(visual->changes, 2) << "on, then off: two cycles in a row run without a change";
}

TEST_F(FactoryTest, BothBarsShowOnlyWhileACycleRuns) {
    // The root has id 1 and progressImage points at 1, so the bar fills the image on its own
    // object.
    content.Write("templates/Bar", R"({"type": "Template", "root": {"name": "Bar", "id": 1,
        "components": [{"type": "RectTransform"}, {"type": "Image", "Type": 3, "FillMethod": 0},
                       {"type": "FactoryProgressbar", "progressImage": 1}]}})");
    const auto* barTemplate = Engine::AssetDatabase::Load<Engine::Template>("templates/Bar");
    // The panel is in place before the factory wakes, since the bars are expected to exist as soon
    // as MakeFactory returns.
    Engine::SceneObject& infos = Make("Infos");
    infos.AddComponent<Engine::RectTransform>();
    infos.AddComponent<MainGame::UI::UiObjectInfosPanel>();
    SetCount(CurrencyType::Wood, 2);
    TestFactory& factory = MakeFactory({Info{CurrencyType::Wood, 1, 4}}, {Info{CurrencyType::Metal, 1, 0}},
                                       [&](TestFactory& made) {
                                           made.progressbarTemplate = barTemplate;
                                           made.filledProgressbarTemplate = barTemplate;
                                       });
    ASSERT_NE(factory.Progressbar(), nullptr);
    ASSERT_NE(factory.FilledProgressbar(), nullptr);
    Step();
    EXPECT_FALSE(factory.Progressbar()->GetObject().IsActiveSelf());
    EXPECT_FALSE(factory.FilledProgressbar()->GetObject().IsActiveSelf());

    EnterAcceptor(factory);
    Step(Frames(0.5f));
    EXPECT_TRUE(factory.Progressbar()->GetObject().IsActiveSelf());
    EXPECT_TRUE(factory.FilledProgressbar()->GetObject().IsActiveSelf());
    EXPECT_NEAR(factory.Filled().ProgressFactor(), 0.5f, 1e-6f) << "two of four stocked as the cycle began";
    // Three seconds after the enter both cycles have ended, and with no wood left the bars are
    // hidden again.
    Step(Frames(2.5f));
    EXPECT_FALSE(factory.Progressbar()->GetObject().IsActiveSelf());
    EXPECT_FALSE(factory.FilledProgressbar()->GetObject().IsActiveSelf());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FactoryTest, TheGiveAwayHandsTheNewestItemFirst) {
    SetCount(CurrencyType::Wood, 1);
    // The outputs join the pile in the order listed, metal and then scrap, which makes scrap the
    // newest item.
    TestFactory& factory = MakeFactory({Info{CurrencyType::Wood, 1, 10}},
                                       {Info{CurrencyType::Metal, 1, 0}, Info{CurrencyType::Scrap, 1, 0}});
    Step();
    EnterAcceptor(factory);
    Step(Frames(1.5f));
    ASSERT_EQ(Pile(factory), (std::vector<CurrencyType>{CurrencyType::Metal, CurrencyType::Scrap}));

    EnterGiveAway(factory);
    // The first item is handed over at the enter itself, without a step, just as the acceptor
    // takes its first.
    EXPECT_EQ(Count(CurrencyType::Scrap), 1);
    EXPECT_EQ(Count(CurrencyType::Metal), 0);
    // One 50 ms interval, enough for the second and last item.
    Step(Frames(0.05f));
    EXPECT_EQ(Count(CurrencyType::Metal), 1);
    EXPECT_TRUE(factory.AllOutThings().empty());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FactoryTest, StocksAndAPileOfTenComeBackInPlaceAfterARestart) {
    TestFactory& factory = MakeFactory({Info{CurrencyType::Wood, 1, 10}, Info{CurrencyType::Metal, 1, 10}},
                                       {Info{CurrencyType::Scrap, 1, 0}});
    Step();
    // What ten cycles and two deliveries would leave, saved as the factory would write it.
    FactorySaveData record;
    // The entries follow the order of the inputs: 4 wood and 0 metal.
    record.InResources = {4, 0};
    record.OutResources = {10};
    saves->GetSpecificData(Factory::SAVE_MASK)->AddFactory("Millfct", record);
    factory.OnChange.Raise();
    // The live factory has empty stocks, so writing its state must replace the record just added
    // with zeros.
    factory.UpdateSavableData();
    const FactorySaveData* written = saves->GetSpecificData(Factory::SAVE_MASK)->FindFactory("Millfct");
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->InResources, (std::vector<uint16_t>{0, 0})) << "the live state is what is written";
    // Added again because the factory has overwritten it, and saved straight away so that the next
    // level loads these numbers.
    saves->GetSpecificData(Factory::SAVE_MASK)->AddFactory("Millfct", record);
    saves->Save(*saves->GetSpecificData(Factory::SAVE_MASK));

    NewLevel();
    // The default name Mill gives the same save name, Millfct, so this factory finds the record.
    TestFactory& again = MakeFactory({Info{CurrencyType::Wood, 1, 10}, Info{CurrencyType::Metal, 1, 10}},
                                     {Info{CurrencyType::Scrap, 1, 0}});
    Step();
    EXPECT_EQ(again.InStock(CurrencyType::Wood), 4);
    EXPECT_EQ(again.InStock(CurrencyType::Metal), 0);
    EXPECT_EQ(Pile(again), std::vector<CurrencyType>(10, CurrencyType::Scrap));
    ExpectPileInPlace(again);
    EXPECT_NEAR(again.AllOutThings()[9].Visual->GetTransform().Position().y, 0.6f, 1e-5f);
    // The fill is the total stock over the total of the limits: 4 of 10 + 10 is 0.2.
    EXPECT_NEAR(again.Filled().ProgressFactor(), 0.2f, 1e-6f);
    EXPECT_FALSE(again.IsWorking()) << "no metal: no cycle";
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FactoryTest, TwoOutputsOfOneCurrencyKeepTheirPileOverTwoReloads) {
    // MakeFactory takes its lists by value, so these are copied each time and can serve for the
    // first factory and both reloads.
    const std::vector<Info> inputs = {Info{CurrencyType::Wood, 1, 10}};
    const std::vector<Info> outputs = {Info{CurrencyType::Metal, 2, 0}, Info{CurrencyType::Metal, 3, 0}};
    SetCount(CurrencyType::Wood, 1);
    TestFactory& factory = MakeFactory(inputs, outputs);
    Step();
    EnterAcceptor(factory);
    Step(Frames(1.5f));
    // One cycle adds 2 and 3 metal, which makes 5.
    ASSERT_EQ(factory.AllOutThings().size(), 5u);

    // Both entries save the full count of 5, so loading must not add them up to 10. The second
    // round shows that the pile does not grow from one reload to the next either.
    for (int reload = 0; reload < 2; ++reload) {
        SCOPED_TRACE(reload);
        RestartLevel();
        const TestFactory& again = MakeFactory(inputs, outputs);
        Step();
        EXPECT_EQ(Pile(again), std::vector<CurrencyType>(5, CurrencyType::Metal));
        ExpectPileInPlace(again);
        // Each output entry still writes the count of every item of its currency.
        const_cast<TestFactory&>(again).UpdateSavableData();
        EXPECT_EQ(saves->GetSpecificData(Factory::SAVE_MASK)->FindFactory("Millfct")->OutResources,
                  (std::vector<uint16_t>{5, 5}));
        const_cast<TestFactory&>(again).OnChange.Raise();
    }
}

TEST_F(FactoryTest, TheFillSharesARepeatedCurrencyAndIsZeroWithoutLimits) {
    SetCount(CurrencyType::Wood, 20);
    // The two wood entries have limits of 3 and 5 but feed one stock. Cycles are ruled out by the
    // pile limit of 0, so the stock shows how far filling goes.
    TestFactory& shared =
        MakeFactory({Info{CurrencyType::Wood, 1, 3}, Info{CurrencyType::Wood, 1, 5}},
                    {Info{CurrencyType::Metal, 1, 0}}, [](TestFactory& made) { made.maxOutThingsCount = 0; });
    Step();
    EXPECT_EQ(shared.AllInThings().size(), 1u) << "one stock for the repeated currency";
    EnterAcceptor(shared);
    Step(Frames(1.0f));
    EXPECT_EQ(shared.InStock(CurrencyType::Wood), 5) << "the second entry's limit lets it fill on";
    // The repeated currency's stock counts once while both limits count, so a stock filled to 5
    // reads 5 / (3 + 5) = 0.625 and not 1.
    EXPECT_NEAR(shared.CalculateWorkload(), 5.0f / 8.0f, 1e-6f);
    NewLevel();

    SetCount(CurrencyType::Wood, 20);
    // With an input amount and a limit of 0 nothing is taken, so all 20 wood stay with the player.
    // The limits add up to 0, and the fill must come out as 0 rather than as a division by zero.
    TestFactory& limitless = MakeFactory({Info{CurrencyType::Wood, 0, 0}}, {Info{CurrencyType::Metal, 1, 0}},
                                         [](TestFactory& made) { made.maxOutThingsCount = 0; });
    Step();
    EnterAcceptor(limitless);
    Step(Frames(0.5f));
    EXPECT_EQ(limitless.InStock(CurrencyType::Wood), 0);
    EXPECT_EQ(limitless.CalculateWorkload(), 0.0f);
    EXPECT_EQ(Count(CurrencyType::Wood), 20);
}

TEST_F(FactoryTest, ShapesThatAreNoTriggersAreReportedAndStillWatched) {
    SetCount(CurrencyType::Wood, 1);
    TestFactory& factory = MakeFactory(
        {Info{CurrencyType::Wood, 1, 10}}, {Info{CurrencyType::Metal, 1, 0}}, [](TestFactory&) {}, false);
    // Read before any step, so both messages come from waking, the acceptor's first.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"acceptor is not triger!", "giveAway is not triger!"}));
    Step();
    EnterAcceptor(factory);
    EXPECT_EQ(factory.InStock(CurrencyType::Wood), 1);
}

}  // namespace
}  // namespace BuildTesting
