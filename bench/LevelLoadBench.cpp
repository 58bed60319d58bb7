// Loading the largest shipped level: its scene file read and built into objects, then its navigation mesh
// baked with the level's own settings, beside Recast and Detour alone doing the same bake of the same
// triangles (heightfield to the tile data of `dtCreateNavMeshData`). `load_to_raw` is the first over the
// second; `polys` and `raw_polys` show both bakes made the same mesh.
#include <benchmark/benchmark.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "LevelBenchWorld.h"
#include "frame/Game.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBaker.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavPointers.h"

namespace {

using Clock = std::chrono::steady_clock;

// A full run averages this many loads and as many raw bakes; a smoke run does one of each.
constexpr int LOADS = 5;

/// The shipped level whose scene file is largest among those that bake a mesh, or in a smoke run the
/// smallest; empty without one.
std::string PickLevel(bool smallest) {
    std::string picked;
    std::uintmax_t pickedSize = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TOWNHOLD_CONTENT_DIR "/scenes")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A plain text search for the quoted type name, which tells whether the scene bakes a mesh
        // without parsing its JSON.
        if (text.find("\"NavMeshSurface\"") == std::string::npos) {
            continue;
        }
        const std::uintmax_t size = text.size();
        // The first candidate is taken whatever its size. The comparison is strict, so for sizes
        // 300, 500 and 500 the largest is the first 500 met, and directory order decides between
        // equals.
        if (picked.empty() || (smallest ? size < pickedSize : size > pickedSize)) {
            picked = entry.path().stem().string();
            pickedSize = size;
        }
    }
    return picked;
}

// Sums over all tile slots, since a slot may be empty: one without a header adds nothing, and a
// null mesh gives 0.
int PolygonCount(const dtNavMesh* mesh) {
    int polys = 0;
    for (int i = 0; mesh != nullptr && i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        polys += tile != nullptr && tile->header != nullptr ? tile->header->polyCount : 0;
    }
    return polys;
}

/// Recast's steps and the tile data, straight on the library with the game's configuration: the same
/// filters, the same solid-box insides taken out, the same region, contour and detail settings.
/// Returns the polygons of the tile, 0 when a step failed.
int RawBake(const Engine::NavGeometry& geometry, const Engine::NavMeshSettings& settings) {
    // Taken from the game's own baker, so both bakes share cell sizes and limits and their polygon
    // counts can be compared.
    const rcConfig config = Engine::NavMeshBaker::Config(geometry, settings);
    // False turns off Recast's logging and timers, which keeps their cost out of the raw time.
    rcContext context(false);
    Engine::NavPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax,
                             config.cs, config.ch)) {
        return 0;
    }
    // Triangles start as unwalkable and the marking call changes those within the slope limit.
    // Steeper ones keep RC_NULL_AREA but are still rasterized, so they block the way.
    std::vector<unsigned char> areas(static_cast<size_t>(geometry.TriangleCount()), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, geometry.Vertices.data(),
                            geometry.VertexCount(), geometry.Indices.data(), geometry.TriangleCount(),
                            areas.data());
    if (!rcRasterizeTriangles(&context, geometry.Vertices.data(), geometry.VertexCount(),
                              geometry.Indices.data(), areas.data(), geometry.TriangleCount(), *solid,
                              config.walkableClimb)) {
        return 0;
    }
    // This filter makes some spans walkable, while the next two make spans unwalkable. Run later,
    // it could bring back spans that they had ruled out.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);
    Engine::NavPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact) ||
        !rcErodeWalkableArea(&context, config.walkableRadius, *compact)) {
        return 0;
    }
    // Comes after the erosion, so the agent radius is not added around these boxes. The volume
    // ends one cell below the top, which leaves the top surface walkable: with a top of 2.0 and a
    // cell height of 0.2 it stops at 1.8.
    for (const Engine::NavSolidBox& box : geometry.SolidBoxes) {
        rcMarkConvexPolyArea(&context, box.Footprint.data(), 4, box.Bottom, box.Top - config.ch, RC_NULL_AREA,
                             *compact);
    }
    // The regions are grown from the distance field, so it has to be built first. The border size
    // is 0 because the whole mesh is a single tile.
    if (!rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea)) {
        return 0;
    }
    // The compact heightfield holds all that the later steps need, so the solid one's memory is
    // released early.
    solid.reset();
    Engine::NavPtr<rcContourSet> contours(rcAllocContourSet());
    Engine::NavPtr<rcPolyMesh> polyMesh(rcAllocPolyMesh());
    Engine::NavPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    // Each step reads the result of the one before, and the chain stops at the first failure.
    if (!rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polyMesh) ||
        !rcBuildPolyMeshDetail(&context, *polyMesh, *compact, config.detailSampleDist,
                               config.detailSampleMaxError, *detail)) {
        return 0;
    }
    // rcBuildPolyMesh leaves the flags at zero, and Detour's default query filter passes over
    // polygons without a flag.
    for (int i = 0; i < polyMesh->npolys; ++i) {
        polyMesh->flags[i] = Engine::NavMeshBaker::WALKABLE_FLAG;
    }
    // Zeroed, so the fields not set below, such as the off-mesh connections and the tile's
    // coordinates, stay empty or 0.
    dtNavMeshCreateParams params{};
    params.verts = polyMesh->verts;
    params.vertCount = polyMesh->nverts;
    params.polys = polyMesh->polys;
    params.polyAreas = polyMesh->areas;
    params.polyFlags = polyMesh->flags;
    params.polyCount = polyMesh->npolys;
    params.nvp = polyMesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour wants these three in world units, so they come from the settings; the config holds
    // them as cell counts. A height of 2.0 at a cell height of 0.2 would be 10 there.
    params.walkableHeight = settings.AgentHeight;
    params.walkableRadius = settings.AgentRadius;
    params.walkableClimb = settings.AgentMaxClimb;
    rcVcopy(params.bmin, polyMesh->bmin);
    rcVcopy(params.bmax, polyMesh->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        return 0;
    }
    // Detour allocated the tile data and leaves it to the caller. It was built for its cost alone,
    // so it is released at once with the matching dtFree.
    dtFree(data);
    return polyMesh->npolys;
}

