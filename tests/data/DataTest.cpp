/*
 * Turns JSON documents into typed assets, components, template instances and scenes, and checks
 * both the objects and the error lines that come out. The small types at the top list their fields
 * in VisitFields and are registered, so that the "type" string in a document can pick the class to
 * build. A test writes documents into the content folder, loads them by a path without the .json
 * ending, then compares fields, references and the captured log. Tests that loop over cases clear
 * the captured log on each pass, because they expect an exact number of error lines.
 */
#include <gmock/gmock.h>

#include <span>

#include "platform/core/Find.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/ObjectBuilder.h"
#include "platform/data/TypeRegistry.h"
#include "support/ContentFolder.h"
#include "support/HookRecorder.h"

namespace Testing {

// Has no EnumNamesOf overload, unlike TestSide, so documents give it as a number: "Kind": 20 is
// read as Gun.
enum class TestKind { None = 0, Melee = 10, Gun = 20 };

// Held by value, so its JSON object needs no "type" and the struct is not registered. A partial
// object keeps the other member: {"Max": 3} leaves Min at 0.
struct TestRange {
    float Min = 0;
    float Max = 1;

    template <class V>
    void VisitFields(V& visit) {
        visit("Min", Min);
        visit("Max", Max);
    }
};

// Base of the steps that a weapon owns through unique_ptr. The "type" inside the step's JSON
// object picks this class or a derived one, and a registered type that does not derive from it is
// refused.
class TestStep : public Engine::Reflected {
public:
    float Duration = 1;  ///< seconds

    template <class V>
    void VisitFields(V& visit) {
        visit("Duration", Duration);
    }
};

class TestWaitStep : public TestStep {
public:
    int Repeats = 1;

    template <class V>
    void VisitFields(V& visit) {
        // The base fields must be passed on here. Without this call the visitor would not see
        // Duration when it reads a TestWaitStep.
        TestStep::VisitFields(visit);
        visit("Repeats", Repeats);
    }
};

// Holds one field for each kind of value under test. The defaults differ from most values in the
// documents, so a value that was read can be told from a default that was kept.
class TestWeaponConfig : public Engine::Asset {
public:
    float Range = 2;
    int Damage = 10;
    bool Automatic = false;
    std::string Label = "fist";
    TestKind Kind = TestKind::None;
    Engine::Vector3 Offset;
    TestRange Spread;
    std::vector<int> Levels;
    // Not owned. It points to the same shared object that loading the referenced path returns, and
    // stays null when that asset is missing.
    const TestWeaponConfig* Upgrade = nullptr;
    // Owned by the asset, and null unless the document gives a step that can be built.
    std::unique_ptr<TestStep> FirstStep;
    std::vector<std::unique_ptr<TestStep>> Steps;

    template <class V>
    void VisitFields(V& visit) {
        visit("Range", Range);
        visit("Damage", Damage);
        visit("Automatic", Automatic);
        visit("Label", Label);
        visit("Kind", Kind);
        visit("Offset", Offset);
        visit("Spread", Spread);
        visit("Levels", Levels);
        visit("Upgrade", Upgrade);
        visit("FirstStep", FirstStep);
        visit("Steps", Steps);
    }
};

// Carries the kinds of reference a component can hold: to an object, to a component, to an asset
// and to a template.
class TestLinks : public Engine::Component {
public:
    // Written as an object id, or as an id with a child path that is followed from that object.
    Engine::Ref<Engine::SceneObject> Target;
    // Written as the id of an object, yet it resolves to the HookRecorder on that object and not
    // to the object itself.
    Engine::Ref<HookRecorder> Recorder;
    const TestWeaponConfig* Weapon = nullptr;
    Engine::TemplateRef<HookRecorder> Spawn;
    // Left out of VisitFields because it is a counter and not data. It stays 0 on an instance that
    // has not been woken.
    int Awakened = 0;

    void Awake() override { ++Awakened; }

