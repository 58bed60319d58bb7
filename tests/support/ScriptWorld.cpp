/*
 * Turns a short JSON description of a level script into live objects. Build assembles the stage
 * objects, writes them as a template through the content folder, loads and instantiates it, and
 * keeps the root and sequence pointers. Stage, Probe, Enemy and Object search by name below that
 * root, and CurrentName reads the sequence, so they need a successful Build first.
 */
#include "support/ScriptWorld.h"

#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"
#include "platform/data/TypeRegistry.h"
#include "platform/storage/SettingsStore.h"

namespace Testing {

TOWNHOLD_COMPONENT(ProbeAction);
TOWNHOLD_COMPONENT(ScriptEnemy);

void ProbeAction::OnStartStage() {
    // Counted before completing, so a stage that ends inside its own start still shows the start.
    ++starts;
    if (completeOnStart && Stage() != nullptr) {
        Stage()->CompleteStage();
    }
}

void ScriptWorld::SetUp() {
    TestWorld::SetUp();
    Engine::SettingsStore::ResetForTests();
    MainProject::InGameContext::Current = std::make_unique<MainProject::InGameContext>();
}

void ScriptWorld::TearDown() {
    // Undoes SetUp in reverse, so the context is gone before the base world is torn down.
    MainProject::InGameContext::Current.reset();
    Engine::SettingsStore::ResetForTests();
    TestWorld::TearDown();
}

Engine::Json ScriptWorld::EnemiesObject(int count, bool active) {
    Engine::Json children = Engine::Json::array();
    for (int i = 1; i <= count; ++i) {
        children.push_back({{"name", "E" + std::to_string(i)},
                            {"components", Engine::Json::array({{{"type", "ScriptEnemy"}}})}});
    }
    return {{"name", "Enemies"}, {"id", 200}, {"active", active}, {"children", children}};
}

ScriptEnemy& ScriptWorld::Enemy(int number) const {
    return *Object("E" + std::to_string(number)).GetComponent<ScriptEnemy>();
}

Engine::Json ScriptWorld::StageObject(int id, int count, Engine::Json extra, const std::string& kind,
                                      Engine::Json actions) {
    Engine::Json stage = {{"type", kind}};
    // The last stage gets no link: with a count of 3, stages 1 and 2 point to 2 and 3, and stage 3
    // has no default.
    if (id < count) {
        stage["defaultNextStage"] = id + 1;
    }
    // Merged last, so a key in extra replaces the value set above, including defaultNextStage and
    // type.
    if (extra.is_object()) {
        stage.update(extra);
    }
    Engine::Json components = Engine::Json::array({stage, {{"type", "ProbeAction"}}});
    for (const Engine::Json& action : actions) {
        components.push_back(action);
    }
    return Engine::Json{{"name", "S" + std::to_string(id)}, {"id", id}, {"components", components}};
}

void ScriptWorld::Build(int stageCount, Engine::Json sequenceFields, std::vector<Engine::Json> stages,
                        std::vector<Engine::Json> more) {
    Engine::Json children = Engine::Json::array();
    for (int i = 1; i <= stageCount; ++i) {
        // A null or absent entry gets the default stage: for a count of 3 and stages {null, X}, X
        // becomes the second and the others are generated.
        children.push_back(i <= static_cast<int>(stages.size()) && !stages[i - 1].is_null()
                               ? stages[i - 1]
                               : StageObject(i, stageCount));
    }
    Engine::Json component = {{"type", "NarrativeSequence"}, {"firstStage", 1}, {"autoStart", true}};
    if (sequenceFields.is_object()) {
        component.update(sequenceFields);
    }
    Engine::Json script = {
        {"name", "Script"}, {"components", Engine::Json::array({component})}, {"children", children}};
    Engine::Json level = {{"name", "Level"}, {"children", Engine::Json::array({script})}};
    for (Engine::Json& object : more) {
        level["children"].push_back(object);
    }
    content.Write("templates/Level", Engine::Json{{"type", "Template"}, {"root", level}}.dump());
    const auto* asset = Engine::AssetDatabase::Load<Engine::Template>("templates/Level");
    // A failed ASSERT returns from Build alone; the calling test goes on unless it checks for
    // fatal failures.
    ASSERT_NE(asset, nullptr);
    root = &Engine::Instantiate(*asset);
    sequence = root->GetComponentInChildren<MainProject::NarrativeSequence>(true);
    ASSERT_NE(sequence, nullptr);
}

MainProject::NarrativeStage& ScriptWorld::Stage(int number) const {
    return *Object("S" + std::to_string(number)).GetComponent<MainProject::NarrativeStage>();
}

ProbeAction& ScriptWorld::Probe(int number) const {
    return *Object("S" + std::to_string(number)).GetComponent<ProbeAction>();
}

Engine::SceneObject& ScriptWorld::Object(const std::string& name) const {
    Engine::Transform* found = nullptr;
    // Depth-first search with an explicit stack. The child pushed last is visited first and the
    // first match wins, so names looked up here should be unique in the level.
    std::vector<Engine::Transform*> open{&root->GetTransform()};
    while (!open.empty() && found == nullptr) {
        Engine::Transform* next = open.back();
        open.pop_back();
        if (next->GetObject().Name() == name) {
            found = next;
        }
        for (Engine::Transform* child : next->Children()) {
            open.push_back(child);
        }
    }
    EXPECT_NE(found, nullptr) << name;
    return found->GetObject();
}

std::string ScriptWorld::CurrentName() const {
    const MainProject::NarrativeStage* current = sequence->CurrentStage();
    return current != nullptr ? current->GetObject().Name() : "none";
}

}  // namespace Testing
