/*
 * Answers ray and circle queries on the floor plane and holds the layer collision matrix. The
 * Physics functions that take a World pass the query to its PhysicsSystem and find nothing if it
 * has none. The system first syncs transforms, so a query sees moves made since the last step; a
 * Box2D callback then collects fixtures, and ties and result order are settled by collider id. The
 * matrix is shared by all worlds; its version number tells each system when to filter its contacts
 * again.
 */
#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Layers.h"
#include "engine/physics/FloorMath.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {
// A ray without an end would overflow Box2D's segment maths.
constexpr float kMaxRayLength = 1e5f;

// Bit y of masks[x] is set when layers x and y collide. At first all of them do.
struct Matrix {
    std::array<unsigned, Layers::kCount> masks;
    unsigned version = 1;
    Matrix() { masks.fill(Physics::kAllLayers); }
};
// Built on first use, so it is ready even when called during static initialisation.
Matrix& TheMatrix() {
    static Matrix m;
    return m;
}
bool ValidLayer(int l) {
    return l >= 0 && l < Layers::kCount;
}

// Reads the object's current layer, not the one of the last sync. A mask of 4 accepts layer 2
// only. Fixtures without a collider are never accepted.
bool Accepts(const b2Fixture* f, const Collider* c, unsigned mask, QueryTriggers triggers) {
    if (!c || !((mask >> c->gameObject()->layer) & 1u)) return false;
    return triggers == QueryTriggers::Collide || !f->IsSensor();
}
}  // namespace

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

// ---------------------------------------------------------------- system queries

bool PhysicsSystem::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                            unsigned layerMask, RaycastHit& hit, QueryTriggers triggers) {
    b2Vec2 d(direction.x, direction.z);
    // Height is ignored, so a ray straight down has length 0 and misses. The negated comparisons
    // below also turn away NaN, which fails any ordinary comparison.
    const float len = d.Length();
    // Box2D asserts on a degenerate segment; a bad ray from game code misses.
    if (!(len >= 1e-6f) || !std::isfinite(len) || !(maxDistance > 0) || !std::isfinite(origin.x) ||
        !std::isfinite(origin.z))
        return false;
    SyncTransforms();
    d *= 1.0f / len;
    // An infinite maxDistance is allowed and ends up at the cap.
    const float reach = std::min(maxDistance, kMaxRayLength);
    const b2Vec2 p1 = floorplane::ToB2(origin);
    const b2Vec2 p2 = p1 + reach * d;

    struct Nearest : b2RayCastCallback {
        unsigned mask;
        QueryTriggers triggers;
        b2Fixture* best = nullptr;
        Collider* bestCollider = nullptr;
        // Fractions along the ray run from 0 to 1, so the first accepted hit beats this start
        // value, and bestCollider is set before it is ever read.
        float fraction = 2;
        b2Vec2 point, normal;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float t) override {
            Collider* c = ColliderOf(f);
            if (!Accepts(f, c, mask, triggers)) return -1;  // look through it
            // Equal distances go to the lower id, not to Box2D's tree order.
            if (t < fraction || (t == fraction && c->id() < bestCollider->id())) {
                best = f;
                bestCollider = c;
                fraction = t;
                point = p;
                normal = n;
            }
            // Shortens the ray to this hit, so Box2D can skip what lies farther away.
            return t;
        }
    } cb;
    cb.mask = layerMask;
    cb.triggers = triggers;
    b2world_->RayCast(&cb, p1, p2);
    if (!cb.best) return false;
    hit.collider = cb.bestCollider;
    hit.rigidbody = cb.bestCollider->body_;
    // The hit lies on the floor plane and is given the height of the ray's origin.
    hit.point = floorplane::FromB2(cb.point, origin.y);
    hit.normal = floorplane::FromB2(cb.normal);
    // The direction was normalised, so the fraction scales straight to a distance: 0.25 of a reach
    // of 20 is 5.
    hit.distance = cb.fraction * reach;
    return true;
}