    template <class V>
    void VisitFields(V& visit) {
        visit("Target", Target);
        visit("Recorder", Recorder);
        visit("Weapon", Weapon);
        visit("Spawn", Spawn);
    }
};

enum class TestSide { Left = 1, Right = 2 };
// The spelling must match exactly, so "right" is refused. The order here is also the order in the
// error text: "expected one of Left, Right".
inline constexpr Engine::EnumName<TestSide> TEST_SIDE_NAMES[] = {{TestSide::Left, "Left"},
                                                                 {TestSide::Right, "Right"}};
// The parameter is unnamed because only its type matters: it selects the overload for the
// enumeration. The returned span views a constant with static storage, so it stays valid after the
// call.
constexpr std::span<const Engine::EnumName<TestSide>> EnumNamesOf(TestSide) {
    return TEST_SIDE_NAMES;
}

// Pairs its fields with declared ranges and a named enumeration, so that loading can refuse values
// of the right JSON type but outside what is allowed.
class TestShake : public Engine::Asset {
public:
    float Time = 0.5f;
    int Count = 3;
    std::vector<float> Steps{1};
    TestSide Side = TestSide::Left;

    template <class V>
    void VisitFields(V& visit) {
        // Above leaves out its bound, so a Time of 0 is refused, while AtLeast below accepts 0 as
        // a list element.
        visit("Time", Time, Engine::FieldRange::Above(0));
        // Both ends belong to the range: 5 is accepted and 6 is not.
        visit("Count", Count, Engine::FieldRange::Between(1, 5));
        // The range is checked for each element, but a failure drops the whole list. [2, -1] is
        // reported at Steps[1] and leaves the default {1}, not {2}.
        visit("Steps", Steps, Engine::FieldRange::AtLeast(0));
        visit("Side", Side);
    }
};

// Registration makes these class names usable as "type" in documents. Components have their own
// macro.
TOWNHOLD_REFLECTED(TestShake);
TOWNHOLD_REFLECTED(TestStep);
TOWNHOLD_REFLECTED(TestWaitStep);
TOWNHOLD_REFLECTED(TestWeaponConfig);
TOWNHOLD_COMPONENT(TestLinks);

namespace {

using Engine::AssetDatabase;
using ::testing::HasSubstr;

class DataTest : public TestWorld {
protected:
    ContentFolder content;
};

// Loads one asset that sets every field of TestWeaponConfig. The Bat is written first so that the
// Upgrade path has a file to resolve to.
TEST_F(DataTest, ReadsEveryKindOfField) {
    content.Write("weapons/Bat", R"({"type": "TestWeaponConfig", "Range": 1.5, "Kind": 10})");
    content.Write("weapons/Pistol", R"({
        "type": "TestWeaponConfig", "Range": 12.5, "Damage": 25, "Automatic": true, "Label": "Пистолет",
        "Kind": 20, "Offset": [0, 1.5, 0.25], "Spread": {"Max": 3}, "Levels": [1, 2, 3],
        "Upgrade": "weapons/Bat",
        "FirstStep": {"type": "TestWaitStep", "Duration": 0.5, "Repeats": 3},
        "Steps": [{"type": "TestStep"}, {"type": "TestWaitStep", "Repeats": 2}]})");
    const auto* pistol = AssetDatabase::Load<TestWeaponConfig>("weapons/Pistol");
    ASSERT_NE(pistol, nullptr);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    EXPECT_EQ(pistol->Name(), "Pistol");
    EXPECT_EQ(pistol->Range, 12.5f);
    EXPECT_EQ(pistol->Damage, 25);
    EXPECT_TRUE(pistol->Automatic);
    EXPECT_EQ(pistol->Label, "Пистолет");
    EXPECT_EQ(pistol->Kind, TestKind::Gun);
    EXPECT_EQ(pistol->Offset.y, 1.5f);
    // Spread gave only Max, so Min must still hold its default.
    EXPECT_EQ(pistol->Spread.Min, 0.0f);
    EXPECT_EQ(pistol->Spread.Max, 3.0f);
    EXPECT_THAT(pistol->Levels, ::testing::ElementsAre(1, 2, 3));
    ASSERT_NE(pistol->Upgrade, nullptr);
    // Compares pointers, not contents: the reference and a direct load of the same path must give
    // one object.
    EXPECT_EQ(pistol->Upgrade, AssetDatabase::Load<TestWeaponConfig>("weapons/Bat")) << "assets are shared";
    // The field's static type is TestStep, so the cast shows that the "type" in the document built
    // the derived class.
    auto* wait = dynamic_cast<TestWaitStep*>(pistol->FirstStep.get());
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->Duration, 0.5f);
    EXPECT_EQ(wait->Repeats, 3);
    ASSERT_EQ(pistol->Steps.size(), 2u);
    EXPECT_EQ(dynamic_cast<TestWaitStep*>(pistol->Steps[1].get())->Repeats, 2);
}

