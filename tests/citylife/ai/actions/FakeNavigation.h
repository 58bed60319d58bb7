#pragma once

#include <functional>
#include <vector>

#include "citylife/ai/movement/INavigationQueries.h"
#include "platform/nav/NavMesh.h"

namespace Testing {

/// Stands in for the navigation mesh while it lives: every path is a straight line to the goal (or to where
/// `pathEnd` says), and
/// a sample hits where `sampleHits` says (nowhere without it). Counts the questions asked.
class FakeNavigation : public MainProject::INavigationQueries {
public:
    FakeNavigation() { INavigationQueries::Override(this); }
    ~FakeNavigation() override { INavigationQueries::Override(nullptr); }

    bool CalculatePath(Engine::Vector3 from, Engine::Vector3 to, Engine::NavMeshPath& path) override {
        ++pathQueries;
        lastPathGoal = to;
        path.Assign(std::vector<Engine::Vector3>{from, pathEnd ? pathEnd(to) : to});
        return true;
    }
    bool SamplePosition(Engine::Vector3 point, Engine::NavMeshHit& hit, float maxDistance) override {
        samples.push_back({point, maxDistance});
        hit = Engine::NavMeshHit{};
        hit.Position = point;
        hit.Hit = sampleHits && sampleHits(point, maxDistance);
        return hit.Hit;
    }

    struct Sample {
        Engine::Vector3 point;
        float radius;
    };
    std::function<bool(Engine::Vector3, float)> sampleHits;
    /// Where a path to the goal ends, for goals out of reach; the goal itself without it.
    std::function<Engine::Vector3(Engine::Vector3)> pathEnd;
    int pathQueries = 0;
    Engine::Vector3 lastPathGoal;  ///< where the last path was asked to
    std::vector<Sample> samples;
};

}  // namespace Testing
