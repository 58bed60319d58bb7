#pragma once

#include "platform/data/Json.h"

namespace MainProject {

/// The "currencies" section of a run report (`--report FILE`): currency name -> count, for every
/// currency of `Game::CurrencyController`; empty before the controller exists. A launch hook adds it.
Engine::Json CurrenciesReportSection();

}  // namespace MainProject
