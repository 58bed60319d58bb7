/*
 * Works out where an automatic player should go or tap to keep its base growing. Each `Read` fills
 * the view it is given: the tap for the upgrade panel, repair zones as places to stand and, if the
 * player's position is known, a node to mine for a currency that a build zone lacks. The scene is
 * searched anew every time. Only the currency being gathered, the nodes found too hard and the
 * progress of the current forge visit are remembered between reads.
 */
#include "game/autoplay/AutoplayBase.h"

#include <algorithm>
#include <limits>

#include "economy/building/BuildableCurrencyBlock.h"
#include "economy/building/BuildableZone.h"
#include "economy/mining/MiningObject.h"
#include "economy/repair/FixableZone.h"
#include "frame/Game.h"
#include "frame/context/InGameContext.h"
#include "frame/currency/PlayerCurrencyController.h"
#include "game/autoplay/AutoplayGameSources.h"
#include "game/autoplay/AutoplayGoal.h"
#include "levelscript/hud/RequiredLevelPanel.h"
#include "levelscript/hud/UiInGame.h"
#include "levelscript/hud/panels/UpgradeButton.h"
#include "levelscript/hud/panels/UpgradeInventoryItemButton.h"
#include "levelscript/hud/panels/UpgradePanel.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/controls/Button.h"

namespace MainProject::Autoplay {
namespace {

// Height is left out: from (0, 5, 0) to (3, 0, 4) the distance is 5.
float GroundDistance(Engine::Vector3 a, Engine::Vector3 b) {
    return Engine::Vector2(a.x - b.x, a.z - b.z).Magnitude();
}

// Every active component of type T in the loaded scenes, in a list that keeps its room.
template <class T>
const std::vector<T*>& ObjectsOfType() {
    // There is one list per type, shared by all callers: the next call for the same T empties it,
    // so a loop over the result must not ask for that type again.
    static std::vector<T*> found;
    found.clear();
    for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes()) {
        for (Engine::SceneObject* root : scene->RootObjects()) {
            root->GetComponentsInChildren(found);
        }
    }
    return found;
}

// Without a currency controller the player counts as owning nothing.
int Owned(int currency) {
    return Game::CurrencyController != nullptr
               ? Game::CurrencyController->GetCount(static_cast<CurrencyType>(currency))
               : 0;
}

bool Shown(const Engine::Component* part) {
    return part != nullptr && part->GetObject().IsActiveInHierarchy();
}

}  // namespace

void BasePlay::Read(AutoplayView& view) {
    view.nodeToMine.reset();
    view.forgeTap = ForgeTap();
    // Repair zones in front of damaged structures: ground to stand in, like a build zone.
    for (const FixableZone* zone : ObjectsOfType<FixableZone>()) {
        // Added to the zones already in the view, which are not cleared here.
        view.zones.push_back(zone->GetTransform().Position());
    }
    if (view.player) {
        // Must come before `NodeToMine`, so that a node just found too hard is already passed over
        // in this read.
        NoteTooHardNode(*view.player);
        view.nodeToMine = NodeToMine(*view.player);
    }
}

std::optional<Engine::Vector3> BasePlay::NodeToMine(Engine::Vector3 player) {
    // A zone the player stands in that takes nothing more: every block left asks for a currency the
    // player has none of.
    for (const BuildableZone* zone : ObjectsOfType<BuildableZone>()) {
        if (!zone->HasUnit() || zone->IsCompleted()) {
            continue;
        }
        const BuildableCurrencyBlock* waiting = nullptr;
        bool payable = false;
        for (const Engine::Ref<BuildableCurrencyBlock>& ref : zone->CurrencyBlocks()) {
            const BuildableCurrencyBlock* block = ref.Get();
            if (block == nullptr || block->CurrentCount() <= 0) {
                continue;
            }
            // One block the player can pay into is enough to leave the zone alone, since standing
            // there still helps.
            if (Owned(static_cast<int>(block->Currency())) > 0) {
                payable = true;
            } else if (waiting == nullptr) {
                waiting = block;
            }
        }
        // If several zones are stuck, the last one found sets the goal.
        if (waiting != nullptr && !payable) {
            wantedCurrency = static_cast<int>(waiting->Currency());
            wantedCount = waiting->CurrentCount();
        }
    }
    // The goal outlives the zone check. If a block asks for 30 and the player has none, the goal
    // is 30; after the first unit the block is payable and no longer sets it, but mining goes on
    // until 30 are owned.
    if (wantedCurrency < 0 || Owned(wantedCurrency) >= wantedCount) {
        wantedCurrency = -1;
        return std::nullopt;
    }
    std::optional<Engine::Vector3> nearest;
    float best = std::numeric_limits<float>::max();
    for (const MiningObject* node : ObjectsOfType<MiningObject>()) {
        // Nothing here takes a node off the too-hard list, so it is skipped from then on.
        if (!node->IsAvailable() || static_cast<int>(node->CurrencyType()) != wantedCurrency ||
            std::ranges::find(tooHard, node) != tooHard.end()) {
            continue;
        }
        const Engine::Vector3 at = node->GetTransform().Position();
        const float distance = GroundDistance(player, at);
        if (distance < best) {
            best = distance;
            nearest = at;
        }
    }
    if (!nearest) {
        wantedCurrency = -1;  // nothing left to mine for it: the zone waits on something else
    }
    return nearest;
}

