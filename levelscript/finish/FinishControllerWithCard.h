#pragma once

#include <string>

#include "levelscript/finish/FinishBoardData.h"
#include "levelscript/finish/FinishControllerBase.h"
#include "platform/core/Ref.h"

namespace MainProject {

class NarrativeStageActionQuestBase;
class NarrativeStageActionTurnFireQuest;

/// What both rewarded finishes share: a card board, its data and the money paid once.
class FinishControllerWithCard : public FinishControllerBase {
public:
    /// Pays the board's reward the first time, then finishes.
    bool FinishGame() override;
    const Engine::TemplateRef<GameUI::Panels::FinishPanelBase>* GetFinishPanelTemplate() const override;
    /// A card board gets the data with its info text written now.
    void SetupFinishPanel(GameUI::Panels::FinishPanelBase& panel) override;

    const FinishBoardData& BoardData() const { return finishBoardData; }

    template <class V>
    void VisitFields(V& visit) {
        FinishControllerBase::VisitFields(visit);
        visit("finishPanelTemplate", finishPanelTemplate);
        visit("finishBoardData", finishBoardData);
    }

protected:
    /// The card's info line, read when the board shows.
    virtual std::string CardInfoText() const = 0;

    Engine::TemplateRef<GameUI::Panels::FinishPanelBase> finishPanelTemplate;  ///< may be empty
    FinishBoardData finishBoardData;
};

/// The finish that counts the bandits stopped.
class FinishControllerEnemyCount : public FinishControllerWithCard {
public:
    template <class V>
    void VisitFields(V& visit) {
        FinishControllerWithCard::VisitFields(visit);
        visit("defaultEnemyCount", defaultEnemyCount);
        visit("stageActionQuest", stageActionQuest);
    }

protected:
    std::string CardInfoText() const override;

private:
    int defaultEnemyCount = 1;                                    ///< shown when no quest was made
    Engine::Ref<NarrativeStageActionQuestBase> stageActionQuest;  ///< the kill quest's action; may be empty
};

/// The finish that counts the fires put out.
class FinishControllerTurnFire : public FinishControllerWithCard {
public:
    template <class V>
    void VisitFields(V& visit) {
        FinishControllerWithCard::VisitFields(visit);
        visit("stageActionQuest", stageActionQuest);
    }

protected:
    std::string CardInfoText() const override;

private:
    Engine::Ref<NarrativeStageActionTurnFireQuest>
        stageActionQuest;  ///< the fire quest's action; may be empty
};

}  // namespace MainProject