// Emptying the asset cache makes every load read and parse its files again; otherwise later loads
// could reuse the first one's templates.
void FreshWorld() {
    Game::Reset();
    Benchmarks::ResetLevelBenchWorld();
    Engine::Content::SetRoot(TOWNHOLD_CONTENT_DIR);
    Engine::AssetDatabase::Clear();
    Engine::InstallSceneFiles();
}

double Seconds(Clock::duration spent) {
    return std::chrono::duration<double>(spent).count();
}

void LevelLoadAndBake(benchmark::State& state) {
    const bool smoke = Benchmarks::IsSmokeRun();
    const std::string level = PickLevel(smoke);
    const int loads = smoke ? 1 : LOADS;
    Clock::duration game{};
    Engine::NavGeometry geometry;
    Engine::NavMeshSettings settings;
    int polys = 0;
    bool loaded = true;
    for (auto _ : state) {
        // The benchmark is registered for one iteration, so this inner loop does the repeating.
        // The first failure ends it.
        for (int i = 0; i < loads && loaded; ++i) {
            FreshWorld();
            // The scene read from its file and built (templates parsed afresh too), then the bake its
            // surface asks for.
            const Clock::time_point begin = Clock::now();
            loaded = Engine::SceneManager::LoadScene(level);
            const auto* surface = Engine::Find::FirstObjectOfType<Engine::NavMeshSurface>(true);
            // Short-circuits, so a failed load or a scene without a surface never reaches the bake
            // or the null pointer.
            loaded = loaded && surface != nullptr && Engine::NavMesh::Build(surface->Settings);
            game += Clock::now() - begin;
            // Done once and after the clock was read, so it costs no measured time. Settings and
            // geometry are copied because the next FreshWorld drops the scene that holds the
            // surface.
            if (loaded && i == 0) {
                settings = surface->Settings;
                geometry = Engine::NavGeometry::CollectStatic();
                polys = PolygonCount(Engine::NavMesh::DetourMesh());
            }
        }
        // Reports the mean of one load, which the manual timing takes in place of the loop's own
        // time.
        state.SetIterationTime(Seconds(game) / loads);
    }
    // Drops the last loaded level before the raw bakes, which work from the copied geometry and
    // settings.
    FreshWorld();
    if (!loaded) {
        state.SkipWithError(("the level " + level + " did not load and bake").c_str());
        return;
    }
    int rawPolys = 0;
    const Clock::time_point begin = Clock::now();
    for (int i = 0; i < loads; ++i) {
        // Every round bakes the same input, so keeping the last count is enough.
        rawPolys = RawBake(geometry, settings);
    }
    const double raw = Seconds(Clock::now() - begin) / loads;
    const double load = Seconds(game) / loads;
    state.counters["load_ms"] = load * 1e3;
    state.counters["raw_ms"] = raw * 1e3;
    // A load of 300 ms beside a raw bake of 200 ms gives 1.5; everything above 1 is time beyond
    // the bare bake.
    state.counters["load_to_raw"] = raw > 0.0 ? load / raw : 0.0;
    state.counters["triangles"] = geometry.TriangleCount();
    state.counters["polys"] = polys;
    state.counters["raw_polys"] = rawPolys;
    state.SetLabel(level);
}
BENCHMARK(LevelLoadAndBake)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
