#pragma once

#include "platform/core/math/Vector3.h"

namespace MainProject {

/// Places of items stacked in a grid of `xCount` × `zCount` per layer along the world axes. Rows run
/// in the zigzag 0, 1, −1, 2, −2, … so a short pile stays centred.
namespace ThingPositionHelper {

/// The zigzag 0, 1, −1, 2, −2, … of a non-negative index.
int ZigZag(int index);

/// A factory's pile: columns from −1 to the right, rows zigzag forward, layers `yOffset` apart; all
/// scaled by `pileOffset`.
Engine::Vector3 OutDirectionPill(int index, float pileOffset, int xCount, int zCount, float yOffset);
/// Rows zigzag forward, columns toward the left, unit layers.
Engine::Vector3 InDirectionPill(int index, float pileOffset, int xCount, int zCount);
/// Rows zigzag to the right, columns forward, unit layers.
Engine::Vector3 OneDirectionPill(int index, float pileOffset, int xCount, int zCount);
/// The same in a 3 × 3 grid.
Engine::Vector3 OneDirectionPill(int index, float pileOffset);

}  // namespace ThingPositionHelper

}  // namespace MainProject
