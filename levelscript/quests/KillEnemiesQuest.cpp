/*
 * Turns a fixed list of units into a kill counter: the constructor sets the destination and
 * subscribes to each held unit, and every death reported afterwards adds one.
 */
#include "levelscript/quests/KillEnemiesQuest.h"

#include "frame/units/IUnit.h"

namespace MainProject {

KillEnemiesQuest::KillEnemiesQuest(std::span<const UnitPart::UnitIdProxy> enemies) {
    SetQuestDestinationValue(static_cast<int>(enemies.size()));
    watched.reserve(enemies.size());
    for (const UnitPart::UnitIdProxy& enemy : enemies) {
        if (!enemy.HasValue()) {
            continue;
        }
        watched.push_back(enemy);
        enemy.OnChangeAlive().Subscribe(this, &KillEnemiesQuest::OnEnemyChangeAlive);
    }
}

KillEnemiesQuest::~KillEnemiesQuest() {
    for (const UnitPart::UnitIdProxy& enemy : watched) {
        enemy.OnChangeAlive().UnsubscribeAll(this);
    }
}

void KillEnemiesQuest::OnEnemyChangeAlive(const UnitPart::UnitIdProxy&, bool alive) {
    // Only deaths move the count; a report that a unit is alive again takes nothing back.
    if (!alive) {
        SetQuestCurrentValue(QuestCurrentValue() + 1);
    }
}

}  // namespace MainProject
