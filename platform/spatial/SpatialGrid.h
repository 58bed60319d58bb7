#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "platform/core/math/Vector3.h"
#include "platform/spatial/TransformWatchers.h"

namespace Engine {

class Transform;

/// One entry found by a `SpatialGrid` search; `found` is false when there is none. (At namespace scope:
/// a nested struct with member initializers cannot be a default argument inside its own class.)
struct SpatialHit {
    bool found = false;
    void* payload = nullptr;
    uint64_t id = 0;
    float sqrDistance = std::numeric_limits<float>::max();
};

/// Entries that follow transforms, bucketed in square cells over x and z, for nearest and
/// within-range searches. Every search first takes in the moves reported since the last one
/// (`TransformWatchers::Flush`), so its answer is the one a scan of all entries would give; it
/// touches the cells around the point and stops once no farther cell can hold a better entry.
/// Distances are 3D, compared squared, on the same floats a scan would compute; ties go to the
/// lower id. Allocates only when it grows.
class SpatialGrid {
public:
    static constexpr float DEFAULT_CELL_SIZE = 4.0f;  ///< metres, about the longest weapon reach
    /// Entries farther out than this (metres, on x or z), or not finite, are kept aside and checked
    /// by every search.
    static constexpr float FAR_LIMIT = 100000.0f;

    using Hit = SpatialHit;

    /// `cellSize` in metres, greater than 0 (anything else gives the default).
    explicit SpatialGrid(float cellSize = DEFAULT_CELL_SIZE);
    ~SpatialGrid();
    SpatialGrid(const SpatialGrid&) = delete;
    SpatialGrid& operator=(const SpatialGrid&) = delete;

    /// Follows `transform` as entry `id`, handing `payload` back in hits. An id already present
    /// is replaced.
    void Add(uint64_t id, Transform& transform, void* payload);
    /// False when the id was not there.
    bool Remove(uint64_t id);
    bool Contains(uint64_t id) const { return slotsById.contains(id); }
    int Count() const { return liveCount; }

    /// The nearest entry at most `maxDistance` away (infinity: any) that `accept(payload)` takes.
    /// Distance comes first: `accept` runs only on entries that would beat the best so far. Starts
    /// from `best` (a hit of another grid) so that several grids search as one.
    template <class Accept>
    Hit Nearest(Vector3 from, float maxDistance, Accept&& accept, Hit best = {});

private:
    friend class TransformWatchers;

    struct Entry {
        uint64_t id = 0;
        void* payload = nullptr;
        Vector3 position;
        int32_t cellX = 0;
        int32_t cellZ = 0;
        uint32_t bucket = 0;         // index in buckets, or FAR for the far list
        uint32_t indexInBucket = 0;  // where it sits in that list
        uint32_t watchKey = 0;
        bool live = false;
    };
    static constexpr uint32_t FAR = std::numeric_limits<uint32_t>::max();

    int32_t CellOf(float coordinate) const {
        return static_cast<int32_t>(std::floor(static_cast<double>(coordinate) / cellSize));
    }
    static bool IsNear(Vector3 position) {
        return std::fabs(position.x) <= FAR_LIMIT && std::fabs(position.z) <= FAR_LIMIT;
    }
    uint32_t BucketOf(int32_t cellX, int32_t cellZ) const {
        const uint32_t hash =
            static_cast<uint32_t>(cellX) * 73856093u ^ static_cast<uint32_t>(cellZ) * 19349663u;
        return hash & (static_cast<uint32_t>(buckets.size()) - 1);
    }
    void Place(uint32_t slot);    // puts a live entry in its bucket or the far list
    void Unplace(uint32_t slot);  // takes it out again
    void Grow();
    void Free(uint32_t slot);
    // For `TransformWatchers`.
    void MoveEntry(uint32_t slot, Vector3 position);
    void ForgetEntry(uint32_t slot);