// A bad field does not stop the load. The asset is still returned, the field keeps its default,
// and one line names the file, the field and the reason.
TEST_F(DataTest, EachBadValueGivesOneErrorLineAndKeepsTheDefault) {
    struct Case {
        const char* name;
        const char* fields;
        const char* message;
    };
    // Each entry spoils a single field. StepOfWrongBase names a type that is registered but does
    // not derive from TestStep, and BadListElement expects the index of the failing element,
    // Levels[1].
    const Case cases[] = {
        {"WrongType", R"("Range": "far")", "Range: expected a number"},
        {"NotWhole", R"("Damage": 2.5)", "Damage: expected a whole number"},
        {"UnknownField", R"("Rnage": 3)", "unknown field 'Rnage'"},
        {"ShortVector", R"("Offset": [1, 2])", "Offset: expected a 3D vector"},
        {"MissingReference", R"("Upgrade": "weapons/Nothing")", "Upgrade: missing asset 'weapons/Nothing'"},
        {"UnknownStepType", R"("FirstStep": {"type": "Teleport"})", "FirstStep: unknown type 'Teleport'"},
        {"StepOfWrongBase", R"("FirstStep": {"type": "TestWeaponConfig"})", "is not a TestStep"},
        {"BadListElement", R"("Levels": [1, "two", 3])", "Levels[1]: expected a number"},
        {"ObjectReferenceInAsset", R"("Label": 5)", "Label: expected a string"},
    };
    for (const Case& c : cases) {
        // Drops the lines of the previous case, or the count of exactly one below would fail from
        // the second case on.
        Engine::Log::ClearCapture();
        // Joins the parts into one document, for example {"type": "TestWeaponConfig", "Damage":
        // 2.5}. The case name is also the file name, so no case gets an asset already loaded for
        // another.
        content.Write(std::string("bad/") + c.name,
                      std::string(R"({"type": "TestWeaponConfig", )") + c.fields + "}");
        const auto* asset = AssetDatabase::Load<TestWeaponConfig>(std::string("bad/") + c.name);
        ASSERT_NE(asset, nullptr) << c.name;
        ASSERT_EQ(Errors().size(), 1u) << c.name;
        EXPECT_THAT(Errors()[0], HasSubstr(std::string("bad/") + c.name + ".json")) << c.name;
        EXPECT_THAT(Errors()[0], HasSubstr(c.message)) << c.name;
        // A fresh object supplies the expected values, so a change to the defaults in the class
        // needs no change here.
        const TestWeaponConfig defaults;
        EXPECT_EQ(asset->Range, defaults.Range) << c.name;
        EXPECT_EQ(asset->Damage, defaults.Damage) << c.name;
        EXPECT_EQ(asset->Upgrade, nullptr) << c.name;
        EXPECT_EQ(asset->FirstStep, nullptr) << c.name;
    }
}

