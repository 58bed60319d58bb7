// The route guide's search on the shipped route graph (Town2's ring road) and on a 32 x 32 street
// grid, against a bare breadth-first search over index arrays of the same graph (`ratio_to_raw`).
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "LevelBenchWorld.h"
#include "citylife/waypoints/WaypointBase.h"
#include "levelscript/guidance/WaypointRouteSearch.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Json.h"

namespace {

using MainProject::WaypointBase;

/// The same graph twice: as waypoints with active links, and as index arrays (links of i at
/// `first[i]` .. `first[i + 1]` in `next`).
struct Graph {
    std::vector<WaypointBase*> points;
    std::vector<int> first;
    std::vector<int> next;

    explicit Graph(const std::vector<std::vector<int>>& links) {
        Benchmarks::ResetLevelBenchWorld();
        for (size_t i = 0; i < links.size(); ++i) {
            points.push_back(&Engine::SceneObject::Create("point").AddComponent<WaypointBase>());
        }
        for (size_t i = 0; i < links.size(); ++i) {
            first.push_back(static_cast<int>(next.size()));
            for (int to : links[i]) {
                points[i]->AddActiveLink(points[static_cast<size_t>(to)]);
                next.push_back(to);
            }
        }
        first.push_back(static_cast<int>(next.size()));
    }
    ~Graph() {
        Engine::SceneManager::UnloadEverything();
        Engine::Lifecycle::ForgetAll();
    }
};

/// Breadth-first over the index arrays, first parent kept; the route written into `route`.
struct RawSearch {
    std::vector<int> parent;
    std::vector<int> queue;

    bool Find(const Graph& graph, int from, int to, std::vector<int>& route) {
        const size_t count = graph.first.size() - 1;
        parent.assign(count, -2);
        queue.clear();
        queue.push_back(from);
        parent[static_cast<size_t>(from)] = -1;
        bool found = from == to;
        for (size_t head = 0; !found && head < queue.size(); ++head) {
            const int at = queue[head];
            for (int l = graph.first[static_cast<size_t>(at)]; l < graph.first[static_cast<size_t>(at) + 1];
                 ++l) {
                const int n = graph.next[static_cast<size_t>(l)];
                if (parent[static_cast<size_t>(n)] != -2)
                    continue;
                parent[static_cast<size_t>(n)] = at;
                queue.push_back(n);
                if (n == to) {
                    found = true;
                    break;
                }
            }
        }
        route.clear();
        for (int at = found ? to : -1; at >= 0; at = parent[static_cast<size_t>(at)])
            route.push_back(at);
        return found;
    }
};

/// Town2's route guide: its waypoint children and their authored links, by scene id.
std::vector<std::vector<int>> ShippedRoute() {
    std::ifstream file(std::string(TOWNHOLD_CONTENT_DIR) + "/scenes/Town2.json");
    const Engine::Json scene = Engine::Json::parse(file, nullptr, false);
    std::vector<std::vector<int>> links;
    if (scene.is_discarded())
        return links;
    for (const Engine::Json& object : scene["objects"]) {
        if (object.value("name", "") != "GPSController")
            continue;
        std::map<int, int> index;
        for (const Engine::Json& child : object["children"])
            index[child["id"].get<int>()] = static_cast<int>(index.size());
        for (const Engine::Json& child : object["children"]) {
            std::vector<int>& out = links.emplace_back();
            for (const Engine::Json& id : child["components"][0]["linkedPoints"])
                out.push_back(index[id.get<int>()]);
        }
    }
    return links;
}

/// A side x side street grid, every crossing linked both ways to its four neighbours.
std::vector<std::vector<int>> Grid(int side) {
    std::vector<std::vector<int>> links(static_cast<size_t>(side * side));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            std::vector<int>& out = links[static_cast<size_t>(y * side + x)];
            if (x + 1 < side)
                out.push_back(y * side + x + 1);
            if (y + 1 < side)
                out.push_back((y + 1) * side + x);
            if (x > 0)
                out.push_back(y * side + x - 1);
            if (y > 0)
                out.push_back((y - 1) * side + x);
        }
    }
    return links;
}

template <class F>
double SecondsPerRun(int runs, F run) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
}

/// From the first waypoint to the one whose route is longest (the far side of the ring, the opposite
/// corner of the grid): the worst case of the search.
void RunRoute(benchmark::State& state, const std::vector<std::vector<int>>& links) {
    if (links.empty()) {
        state.SkipWithError("no route graph");
        return;
    }
    Graph graph(links);
    RawSearch raw;
    std::vector<int> rawRoute;
    int to = 0;
    size_t longest = 0;
    for (int t = 0; t < static_cast<int>(links.size()); ++t) {
        if (raw.Find(graph, 0, t, rawRoute) && rawRoute.size() > longest) {
            longest = rawRoute.size();
            to = t;
        }
    }
    MainProject::WaypointRouteSearch search;
    std::vector<WaypointBase*> route;
    WaypointBase& from = *graph.points[0];
    WaypointBase& target = *graph.points[static_cast<size_t>(to)];
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.Find(from, target, route));
    }
    const int runs = 2000;
    const double game =
        SecondsPerRun(runs, [&] { benchmark::DoNotOptimize(search.Find(from, target, route)); });
    const double bare =
        SecondsPerRun(runs, [&] { benchmark::DoNotOptimize(raw.Find(graph, 0, to, rawRoute)); });
    state.counters["waypoints"] = static_cast<double>(links.size());
    state.counters["route_length"] = static_cast<double>(route.size());
    state.counters["search_us"] = game * 1e6;
    state.counters["raw_us"] = bare * 1e6;
    state.counters["ratio_to_raw"] = bare > 0 ? game / bare : 0.0;
}

void BM_RouteShipped(benchmark::State& state) {
    RunRoute(state, ShippedRoute());
}
void BM_RouteGrid32(benchmark::State& state) {
    RunRoute(state, Grid(32));
}

}  // namespace

BENCHMARK(BM_RouteShipped);
BENCHMARK(BM_RouteGrid32);
