/*
 * Turns an item's index in a pile into an offset by splitting it into a place within a row, a row
 * and a layer. Rows fill first, then the grid, then the next layer up. The functions keep no
 * state, and both counts must be non-zero because they divide the index.
 */
#include "economy/factories/ThingPositionHelper.h"

namespace MainProject::ThingPositionHelper {

int ZigZag(int index) {
    // Odd indices go to the positive side and even ones to the negative: 3 gives (3 + 1) / 2 = 2,
    // and 4 gives -2.
    return index % 2 == 1 ? (index + 1) / 2 : -(index / 2);
}

Engine::Vector3 OutDirectionPill(int index, float pileOffset, int xCount, int zCount, float yOffset) {
    // The -1 starts the rows one step behind the origin. In a 3 × 3 grid, index 10 gives 3 % 3 - 1
    // = -1 on layer 10 / 9 = 1.
    const int row = (index / xCount) % zCount - 1;
    const int layer = index / (xCount * zCount);
    const Engine::Vector3 place = Engine::Vector3::Right() * static_cast<float>(row) +
                                  Engine::Vector3::Forward() * static_cast<float>(ZigZag(index % xCount)) +
                                  Engine::Vector3::Up() * (static_cast<float>(layer) * yOffset);
    // Scales the height too, so layers end up `yOffset * pileOffset` apart.
    return place * pileOffset;
}

Engine::Vector3 InDirectionPill(int index, float pileOffset, int xCount, int zCount) {
    const int row = (index / xCount) % zCount - 1;
    const int layer = index / (xCount * zCount);
    const Engine::Vector3 place = Engine::Vector3::Forward() * static_cast<float>(ZigZag(index % xCount)) -
                                  Engine::Vector3::Right() * static_cast<float>(row) +
                                  Engine::Vector3::Up() * static_cast<float>(layer);
    return place * pileOffset;
}

Engine::Vector3 OneDirectionPill(int index, float pileOffset, int xCount, int zCount) {
    const int row = (index / xCount) % zCount;
    const int layer = index / (xCount * zCount);
    const Engine::Vector3 place = Engine::Vector3::Right() * static_cast<float>(ZigZag(index % xCount)) +
                                  Engine::Vector3::Forward() * static_cast<float>(row) +
                                  Engine::Vector3::Up() * static_cast<float>(layer);
    return place * pileOffset;
}

Engine::Vector3 OneDirectionPill(int index, float pileOffset) {
    return OneDirectionPill(index, pileOffset, 3, 3);
}

}  // namespace MainProject::ThingPositionHelper
