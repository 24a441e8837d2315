// Path queries and run-time obstacles on a built NavMesh.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshDetail.h"

namespace engine {
namespace {

// Pieces submitted to the tile cache at once: each touches at most four tiles,
// and the tile cache forgets tiles beyond 64 per batch.
constexpr int kPiecesPerBatch = 16;

}  // namespace

float NavPath::Length() const {
    float sum = 0;
    for (size_t i = 1; i < corners.size(); ++i) sum += math::FlatDistance(corners[i - 1], corners[i]);
    return sum;
}

bool NavMesh::NearestPoly(const Vector3& p, uint32_t& ref, Vector3& out) {
    ref = 0;
    if (!query_) return false;
    static_assert(sizeof(dtPolyRef) == sizeof(uint32_t));
    dtPolyRef r = 0;
    float nearest[3];
    const float c[3] = {p.x, p.y, p.z};
    const float nearby[3] = {2.0f, settings_.agentHeight + 1.0f, 2.0f};
    query_->findNearestPoly(c, nearby, &detail_->filter, &r, nearest);
    if (!r) {
        // Far off the floor: search the whole mesh rather than give up.
        float all[3];
        for (int i = 0; i < 3; ++i)
            all[i] = std::max(std::abs(c[i] - boundsMin_[i]), std::abs(boundsMax_[i] - c[i])) + 1.0f;
        query_->findNearestPoly(c, all, &detail_->filter, &r, nearest);
    }
    if (!r) return false;
    ref = r;
    out = Vector3(nearest[0], nearest[1], nearest[2]);
    return true;
}

bool NavMesh::FindNearest(const Vector3& p, Vector3& out) {
    uint32_t ref = 0;
    return NearestPoly(p, ref, out);
}

bool NavMesh::FindPath(const Vector3& start, const Vector3& end, NavPath& out) {
    out.corners.clear();
    out.partial = false;
    out.truncated = false;
    uint32_t startRef = 0, endRef = 0;
    Vector3 s, e;
    if (!NearestPoly(start, startRef, s) || !NearestPoly(end, endRef, e)) return false;
    const bool endOffMesh = math::FlatDistance(e, end) > 1e-3f;

    dtPolyRef* polys = detail_->polys.data();
    int n = 0;
    const dtStatus status =
        query_->findPath(startRef, endRef, &s.x, &e.x, &detail_->filter, polys, &n, kMaxPathPolys);
    if (dtStatusFailed(status) || n == 0) return false;
    // Out of room or search nodes: the walk so far heads the right way.
    out.truncated = dtStatusDetail(status, DT_BUFFER_TOO_SMALL) || dtStatusDetail(status, DT_OUT_OF_NODES);
    if (polys[n - 1] != endRef) {
        // Out of reach: stop at the closest point of the closest polygon found.
        float clamped[3];
        if (dtStatusFailed(query_->closestPointOnPoly(polys[n - 1], &e.x, clamped, nullptr))) return false;
        e = Vector3(clamped[0], clamped[1], clamped[2]);
        out.partial = !out.truncated;
    } else {
        out.partial = endOffMesh;
    }

    float* pts = detail_->straight.data();
    int corners = 0;
    if (dtStatusFailed(query_->findStraightPath(&s.x, &e.x, polys, n, pts, nullptr, nullptr, &corners,
                                                kMaxCorners, 0)) ||
        corners == 0)
        return false;
    if (corners == kMaxCorners &&
        math::FlatDistance(Vector3(pts[(corners - 1) * 3], 0, pts[(corners - 1) * 3 + 2]), e) > 1e-3f)
        out.truncated = true;
    for (int i = 0; i < corners; ++i) out.corners.emplace_back(pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]);
    return true;
}

// ---------------------------------------------------------------- obstacles

NavMesh::Obstacle* NavMesh::Find(ObstacleId id) {
    const uint32_t slot = (id & 0xffffu);
    if (slot == 0 || slot > obstacles_.size()) return nullptr;
    Obstacle& o = obstacles_[slot - 1];
    return o.used && o.generation == (id >> 16) ? &o : nullptr;
}

void NavMesh::SplitIntoPieces(const NavBox& box, std::vector<NavBox>& out) const {
    // The tile cache carves a box only in the (at most eight) tiles its bounds
    // touch first; pieces under two thirds of a tile touch four at most.
    const float side = detail_->tileWorld * 0.65f;
    const int nx = std::max(1, static_cast<int>(std::ceil(box.halfSize.x * 2 / side)));
    const int nz = std::max(1, static_cast<int>(std::ceil(box.halfSize.y * 2 / side)));
    const float a = box.yaw * math::kDeg2Rad, c = std::cos(a), s = std::sin(a);
    const Vector2 half(box.halfSize.x / static_cast<float>(nx), box.halfSize.y / static_cast<float>(nz));
    for (int iz = 0; iz < nz; ++iz)
        for (int ix = 0; ix < nx; ++ix) {
            const float lx = -box.halfSize.x + half.x * static_cast<float>(2 * ix + 1);
            const float lz = -box.halfSize.y + half.y * static_cast<float>(2 * iz + 1);
            NavBox p = box;
            p.center.x = box.center.x + lx * c + lz * s;
            p.center.z = box.center.z - lx * s + lz * c;
            p.halfSize = half;
            out.push_back(p);
        }
}

