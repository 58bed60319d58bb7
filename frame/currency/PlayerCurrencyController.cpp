/*
 * Holds one counter per currency, seeded from the config table at construction and afterwards
 * changed by signed amounts, each change being announced through an event.
 */
#include "frame/currency/PlayerCurrencyController.h"

#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/currency/PlayerCurrencyConfig.h"

namespace MainProject {

namespace {

const PlayerCurrencyConfig* CurrencyTable() {
    return Game::GameConfig != nullptr ? Game::GameConfig->CurrencyConfig : nullptr;
}

}  // namespace

PlayerCurrencyController::PlayerCurrencyController() {
    const PlayerCurrencyConfig* table = CurrencyTable();
    for (CurrencyType currency : ALL_CURRENCY_TYPES) {
        // Without a config or table the entry is still made, starting at 0, so later changes have
        // a counter to act on.
        const int defaultCount = table != nullptr ? table->GetDefaultCurrencyCount(currency) : 0;
        currencies.try_emplace(currency, currency, defaultCount);
    }
}

void PlayerCurrencyController::AddCurrency(CurrencyType currency, int amount, MoneyChangeReason reason) {
    if (amount == 0) {
        return;
    }
    const auto entry = currencies.find(currency);
    if (entry != currencies.end()) {
        entry->second.AddCount(amount);
    }
    // Listeners that need the resulting count should read GetCount, since the amount may differ
    // from the real change.
    OnCurrencyCountChanged.Raise(currency, amount, reason);
}

int PlayerCurrencyController::GetCount(CurrencyType currency) const {
    const auto entry = currencies.find(currency);
    return entry != currencies.end() ? entry->second.Count() : 0;
}

}  // namespace MainProject
