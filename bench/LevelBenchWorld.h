#pragma once

#include "frame/context/InGameContext.h"
#include "platform/core/Facilities.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace Benchmarks {

/// Drops the previous benchmark's level and engine state and opens an empty scene with every engine
/// facility installed and a fixed seed, as a level starts.
inline void ResetLevelBenchWorld() {
    Engine::Facilities::ResetAndInstallAll();
    Engine::SceneManager::CreateScene("Bench");
    Engine::Random::SetSeed(7);
}

}  // namespace Benchmarks
