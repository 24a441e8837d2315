// Building the navmesh: each tile gets a Recast heightfield (floor cells plus
// the solid boxes as full-height unwalkable spans), is eroded by the agent
// radius and handed as layers to the Detour tile cache, which makes polygons.
#include <algorithm>
#include <cmath>

#include <recastnavigation/Recast.h>

#include "engine/nav/NavMeshDetail.h"

namespace engine {
namespace {

// Keeps Recast's error lines so a failed build can say why.
class NavBuildContext final : public rcContext {
  public:
    NavBuildContext() : rcContext(true) { enableTimer(false); }
    // Collects over all tiles of one build, joined by "; ", because BuildTiles shares a single
    // context between them.
    std::string errors;

  protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_ERROR) return;
        if (!errors.empty()) errors += "; ";
        errors.append(msg, static_cast<size_t>(len));
    }
};

// Recast objects must go back through Recast's own free functions; these deleters let
// BuildTileLayers return early at any step without leaking.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct LayerSetDeleter {
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

bool Finite(float v) {
    return std::isfinite(v);
}

// Calls fn(x, z) for each heightfield cell of a yawed rectangle: the cells
// whose centre lies inside it, grown by `grow` along its own axes.
template <class Fn>
void ForEachCell(const rcHeightfield& hf, const Vector3& center, const Vector2& half, float yawDeg,
                 float grow, Fn fn) {
    const float cs = hf.cs;
    const float a = yawDeg * math::kDeg2Rad, c = std::cos(a), s = std::sin(a);
    const float hx = half.x + grow, hz = half.y + grow;
    // Half extents of the upright rectangle around the yawed one: half sizes 2 by 1 at 90 degrees
    // give rx = 1, rz = 2. This only narrows the search; the test in the loop decides each cell.
    const float rx = std::abs(c) * hx + std::abs(s) * hz, rz = std::abs(s) * hx + std::abs(c) * hz;
    // Clamping to the grid lets callers pass shapes that miss this tile: the start then lies past
    // the end and the loops run zero times.
    const int x0 = std::max(0, static_cast<int>(std::floor((center.x - rx - hf.bmin[0]) / cs)));
    const int x1 = std::min(hf.width - 1, static_cast<int>(std::floor((center.x + rx - hf.bmin[0]) / cs)));
    const int z0 = std::max(0, static_cast<int>(std::floor((center.z - rz - hf.bmin[2]) / cs)));
    const int z1 = std::min(hf.height - 1, static_cast<int>(std::floor((center.z + rz - hf.bmin[2]) / cs)));
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            const float dx = hf.bmin[0] + (static_cast<float>(x) + 0.5f) * cs - center.x;
            const float dz = hf.bmin[2] + (static_cast<float>(z) + 0.5f) * cs - center.z;
            // Into the rectangle's frame: the inverse of a Transform's yaw.
            const float lx = dx * c - dz * s, lz = dx * s + dz * c;
            if (std::abs(lx) <= hx && std::abs(lz) <= hz) fn(x, z);
        }
}

// A flat floor is one span per cell; adding them directly is several times
// faster than clipping two huge triangles against every cell.
bool RasterizeFloor(rcContext* ctx, rcHeightfield& hf, const NavRect& r, int flagMergeThr) {
    // Height in cells above the heightfield's bottom. With 0.05 high cells and a floor 1 above the
    // bottom, h = 20 and the span runs from 20 to 21: smax is held above smin, so a floor exactly
    // on a cell boundary still gets a span one cell thick.
    const float h = (r.center.y - hf.bmin[1]) / hf.ch;
    const int smin = std::clamp(static_cast<int>(std::floor(h)), 0, RC_SPAN_MAX_HEIGHT - 1);
    const int smax = std::clamp(static_cast<int>(std::ceil(h)), smin + 1, RC_SPAN_MAX_HEIGHT);
    bool ok = true;
    ForEachCell(hf, r.center, r.halfSize, r.yaw, 0.0f, [&](int x, int z) {
        ok &= rcAddSpan(ctx, hf, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax),
                        RC_WALKABLE_AREA, flagMergeThr);
    });
    return ok;
}

