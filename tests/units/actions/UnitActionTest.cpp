/*
 * Tests the actions that content can apply to a unit, such as tags, moods and emotions, and the
 * trigger volume that applies them when something walks in. The base fixture writes the assets,
 * creates a level context and replaces its emoji controller with one that records requests as
 * text. Units come from the pool, so their handles and reuse behave as in a level. The trigger
 * fixture adds a small cast of walkers, moves one into the volume, steps the physics and then
 * looks at who was changed.
 */
#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/sound/receivers/ISoundEventReceiverOvner.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "frame/tags/ObjectTag.h"
#include "frame/tags/ObjectTagExtensions.h"
#include "levelscript/emoji/EmojiController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/FieldReader.h"
#include "platform/data/ReadContext.h"
#include "platform/data/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Texture.h"
#include "support/ContentFolder.h"
#include "support/FakeUnit.h"
#include "support/TestWorld.h"
#include "tests/frame/sound/SoundTestSupport.h"
#include "units/UnitObject.h"
#include "units/actions/EmotionConfig.h"
#include "units/actions/EmotionExtensions.h"
#include "units/actions/TriggerUnitAction.h"
#include "units/actions/UnitAction.h"
#include "units/actions/UnitActionExtensions.h"
#include "units/control/UserUnitController.h"
#include "units/stats/IUnitStats.h"

namespace {

using Engine::AssetDatabase;
using Engine::Vector3;
using MainProject::EmojiType;
using MainProject::InGameContext;
using MainProject::ObjectTag;
using MainProject::ObjectTagExtensions;
using MainProject::UnitPart::EmotionConfig;
using MainProject::UnitPart::EmotionExtensions;
using MainProject::UnitPart::IUnit;
using MainProject::UnitPart::TriggerUnitAction;
using MainProject::UnitPart::UnitAction;
using MainProject::UnitPart::UnitActionExtensions;
using MainProject::UnitPart::UnitIdProxy;
using MainProject::UnitPart::UnitObject;
using ::testing::ElementsAre;

/// Notes every pop-up asked for instead of showing it.
class RecordingEmoji : public MainProject::EmojiController {
public:
    Engine::ParticleSystem* PopEmoji(EmojiType type, Engine::Transform* root, bool withAutoPush) override {
        // The text carries the number of the type, the name of the object and the push flag, as in
        // "type 40 on Cheerful auto", so one string comparison covers all the arguments.
        pops.push_back("type " + std::to_string(static_cast<int>(type)) + At(root, withAutoPush));
        return nullptr;
    }
    Engine::ParticleSystem* PopEmoji(const Engine::Texture*, Engine::Transform* root,
                                     bool withAutoPush) override {
        pops.push_back("texture" + At(root, withAutoPush));
        return nullptr;
    }
    static std::string At(Engine::Transform* root, bool withAutoPush) {
        return " on " + (root != nullptr ? root->GetObject().Name() : std::string("nothing")) +
               (withAutoPush ? " auto" : "");
    }
    std::vector<std::string> pops;
};

/// A unit's sound component: lends the receiver on its object.
class SoundOwner : public Engine::Component, public SoundPart::ISoundEventReceiverOvner {
public:
    SoundPart::SoundEventReceiver* SoundEventReceiver() const override {
        return GetObject().GetComponent<SoundPart::SoundEventReceiver>();
    }
};

class DeadUnit : public Testing::FakeUnit {
public:
    // Everything else is inherited, so being dead is the one reason for an action to pass this
    // unit by.
    bool IsAlive() const override { return false; }
};

class UnitActionTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        content.Write("tags/Marked", R"({"type": "ObjectTag"})");
        content.Write("actions/Mark", R"({"type": "UnitActionChangeTags", "addTags": ["tags/Marked"]})");
        content.Write("actions/MarkAndUnmark", R"({"type": "UnitActionChangeTags", "addTags": ["tags/Marked"],
            "removeTags": ["tags/Marked"]})");
        content.Write("actions/Cheer",
                      R"({"type": "UnitActionChangeStats", "statType": 110, "changeValue": 1})");
        content.Write("actions/Frighten",
                      R"({"type": "UnitActionChangeStats", "statType": 100, "changeValue": 3})");
        content.Write("actions/Wave", R"({"type": "UnitActionPlayEmotion", "emotion": "emotions/Happy"})");
        content.Write("emotions/Happy", R"({"type": "EmotionConfig", "Emoji": 40})");
        // With pleasurePerSecond at 0 the mood changes only through actions, and without gravity
        // the walkers stay where a test puts them, as there is no ground below.
        content.Write("templates/Walker", R"({"type": "Template", "root": {"name": "Walker", "components": [
            {"type": "Rigidbody", "UseGravity": false}, {"type": "CapsuleCollider", "Radius": 0.3, "Height": 2},
            {"type": "UnitHealth", "defaultMaxHealth": 10},
            {"type": "UnitStatsCitizen", "pleasurePerSecond": 0}, {"type": "UnitObject"}]}})");
        InGameContext::Current = std::make_unique<InGameContext>();
        auto recording = std::make_unique<RecordingEmoji>();
        // The context takes over ownership of the recorder, so this pointer is borrowed and ends
        // with the context.
        emoji = recording.get();
        InGameContext::Current->EmojiController = std::move(recording);
        marked = AssetDatabase::Load<ObjectTag>("tags/Marked");
    }

    UnitObject& Spawn(const std::string& name, Vector3 position = {}) {
        const auto* source = AssetDatabase::Load<Engine::Template>("templates/Walker");
        Engine::SceneObject* object = InGameContext::Current->ObjectsPool->Pop(source);
        // The name is set after the pop because a reused body may still carry an earlier one, and
        // the recorded pop-ups are matched by name.
        object->SetName(name);
        object->GetTransform().SetPosition(position);
        return *object->GetComponent<UnitObject>();
    }

    static std::vector<const UnitAction*> Actions(std::initializer_list<const char*> paths) {
        std::vector<const UnitAction*> actions;
        for (const char* path : paths) {
            // A null path becomes a null entry in the list, which lets a test include an empty
            // slot as authored content might.
            actions.push_back(path != nullptr ? AssetDatabase::Load<UnitAction>(path) : nullptr);
        }
        return actions;
    }

    bool Marked(const IUnit& unit) const { return ObjectTagExtensions::HasTag(&unit, marked); }

    Testing::ContentFolder content;
    RecordingEmoji* emoji = nullptr;
    const ObjectTag* marked = nullptr;
};

