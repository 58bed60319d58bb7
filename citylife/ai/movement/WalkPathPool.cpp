#include "citylife/ai/movement/WalkPathPool.h"

#include <memory>
#include <vector>

namespace MainProject {
namespace {

/// Room a new path gets for its corners: town walks turn a handful of times, so the storage is never
/// outgrown later, mid-play.
constexpr size_t RESERVED_CORNERS = 32;

/// Paths not on loan. Only grows, to the most walks ever under way at once; never destroyed, so a walk
/// that outlives the others at exit can still give its path back.
std::vector<std::unique_ptr<Engine::NavMeshPath>>& FreePaths() {
    static auto* paths = new std::vector<std::unique_ptr<Engine::NavMeshPath>>();
    return *paths;
}

}  // namespace

WalkPathPool::Lease::Lease() {
    auto& free = FreePaths();
    if (free.empty()) {
        free.push_back(std::make_unique<Engine::NavMeshPath>());
        free.back()->Reserve(RESERVED_CORNERS);
    }
    path = free.back().release();
    free.pop_back();
    path->Clear();
}

WalkPathPool::Lease::~Lease() {
    FreePaths().emplace_back(path);
}

}  // namespace MainProject
