#include "frame/currency/CurrencyReport.h"

#include "frame/Game.h"
#include "frame/currency/PlayerCurrencyController.h"
#include "platform/core/LaunchHooks.h"
#include "platform/runner/RunReport.h"

namespace MainProject {
namespace {

void AddCurrenciesSection() {
    Engine::RunReport::SetSection("currencies", &CurrenciesReportSection);
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddCurrenciesSection);

Engine::Json CurrenciesReportSection() {
    Engine::Json section = Engine::Json::object();
    if (Game::CurrencyController == nullptr) {
        return section;
    }
    for (const auto& [currency, stored] : Game::CurrencyController->Currencies()) {
        // "None" is an entry of the table but no currency the player can hold.
        if (currency != CurrencyType::None) {
            section[CurrencyTypeName(currency)] = stored.Count();
        }
    }
    return section;
}

}  // namespace MainProject