    double cellSize;
    std::vector<Entry> entries;  // by slot; freed slots are reused
    std::vector<uint32_t> freeSlots;
    std::unordered_map<uint64_t, uint32_t> slotsById;
    std::vector<std::vector<uint32_t>> buckets;  // a power of two of them
    std::vector<uint32_t> farSlots;
    int liveCount = 0;
    int nearCount = 0;
    // Cells that have held an entry: grows only, so a search knows where to stop.
    int32_t minCellX = 0, maxCellX = -1, minCellZ = 0, maxCellZ = -1;
};

template <class Accept>
SpatialGrid::Hit SpatialGrid::Nearest(Vector3 from, float maxDistance, Accept&& accept, Hit best) {
    TransformWatchers::Flush();
    if (!(maxDistance >= 0.0f)) {
        return best;
    }
    const float limitSqr = maxDistance * maxDistance;
    auto offer = [&](const Entry& entry) {
        const float sqrDistance = (entry.position - from).SqrMagnitude();
        const bool better = best.found ? sqrDistance < best.sqrDistance ||
                                             (sqrDistance == best.sqrDistance && entry.id < best.id)
                                       : sqrDistance <= limitSqr;
        if (better && accept(entry.payload)) {
            best = Hit{true, entry.payload, entry.id, sqrDistance};
        }
    };
    for (const uint32_t slot : farSlots) {
        offer(entries[slot]);
    }
    if (nearCount == 0) {
        return best;
    }
    const bool nearFrom = IsNear(from) && std::isfinite(from.y);
    auto scanEverything = [&]() {
        // Repeats entries already offered, which changes nothing.
        for (const Entry& entry : entries) {
            if (entry.live && entry.bucket != FAR) {
                offer(entry);
            }
        }
        return best;
    };
    if (!nearFrom) {
        return scanEverything();
    }
    const int32_t centerX = CellOf(from.x);
    const int32_t centerZ = CellOf(from.z);
    // Only cells of the box around the reach can hold an entry a scan would take: a float distance
    // within the reach puts each axis within it, give or take rounding, which the margin covers.
    int64_t boxMinX = minCellX, boxMaxX = maxCellX, boxMinZ = minCellZ, boxMaxZ = maxCellZ;
    const double reachSqr = best.found ? std::max<double>(limitSqr, best.sqrDistance) : limitSqr;
    const double reach = std::sqrt(reachSqr) * (1.0 + 1e-5) + 1e-6;
    if (std::isfinite(reach)) {
        // Clamped as doubles first: a far reach would not fit the cell index type.
        const auto clampedCell = [this](double coordinate, int64_t low, int64_t high) {
            const double cell = std::floor(coordinate / cellSize);
            return cell < static_cast<double>(low)    ? low
                   : cell > static_cast<double>(high) ? high
                                                      : static_cast<int64_t>(cell);
        };
        boxMinX = clampedCell(from.x - reach, boxMinX, boxMaxX + 1);
        boxMaxX = clampedCell(from.x + reach, boxMinX - 1, boxMaxX);
        boxMinZ = clampedCell(from.z - reach, boxMinZ, boxMaxZ + 1);
        boxMaxZ = clampedCell(from.z + reach, boxMinZ - 1, boxMaxZ);
    }
    if (boxMinX > boxMaxX || boxMinZ > boxMaxZ) {
        return best;
    }
    const int64_t rings = std::max(std::max<int64_t>(int64_t{centerX} - boxMinX, boxMaxX - centerX),
                                   std::max<int64_t>(int64_t{centerZ} - boxMinZ, boxMaxZ - centerZ));
    // Past as many cells as entries, the plain scan is the cheaper exact answer.
    const int64_t cellBudget = 2 * int64_t{nearCount} + 16;
    int64_t cellsVisited = 0;
    auto visitCell = [&](int32_t x, int32_t z) {
        ++cellsVisited;
        for (const uint32_t slot : buckets[BucketOf(x, z)]) {
            const Entry& entry = entries[slot];
            if (entry.cellX == x && entry.cellZ == z) {
                offer(entry);
            }
        }
    };
    // The cells of a row (or column) at one ring, clipped to the box.
    auto visitRow = [&](int64_t z, int64_t fromX, int64_t toX) {
        if (z < boxMinZ || z > boxMaxZ) {
            return;
        }
        for (int64_t x = std::max(fromX, boxMinX); x <= std::min(toX, boxMaxX); ++x) {
            visitCell(static_cast<int32_t>(x), static_cast<int32_t>(z));
        }
    };
    auto visitColumn = [&](int64_t x, int64_t fromZ, int64_t toZ) {
        if (x < boxMinX || x > boxMaxX) {
            return;
        }
        for (int64_t z = std::max(fromZ, boxMinZ); z <= std::min(toZ, boxMaxZ); ++z) {
            visitCell(static_cast<int32_t>(x), static_cast<int32_t>(z));
        }
    };
    for (int64_t ring = 0; ring <= rings; ++ring) {
        if (cellsVisited + 8 * ring > cellBudget) {
            return scanEverything();
        }
        if (ring == 0) {
            visitRow(centerZ, centerX, centerX);
        } else {
            visitRow(centerZ - ring, centerX - ring, centerX + ring);
            visitRow(centerZ + ring, centerX - ring, centerX + ring);
            visitColumn(centerX - ring, centerZ - ring + 1, centerZ + ring - 1);
            visitColumn(centerX + ring, centerZ - ring + 1, centerZ + ring - 1);
        }
        if (best.found) {
            // Anything outside the square searched so far is at least this far on x or z.
            const double edge = std::min(
                std::min(from.x - (centerX - ring) * cellSize, (centerX + ring + 1) * cellSize - from.x),
                std::min(from.z - (centerZ - ring) * cellSize, (centerZ + ring + 1) * cellSize - from.z));
            if (edge > 0.0 && static_cast<double>(best.sqrDistance) < edge * edge * (1.0 - 1e-6)) {
                break;
            }
        }
    }
    return best;
}

}  // namespace Engine
