#pragma once
// A walkable floor for robots: a Recast navmesh built from floor rectangles
// and solid boxes, kept in a Detour tile cache so box obstacles can come and
// go at run time, with the path queries the agents need.
//
// Everything is in world units on a y-up floor. Yaw is in degrees about +y,
// the same angle as a Transform's Euler y.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;

namespace engine {

// A walkable, flat floor rectangle at height center.y.
struct NavRect {
    Vector3 center{0, 0, 0};
    Vector2 halfSize{0, 0};  // along the rectangle's own x and z
    float yaw = 0;

    static NavRect FromMinMax(float minX, float minZ, float maxX, float maxZ, float y = 0) {
        return {
            {(minX + maxX) * 0.5f, y, (minZ + maxZ) * 0.5f}, {(maxX - minX) * 0.5f, (maxZ - minZ) * 0.5f}, 0};
    }
};

// A solid box on the floor (a wall, a counter, a station): it blocks every
// cell its footprint touches, whatever its height, so center.y is not used.
struct NavBox {
    Vector3 center{0, 0, 0};
    Vector2 halfSize{0.5f, 0.5f};  // footprint along the box's own x and z
    float yaw = 0;

    friend bool operator==(const NavBox&, const NavBox&) = default;
};

struct NavBuildInput {
    std::vector<NavRect> floors;
    std::vector<NavBox> obstacles;  // static: carved into the mesh at build time
    float agentRadius = 0.3f;
    float agentHeight = 1.8f;
    float agentClimb = 0.3f;
    float cellSize = 0.1f;   // cell height is half of it
    int tileCells = 48;      // widest tile, in cells
    int maxObstacles = 512;  // run-time obstacle pieces (large boxes take several)
};

// A planned walk: corners from the (clamped) start to the (clamped) end.
struct NavPath {
    std::vector<Vector3> corners;
    // The destination itself was off the mesh or out of reach; the path ends
    // at the nearest point the agent can get to.
    bool partial = false;
    // The walk was longer than one query holds; plan again from its end.
    bool truncated = false;

    Vector3 end() const { return corners.empty() ? Vector3(0) : corners.back(); }
    float Length() const;
};

class NavMesh {
  public:
    using ObstacleId = uint32_t;  // 0 is "none"
    static constexpr int kMaxPathPolys = 1024;
    static constexpr int kMaxCorners = 128;

    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Replaces the mesh (and forgets every run-time obstacle). False with a
    // readable reason on bad input; the old mesh is gone either way.
    bool Build(const NavBuildInput& input, std::string* error = nullptr);
    void Clear();
    bool IsBuilt() const { return query_ != nullptr; }
    const NavBuildInput& settings() const { return settings_; }
    // Bumped whenever the polygons change (a build, an obstacle applied).
    unsigned version() const { return version_; }

    // The nearest point on the mesh to `p`, searched generously (the whole
    // mesh if need be); false when there is no mesh or no polygon at all.
    bool FindNearest(const Vector3& p, Vector3& out);
    // Plans from `start` to `end`. An end off the mesh or out of reach gives a
    // partial path to the nearest reachable point. Reuses `out`'s storage.
    bool FindPath(const Vector3& start, const Vector3& end, NavPath& out);

    // A box obstacle, widened by the agent radius, carved by the next Update.
    // 0 when there is no mesh or no room left for it.
    ObstacleId AddObstacle(const NavBox& box);
    void RemoveObstacle(ObstacleId id);
    int obstacleCount() const;
    // Applies every pending obstacle change to the polygons at once; true when
    // the mesh changed.
    bool Update();
    bool upToDate() const;

  private:
    struct Obstacle;
    struct Detail;

    bool BuildTiles(const NavBuildInput& in, std::string& error);
    void SplitIntoPieces(const NavBox& box, std::vector<NavBox>& out) const;
    Obstacle* Find(ObstacleId id);
    bool SubmitBatch();
    bool NearestPoly(const Vector3& p, uint32_t& ref, Vector3& out);

    NavBuildInput settings_;
    std::unique_ptr<Detail> detail_;
    dtNavMesh* nav_ = nullptr;
    dtTileCache* cache_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    Vector3 boundsMin_{0}, boundsMax_{0};
    unsigned version_ = 0;
    int livePieces_ = 0;
    std::vector<Obstacle> obstacles_;  // slot = (id & 0xffff) - 1
    std::vector<uint16_t> freeSlots_;
};

}  // namespace engine
