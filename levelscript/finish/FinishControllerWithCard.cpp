/*
 * Adds a money reward and a card board to the basic finish. The reward is paid when the level
 * finishes, while the card's info line is composed only when the board is set up, from the quest's
 * values at that time. The two concrete finishes differ only in that line.
 */
#include "levelscript/finish/FinishControllerWithCard.h"

#include "frame/Game.h"
#include "frame/currency/PlayerCurrencyController.h"
#include "levelscript/actions/NarrativeStageActionQuestBase.h"
#include "levelscript/actions/NarrativeStageActionTurnFireQuest.h"
#include "levelscript/hud/panels/FinishPanelWithCard.h"
#include "levelscript/quests/BaseQuest.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(FinishControllerEnemyCount);
TOWNHOLD_COMPONENT(FinishControllerTurnFire);

bool FinishControllerWithCard::FinishGame() {
    // The base method makes the same check, but only after the payment below; without this one, a
    // second call would pay again.
    if (IsFinished()) {
        return false;
    }
    if (::Game::CurrencyController != nullptr) {
        ::Game::CurrencyController->AddCurrency(CurrencyType::Money, finishBoardData.RewardValue,
                                                MoneyChangeReason::FinishGame);
    }
    return FinishControllerBase::FinishGame();
}

const Engine::TemplateRef<GameUI::Panels::FinishPanelBase>* FinishControllerWithCard::GetFinishPanelTemplate()
    const {
    // An empty template becomes null, which leaves the HUD's default board in use.
    return finishPanelTemplate ? &finishPanelTemplate : nullptr;
}

void FinishControllerWithCard::SetupFinishPanel(GameUI::Panels::FinishPanelBase& panel) {
    // A board of another kind has no card to fill and is left as it is.
    auto* card = dynamic_cast<GameUI::Panels::FinishPanelWithCard*>(&panel);
    if (card == nullptr) {
        return;
    }
    // The line must be written before the data is handed over, or the card would get the old text.
    finishBoardData.CardInfoText = CardInfoText();
    card->SetFinishBoardData(finishBoardData);
}

namespace {

// The quest its action made so far; null before the action's stage ran.
template <class Action>
const BaseQuest* QuestOf(const Engine::Ref<Action>& action) {
    const Action* made = action.Get();
    return made != nullptr ? made->Quest() : nullptr;
}

}  // namespace

std::string FinishControllerEnemyCount::CardInfoText() const {
    const BaseQuest* quest = QuestOf(stageActionQuest);
    // Shows the quest's current value, so a count of 7 gives 7 after the tab; without a quest the
    // configured default stands in.
    return "Bandits:\t " + std::to_string(quest != nullptr ? quest->QuestCurrentValue() : defaultEnemyCount);
}

std::string FinishControllerTurnFire::CardInfoText() const {
    const BaseQuest* quest = QuestOf(stageActionQuest);
    // Shows the quest's target rather than its progress, and 1 when no quest was made.
    return "Turned out:\t " + std::to_string(quest != nullptr ? quest->QuestDestinationValue() : 1);
}

}  // namespace MainProject