// Covers values that have a readable JSON type but break a declared range or name list. Such a
// value gives one line and the default, while a listed number is accepted as well as its name.
TEST_F(DataTest, DeclaredRangesAndEnumerationNamesAreCheckedAtLoad) {
    struct Case {
        const char* name;
        const char* fields;
        const char* message;  // empty: read without an error
        float time;
        int count;
        std::vector<float> steps;
        TestSide side;
    };
    // The last four columns are the state expected after the load. In refused cases they repeat
    // the defaults of TestShake (0.5, 3, {1}, Left), so a change to those defaults must be made
    // here too.
    const std::vector<Case> cases = {
        {"InRange", R"("Time": 0.1, "Count": 5, "Steps": [0, 2])", "", 0.1f, 5, {0, 2}, TestSide::Left},
        {"ZeroTime",
         R"("Time": 0)",
         "Time: 0 is out of range, expected above 0; the default is kept",
         0.5f,
         3,
         {1},
         TestSide::Left},
        {"NegativeTime",
         R"("Time": -2.5)",
         "Time: -2.5 is out of range, expected above 0",
         0.5f,
         3,
         {1},
         TestSide::Left},
        {"CountPastEnd",
         R"("Count": 6)",
         "Count: 6 is out of range, expected from 1 to 5",
         0.5f,
         3,
         {1},
         TestSide::Left},
        {"ListElement",
         R"("Steps": [2, -1])",
         "Steps[1]: -1 is out of range, expected at least 0",
         0.5f,
         3,
         {1},
         TestSide::Left},
        {"SideByName", R"("Side": "Right")", "", 0.5f, 3, {1}, TestSide::Right},
        {"SideByNumber", R"("Side": 2)", "", 0.5f, 3, {1}, TestSide::Right},
        {"UnknownName",
         R"("Side": "Up")",
         "Side: unknown value \"Up\", expected one of Left, Right",
         0.5f,
         3,
         {1},
         TestSide::Left},
        {"NameInOtherCase",
         R"("Side": "right")",
         "Side: unknown value \"right\"",
         0.5f,
         3,
         {1},
         TestSide::Left},
        {"UnlistedNumber",
         R"("Side": 3)",
         "Side: unknown value 3, expected one of Left, Right",
         0.5f,
         3,
         {1},
         TestSide::Left},
        {"SideOfWrongType",
         R"("Side": [1])",
         "Side: expected a name or number of",
         0.5f,
         3,
         {1},
         TestSide::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Log::ClearCapture();
        const std::string path = std::string("shakes/") + c.name;
        content.Write(path, std::string(R"({"type": "TestShake", )") + c.fields + "}");
        const auto* shake = AssetDatabase::Load<TestShake>(path);
        ASSERT_NE(shake, nullptr);
        // A first character of 0 means an empty message, which stands for a case that must load
        // without any error.
        if (*c.message == 0) {
            EXPECT_TRUE(Errors().empty()) << Errors().front();
        } else {
            ASSERT_EQ(Errors().size(), 1u);
            // Matches the prefix, path and field together, as in "[Data] shakes/CountPastEnd.json:
            // Count: 6 is out of range, expected from 1 to 5".
            EXPECT_THAT(Errors()[0], HasSubstr("[Data] " + path + ".json: " + c.message));
        }
        EXPECT_EQ(shake->Time, c.time);
        EXPECT_EQ(shake->Count, c.count);
        EXPECT_EQ(shake->Steps, c.steps);
        EXPECT_EQ(shake->Side, c.side);
    }
}

// Here the document as a whole is unusable, so the result is null instead of an asset with
// defaults. The failure is remembered: asking again does not log again.
TEST_F(DataTest, BrokenFilesAreReportedOnceAndGiveNoAsset) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    // NotAnAsset uses a type that is registered and could be built as a step, but does not derive
    // from Asset.
    const Case cases[] = {
        {"NotJson", R"({"type": "TestWeaponConfig", )", "not valid JSON"},
        {"NoType", R"({"Range": 1})", "missing \"type\""},
        {"UnknownType", R"({"type": "Spaceship"})", "unknown asset type 'Spaceship'"},
        {"NotAnAsset", R"({"type": "TestStep"})", "is not an asset type"},
    };
    for (const Case& c : cases) {
        Engine::Log::ClearCapture();
        content.Write(std::string("broken/") + c.name, c.text);
        EXPECT_EQ(AssetDatabase::Load(std::string("broken/") + c.name), nullptr) << c.name;
        // The second load is what tests "once". It must return null again and leave the number of
        // error lines at one.
        EXPECT_EQ(AssetDatabase::Load(std::string("broken/") + c.name), nullptr) << c.name;
        ASSERT_EQ(Errors().size(), 1u) << c.name;
        EXPECT_THAT(Errors()[0], HasSubstr(c.message)) << c.name;
    }
    // A path with no file behind it is treated the same way: null and one line.
    Engine::Log::ClearCapture();
    EXPECT_EQ(AssetDatabase::Load("nowhere/Missing"), nullptr);
    EXPECT_EQ(Errors().size(), 1u);
}

// The name is looked up under the resources folder, so "GameConfigLike" finds
// resources/GameConfigLike.
TEST_F(DataTest, ResourcesLoadByName) {
    content.Write("resources/GameConfigLike", R"({"type": "TestWeaponConfig", "Damage": 3})");
    const auto* asset = Engine::Resources::Load<TestWeaponConfig>("GameConfigLike");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->Damage, 3);
}

