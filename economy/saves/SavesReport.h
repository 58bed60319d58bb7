#pragma once

#include "platform/data/Json.h"

namespace MainProject {

/// The "saves" section of a run report (`--report FILE`): `channels`, one entry per save channel of
/// the level's save service in channel order, each with its `mask`, the file it `loaded` (or null),
/// its `records` of every kind and the files it `writes` this level; no channels without a service.
/// A launch hook adds it.
Engine::Json SavesReportSection();

}  // namespace MainProject