// Marks every cell a box's footprint touches as solid from the bottom of the
// heightfield to the top: a closed solid, never a hollow shell an agent could
// find floor inside. Grown by half a cell's reach so a thin wall still covers
// every cell it crosses, and by the margin the polygons need (erosion adds the
// agent radius).
bool RasterizeBox(rcContext* ctx, rcHeightfield& hf, const NavBox& box, int flagMergeThr) {
    const float a = box.yaw * math::kDeg2Rad;
    // Half a cell's reach along the box's axes depends on the yaw: 0.5 cells at 0 degrees, about
    // 0.71 at 45. It turns ForEachCell's centre test into a test for touching the cell, so even a
    // box of zero size marks something.
    const float grow =
        hf.cs * (0.5f * (std::abs(std::cos(a)) + std::abs(std::sin(a))) + kObstacleMarginCells);
    const int top =
        std::min(RC_SPAN_MAX_HEIGHT, static_cast<int>(std::ceil((hf.bmax[1] - hf.bmin[1]) / hf.ch)));
    bool ok = true;
    ForEachCell(hf, box.center, box.halfSize, box.yaw, grow, [&](int x, int z) {
        ok &= rcAddSpan(ctx, hf, x, z, 0, static_cast<unsigned short>(top), RC_NULL_AREA, flagMergeThr);
    });
    return ok;
}

// Returns an empty string for usable input, else the reason. BuildTiles relies on these checks,
// for instance on there being at least one floor.
std::string CheckInput(const NavBuildInput& in) {
    constexpr float kFar = 100000;  // metres; beyond this float cells lose their precision
    if (in.floors.empty()) return "no walkable floor";
    // Written as a negated range so that NaN, which fails every comparison, is rejected too; the
    // next checks do the same.
    if (!(in.cellSize >= 0.02f && in.cellSize <= 2.0f)) return "cell size must be between 0.02 and 2";
    if (!(in.agentRadius >= 0 && in.agentRadius <= 10)) return "agent radius must be between 0 and 10";
    if (!(in.agentHeight > in.cellSize && in.agentHeight <= 20)) return "agent height is out of range";
    if (!(in.agentClimb >= 0 && in.agentClimb <= in.agentHeight)) return "agent climb is out of range";
    if (in.tileCells < 16 || in.tileCells > 200) return "tile size must be 16 to 200 cells";
    if (in.maxObstacles < 1 || in.maxObstacles > 65535) return "obstacle limit must be 1 to 65535";
    for (const NavRect& r : in.floors) {
        if (!Finite(r.center.x) || !Finite(r.center.y) || !Finite(r.center.z) || !Finite(r.yaw) ||
            !(r.halfSize.x > 0) || !(r.halfSize.y > 0) || !Finite(r.halfSize.x) || !Finite(r.halfSize.y))
            return "a floor rectangle is empty or not a number";
        // The sum of both half sizes is at least the rectangle's reach along either axis at any
        // yaw, so no trigonometry is needed.
        if (std::abs(r.center.x) + r.halfSize.x + r.halfSize.y > kFar ||
            std::abs(r.center.z) + r.halfSize.x + r.halfSize.y > kFar || std::abs(r.center.y) > kFar)
            return "a floor rectangle is too large or too far out";
    }
    // Zero half sizes pass, since rasterizing widens every box. The height is not checked because
    // nothing reads it.
    for (const NavBox& b : in.obstacles) {
        if (!Finite(b.center.x) || !Finite(b.center.z) || !Finite(b.yaw) || !Finite(b.halfSize.x) ||
            !Finite(b.halfSize.y) || b.halfSize.x < 0 || b.halfSize.y < 0)
            return "an obstacle box is not a number";
    }
    return {};
}

// Smallest power of two not below v: 24 gives 32, and anything up to 1 gives 1.
int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}
// Rounds up for values between powers of two; for 32 it gives 5.
int Log2(int v) {
    int r = 0;
    while ((1 << r) < v) ++r;
    return r;
}

