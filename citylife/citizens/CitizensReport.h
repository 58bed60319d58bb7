#pragma once

#include "platform/data/Json.h"

namespace MainProject {

/// The "citizens" section of a run report: how many citizens live now and how many were spawned and
/// given back since the level started; zeros without a population.
Engine::Json CitizensReportSection();

/// The "interactionPoints" section: every interaction point of the scene with its object's name, its
/// kind, whether an interaction runs there and how many were started.
Engine::Json InteractionPointsReportSection();

}  // namespace MainProject
