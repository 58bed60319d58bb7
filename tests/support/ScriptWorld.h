#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/context/InGameContext.h"
#include "levelscript/actions/NarrativeStageActionBase.h"
#include "levelscript/script/NarrativeSequence.h"
#include "levelscript/script/NarrativeStage.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Json.h"
#include "support/ContentFolder.h"
#include "support/FakeUnit.h"
#include "support/TestWorld.h"

namespace Testing {

/// A stage action that records its starts and ends, and can end its stage from inside its start.
class ProbeAction : public MainProject::NarrativeStageActionBase {
public:
    int starts = 0;
    int ends = 0;
    bool completeOnStart = false;

    template <class V>
    void VisitFields(V& visit) {
        visit("completeOnStart", completeOnStart);
    }

protected:
    void OnStartStage() override;
    void OnEndStage() override { ++ends; }
};

/// An enemy that dies on call, and leaves like a real unit when its object is switched off: no longer
/// available, with an alive change its handles relay.
class ScriptEnemy : public FakeUnit {
public:
    bool IsAlive() const override { return alive; }
    void Die() {
        alive = false;
        available = false;
        onChangeAlive.Raise(CurrentObjectProxy(), false);
    }
    void OnDisable() override {
        if (available) {
            available = false;
            onChangeAlive.Raise(CurrentObjectProxy(), false);
        }
    }

    template <class V>
    void VisitFields(V&) {}

    bool alive = true;
};

/// A level with a script built from JSON: stages "S1".."Sn" (ids 1..n) chained in order under the
/// object "Script", each with a `ProbeAction`, and a level context so the phase can be read.
class ScriptWorld : public TestWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    /// One stage object: in-game unless `cutscene`; `extra` fields go onto the stage component.
    static Engine::Json StageObject(int id, int count, Engine::Json extra = Engine::Json::object(),
                                    const std::string& kind = "NarrativeStageInGame",
                                    Engine::Json actions = Engine::Json::array());
    /// Objects "E1".."En" with a `ScriptEnemy` each under "Enemies" (id 200), hidden when `active` is false.
    static Engine::Json EnemiesObject(int count, bool active = true);
    ScriptEnemy& Enemy(int number) const;
    /// Builds and wakes the script; `sequence` fields are merged into the sequence component's, `more`
    /// objects are siblings of the script (ids from 100).
    void Build(int stageCount, Engine::Json sequence, std::vector<Engine::Json> stages = {},
               std::vector<Engine::Json> more = {});

    MainProject::NarrativeStage& Stage(int number) const;
    ProbeAction& Probe(int number) const;
    Engine::SceneObject& Object(const std::string& name) const;
    /// Names of the stages that are current or ended, for a readable failure.
    std::string CurrentName() const;

    ContentFolder content;
    MainProject::NarrativeSequence* sequence = nullptr;
    Engine::SceneObject* root = nullptr;
};

}  // namespace Testing