// Settings shared by all tiles. BuildTileLayers copies rc and fills in the bounds of its own tile,
// so rc's bounds stay unset here.
struct TileConfig {
    rcConfig rc{};
    float bmin[3]{}, bmax[3]{};  // the whole mesh
};

// Takes one tile from rectangles to compressed layers in the cache: solid spans, then open space,
// erosion, and a split into layers. It makes no polygons; BuildTiles asks the cache for those
// afterwards.
bool BuildTileLayers(NavBuildContext& ctx, const TileConfig& tc, const NavBuildInput& in, int tx, int ty,
                     dtTileCache& cache, NavCopyCompressor& comp) {
    rcConfig cfg = tc.rc;
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // The tile is widened by the border on every side so that erosion sees floor edges and boxes
    // just outside it. With 48 cells of 0.1 and a border of 6, tile 1 covers 4.2 to 10.2 from the
    // mesh's corner instead of 4.8 to 9.6.
    cfg.bmin[0] = tc.bmin[0] + static_cast<float>(tx) * tileWorld - border;
    cfg.bmin[1] = tc.bmin[1];
    cfg.bmin[2] = tc.bmin[2] + static_cast<float>(ty) * tileWorld - border;
    cfg.bmax[0] = tc.bmin[0] + static_cast<float>(tx + 1) * tileWorld + border;
    cfg.bmax[1] = tc.bmax[1];
    cfg.bmax[2] = tc.bmin[2] + static_cast<float>(ty + 1) * tileWorld + border;

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    for (const NavRect& r : in.floors)
        if (!RasterizeFloor(&ctx, *hf, r, cfg.walkableClimb)) return false;
    // Boxes must come after the floors. When spans merge, Recast keeps the walkable area if the
    // tops lie within the climb threshold; a box's top is far above any floor, so the merged span
    // stays solid. In the reverse order the floor's span would first take on the box's top and
    // turn the whole column walkable.
    for (const NavBox& b : in.obstacles)
        if (!RasterizeBox(&ctx, *hf, b, cfg.walkableClimb)) return false;

    // Floors are flat and boxes unwalkable, so ledges and low-hanging tops need
    // no filter: a floor edge or a step too high has no neighbour, and erosion
    // keeps agents a radius away from it anyway.
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
        return false;
    // The compact form holds all that later steps need, so the larger heightfield is freed before
    // they allocate.
    hf.reset();
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;

    // Floors above one another in the same tile end up in separate flat layers. A tile without any
    // floor yields none, which is a success, not an error.
    std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> lset(rcAllocHeightfieldLayerSet());
    if (!lset || !rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *lset))
        return false;

    for (int i = 0; i < lset->nlayers; ++i) {
        const rcHeightfieldLayer& layer = lset->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        // Tells apart layers stacked at the same tx and ty.
        header.tlayer = i;
        std::copy(layer.bmin, layer.bmin + 3, header.bmin);
        std::copy(layer.bmax, layer.bmax + 3, header.bmax);
        // The casts to a byte cannot overflow: BuildTiles refuses tiles wider than 255 cells,
        // border included.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(
                dtBuildTileCacheLayer(&comp, &header, layer.heights, layer.areas, layer.cons, &data, &size)))
            return false;
        // With this flag the cache owns data once the call succeeds and frees it with the tile. On
        // failure it still belongs to this function, hence the dtFree.
        if (dtStatusFailed(cache.addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            ctx.errors += "too many floor layers in one tile";
            return false;
        }
    }
    return true;
}

}  // namespace

NavMesh::NavMesh() : detail_(std::make_unique<Detail>()) {}

// Runs before the members are destroyed, so the allocator and compressor in detail_ still exist
// while the cache is being freed.
NavMesh::~NavMesh() {
    Clear();
}

// Safe to repeat, as the pointers are nulled. The query goes first because it points into the
// navmesh. detail_ itself stays, ready for the next build, and so does settings_.
void NavMesh::Clear() {
    if (query_) dtFreeNavMeshQuery(query_);
    if (cache_) dtFreeTileCache(cache_);
    if (nav_) dtFreeNavMesh(nav_);
    query_ = nullptr;
    cache_ = nullptr;
    nav_ = nullptr;
    obstacles_.clear();
    freeSlots_.clear();
    livePieces_ = 0;
    detail_->removals.clear();
    detail_->additions.clear();
    // Changes the version even when no new mesh follows, so anyone comparing versions notices that
    // the old polygons are gone.
    ++version_;
}