TEST_F(UnitActionTest, ActionsChangeTagsAndMoodsInListOrder) {
    struct Case {
        const char* name;
        std::vector<const UnitAction*> actions;
        bool marked;
        float pleasure;
        float fear;
    };
    // Within one action the tags are added first and removed second, so MarkAndUnmark leaves the
    // unit unmarked. A following Mark sets the tag again. Two Cheers of 1 give a pleasure of 2,
    // and one Frighten gives a fear of 3.
    const Case cases[] = {
        {"add a tag", Actions({"actions/Mark"}), true, 0, 0},
        {"add and remove the same tag", Actions({"actions/MarkAndUnmark"}), false, 0, 0},
        {"removed, then added again", Actions({"actions/MarkAndUnmark", "actions/Mark"}), true, 0, 0},
        {"moods", Actions({"actions/Cheer", "actions/Cheer", "actions/Frighten"}), false, 2, 3},
    };
    for (const Case& c : cases) {
        // A new unit for each case, with none pushed back, keeps tags and moods from adding up
        // across the table.
        UnitObject& unit = Spawn(c.name);
        UnitActionExtensions::Apply(&unit, c.actions);
        EXPECT_EQ(Marked(unit), c.marked) << c.name;
        EXPECT_FLOAT_EQ(unit.Stats()->CurrentPleasure(), c.pleasure) << c.name;
        EXPECT_FLOAT_EQ(unit.Stats()->CurrentFear(), c.fear) << c.name;
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UnitActionTest, ActionsReachOnlyLiveUnitsAndLiveHandles) {
    const std::vector<const UnitAction*> mark = Actions({"actions/Mark"});
    DeadUnit& dead = Make("Dead").AddComponent<DeadUnit>();
    // A dead unit, a null unit and an empty handle are all passed over without an error, as the
    // check at the end confirms.
    UnitActionExtensions::Apply(&dead, mark);
    UnitActionExtensions::Apply(static_cast<IUnit*>(nullptr), mark);
    UnitActionExtensions::Apply(UnitIdProxy(), mark);

    UnitObject& recycled = Spawn("Recycled");
    const UnitIdProxy oldHandle = recycled.CurrentUnitProxy();
    // The push ends the unit's current life, so the handle taken just before goes stale although
    // the object itself lives on in the pool.
    InGameContext::Current->ObjectsPool->Push(&recycled.GetObject());
    UnitObject& again = Spawn("Again");
    ASSERT_EQ(&again, &recycled);  // the pool hands the same body out with a new id
    // The stale handle names a body that is in use again. Were the id not compared, the tag would
    // land on the new unit.
    UnitActionExtensions::Apply(oldHandle, mark);
    EXPECT_FALSE(Marked(again));

    UnitActionExtensions::Apply(again.CurrentUnitProxy(), mark);
    EXPECT_TRUE(Marked(again));
    EXPECT_FALSE(Marked(dead));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UnitActionTest, AStatsActionOnAUnitWithoutStatsAndAnEmptyEntryChangeNothingElse) {
    Testing::FakeUnit& bare = Make("Bare").AddComponent<Testing::FakeUnit>();
    // The list runs to its end: Cheer finds no stats and does nothing, the null entry logs one
    // error, and Mark is still applied. That the error list holds a single message shows that
    // missing stats are not reported.
    UnitActionExtensions::Apply(&bare, Actions({"actions/Cheer", nullptr, "actions/Mark"}));
    EXPECT_TRUE(Marked(bare));
    EXPECT_THAT(Errors(), ElementsAre(UnitActionExtensions::EMPTY_ACTION_ERROR));
}

TEST_F(UnitActionTest, AnEmotionPopsItsTextureElseItsEmojiThenPlaysItsSound) {
    const std::unique_ptr<Engine::Texture> picture = Engine::Texture::FromPixels(1, 1, {255, 255, 255, 255});
    const std::unique_ptr<Engine::AudioClip> clip = SoundTesting::MakeClip(1.0f);
    SoundPart::SoundEventConfig sound;
    sound.ClipSets = {
        SoundTesting::Set(SoundTesting::PlayType::Default, SoundTesting::OrderType::Loop, {clip.get()})};
    struct Case {
        const char* name;
        EmojiType emoji;
        bool texture;
        bool withSound;
        bool soundOwner;
        std::vector<std::string> pops;
    };
    // The texture wins when both pictures are set, and NaN without a texture pops nothing but does
    // not stop the sound. A unit without a sound component still shows its emoji and raises no
    // error.
    const Case cases[] = {
        {"emoji", EmojiType::Fear, false, false, false, {"type 10 on emoji auto"}},
        {"texture over emoji", EmojiType::Fear, true, false, false, {"texture on texture over emoji auto"}},
        {"no emoji", EmojiType::NaN, false, true, true, {}},
        {"emoji and sound", EmojiType::Cry, false, true, true, {"type 30 on emoji and sound auto"}},
        {"no sound component", EmojiType::Angry, false, true, false, {"type 50 on no sound component auto"}},
    };
    for (const Case& c : cases) {
        // The recorder is shared by all cases, so it is emptied before each one.
        emoji->pops.clear();
        EmotionConfig emotion;
        emotion.Emoji = c.emoji;
        emotion.EmojiTexture = c.texture ? picture.get() : nullptr;
        emotion.Sound = c.withSound ? &sound : nullptr;
        UnitObject& unit = Spawn(c.name);
        SoundPart::SoundEventReceiver* receiver = nullptr;
        if (c.soundOwner) {
            receiver = &unit.GetObject().AddComponent<SoundPart::SoundEventReceiver>();
            unit.GetObject().AddComponent<SoundOwner>();
        }

        EmotionExtensions::PlayEmotion(&unit, &emotion);

        EXPECT_EQ(emoji->pops, c.pops) << c.name;
        // Without a receiver there is nothing to ask, and such cases rest on the pop-ups and the
        // empty error list.
        if (receiver != nullptr) {
            EXPECT_EQ(receiver->IsPlay(&sound), c.withSound) << c.name;
        }
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UnitActionTest, EmotionsThroughHandlesAndActionsNeedAnAvailableUnit) {
    const EmotionConfig* happy = AssetDatabase::Load<EmotionConfig>("emotions/Happy");
    UnitObject& unit = Spawn("Cheerful");
    // Two of the five attempts succeed: the live handle and the action. The empty handle, the null
    // emotion and the deactivated unit add nothing, so the expected list has exactly two entries.
    EmotionExtensions::PlayEmotion(unit.CurrentUnitProxy(), happy);
    UnitActionExtensions::Apply(&unit, Actions({"actions/Wave"}));
    EmotionExtensions::PlayEmotion(UnitIdProxy(), happy);
    EmotionExtensions::PlayEmotion(&unit, nullptr);
    // Deactivating is enough to make the unit unavailable, even though it was neither killed nor
    // returned to the pool.
    unit.GetObject().SetActive(false);
    EmotionExtensions::PlayEmotion(unit.CurrentUnitProxy(), happy);

    EXPECT_THAT(emoji->pops, ElementsAre("type 40 on Cheerful auto", "type 40 on Cheerful auto"));
}

/// A trigger volume at the origin, and who walks into it.
class TriggerUnitActionTest : public UnitActionTest {
protected:
    void SetUp() override {
        UnitActionTest::SetUp();
        Step();  // the level's services start
    }

    /// `fields` as authored; object ids 1 (the crate) and 2 (the custom unit) may be named in it.
    TriggerUnitAction& MakeZone(const std::string& fields) {
        Engine::SceneObject& zone = Make("Zone");
        zone.AddComponent<Engine::BoxCollider>().IsTrigger = true;
        TriggerUnitAction& trigger = zone.AddComponent<TriggerUnitAction>();
        // The custom unit is dereferenced here, so BuildWorld has to run before MakeZone.
        std::map<int, Engine::SceneObject*> ids{{1, crate}, {2, &custom->GetObject()}};
        Engine::ReadContext context("zone");
        context.SetObjectIds(&ids);
        Engine::ReadFields(trigger, Engine::Json::parse(fields), context);
        // References to objects are settled in this deferred step. The context holds the address
        // of the local id map, so the step must run before the function returns.
        context.RunDeferred();
        return trigger;
    }

    void BuildWorld() {
        // Everyone starts 10 away from the origin, each on a different side, so that nobody is
        // inside the zone when it is created.
        player = &Spawn("Player", {10, 0, 0});
        citizen = &Spawn("Citizen", {-10, 0, 0});
        custom = &Spawn("Custom", {0, 0, 10});
        crate = &Make("Crate");
        crate->GetTransform().SetPosition({0, 0, -10});
        // The crate can set off a trigger like the units can, but it has no unit component, which
        // is what the crate cases depend on.
        crate->AddComponent<Engine::Rigidbody>().UseGravity = false;
        crate->AddComponent<Engine::SphereCollider>();
        // The player is chosen by handle, so the unit must already have been popped. The step
        // afterwards lets the choice take effect before a zone exists.
        InGameContext::Current->UserUnitController->SetTarget(player->CurrentUnitProxy());
        Step();
    }

    void WalkIn(Engine::SceneObject& walker) {
        // There is one remembered position for all walkers, so a second WalkIn without a WalkOut
        // overwrites the first walker's home.
        home = walker.GetTransform().Position();
        walker.GetTransform().SetPosition({0, 0, 0});
        Step(2);
    }
    void WalkOut(Engine::SceneObject& walker) {
        walker.GetTransform().SetPosition(home);
        Step(2);
    }

    void TearDownWorld(TriggerUnitAction& trigger) {
        for (UnitObject* unit : {player, citizen, custom}) {
            // Units go back to the pool, so the next case may receive these very bodies. Its
            // expectations then also depend on the tag being gone after reuse.
            InGameContext::Current->ObjectsPool->Push(&unit->GetObject());
        }
        Engine::SceneObject::Destroy(*crate);
        Engine::SceneObject::Destroy(trigger.GetObject());
        // The step lets the destruction finish, so that the old zone and crate cannot meet the
        // next case's walkers.
        Step();
    }

    UnitObject* player = nullptr;
    UnitObject* citizen = nullptr;
    UnitObject* custom = nullptr;
    Engine::SceneObject* crate = nullptr;
    Vector3 home;
};

TEST_F(TriggerUnitActionTest, TheGateDecidesWhetherItFiresAndTheTargetModeWhoGetsTheActions) {
    // The order has to match the walkers array below, which is indexed by these values. Nobody
    // maps to null and may be used for the expected result but not for who enters.
    enum Who { Nobody, Player, Citizen, Custom, Crate };
    struct Case {
        const char* name;
        int triggerMode;
        int targetMode;
        Who enters;
        Who marked;
        bool stillOn;
    };
    // The gate and the target are independent. With gate 10 and target 20 the crate opens the gate
    // and the player is marked. With gate 10 and target 0 the crate also fires the trigger, but
    // there is no unit to mark, so the volume is switched off with nobody changed.
    const Case cases[] = {
        {"player gate, citizen", 0, 0, Citizen, Nobody, true},
        {"player gate, player", 0, 0, Player, Player, false},
        {"any unit to the entered one", 20, 0, Citizen, Citizen, false},
        {"any unit to the player", 20, 20, Citizen, Player, false},
        {"any unit to the custom unit", 20, 10, Citizen, Custom, false},
        {"any unit, a crate", 20, 0, Crate, Nobody, true},
        {"custom object to the player", 10, 20, Crate, Player, false},
        {"custom object entering carries no unit", 10, 0, Crate, Nobody, false},
        {"custom object gate, citizen", 10, 20, Citizen, Nobody, true},
    };
    for (const Case& c : cases) {
        BuildWorld();
        TriggerUnitAction& trigger = MakeZone(R"({"triggerMode": )" + std::to_string(c.triggerMode) +
                                              R"(, "targetMode": )" + std::to_string(c.targetMode) +
                                              R"(, "customTriggerObject": 1, "customTargetUnit": 2,
                                                 "onEnterActions": ["actions/Mark"]})");
        Engine::SceneObject* walkers[] = {nullptr, &player->GetObject(), &citizen->GetObject(),
                                          &custom->GetObject(), crate};
        WalkIn(*walkers[c.enters]);

        EXPECT_EQ(Marked(*player), c.marked == Player) << c.name;
        EXPECT_EQ(Marked(*citizen), c.marked == Citizen) << c.name;
        EXPECT_EQ(Marked(*custom), c.marked == Custom) << c.name;
        // A trigger that has fired disables its collider, so this tells "fired without effect"
        // from "did not fire", which the marks alone cannot do.
        EXPECT_EQ(trigger.GetObject().GetComponent<Engine::BoxCollider>()->IsEnabled(), c.stillOn) << c.name;
        TearDownWorld(trigger);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TriggerUnitActionTest, WithoutDoOnceItFiresEachTimeThePlayerComesBack) {
    BuildWorld();
    TriggerUnitAction& trigger = MakeZone(R"({"triggerMode": 0, "targetMode": 0, "doOnce": false,
                                              "onEnterActions": ["actions/Cheer"]})");
    for (int visit = 0; visit < 3; ++visit) {
        WalkIn(player->GetObject());
        // Leaving matters: only a new entry fires the trigger, so without it the later visits
        // would not count. Three visits at 1 each give the pleasure of 3 checked below.
        WalkOut(player->GetObject());
    }
    // The zone is still on, so the citizen's unchanged mood comes from the player gate and not
    // from a disabled collider.
    WalkIn(citizen->GetObject());

    EXPECT_FLOAT_EQ(player->Stats()->CurrentPleasure(), 3);
    EXPECT_FLOAT_EQ(citizen->Stats()->CurrentPleasure(), 0);
    EXPECT_TRUE(trigger.GetObject().GetComponent<Engine::BoxCollider>()->IsEnabled());
}

}  // namespace
