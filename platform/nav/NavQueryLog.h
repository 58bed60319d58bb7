#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/math/Vector3.h"

namespace Engine {

/// One question put to the level's navigation mesh, with what it was asked.
struct NavQuery {
    enum class Kind : uint8_t { Path, Sample };
    Kind kind = Kind::Path;
    Vector3 from;              ///< the path's start, or the sampled point
    Vector3 to;                ///< the path's goal; unused for a sample
    float maxDistance = 0.0f;  ///< the sample's radius; unused for a path
};

/// Counts the questions the mesh answers while attached (`NavMesh::AttachQueryLog`), and keeps them once
/// `Keep` made room, so a benchmark can put the same questions to the bare mesh afterwards. Keeping never
/// allocates: past the room made, questions are counted (`dropped`) but not kept. Clear `queries`
/// between reads; its room stays.
struct NavQueryLog {
    uint64_t paths = 0;
    uint64_t samples = 0;
    uint64_t dropped = 0;  ///< questions not kept for want of room
    bool keep = false;
    std::vector<NavQuery> queries;

    /// Keeps the next questions, up to `capacity` of them at a time.
    void Keep(size_t capacity) {
        keep = true;
        queries.reserve(capacity);
    }

    void Record(const NavQuery& query) {
        ++(query.kind == NavQuery::Kind::Path ? paths : samples);
        if (!keep) {
            return;
        }
        if (queries.size() < queries.capacity()) {
            queries.push_back(query);
        } else {
            ++dropped;
        }
    }
};

}  // namespace Engine
