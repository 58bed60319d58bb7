#pragma once

#include <string>

#include "platform/data/Template.h"

namespace MainProject {

/// What a card board shows: the portrait, the reward and the card's texts.
struct FinishBoardData {
    const Engine::Template* PortraitTemplate = nullptr;  ///< may be empty
    int RewardValue = 0;                                 ///< money paid by the finish, >= 0
    std::string CardTitleText;                           ///< a key of the SDK's localized texts
    std::string CardInfoText;  ///< written by the finish kind before the board shows

    template <class V>
    void VisitFields(V& visit) {
        visit("PortraitTemplate", PortraitTemplate);
        visit("RewardValue", RewardValue);
        visit("CardTitleText", CardTitleText);
        visit("CardInfoText", CardInfoText);
    }
};

}  // namespace MainProject
