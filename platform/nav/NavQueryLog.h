#pragma once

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

/// Counts the questions the mesh answers while attached (`NavMesh::AttachQueryLog`), and keeps them
/// when `keep` is set, so a benchmark can put the same questions to the bare mesh afterwards. Reserve
/// `queries` up front and clear it between reads: recording then allocates nothing.
struct NavQueryLog {
    uint64_t paths = 0;
    uint64_t samples = 0;
    bool keep = false;
    std::vector<NavQuery> queries;

    void Record(const NavQuery& query) {
        ++(query.kind == NavQuery::Kind::Path ? paths : samples);
        if (keep) {
            queries.push_back(query);
        }
    }
};

}  // namespace Engine
