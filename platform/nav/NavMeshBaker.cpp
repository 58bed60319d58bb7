/*
 * Turns static world triangles into one Detour tile: Recast voxelises them, filters out ground the
 * agent cannot use and traces polygons around the rest. Bake checks the geometry and the settings
 * before it calls Config, which reads the first vertex and divides by the cell sizes. It then
 * checks the grid size before BuildPolygons allocates that grid, and packs the returned polygon
 * and detail meshes into Detour's format. No state is kept between calls, and a failed stage is
 * logged and ends in null.
 */
#include "platform/nav/NavMeshBaker.h"

#include <recastnavigation/DetourNavMeshBuilder.h>

#include <cmath>
#include <vector>

#include "platform/core/Log.h"

namespace Engine {
namespace {

// At the default cell size of 0.2 this lets a square level be about 819 units on a side.
constexpr int MAX_GRID_CELLS = 4096 * 4096;  // keeps a mistaken cell size from eating the memory
constexpr int VERTS_PER_POLY = NavMeshBaker::VERTS_PER_POLY;
constexpr unsigned short WALKABLE_FLAG = NavMeshBaker::WALKABLE_FLAG;

bool SettingsValid(const NavMeshSettings& s) {
    // Each test states what must hold, so a NaN field compares false and is refused.
    return s.AgentRadius > 0.0f && s.AgentHeight > 0.0f && s.AgentMaxClimb >= 0.0f &&
           s.AgentMaxSlope >= 0.0f && s.AgentMaxSlope <= 90.0f && s.CellSize > 0.0f && s.CellHeight > 0.0f;
}

}  // namespace

rcConfig NavMeshBaker::Config(const NavGeometry& geometry, const NavMeshSettings& s) {
    rcConfig config{};
    config.cs = s.CellSize;
    config.ch = s.CellHeight;
    config.walkableSlopeAngle = s.AgentMaxSlope;
    // Height and radius round up and climb rounds down, so rounding errs toward a bigger agent
    // that climbs less. By default a height of 2.0 gives 10 cells, a climb of 0.4 gives 2, and a
    // radius of 0.5 makes 2.5 cells, rounded to 3.
    config.walkableHeight = static_cast<int>(std::ceil(s.AgentHeight / s.CellHeight));
    config.walkableClimb = static_cast<int>(std::floor(s.AgentMaxClimb / s.CellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(s.AgentRadius / s.CellSize));
    config.maxEdgeLen = static_cast<int>(12.0f / s.CellSize);
    config.maxSimplificationError = 1.3f;
    // Areas are in cells, so their world size follows the cell size: at 0.2, 64 cells cover 2.56
    // square units and 400 cover 16.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = VERTS_PER_POLY;
    config.detailSampleDist = 6.0f * s.CellSize;
    config.detailSampleMaxError = s.CellHeight;
    rcCalcBounds(geometry.Vertices.data(), geometry.VertexCount(), config.bmin, config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

namespace {

/// Rasterising keeps only a box's faces, so the ground it stands on stays walkable inside it, a floor no
/// walker can reach. Everything within an upright box's footprint from its bottom to a cell below its top
/// is taken out; its roof, and the top of a box used as ground, stay walkable.
void MarkSolidInsides(rcContext& context, const NavGeometry& geometry, const rcConfig& config,
                      rcCompactHeightfield& compact) {
    for (const NavSolidBox& box : geometry.SolidBoxes) {
        // With a cell height of 0.2, a box from 0 to 1 is cleared only up to 0.8, which leaves its
        // roof at 1 above the range.
        rcMarkConvexPolyArea(&context, box.Footprint.data(), 4, box.Bottom, box.Top - config.ch, RC_NULL_AREA,
                             compact);
    }
}

/// Recast's steps up to the detail mesh; false at the first step that fails or leaves nothing walkable.
bool BuildPolygons(const NavGeometry& geometry, const rcConfig& config, NavPtr<rcPolyMesh>& polyMesh,
                   NavPtr<rcPolyMeshDetail>& detailMesh) {
    rcContext context(false);
    NavPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin,
                                       config.bmax, config.cs, config.ch)) {
        return false;
    }
    // Triangles start unwalkable and the marking changes only those within the slope limit. Steep
    // ones are still rasterised, so they stand as obstacles.
    std::vector<unsigned char> areas(static_cast<size_t>(geometry.TriangleCount()), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, geometry.Vertices.data(),
                            geometry.VertexCount(), geometry.Indices.data(), geometry.TriangleCount(),
                            areas.data());
    if (!rcRasterizeTriangles(&context, geometry.Vertices.data(), geometry.VertexCount(),
                              geometry.Indices.data(), areas.data(), geometry.TriangleCount(), *solid,
                              config.walkableClimb)) {
        return false;
    }
    // This filter must come first: it makes low obstacles walkable when they are within climb of
    // the ground below, and run later it could bring back spans the ledge and headroom filters had
    // removed.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    NavPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact) ||
        !rcErodeWalkableArea(&context, config.walkableRadius, *compact)) {
        return false;
    }
    // Done after the erosion, so the cleared spans are not widened by the agent's radius, and
    // before the regions, which are grown only from spans still walkable.
    MarkSolidInsides(context, geometry, config, *compact);
    if (!rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea)) {
        return false;
    }
    solid.reset();

    NavPtr<rcContourSet> contours(rcAllocContourSet());
    polyMesh.reset(rcAllocPolyMesh());
    detailMesh.reset(rcAllocPolyMeshDetail());
    if (!contours || !polyMesh || !detailMesh ||
        !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polyMesh) ||
        !rcBuildPolyMeshDetail(&context, *polyMesh, *compact, config.detailSampleDist,
                               config.detailSampleMaxError, *detailMesh)) {
        return false;
    }
    // Detour addresses vertices with 16 bits and needs at least one polygon.
    return polyMesh->npolys > 0 && polyMesh->nverts < 0xffff;
}

}  // namespace

