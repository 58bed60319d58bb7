#pragma once

#include <map>

#include "frame/currency/CurrencyType.h"
#include "frame/currency/MoneyChangeReason.h"
#include "frame/currency/PlayerCurrency.h"
#include "platform/core/Event.h"

namespace MainProject {

/// The player's currency counts for the whole run. Made by `Game::Init` after `Game::GameConfig` is
/// loaded: each currency's first count comes from the currency table of the config.
class PlayerCurrencyController {
public:
    PlayerCurrencyController();
    PlayerCurrencyController(const PlayerCurrencyController&) = delete;
    PlayerCurrencyController& operator=(const PlayerCurrencyController&) = delete;

    /// Changes one count by a signed amount (spending is negative); 0 does nothing. The report carries
    /// the amount asked for, even when the count stopped at 0.
    void AddCurrency(CurrencyType currency, int amount, MoneyChangeReason reason);

    /// One entry per value of `CurrencyType`, `None` included.
    const std::map<CurrencyType, PlayerCurrency>& Currencies() const { return currencies; }
    /// The count of one currency; 0 for a number outside the enumeration.
    int GetCount(CurrencyType currency) const;

    /// (currency, amount asked for, reason), raised after the count is stored.
    Engine::Event<CurrencyType, int, MoneyChangeReason> OnCurrencyCountChanged;

private:
    std::map<CurrencyType, PlayerCurrency> currencies;
};

}  // namespace MainProject
