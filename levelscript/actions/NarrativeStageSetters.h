#pragma once

#include <vector>

#include "levelscript/actions/NarrativeStageActionBase.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "units/ai/SimpleBrainConfig.h"

namespace Engine {
class Rigidbody;
class SceneObject;
}  // namespace Engine

namespace MainProject {

namespace UnitPart {
class UnitHealth;
}
namespace SimpleAI {
class SimpleAIController;
}

/// Sets healths as the stage starts; a value above a unit's maximum clamps to it.
class NarrativeStageSetHealth : public NarrativeStageActionBase {
public:
    struct DamageInfo {
        Engine::Ref<UnitPart::UnitHealth> Health;
        int Value = 0;  ///< health points

        template <class V>
        void VisitFields(V& visit) {
            visit("Health", Health);
            visit("Value", Value);
        }
    };

    template <class V>
    void VisitFields(V& visit) {
        visit("infos", infos);
    }

protected:
    void OnStartStage() override;

private:
    std::vector<DamageInfo> infos;
};

/// One step-graph brain swap.
struct StageBrainInfo {
    Engine::Ref<SimpleAI::SimpleAIController> AI;
    const SimpleAI::SimpleBrainConfig* NewConfig = nullptr;

    template <class V>
    void VisitFields(V& visit) {
        visit("AI", AI);
        visit("NewConfig", NewConfig);
    }

    /// Nothing without a controller.
    void Apply() const;
};

/// Gives units new step-graph brains as the stage starts.
class NarrativeActionBaseChangeBrains : public NarrativeStageActionBase {
public:
    using BrainInfo = StageBrainInfo;

    template <class V>
    void VisitFields(V& visit) {
        visit("objects", objects);
    }

protected:
    void OnStartStage() override;

private:
    std::vector<BrainInfo> objects;
};

/// One brain swap of its own (skipped when its controller is unset), then a list of them.
class NarrativeStageChangeBrain : public NarrativeStageActionBase {
public:
    using BrainsInfo = StageBrainInfo;

    template <class V>
    void VisitFields(V& visit) {
        visit("AI", own.AI);
        visit("NewConfig", own.NewConfig);
        visit("brains", brains);
    }

protected:
    void OnStartStage() override;

private:
    StageBrainInfo own;
    std::vector<BrainsInfo> brains;
};

/// Switches bodies between kinematic and simulated as the stage starts.
class NarrativeStageChangeBodyKinematic : public NarrativeStageActionBase {
public:
    struct KinematicInfo {
        Engine::Ref<Engine::Rigidbody> Body;
        bool State = false;  ///< true: kinematic

        template <class V>
        void VisitFields(V& visit) {
            visit("Body", Body);
            visit("State", State);
        }
    };

    template <class V>
    void VisitFields(V& visit) {
        visit("objects", objects);
    }

protected:
    void OnStartStage() override;

private:
    std::vector<KinematicInfo> objects;
};

/// Places objects as the stage starts: a world position, then local angles.
class NarrativeStageCustomMoves : public NarrativeStageActionBase {
public:
    struct PositionsInfo {
        Engine::Ref<Engine::SceneObject> target;
        Engine::Vector3 position;  ///< world space, metres
        Engine::Vector3 rotation;  ///< local Euler angles, degrees

        template <class V>
        void VisitFields(V& visit) {
            visit("target", target);
            visit("position", position);
            visit("rotation", rotation);
        }
    };

    template <class V>
    void VisitFields(V& visit) {
        visit("infos", infos);
    }

protected:
    void OnStartStage() override;

private:
    std::vector<PositionsInfo> infos;
};

/// Switches objects on, then others off, as the stage starts.
class NarrativeStageEnableObjects : public NarrativeStageActionBase {
public:
    template <class V>
    void VisitFields(V& visit) {
        visit("objects", objects);
        visit("disabledObjects", disabledObjects);
    }

protected:
    void OnStartStage() override;

private:
    std::vector<Engine::Ref<Engine::SceneObject>> objects;
    std::vector<Engine::Ref<Engine::SceneObject>> disabledObjects;
};

/// Makes a unit unkillable by damage, or killable again, as the stage starts.
class SetPlotArmorNarrativeStage : public NarrativeStageActionBase {
public:
    template <class V>
    void VisitFields(V& visit) {
        visit("targetHealth", targetHealth);
        visit("protect", protect);
    }

protected:
    void OnStartStage() override;

private:
    Engine::Ref<UnitPart::UnitHealth> targetHealth;
    bool protect = false;
};

}  // namespace MainProject