std::unique_ptr<BakedNavMesh> NavMeshBaker::Bake(const NavGeometry& geometry,
                                                 const NavMeshSettings& settings) {
    if (geometry.TriangleCount() == 0) {
        Log::Error(
            "[Navigation] no static geometry to bake (enabled Box or Mesh colliders without a body on active "
            "objects); there is no navigation mesh");
        return nullptr;
    }
    if (!SettingsValid(settings)) {
        Log::Error(
            "[Navigation] agent radius, height and cell sizes must be above 0, climb at least 0 and slope "
            "0..90 "
            "degrees; there is no navigation mesh");
        return nullptr;
    }
    const rcConfig config = Config(geometry, settings);
    // Counted from the bounds themselves: a far-flung object makes an extent whose whole-number cell
    // count no longer fits, and a NaN position makes none at all.
    const double cells = (static_cast<double>(config.bmax[0]) - config.bmin[0]) / config.cs *
                         ((static_cast<double>(config.bmax[2]) - config.bmin[2]) / config.cs);
    // The negated comparison also catches NaN, which fails every ordering. The second test covers
    // the rounded grid Recast will really use, multiplied in 64 bits so the product cannot
    // overflow.
    if (!(cells <= MAX_GRID_CELLS) || static_cast<long long>(config.width) * config.height > MAX_GRID_CELLS) {
        Log::Error("[Navigation] the level is too large for the cell size; there is no navigation mesh");
        return nullptr;
    }
    NavPtr<rcPolyMesh> polyMesh;
    NavPtr<rcPolyMeshDetail> detailMesh;
    if (!BuildPolygons(geometry, config, polyMesh, detailMesh)) {
        Log::Error(
            "[Navigation] the static geometry has no walkable ground for these agent settings; there is no "
            "navigation mesh");
        return nullptr;
    }
    // Recast leaves the polygon flags for the caller to fill, and a Detour filter passes only
    // polygons that share a flag with it, so one left at 0 could never be walked on.
    for (int i = 0; i < polyMesh->npolys; ++i) {
        polyMesh->flags[i] = WALKABLE_FLAG;
    }

    dtNavMeshCreateParams params{};
    params.verts = polyMesh->verts;
    params.vertCount = polyMesh->nverts;
    params.polys = polyMesh->polys;
    params.polyAreas = polyMesh->areas;
    params.polyFlags = polyMesh->flags;
    params.polyCount = polyMesh->npolys;
    params.nvp = polyMesh->nvp;
    params.detailMeshes = detailMesh->meshes;
    params.detailVerts = detailMesh->verts;
    params.detailVertsCount = detailMesh->nverts;
    params.detailTris = detailMesh->tris;
    params.detailTriCount = detailMesh->ntris;
    // Detour takes these three in world units, unlike the cell counts in config, so they come from
    // the settings unrounded.
    params.walkableHeight = settings.AgentHeight;
    params.walkableRadius = settings.AgentRadius;
    params.walkableClimb = settings.AgentMaxClimb;
    rcVcopy(params.bmin, polyMesh->bmin);
    rcVcopy(params.bmax, polyMesh->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;

    unsigned char* rawData = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &rawData, &size)) {
        Log::Error("[Navigation] Detour refused the baked polygons; there is no navigation mesh");
        return nullptr;
    }
    // The buffer goes straight into an owner that frees it with dtFree, matching how Detour
    // allocated it.
    std::unique_ptr<BakedNavMesh> baked =
        BakedNavMesh::FromTileData(NavPtr<unsigned char>(rawData), size, settings);
    if (!baked) {
        Log::Error("[Navigation] Detour could not load the baked tile; there is no navigation mesh");
    }
    return baked;
}

}  // namespace Engine
