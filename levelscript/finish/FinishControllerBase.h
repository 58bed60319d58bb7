#pragma once

#include "platform/core/Component.h"
#include "platform/data/Template.h"

namespace GameUI::Panels {
class FinishPanelBase;
}

namespace MainProject {

class FinishTimeline;

/// Ends the level once: pays the reward where the finish kind has one, plays the finish cutscene around
/// the player and, after a delay of real time, has the HUD show the finish board.
class FinishControllerBase : public Engine::Component {
public:
    /// False when the level is already finished; otherwise finishes it and returns true.
    virtual bool FinishGame();
    /// The board this finish asks for; null leaves the HUD's default board.
    virtual const Engine::TemplateRef<GameUI::Panels::FinishPanelBase>* GetFinishPanelTemplate() const {
        return nullptr;
    }
    /// Fills the board just before it shows.
    virtual void SetupFinishPanel(GameUI::Panels::FinishPanelBase&) {}

    bool IsFinished() const { return isFinished; }
    /// Real seconds from the finish to the board.
    float FinishBoardDelay() const { return finishBoardDelay; }

    template <class V>
    void VisitFields(V& visit) {
        visit("finishBoardDelay", finishBoardDelay);
        visit("finishTimelineTemplate", finishTimelineTemplate);
    }

protected:
    float finishBoardDelay = 5;  ///< seconds of real time from the finish to the board, >= 0
    Engine::TemplateRef<FinishTimeline> finishTimelineTemplate;  ///< the finish cutscene; may be empty

private:
    Engine::Routine ShowBoardLater();
    void PlayFinishTimeline();

    bool isFinished = false;
};

}  // namespace MainProject
