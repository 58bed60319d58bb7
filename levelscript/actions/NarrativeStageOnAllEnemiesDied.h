#pragma once

#include <vector>

#include "frame/units/UnitIdProxy.h"
#include "levelscript/actions/LinkEnemiesHelper.h"
#include "levelscript/actions/NarrativeStageActionBase.h"
#include "platform/core/Ref.h"

namespace MainProject {

class BanditTruck;

/// Completes its stage once every linked enemy is gone. It tests once right after subscribing too, so
/// enemies all gone before the stage cannot hold it open for good.
class NarrativeStageOnAllEnemiesDied : public NarrativeStageActionBase {
public:
    const std::vector<UnitPart::UnitIdProxy>& Enemies() const { return enemies; }

    template <class V>
    void VisitFields(V& visit) {
        visit("linkedEnemiesHelper", linkedEnemiesHelper);
    }

protected:
    void OnStartStage() override;
    void OnEndStage() override;
    virtual void OnAllDie();

private:
    void OnEnemyChangeAlive(const UnitPart::UnitIdProxy& unit, bool alive);
    void TestAllDied();
    void Unsubscribe();

    LinkEnemiesHelper linkedEnemiesHelper;
    std::vector<UnitPart::UnitIdProxy> enemies;
};

/// Finishes the level when every linked enemy is gone; the stage stays open.
class NarrativeStageOnAllEnemiesDiesFinishGame : public NarrativeStageOnAllEnemiesDied {
protected:
    void OnAllDie() override;
};

/// The last bandits may flee into the van: with one aboard the script goes on, else the level finishes.
class NarrativeStageOnAllEnemiesDiesTruckLogic : public NarrativeStageOnAllEnemiesDiesFinishGame {
public:
    template <class V>
    void VisitFields(V& visit) {
        NarrativeStageOnAllEnemiesDiesFinishGame::VisitFields(visit);
        visit("truck", truck);
    }

protected:
    void OnAllDie() override;

private:
    Engine::Ref<BanditTruck> truck;
};

}  // namespace MainProject