// Ids in a template are local to each instance. Target starts at object 1, the root, and follows
// Body/Hand; Recorder takes the HookRecorder on object 2, the Body. Two instances must therefore
// hold different targets.
TEST_F(DataTest, TemplatesInstantiateWithReferencesInsideTheInstance) {
    content.Write("templates/Guard", R"({"type": "Template", "root":
        {"name": "Guard", "id": 1, "position": [0, 0, 1], "components": [
            {"type": "TestLinks", "Target": {"id": 1, "path": "Body/Hand"}, "Recorder": 2}],
         "children": [{"name": "Body", "id": 2, "components": [{"type": "HookRecorder", "label": "body"}],
                       "children": [{"name": "Hand"}]}]}})");
    const auto* guard = AssetDatabase::Load<Engine::Template>("templates/Guard");
    ASSERT_NE(guard, nullptr);

    Engine::SceneObject& first = Engine::Instantiate(*guard);
    // Checked before the second instance is made, so the log can only hold the hooks that ran
    // inside the first call.
    EXPECT_THAT(HookLog::Entries(), ::testing::ElementsAre("body:Awake", "body:OnEnable"))
        << "woken inside the call";
    // The position replaces the one in the template, and inactive keeps the new instance from
    // waking.
    Engine::InstantiateParams params;
    params.position = Engine::Vector3(5, 0, 0);
    params.inactive = true;
    Engine::SceneObject& second = Engine::Instantiate(*guard, params);
    EXPECT_TRUE(Errors().empty()) << Errors().front();

    auto* links = first.GetComponent<TestLinks>();
    ASSERT_NE(links, nullptr);
    // The expected object is found by walking the instance's own tree, which shows that the
    // reference does not point into the template or another instance.
    EXPECT_EQ(links->Target.Get(), &first.GetTransform().Find("Body/Hand")->GetObject());
    EXPECT_EQ(links->Recorder.Get(),
              first.GetTransform().Find("Body")->GetObject().GetComponent<HookRecorder>());
    // Made without parameters, the first instance keeps the template's position of (0, 0, 1).
    EXPECT_EQ(first.GetTransform().Position().z, 1.0f);

    EXPECT_FALSE(second.IsActiveSelf());
    EXPECT_EQ(second.GetComponent<TestLinks>()->Awakened, 0) << "an inactive instance does not wake";
    EXPECT_NE(second.GetComponent<TestLinks>()->Target.Get(), links->Target.Get())
        << "each instance has its own";
    EXPECT_EQ(second.GetTransform().Position().x, 5.0f);
}

// The scene places a template with its own name, position and overrides. An override with a "path"
// reaches a child of the instance; one without a path applies to its root.
TEST_F(DataTest, ScenesPlaceTemplateInstancesWithOverrides) {
    content.Write("weapons/Bat", R"({"type": "TestWeaponConfig"})");
    content.Write("templates/Citizen", R"({"type": "Template", "root":
        {"name": "Citizen", "components": [{"type": "HookRecorder", "label": "citizen"}],
         "children": [{"name": "Body", "components": [{"type": "TestLinks"}]}]}})");
    // The references cross in both directions. Baker's Target names id 8, which comes later in the
    // list, so ids can be resolved only once the later objects exist.
    content.Write("scenes/Town", R"({"type": "SceneFile", "objects": [
        {"template": "templates/Citizen", "id": 7, "name": "Baker", "position": [3, 0, 1],
         "overrides": [{"path": "Body", "component": "TestLinks", "fields": {"Weapon": "weapons/Bat", "Target": 8}},
                       {"component": "HookRecorder", "fields": {"label": "baker"}}]},
        {"name": "Bakery", "id": 8, "components": [{"type": "TestLinks", "Recorder": 7, "Spawn": "templates/Citizen"}]}]})");
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Town"));
    EXPECT_TRUE(Errors().empty()) << Errors().front();

    Engine::SceneObject* baker = Engine::Find::ObjectByName("Baker");
    Engine::SceneObject* bakery = Engine::Find::ObjectByName("Bakery");
    ASSERT_NE(baker, nullptr);
    ASSERT_NE(bakery, nullptr);
    auto* bodyLinks = baker->GetTransform().Find("Body")->GetObject().GetComponent<TestLinks>();
    EXPECT_EQ(bodyLinks->Weapon, AssetDatabase::Load<TestWeaponConfig>("weapons/Bat"));
    EXPECT_EQ(bodyLinks->Target.Get(), bakery);
    EXPECT_EQ(baker->GetComponent<HookRecorder>()->label, "baker");
    // Id 7 belongs to a template instance, and the reference finds the HookRecorder on the root of
    // that instance.
    EXPECT_EQ(bakery->GetComponent<TestLinks>()->Recorder.Get(), baker->GetComponent<HookRecorder>());

    // Spawning through a TemplateRef returns the named component of the new instance. The label is
    // "citizen" because the override "baker" changed only the placed instance, not the template.
    HookRecorder* spawned = Engine::Instantiate(bakery->GetComponent<TestLinks>()->Spawn);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->label, "citizen");
}

