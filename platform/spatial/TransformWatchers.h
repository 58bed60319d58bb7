#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

class SpatialGrid;
class Transform;

/// The transforms that spatial grids follow. Transforms report their moves here as they happen
/// (cheaply: a flag and a list push); `Flush` hands the new positions to the grids, so a grid that
/// flushes before it answers is exact whatever moved, teleported or was reparented since.
class TransformWatchers {
public:
    /// Starts following `transform` for the grid's entry in `slot`; gives the transform's watch key.
    static uint32_t Watch(Transform& transform, SpatialGrid& grid, uint32_t slot);
    /// Stops following it for that entry; the transform is let go with its last entry.
    static void Unwatch(uint32_t key, const SpatialGrid& grid, uint32_t slot);
    /// Re-reads the world position of every watched transform that moved and gives it to its grids.
    /// Costs what moved.
    static void Flush();
    /// Transforms followed now.
    static int Count();

private:
    struct Listener {
        SpatialGrid* grid;
        uint32_t slot;
    };
    struct Track {
        Transform* transform = nullptr;  // null for a free key
        bool dirty = false;
        std::vector<Listener> listeners;  // capacity kept when the key is reused
    };
    struct State {
        std::vector<Track> tracks;  // key - 1
        std::vector<uint32_t> freeKeys;
        std::vector<uint32_t> dirtyKeys;
        int count = 0;
    };

    static State& Current();
    static void Install();
    static void OnMoved(uint32_t key);
    static void OnGone(uint32_t key);
    static void Release(uint32_t key);
};

}  // namespace Engine
