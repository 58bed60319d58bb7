#pragma once

namespace Engine {

/// The walker the navigation mesh is baked for, and the grain of the bake.
struct NavMeshSettings {
    float AgentRadius = 0.5f;     ///< walkers keep this far from walls, world units, > 0
    float AgentHeight = 2.0f;     ///< headroom a walker needs, world units, > 0
    float AgentMaxClimb = 0.4f;   ///< tallest step walked up or down, world units, >= 0
    float AgentMaxSlope = 45.0f;  ///< steepest walkable ground, degrees, 0..90
    float CellSize = 0.2f;        ///< horizontal grain of the bake, world units, > 0
    float CellHeight = 0.2f;      ///< vertical grain of the bake, world units, > 0

    template <class V>
    void VisitFields(V& visit) {
        visit("AgentRadius", AgentRadius);
        visit("AgentHeight", AgentHeight);
        visit("AgentMaxClimb", AgentMaxClimb);
        visit("AgentMaxSlope", AgentMaxSlope);
        visit("CellSize", CellSize);
        visit("CellHeight", CellHeight);
    }
};

}  // namespace Engine