// A broken entry costs only itself: the scene still loads and the other objects and components are
// built.
TEST_F(DataTest, BrokenSceneEntriesAreReportedAndTheRestStillLoads) {
    content.Write("scenes/Broken", R"({"type": "SceneFile", "objects": [
        {"name": "a", "components": [{"type": "NoSuchComponent"}, {"type": "TestLinks", "Target": 99}]},
        {"name": "b", "colour": "red"},
        {"template": "templates/Missing", "name": "c"}]})");
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Broken"));
    // The order matters. The reference to id 99 stands in the first object but is reported last,
    // because references are resolved after all the objects have been built.
    ASSERT_EQ(Errors().size(), 4u);
    EXPECT_THAT(Errors()[0], HasSubstr("unknown component type 'NoSuchComponent'"));
    EXPECT_THAT(Errors()[1], HasSubstr("unknown key 'colour'"));
    EXPECT_THAT(Errors()[2], HasSubstr("missing asset 'templates/Missing'"));
    EXPECT_THAT(Errors()[3], HasSubstr("a:TestLinks.Target: no object with id 99"));
    // An object named "c" exists although its template is missing, so code that looks it up by
    // name still finds it.
    EXPECT_NE(Engine::Find::ObjectByName("c"), nullptr);
    EXPECT_NE(Engine::Find::FirstObjectOfType<TestLinks>(), nullptr);
}

// Asks for more components and objects than one build may make. The excess is dropped with one
// line for each kind of limit, not one for each dropped entry.
TEST_F(DataTest, ABuildMakesBoundedObjectsAndComponentsWithOneLineEach) {
    // Objects count over the whole build, the templates it places included.
    const int limit = Engine::ObjectBuilder::MAX_OBJECTS_PER_BUILD;
    content.Write("templates/Pair",
                  R"({"type": "Template", "root": {"name": "Pair", "children": [{"name": "Half"}]}})");
    std::string objects;
    for (int i = 0; i < limit; ++i) {
        objects += i == 0 ? "" : ",";
        // Even entries ask for one object and odd ones for two, Pair and Half. With "many" in
        // front the request is about one and a half times the limit, so leaving the template
        // children out of the count would build too much.
        objects += i % 2 == 0 ? R"({"name": "o"})" : R"({"template": "templates/Pair"})";
    }
    std::string components;
    for (int i = 0; i < Engine::ObjectBuilder::MAX_COMPONENTS_PER_OBJECT + 10; ++i) {
        components += std::string(i == 0 ? "" : ",") + R"({"type": "TestLinks"})";
    }
    // "many" comes first so that it is built before the object limit is reached, and so that the
    // component error is the first line.
    content.Write("scenes/Huge", R"({"type": "SceneFile", "objects": [{"name": "many", "components": [)" +
                                     components + "]}," + objects + "]}");
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Huge"));

    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_THAT(Errors()[0], HasSubstr("more than 256 components on one object"));
    EXPECT_THAT(Errors()[1], HasSubstr("more than " + std::to_string(limit) + " objects in one build"));
    const Engine::SceneObject* many = Engine::Find::ObjectByName("many");
    ASSERT_NE(many, nullptr);
    EXPECT_EQ(many->GetComponents<TestLinks>().size(), 256u);
    int built = 0;
    for (const Engine::SceneObject* root : Engine::SceneManager::ActiveScene().RootObjects()) {
        // Counts a root and its direct children. That covers everything, since the deepest tree
        // here is Pair with its one child Half.
        built += 1 + root->GetTransform().ChildCount();
    }
    EXPECT_EQ(built, limit);
}