void BasePlay::NoteTooHardNode(Engine::Vector3 player) {
    const UiPart::UiInGame* hud =
        InGameContext::Current != nullptr ? InGameContext::Current->UiInGame.Get() : nullptr;
    const UiPart::RequiredLevelPanel* labels = hud != nullptr ? hud->RequiredLevelPanel() : nullptr;
    if (labels == nullptr ||
        std::ranges::none_of(labels->Elements(), [](const auto& label) { return Shown(label.Get()); })) {
        return;
    }
    // The label rises over the node just swung at: the nearest within reach.
    const MiningObject* struck = nullptr;
    // Measured to the node's closest centre and limited by its own mining distance, because the
    // question is which node the player could have hit, not which to walk to.
    float best = std::numeric_limits<float>::max();
    for (const MiningObject* node : ObjectsOfType<MiningObject>()) {
        const float distance = GroundDistance(player, node->GetClosestCenter(player));
        if (node->IsAvailable() && distance < node->MineDistance() && distance < best) {
            best = distance;
            struck = node;
        }
    }
    // The label can still be showing on the next read, so the same node is added only once.
    if (struck != nullptr && std::ranges::find(tooHard, struck) == tooHard.end()) {
        tooHard.push_back(struck);
    }
}

std::optional<Engine::Vector2> BasePlay::ForgeTap() {
    const UiPart::UiInGame* hud =
        InGameContext::Current != nullptr ? InGameContext::Current->UiInGame.Get() : nullptr;
    if (hud == nullptr) {
        return std::nullopt;
    }
    const GameUI::Panels::UpgradeButton* button = hud->UpgradeButton.Get();
    const GameUI::Panels::UpgradePanel* panel = hud->UpgradesPanel();
    // With neither the button nor the panel showing, the visit is over, and the next one starts
    // again at the first card.
    if (!Shown(button) && !Shown(panel)) {
        forgeDone = false;  // the player left the forge
        cardsTried = 0;
        return std::nullopt;
    }
    if (Shown(panel)) {
        // The counter moves on before the card is checked, so each card is tapped at most once a
        // visit and hidden ones are skipped. With three cards and the second hidden, successive
        // calls give the first, the third, then the closing button.
        while (cardsTried < panel->Buttons().size()) {
            const GameUI::Panels::UpgradeInventoryItemButton* card = panel->Buttons()[cardsTried++].Get();
            if (Shown(card)) {
                return ScreenTapOf(card->GetComponent<Engine::RectTransform>());
            }
        }
        // Keeps the open button from being tapped again once the panel has closed, while the
        // player still stands at the forge.
        forgeDone = true;
        // The panel's own button closes it; the cards' buttons sit below their cards.
        static std::vector<Engine::Button*> buttons;
        buttons.clear();
        panel->GetObject().GetComponentsInChildren(buttons);
        for (const Engine::Button* close : buttons) {
            // A button with a card among its parents belongs to that card; the first one without
            // is taken as the closing button.
            if (close->GetComponentInParent<GameUI::Panels::UpgradeInventoryItemButton>() == nullptr) {
                return ScreenTapOf(close->GetComponent<Engine::RectTransform>());
            }
        }
        return std::nullopt;
    }
    if (forgeDone) {
        return std::nullopt;
    }
    // `button` cannot be null here: the panel is hidden, so the check above passed only because
    // the button is shown.
    const Engine::Button* open = button->GetComponentInChildren<Engine::Button>();
    return open != nullptr ? ScreenTapOf(open->GetComponent<Engine::RectTransform>()) : std::nullopt;
}

}  // namespace MainProject::Autoplay