NavMesh::ObstacleId NavMesh::AddObstacle(const NavBox& box) {
    if (!cache_) return 0;
    NavBox wide = box;
    const float grow = settings_.agentRadius + kObstacleMarginCells * settings_.cellSize;
    wide.halfSize += Vector2(grow, grow);
    std::vector<NavBox> pieces;
    SplitIntoPieces(wide, pieces);
    if (livePieces_ + static_cast<int>(pieces.size()) > settings_.maxObstacles) {
        Log::Warning("navmesh: no room for another obstacle (", settings_.maxObstacles, " pieces in use)");
        return 0;
    }
    uint16_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        if (obstacles_.size() >= 0xffff) return 0;
        obstacles_.emplace_back();
        slot = static_cast<uint16_t>(obstacles_.size());
    }
    Obstacle& o = obstacles_[slot - 1];
    o.generation = static_cast<uint16_t>(o.generation + 1 == 0 ? 1 : o.generation + 1);
    o.used = true;
    o.box = box;
    o.pieces = std::move(pieces);
    o.refs.clear();
    livePieces_ += static_cast<int>(o.pieces.size());
    const ObstacleId id = (static_cast<uint32_t>(o.generation) << 16) | slot;
    detail_->additions.push_back(id);
    return id;
}

void NavMesh::RemoveObstacle(ObstacleId id) {
    Obstacle* o = Find(id);
    if (!o) return;
    for (dtObstacleRef r : o->refs)
        if (r) detail_->removals.push_back(r);
    auto& adds = detail_->additions;
    adds.erase(std::remove(adds.begin(), adds.end(), id), adds.end());
    livePieces_ -= static_cast<int>(o->pieces.size());
    o->used = false;
    o->refs.clear();
    o->pieces.clear();
    freeSlots_.push_back(static_cast<uint16_t>(id & 0xffffu));
}

int NavMesh::obstacleCount() const {
    return static_cast<int>(
        std::count_if(obstacles_.begin(), obstacles_.end(), [](auto& o) { return o.used; }));
}

bool NavMesh::upToDate() const {
    return detail_->additions.empty() && detail_->removals.empty();
}

bool NavMesh::SubmitBatch() {
    auto& removals = detail_->removals;
    if (!removals.empty()) {
        // Removals go first and alone, so their room is free before new pieces ask for it.
        const size_t n = std::min(removals.size(), static_cast<size_t>(kPiecesPerBatch));
        for (size_t i = 0; i < n; ++i) cache_->removeObstacle(removals[i]);
        removals.erase(removals.begin(), removals.begin() + static_cast<long>(n));
        return true;
    }
    // Boxes span the whole height of the mesh: they block at any floor level.
    const float midY = (boundsMin_.y + boundsMax_.y) * 0.5f, halfY = (boundsMax_.y - boundsMin_.y) * 0.5f + 1;
    auto& adds = detail_->additions;
    int used = 0;
    while (!adds.empty() && used < kPiecesPerBatch) {
        Obstacle* o = Find(adds.front());
        while (o && o->refs.size() < o->pieces.size() && used < kPiecesPerBatch) {
            const NavBox& p = o->pieces[o->refs.size()];
            // The tile cache tests a cell by its corner, not its centre; shifting
            // the box by half a cell makes it carve the same cells as a build.
            const float shift = settings_.cellSize * 0.5f;
            const float center[3] = {p.center.x - shift, midY, p.center.z - shift};
            const float half[3] = {p.halfSize.x, halfY, p.halfSize.y};
            dtObstacleRef ref = 0;
            if (dtStatusFailed(cache_->addBoxObstacle(center, half, p.yaw * math::kDeg2Rad, &ref))) {
                Log::Error("navmesh: the tile cache refused an obstacle piece");
                ref = 0;
            }
            o->refs.push_back(ref);
            ++used;
        }
        if (!o || o->refs.size() == o->pieces.size()) adds.erase(adds.begin());
    }
    return used > 0;
}

bool NavMesh::Update() {
    if (!cache_ || upToDate()) return false;
    while (SubmitBatch()) {
        bool done = false;
        for (int i = 0; i < 4096 && !done; ++i)
            if (dtStatusFailed(cache_->update(0, nav_, &done)))
                Log::Error("navmesh: a tile failed to rebuild");
    }
    ++version_;
    return true;
}

}  // namespace engine