// A template met again while it is still being expanded would never end, so the looping template
// is replaced by an empty object and the chain of paths is logged. A template that merely contains
// a looping one is still built around that empty object.
TEST_F(DataTest, TemplatesThatIncludeThemselvesAreReportedOnceAndNotBuilt) {
    // Self, A -> B -> A, and a sound template that holds a child of a looping one.
    content.Write("templates/Self", R"({"type": "Template", "root": {"name": "Self",
        "components": [{"type": "HookRecorder", "label": "self"}], "children": [{"template": "templates/Self"}]}})");
    content.Write("templates/A", R"({"type": "Template", "root": {"name": "A", "children": [
        {"name": "Holder", "children": [{"template": "templates/B"}]}]}})");
    content.Write(
        "templates/B",
        R"({"type": "Template", "root": {"name": "B", "children": [{"template": "templates/A"}]}})");
    content.Write("templates/Sound", R"({"type": "Template", "root": {"name": "Sound",
        "components": [{"type": "HookRecorder", "label": "sound"}], "children": [{"template": "templates/B"}]}})");
    struct Case {
        const char* name;
        const char* placed;
        const char* error;
        bool built;  // the placed instance itself is built
    };
    // The chain starts at the template that repeats, not at the one placed: for Sound it reads B,
    // A, B. The looping template is refused as a whole, so placing A does not even give its
    // Holder.
    const std::vector<Case> cases = {
        {"direct", "templates/Self", "the template includes itself (templates/Self -> templates/Self)",
         false},
        {"through another", "templates/A", "(templates/A -> templates/B -> templates/A)", false},
        {"holding a looping one", "templates/Sound",
         "templates/Sound.json: Sound/Object: the template includes itself (templates/B -> templates/A -> "
         "templates/B)",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Log::ClearCapture();
        // The same scene path is rewritten for each case, so the test relies on LoadScene reading
        // the text anew.
        content.Write("scenes/Town", std::string(R"({"type": "SceneFile", "objects": [{"template": ")") +
                                         c.placed + R"(", "name": "Placed"}, {"name": "Next"}]})");
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Town"));
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_THAT(Errors()[0], HasSubstr(c.error));
        Engine::SceneObject* placed = Engine::Find::ObjectByName("Placed");
        ASSERT_NE(placed, nullptr);
        // Self and Sound have a recorder on their root, so its presence shows whether the root was
        // built. A has none; there the child count decides, since a built A would hold Holder.
        EXPECT_EQ(placed->GetComponent<HookRecorder>() != nullptr, c.built);
        EXPECT_EQ(placed->GetTransform().Children().size(), c.built ? 1u : 0u);
        EXPECT_NE(Engine::Find::ObjectByName("Next"), nullptr) << "the rest of the scene still loads";
    }

    // Made from code, the same: one line and an empty stand-in.
    Engine::Log::ClearCapture();
    // Instantiate returns a reference, so even a refused template must give an object. The empty
    // one takes that role.
    Engine::SceneObject& made = Engine::Instantiate(*AssetDatabase::Load<Engine::Template>("templates/B"));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], HasSubstr("[Data] templates/B.json: the template includes itself"));
    EXPECT_TRUE(made.GetTransform().Children().empty());
}

// A "type" of the wrong JSON kind skips that one component. An array holding a valid name is not
// unwrapped, and the component after the two bad ones is still added.
TEST_F(DataTest, AComponentWhoseTypeIsNotAStringIsSkipped) {
    content.Write("scenes/Typed", R"({"type": "SceneFile", "objects": [{"name": "a", "components": [
        {"type": 5}, {"type": ["HookRecorder"]}, {"type": "HookRecorder", "label": "kept"}]}]})");
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Typed"));
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_THAT(Errors()[0], HasSubstr("a: a component's \"type\" must be a string, found a number"));
    EXPECT_THAT(Errors()[1], HasSubstr("found an array; the component is skipped"));
    Engine::SceneObject* object = Engine::Find::ObjectByName("a");
    ASSERT_NE(object, nullptr);
    // Only the kept HookRecorder is counted, so no empty component was left for the two skipped
    // entries.
    ASSERT_EQ(object->Components().size(), 1u);
    EXPECT_EQ(object->GetComponent<HookRecorder>()->label, "kept");
}

}  // namespace
}  // namespace Testing
