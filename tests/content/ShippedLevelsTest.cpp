/*
 * Holds the shipped content to two standards: the registry and the data must agree on which types
 * exist, and each level of the campaign must be complete. The type test takes the registered
 * names, subtracts those the test sources register, and compares the rest with the names found in
 * the JSON files and the excuse tables below. The level tests flatten a scene and its templates
 * into one list of objects, then search that list for components by class. The list only points
 * into the parsed JSON, so its SceneData must outlive each check. Most helpers report through
 * gtest expectations, so they have to run inside a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/GameConfig.h"
#include "frame/levels/LevelInfo.h"
#include "frame/levels/LevelsConfig.h"
#include "levelscript/chat/ChatSceneController.h"
#include "levelscript/finish/FinishControllerWithCard.h"
#include "levelscript/script/NarrativeSequence.h"
#include "levelscript/script/NarrativeStage.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Json.h"
#include "platform/data/RegisteredTypes.h"
#include "platform/data/Template.h"
#include "platform/data/TypeRegistry.h"
#include "support/ShippedContentWorld.h"

// The checks over the shipped data as a whole: every type the game can read is named by some
// shipped file (or listed below with why not), and every level of the campaign is wired up the way
// the loader and the level script expect. The fields a file gets wrong are the data layer's own
// error lines; these checks catch what no single file shows.

namespace {

namespace fs = std::filesystem;
using Engine::Json;
using Engine::TypeRegistry;

// One row of the excuse tables. Views suffice because the rows are built from string literals,
// which live as long as the program.
struct Unused {
    // Compared as an exact string with the registered name, so renaming a type means renaming its
    // row too.
    std::string_view type;
    // Written for whoever edits the tables; a failing check prints the table's label instead of
    // this text.
    std::string_view reason;
};

// Registered game types no shipped file names, because they exist for tests, debugging or tools.
constexpr Unused kTestOrToolOnly[] = {
    {"TestOfShakeableCamera", "a rig that shakes the camera on a key, for trying shakes out by hand"},
    {"NavigationPathDrawer", "draws a unit's navigation path, a debugging aid"},
    {"FakeSoundEventReceiver", "swallows sound events, for scenes tried without audio"},
    {"JetBlasterExample", "a sample jet that shows how to derive a blaster"},
};

// Registered game types the data never names because the game makes them itself: shared bases of
// the kinds the data names, parts added from code and the level's services its context finds or makes.
constexpr Unused kMadeByTheGame[] = {
    {"NarrativeStageActionBase", "the base of every stage action; data names the kinds"},
    {"FinishControllerBase", "the base of the finish kinds; data names the kinds"},
    {"FinishPanelBase", "the base of the finish boards; templates name the kinds"},
    {"StageDeactivatedObjectBase", "the base of the stage-bound objects; data names the kinds"},
    {"JetBlasterBase", "the base of the jet blasters; data names the kinds"},
    {"HealthObjectBase", "the base of the structures with health; data names the kinds"},
    {"PunchableElementBase", "the base of the repairable parts; data names the kinds"},
    {"HingeJoint", "made by the ragdoll description from its joint kind"},
    {"CharacterJoint", "made by the ragdoll description from its joint kind"},
    {"WeaponHitTrigger", "added by the trigger-damage weapon module to its hit volume"},
    {"RagdollSounds", "added by the ragdoll to its bodies"},
    {"HierarchyHelper", "added by the ragdoll replacer to the unit's root"},
    {"TriggerObserver", "added by the factory to its input holder"},
    {"AudioListener", "added to the camera by the listener controller"},
    {"AudioListenerController", "added to the main camera by the level's context"},
    {"MeshBender", "added by the jet to its shown stream"},
    {"CameraOffset", "added to a camera by the shakeable camera"},
    {"ImpulseListener", "added to a camera by the shakeable camera"},
    {"ShakeableCamera", "added to the main camera by the level's context"},
    {"PauseController", "found or made by the level's context"},
    {"ParticlesPool", "found or made by the level's context"},
    {"AiController", "found or made by the level's context"},
    {"DistrictsManager", "found or made by the level's context"},
    {"FlammableController", "found or made by the level's context"},
    {"BreakedObjectController", "found or made by the level's context"},
    {"InteractionController", "found or made by the level's context"},
    {"BaseController", "found or made by the level's context"},
    {"AlphaOverlappingController", "found or made by the level's context"},
    {"ArrowController", "found or made by the level's context"},
    {"WorldSoundsController", "found or made by the level's context"},
    {"FindOffScreenTargetsArrowsHelper", "made by the kill quest for its edge indicators"},
    {"FindOffScreenWithTagHelper", "made by the track-units action for its edge indicators"},
    {"FindOffScreenFlamesHelper", "made by the fire quest for its edge indicators"},
    {"Joystick", "the base of the sticks; the HUD names its own kind"},
    {"FloatingJoystick", "the base of the car stick the HUD names"},
    {"UiWorldButtons", "the base of the interaction buttons the HUD names"},
    {"CanvasGroupPanel", "the base of the HUD's fading panels; templates name the kinds"},
};

// Real game types no shipped level uses yet: the gap shrinks as levels land. Move a type out of
// here once a scene, template or asset names it (the test says so).
constexpr Unused kNotYetShipped[] = {
    {"FreeLookCamera", "every level is seen through the fixed follow cameras; none looks about freely"},
    {"ShadowOptionsChanger", "the renderer draws no shadows"},
    {"AnimatorParameterSetter", "no shipped prop drives its animator from data"},
    {"InterstitialInGameController", "the publisher layer is a local stand-in that shows no adverts"},
    {"AdsRewardSmartButton", "the publisher layer is a local stand-in that shows no rewarded videos"},
    {"BaseCarSoundController",
     "every shipped car places CarSoundController, this bump sound with its door, engine and siren"},
    {"CarObjectStatic",
     "the towns park real pooled cars; a stand-in that swaps itself for one saves pool room they do not "
     "need"},
    {"UnitActionChangeTags", "placed units keep the tags of their templates; no level retags one mid-play"},
    {"FixedJoystick", "the level HUD steers with the car stick; no screen has a fixed stick"},
    {"CamRotationExtension", "it turns a free-look camera, and no level has one"},
    {"RunForwardAiActionConfig", "no shipped brain has a moment of running straight ahead"},
    {"KillObjectsKeysActionConfig",
     "the base's hunters are zombies on step graphs; no scoring brain hunts tags"},
    {"DistanceToObjectTagsEstimationConfig",
     "tags mark zombie prey and hostages, which no scoring brain weighs"},
};

// The names the test sources register for their fixtures ("TOWNHOLD_COMPONENT(HookRecorder)"): the
// test binary holds them beside the game's own types.
std::set<std::string> TestFixtureTypes() {
    // Fixtures share the registry with the game's types, so they are told apart by searching the
    // test sources for the registering macros. The search works on raw text, comments and string
    // literals included.
    std::set<std::string> names;
    // The tests folder is expected beside the content folder. The source tree must therefore be
    // present when the tests run: the directory iterator throws if the folder is missing.
    const fs::path tests = fs::path(TOWNHOLD_CONTENT_DIR).parent_path() / "tests";
    for (const auto& entry : fs::recursive_directory_iterator(tests)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
            continue;
        }
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Each pattern ends with its opening parenthesis, so the end of a match is the start of
        // the type's name. For "TOWNHOLD_COMPONENT(HookRecorder)" found at 0, begin is 19, close
        // is 31, and the 12 characters between them are the name.
        for (const std::string_view macro : {"TOWNHOLD_COMPONENT(", "TOWNHOLD_REFLECTED("}) {
            for (size_t at = text.find(macro); at != std::string::npos; at = text.find(macro, at + 1)) {
                const size_t begin = at + macro.size();
                const size_t close = text.find(')', begin);
                // The search for the parenthesis starts at begin, so the subtraction cannot wrap.
                // The length limit drops matches whose parenthesis is far away. Stray matches,
                // such as the literals in the loop above, yield text that is no type's name and so
                // exclude nothing.
                if (close != std::string::npos && close - begin < 100) {
                    names.insert(text.substr(begin, close - begin));
                }
            }
        }
    }
    return names;
}

// Types the game itself registers, not the fixtures of the tests.
std::set<std::string> GameTypes() {
    const std::set<std::string> fixtures = TestFixtureTypes();
    std::set<std::string> types;
    for (const Engine::TypeInfo* info : Engine::RegisteredTypes()) {
        // A game type sharing its name with a fixture would be dropped here and escape the check,
        // so fixture names must stay distinct from the game's.
        if (!fixtures.contains(info->name)) {
            types.insert(info->name);
        }
    }
    return types;
}

// A missing, empty or malformed file gives a discarded value instead of an exception. Callers must
// test for that before calling value() on the result, since value() throws on anything but an
// object.
Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// Gathers names from the whole tree. A discarded value is neither object nor array, so an
// unreadable file adds nothing.
void CollectTypeNames(const Json& json, std::set<std::string>& names) {
    if (json.is_object()) {
        // A "type" key may hold something other than a string; get<std::string>() would throw on
        // it.
        if (const auto type = json.find("type"); type != json.end() && type->is_string()) {
            names.insert(type->get<std::string>());
        }
        // Iterating an object yields its values, the type string among them; that call ends at
        // once because a string has no children.
        for (const Json& value : json) {
            CollectTypeNames(value, names);
        }
    } else if (json.is_array()) {
        for (const Json& value : json) {
            CollectTypeNames(value, names);
        }
    }
}

// Every `"type"` any shipped JSON file names, at any depth.
std::set<std::string> ShippedTypeNames() {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(TOWNHOLD_CONTENT_DIR)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            const Json json = ReadJson(entry.path());
            // An expectation rather than an assertion, so one broken file is reported and the walk
            // still covers the others.
            EXPECT_FALSE(json.is_discarded()) << entry.path();
            CollectTypeNames(json, names);
        }
    }
    return names;
}

using ShippedTypesTest = Testing::ShippedContentWorld;

// Each game type must be in exactly one place: the data or the tables. HingeJoint, for example,
// passes while it is listed and no file names it, and fails once a template does. A new type in
// neither place fails as well.
TEST_F(ShippedTypesTest, EveryGameTypeIsNamedByShippedDataOrListedWithItsReason) {
    const std::set<std::string> game = GameTypes();
    // The registry must see the game's own types, or the check below passes for nothing.
    ASSERT_TRUE(game.contains("NarrativeSequence") && game.contains("LevelsConfig"));
    ASSERT_FALSE(game.contains("HookRecorder")) << "a test fixture counted as a game type";

    std::map<std::string, std::string> listed;
    // The arrays differ in length and therefore in type; viewing them as spans lets one loop take
    // both.
    for (const std::span<const Unused> table :
         {std::span<const Unused>(kTestOrToolOnly), std::span<const Unused>(kMadeByTheGame)}) {
        for (const Unused& entry : table) {
            // emplace reports false when the key is already there, so a type listed twice fails,
            // whether within one table or across two.
            EXPECT_TRUE(listed.emplace(entry.type, "a test, tool or game-made type").second) << entry.type;
        }
    }
    for (const Unused& entry : kNotYetShipped) {
        EXPECT_TRUE(listed.emplace(entry.type, "not yet shipped").second) << entry.type;
    }

    const std::set<std::string> shipped = ShippedTypeNames();
    for (const std::string& type : game) {
        const bool named = shipped.contains(type);
        const bool excused = listed.contains(type);
        EXPECT_TRUE(named || excused)
            << type << " is registered but no shipped scene, template or asset names it";
        // The message is built only on failure, when the type is known to be listed, so
        // listed[type] finds its entry and does not insert one.
        EXPECT_FALSE(named && excused)
            << type << " is shipped now: take it off the list (" << listed[type] << ")";
    }
    // The reverse direction: a row whose type was renamed or removed fails here, so the tables
    // cannot keep dead entries.
    for (const auto& [type, list] : listed) {
        EXPECT_TRUE(game.contains(type))
            << type << " is listed (" << list << ") but the game registers no such type";
    }
}

// ---- The campaign's levels ----

struct SceneObjectJson {
    // Borrowed from the scene or from one of the template files in the same SceneData; it must not
    // be used after that is destroyed.
    const Json* object;
    std::string path;
};

// The templates a scene instantiates, read once; a deque keeps the objects in place as it grows.
using TemplateFiles = std::deque<Json>;

// Declared ahead because this function and CollectObjects call each other, one step for each level
// of children.
void CollectObject(const Json& object, const std::string& parent, std::vector<SceneObjectJson>& out,
                   TemplateFiles& templates, int depth);

// The objects of a list, depth first, noting the templates they instantiate.
void CollectObjects(const Json& objects, const std::string& parent, std::vector<SceneObjectJson>& out,
                    TemplateFiles& templates, int depth = 0) {
    // Anything but an array counts as an empty list, which covers a scene without objects. The
    // depth limit bounds the recursion: a scene's top list is depth 0, its children's lists depth
    // 1, and lists deeper than 16 are ignored.
    if (objects.is_array() && depth <= 16) {
        for (const Json& object : objects) {
            CollectObject(object, parent, out, templates, depth);
        }
    }
}

void CollectObject(const Json& object, const std::string& parent, std::vector<SceneObjectJson>& out,
                   TemplateFiles& templates, int depth) {
    // Builds names like "Town/Gate/Door" for a Door under a Gate in the scene "Town", with "?" for
    // an object that has no name. The entry must be a JSON object, because value() throws on other
    // kinds.
    const std::string path = parent + "/" + object.value("name", std::string("?"));
    // Stores the address of the element inside the parsed tree, not a copy, so the tree must not
    // be modified once it has been collected.
    out.push_back({&object, path});
    if (const auto children = object.find("children"); children != object.end()) {
        CollectObjects(*children, path, out, templates, depth + 1);
    }
    if (const auto source = object.find("template"); source != object.end() && source->is_string()) {
        // The template is only queued here; LoadScene walks it later. Every placement queues its
        // own parsed copy, so a template placed three times contributes its objects three times.
        templates.push_back(ReadJson(Engine::Content::FileOf(source->get<std::string>())));
    }
}

// Whether the registered type of this name makes a component of the class `T` or one derived from it.
template <class T>
bool ComponentIsA(const std::string& typeName) {
    // The data gives a type's name, while the checks ask about a class and its descendants. A
    // temporary component is therefore made from the registry and tested with dynamic_cast, then
    // destroyed on return. Unknown names and types that make no component answer false.
    const Engine::TypeInfo* info = TypeRegistry::Find(typeName);
    if (info == nullptr || !info->createComponent) {
        return false;
    }
    const std::unique_ptr<Engine::Component> made = info->createComponent();
    return dynamic_cast<T*>(made.get()) != nullptr;
}

// Returns the first component whose type name satisfies the predicate, or null when there is none
// or the list is absent. The result points into the given object and lives as long as it does.
const Json* FindComponent(const Json& object, bool (*is)(const std::string&)) {
    if (const auto components = object.find("components");
        components != object.end() && components->is_array()) {
        for (const Json& component : *components) {
            if (is(component.value("type", std::string()))) {
                return &component;
            }
        }
    }
    return nullptr;
}

// Owns the parsed files together with the list pointing into them. LoadScene hands it out by
// unique_ptr, so the files stay where they are while a test reads them.
struct SceneData {
    Json scene;
    TemplateFiles templates;  // kept alive for the pointers below
    std::vector<SceneObjectJson> objects;
};

// The scene's objects with those of the templates it instantiates, nested ones included.
std::unique_ptr<SceneData> LoadScene(const std::string& sceneName) {
    // Null stands for a scene that cannot be read or is not a "SceneFile". The discarded test
    // comes first because value() would throw on such a result.
    auto data = std::make_unique<SceneData>();
    data->scene = ReadJson(Engine::Content::FileOf("scenes/" + sceneName));
    if (data->scene.is_discarded() || data->scene.value("type", std::string()) != "SceneFile") {
        return nullptr;
    }
    CollectObjects(data->scene["objects"], sceneName, data->objects, data->templates);
    // The deque serves as a work list: walking a template may append more, so the size is read
    // again on each pass. If the scene places A and A places B, A is entry 0 and B is appended as
    // entry 1, then walked next. An index is used because appending invalidates deque iterators,
    // though not references to its elements. The limit ends the loop for a template that places
    // itself, which would otherwise append forever.
    for (size_t i = 0; i < data->templates.size() && i < 4096; ++i) {
        const Json& source = data->templates[i];
        // A template file that could not be parsed is skipped here without a failure of its own.
        if (source.is_object() && source.contains("root")) {
            CollectObject(source["root"], sceneName + "(template)", data->objects, data->templates, 0);
        }
    }
    return data;
}

// The script's checks: the stages in chain order as its children, progress stored and restored.
void ExpectScriptWellFormed(const SceneData& scene, const std::string& level) {
    // The first object carrying a sequence is taken as the level's script. A failed assertion in
    // this function returns from it alone, so the caller goes on with its next check.
    const SceneObjectJson* script = nullptr;
    for (const SceneObjectJson& object : scene.objects) {
        if (FindComponent(*object.object, ComponentIsA<MainProject::NarrativeSequence>) != nullptr) {
            script = &object;
            break;
        }
    }
    ASSERT_NE(script, nullptr) << level << " has no NarrativeSequence";
    const Json& sequence = *FindComponent(*script->object, ComponentIsA<MainProject::NarrativeSequence>);
    // The default is false, so leaving the flag out fails just like switching it off.
    EXPECT_TRUE(sequence.value("saveStages", false))
        << level << ": saveStages is off, progress is not stored";
    EXPECT_TRUE(sequence.value("loadStage", false)) << level << ": loadStage is off, a return starts over";

    // Both halves are needed: the object holds the id that others link to, the component holds the
    // link to the next stage.
    std::vector<std::pair<const Json*, const Json*>> stages;  // object, stage component
    const Json noChildren = Json::array();
    const auto children = script->object->find("children");
    // Both branches name existing values, so the conditional yields a reference. With a temporary
    // array as the fallback it would copy the children, and the pointers stored in stages would
    // dangle after the loop.
    for (const Json& child : children != script->object->end() ? *children : noChildren) {
        // Children without a stage component are passed over, so helper objects may stand between
        // stages without breaking the order.
        if (const Json* stage = FindComponent(child, ComponentIsA<MainProject::NarrativeStage>)) {
            stages.emplace_back(&child, stage);
        }
    }
    ASSERT_FALSE(stages.empty()) << level << ": the script has no stages";
    // Both keys are confirmed first because indexing a const JSON object by an absent key is
    // undefined.
    ASSERT_TRUE(sequence.contains("firstStage") && stages.front().first->contains("id"));
    EXPECT_EQ(sequence["firstStage"], (*stages.front().first)["id"])
        << level << ": the first stage is not the first child";
    // With stages whose ids are 10, 11 and 12, firstStage must be 10, the first must link to 11,
    // the second to 12, and the third must have no link.
    for (size_t i = 0; i < stages.size(); ++i) {
        const auto& [object, stage] = stages[i];
        const std::string name = object->value("name", std::string("?"));
        if (i + 1 < stages.size()) {
            ASSERT_TRUE(stage->contains("defaultNextStage"))
                << level << ": " << name << " ends the chain early";
            // A sibling without an id compares as null, so a link that names some id fails here
            // instead of throwing.
            EXPECT_EQ((*stage)["defaultNextStage"], stages[i + 1].first->value("id", Json()))
                << level << ": " << name << " is not followed by its next sibling";
        } else {
            // The key has to be absent altogether; even a null value counts as a next stage.
            EXPECT_FALSE(stage->contains("defaultNextStage"))
                << level << ": the last stage " << name << " has a next stage";
        }
    }
}

// Checks that the board named by the level's finish can really be loaded, a reference that reading
// the scene alone would not prove.
void ExpectFinishBoardResolves(const SceneData& scene, const std::string& level) {
    const Json* finish = nullptr;
    for (const SceneObjectJson& object : scene.objects) {
        // The assignment is intended: finish keeps the match that ends the loop, and is null if no
        // object had one.
        if ((finish = FindComponent(*object.object, ComponentIsA<MainProject::FinishControllerWithCard>))) {
            break;
        }
    }
    ASSERT_NE(finish, nullptr) << level << " has no finish with a board";
    const std::string board = finish->value("finishPanelTemplate", std::string());
    // Stops before the load, so a finish without a board is reported as such and not as a template
    // that fails to load.
    ASSERT_FALSE(board.empty()) << level << ": the finish names no board template";
    EXPECT_NE(Engine::AssetDatabase::Load<Engine::Template>(board), nullptr)
        << level << ": the finish board template " << board << " does not load";
}

using ShippedLevelsTest = Testing::ShippedContentWorld;

// Chat levels need only their chat controller; all other kinds need a script and a finish with a
// board.
TEST_F(ShippedLevelsTest, EveryLevelHasItsSceneAndEachKindItsControllers) {
    const auto* config = Engine::Resources::Load<::GameConfig>("GameConfig");
    ASSERT_NE(config, nullptr);
    ASSERT_NE(config->LevelsConfig, nullptr);
    // An empty sequence would let the loop below pass without checking a level.
    ASSERT_FALSE(config->LevelsConfig->LevelsSequence.empty());

    for (const MainProject::LevelInfo* level : config->LevelsConfig->LevelsSequence) {
        ASSERT_NE(level, nullptr) << "a level of the sequence does not load";
        const std::string& name = level->SceneName();
        SCOPED_TRACE(name);
        const std::unique_ptr<SceneData> scene = LoadScene(name);
        // Ends the whole test, leaving later levels unchecked, because nothing below can work
        // without the scene. Failures inside the two helpers do not end it.
        ASSERT_NE(scene, nullptr) << "level " << name << " has no readable scene under scenes/";
        if (level->LevelType == MainProject::LevelType::Chat) {
            const bool hasChat =
                std::any_of(scene->objects.begin(), scene->objects.end(), [](const auto& object) {
                    return FindComponent(*object.object,
                                         ComponentIsA<MainProject::ChatPart::ChatSceneController>) != nullptr;
                });
            EXPECT_TRUE(hasChat) << name << " is a chat level without its chat controller";
        } else {
            ExpectScriptWellFormed(*scene, name);
            ExpectFinishBoardResolves(*scene, name);
        }
    }
    // The message is evaluated only when the expectation fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Each level is played to its end by tests/e2e/run from its own folder there; a level without one
// is never played through by the tests.
TEST_F(ShippedLevelsTest, EveryLevelHasItsEndToEndRun) {
    const auto* config = Engine::Resources::Load<::GameConfig>("GameConfig");
    ASSERT_NE(config, nullptr);
    ASSERT_NE(config->LevelsConfig, nullptr);
    const fs::path levels = fs::path(TOWNHOLD_CONTENT_DIR).parent_path() / "tests" / "e2e" / "levels";
    for (const MainProject::LevelInfo* level : config->LevelsConfig->LevelsSequence) {
        ASSERT_NE(level, nullptr);
        // The folder must be named exactly as the level's scene, since SceneName() builds the
        // path.
        const fs::path file = levels / level->SceneName() / "level.json";
        const Json run = ReadJson(file);
        // is_object() comes first so that value() is not called on a missing or broken file. An
        // absent key becomes null, which is not a number, and a quoted "30" fails too; the size of
        // the numbers is not checked.
        EXPECT_TRUE(run.is_object() && run.value("seconds", Json()).is_number() &&
                    run.value("seed", Json()).is_number() && run.value("timeout", Json()).is_number())
            << level->SceneName() << ": no readable " << file << " with its seconds, seed and timeout";
    }
}

}  // namespace