// Tests a circle on the floor; the centre's height plays no part. `out` is emptied first, so it
// holds no old results even when the radius is negative or NaN and nothing is searched.
int PhysicsSystem::OverlapSphere(const Vector3& center, float radius, unsigned layerMask,
                                 std::vector<Collider*>& out, QueryTriggers triggers) {
    out.clear();
    if (!(radius >= 0)) return 0;
    SyncTransforms();
    b2CircleShape circle;
    circle.m_p = floorplane::ToB2(center);
    circle.m_radius = std::max(radius, 1e-4f);

    struct Touching : b2QueryCallback {
        const b2CircleShape* circle;
        unsigned mask;
        QueryTriggers triggers;
        std::vector<Collider*>* out;
        bool ReportFixture(b2Fixture* f) override {
            Collider* c = ColliderOf(f);
            if (!Accepts(f, c, mask, triggers)) return true;
            b2Transform identity;
            identity.SetIdentity();
            // The circle's centre is already in world coordinates, hence the identity transform on
            // its side.
            if (b2TestOverlap(circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
                out->push_back(c);
            return true;
        }
    } cb;
    cb.circle = &circle;
    cb.mask = layerMask;
    cb.triggers = triggers;
    cb.out = &out;
    b2AABB box;
    box.lowerBound = circle.m_p - b2Vec2(circle.m_radius, circle.m_radius);
    box.upperBound = circle.m_p + b2Vec2(circle.m_radius, circle.m_radius);
    b2world_->QueryAABB(&cb, box);
    // A collider is added once for each of its touching pieces. Sorting by id puts those copies
    // side by side for std::unique and makes the order repeatable.
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->id() < b->id(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return static_cast<int>(out.size());
}

// ---------------------------------------------------------------- facade

bool Physics::Raycast(World& world, const Vector3& origin, const Vector3& direction, float maxDistance,
                      unsigned layerMask, RaycastHit& hit, QueryTriggers triggers) {
    PhysicsSystem* s = world.GetSystem<PhysicsSystem>();
    return s && s->Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

int Physics::OverlapSphere(World& world, const Vector3& center, float radius, unsigned layerMask,
                           std::vector<Collider*>& out, QueryTriggers triggers) {
    PhysicsSystem* s = world.GetSystem<PhysicsSystem>();
    if (!s) {
        out.clear();
        return 0;
    }
    return s->OverlapSphere(center, radius, layerMask, out, triggers);
}

// Sets both directions, which keeps the matrix symmetric as ShouldCollide needs. Layers out of
// range are ignored.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    Matrix& m = TheMatrix();
    const unsigned before = m.masks[static_cast<size_t>(a)];
    auto set = [&m, ignore](int x, int y) {
        unsigned& mask = m.masks[static_cast<size_t>(x)];
        // For y = 3 the bit is 8: ignoring clears it, allowing sets it.
        mask = ignore ? mask & ~(1u << y) : mask | (1u << y);
    };
    set(a, b);
    set(b, a);
    // Comparing row a is enough, as row b changes along with it. A call that changes nothing
    // spares the systems a refilter.
    if (m.masks[static_cast<size_t>(a)] != before) ++m.version;
}

// A layer out of range is reported as not ignored.
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return ((TheMatrix().masks[static_cast<size_t>(a)] >> b) & 1u) == 0;
}

// A layer out of range gets an empty mask and so collides with nothing.
unsigned Physics::CollisionMask(int layer) {
    return ValidLayer(layer) ? TheMatrix().masks[static_cast<size_t>(layer)] : 0u;
}

void Physics::ResetCollisionMatrix() {
    Matrix& m = TheMatrix();
    m.masks.fill(kAllLayers);
    ++m.version;
}

unsigned Physics::MatrixVersion() {
    return TheMatrix().version;
}

}  // namespace engine