bool NavMesh::Build(const NavBuildInput& input, std::string* error) {
    Clear();
    std::string why = CheckInput(input);
    // BuildTiles may fail without giving a reason, and only then does the general message apply.
    if (why.empty() && !BuildTiles(input, why) && why.empty()) why = "Recast could not build the mesh";
    if (!why.empty()) {
        // A failed build can leave the cache, navmesh or query allocated; clearing again frees
        // them and makes IsBuilt() false.
        Clear();
        if (error) *error = "navmesh: " + why;
        return false;
    }
    // Stored only on success; until then BuildTiles works from its argument, not from settings_.
    settings_ = input;
    ++version_;
    return true;
}

// Works out the bounds and tile grid, sets up the cache and navmesh, then fills them tile by tile.
// On failure it returns at once and leaves the cleaning up to Build.
bool NavMesh::BuildTiles(const NavBuildInput& in, std::string& error) {
    auto fail = [&error](std::string why) {
        error = std::move(why);
        return false;
    };
    TileConfig tc;
    float minY = 1e30f, maxY = -1e30f;
    float bmin[2] = {1e30f, 1e30f}, bmax[2] = {-1e30f, -1e30f};
    for (const NavRect& r : in.floors) {
        const float a = r.yaw * math::kDeg2Rad, c = std::abs(std::cos(a)), sn = std::abs(std::sin(a));
        const float rx = c * r.halfSize.x + sn * r.halfSize.y, rz = sn * r.halfSize.x + c * r.halfSize.y;
        bmin[0] = std::min(bmin[0], r.center.x - rx);
        bmax[0] = std::max(bmax[0], r.center.x + rx);
        bmin[1] = std::min(bmin[1], r.center.z - rz);
        bmax[1] = std::max(bmax[1], r.center.z + rz);
        minY = std::min(minY, r.center.y);
        maxY = std::max(maxY, r.center.y);
    }
    const float cs = in.cellSize, ch = in.cellSize * 0.5f;
    tc.bmin[0] = bmin[0];
    // Leaves a margin of 1 below the lowest floor, and the agent's height plus 1 above the
    // highest, so every floor has headroom inside the heightfield.
    tc.bmin[1] = minY - 1.0f;
    tc.bmin[2] = bmin[1];
    tc.bmax[0] = bmax[0];
    tc.bmax[1] = maxY + in.agentHeight + 1.0f;
    tc.bmax[2] = bmax[1];
    // Span heights have a limited number of bits, and a smaller cell size uses them up sooner.
    if ((tc.bmax[1] - tc.bmin[1]) / ch >= static_cast<float>(RC_SPAN_MAX_HEIGHT))
        return fail("the floors are too far apart in height for this cell size");
    int gw = 0, gh = 0;
    rcCalcGridSize(tc.bmin, tc.bmax, cs, &gw, &gh);
    if (gw > 20000 || gh > 20000) return fail("the floor is too large for this cell size");
    // Tiles as even as the floor allows, no wider than asked: every tile pays
    // for a border, so fewer, fuller tiles build faster.
    const int tw = (gw + in.tileCells - 1) / in.tileCells, th = (gh + in.tileCells - 1) / in.tileCells;
    // For 100 by 60 cells and at most 48 per tile, tw = 3 and th = 2, so ts = max(34, 30) = 34.
    // One size serves both axes.
    const int ts = std::max((gw + tw - 1) / tw, (gh + th - 1) / th);
    constexpr int kLayersPerTile = 4;
    const int tileBits = Log2(NextPow2(tw * th * kLayersPerTile));
    if (tileBits > 14) return fail("the floor is too large for this cell size");
    // Tile and polygon index share 22 bits of a 32-bit reference, leaving Detour the 10 it
    // requires for its salt. Six tiles of four layers need 24 slots, so 5 tile bits and 17 polygon
    // bits; at the limit of 14, each tile still has 256 polygons.
    const int polyBits = 22 - tileBits;

    rcConfig& cfg = tc.rc;
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = 45.0f;
    // Height rounds up and climb rounds down, so rounding never lets an agent through a lower gap
    // or up a higher step than asked for.
    cfg.walkableHeight = static_cast<int>(std::ceil(in.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(in.agentClimb / ch));
    // Rounds up to keep the full clearance; the small subtraction stops a quotient such as
    // 3.0000002 from becoming 4 cells.
    cfg.walkableRadius = static_cast<int>(std::ceil(in.agentRadius / cs - 1e-4f));
    cfg.maxSimplificationError = 1.3f;  // cells
    cfg.tileSize = ts;
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = ts + cfg.borderSize * 2;
    cfg.height = ts + cfg.borderSize * 2;
    if (cfg.width > 255) return fail("tile size plus agent radius is over 255 cells");

    dtTileCacheParams tcp{};
    std::copy(tc.bmin, tc.bmin + 3, tcp.orig);
    tcp.cs = cs;
    tcp.ch = ch;
    tcp.width = ts;
    tcp.height = ts;
    // The cache takes these three in world units, whereas rcConfig above holds them in cells.
    tcp.walkableHeight = in.agentHeight;
    tcp.walkableRadius = in.agentRadius;
    tcp.walkableClimb = in.agentClimb;
    tcp.maxSimplificationError = cfg.maxSimplificationError;
    tcp.maxTiles = tw * th * kLayersPerTile;
    tcp.maxObstacles = in.maxObstacles;
    cache_ = dtAllocTileCache();
    // The cache keeps pointers to these helpers, so they must outlive it; Clear frees the cache
    // but leaves detail_ alone.
    if (!cache_ ||
        dtStatusFailed(cache_->init(&tcp, &detail_->alloc, &detail_->compressor, &detail_->process)))
        return fail("cannot set up the tile cache");

    dtNavMeshParams np{};
    // Origin and tile size must match the cache's, or its tiles would land in the wrong place.
    std::copy(tc.bmin, tc.bmin + 3, np.orig);
    np.tileWidth = static_cast<float>(ts) * cs;
    np.tileHeight = static_cast<float>(ts) * cs;
    np.maxTiles = 1 << tileBits;
    np.maxPolys = 1 << polyBits;
    nav_ = dtAllocNavMesh();
    if (!nav_ || dtStatusFailed(nav_->init(&np))) return fail("cannot set up the navmesh");

    NavBuildContext ctx;
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            if (!BuildTileLayers(ctx, tc, in, x, y, *cache_, detail_->compressor))
                return fail(ctx.errors.empty() ? "cannot build a tile" : ctx.errors);
            // Reads the layers just added for this tile, so it has to follow BuildTileLayers.
            if (dtStatusFailed(cache_->buildNavMeshTilesAt(x, y, nav_)))
                return fail("cannot make the polygons of a tile");
        }

    // Created last because IsBuilt() looks only at query_.
    query_ = dtAllocNavMeshQuery();
    if (!query_ || dtStatusFailed(query_->init(nav_, 4096))) return fail("cannot set up path queries");
    detail_->filter.setIncludeFlags(kNavFlagWalk);
    detail_->filter.setExcludeFlags(0);
    // Buffers FindPath reuses for each query, sized for the limits it passes to Detour; a corner
    // takes three floats.
    detail_->polys.resize(kMaxPathPolys);
    detail_->straight.resize(kMaxCorners * 3);
    // SplitIntoPieces sizes obstacle pieces from this, and the bounds below serve the wide search
    // in NearestPoly and the height of run-time obstacles.
    detail_->tileWorld = np.tileWidth;
    boundsMin_ = Vector3(tc.bmin[0], tc.bmin[1], tc.bmin[2]);
    boundsMax_ = Vector3(tc.bmax[0], tc.bmax[1], tc.bmax[2]);
    return true;
}

}  // namespace engine
