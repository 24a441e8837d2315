/*
 * Keeps a Box2D world of the floor plane in step with the engine's transforms. Registering a
 * component only lists it; the next sync builds its Box2D body or fixtures and later updates them
 * when versions or remembered values differ. FixedStep syncs, steps Box2D, writes the moves back
 * to the transforms and then raises events. Box2D owns the bodies and fixtures, while components
 * hold plain pointers that must be cleared before those are destroyed or right after.
 */
#include "engine/physics/PhysicsSystem.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/FloorMath.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Any value other than Static and Kinematic becomes a dynamic body.
b2BodyType ToB2(RigidbodyType t) {
    switch (t) {
        case RigidbodyType::Static:
            return b2_staticBody;
        case RigidbodyType::Kinematic:
            return b2_kinematicBody;
        default:
            return b2_dynamicBody;
    }
}

// Moving a parent and back leaves float noise in a child's relative pose;
// rebuilding fixtures for it would be waste.
bool Close(const std::array<float, 7 * Collider::kMaxPieces>& a,
           const std::array<float, 7 * Collider::kMaxPieces>& b) {
    // The comparison is with the last built geometry, which is replaced only on a rebuild, so
    // small drifts add up until they pass the tolerance: 5e-6 is let through, 2e-5 is not.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > 1e-5f) return false;
    return true;
}

// Keeps the order of the rest, and with it the order in which components are synced. A missing
// value is no error.
template <class T>
void EraseValue(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

}  // namespace

// Gravity is zero because the plane is the floor seen from above: Box2D's y is the world's z.
PhysicsSystem::PhysicsSystem(World& world)
    : world_(world),
      b2world_(std::make_unique<b2World>(b2Vec2(0, 0))),
      listener_(std::make_unique<Listener>(*this)),
      filter_(std::make_unique<Filter>(*this)) {
    b2world_->SetContactListener(listener_.get());
    b2world_->SetContactFilter(filter_.get());
    // Sleeping bodies miss triggers that move onto them; the floor is small.
    b2world_->SetAllowSleeping(false);
    matrixVersion_ = Physics::MatrixVersion();
    // Components enabled before the system existed.
    for (auto& scene : world_.scenes())
        for (Transform* root : scene->roots()) RegisterExisting(*root->gameObject());
}

// Components can outlive the system, so they drop their pointers before the Box2D world frees what
// these point to. No exits are raised here.
PhysicsSystem::~PhysicsSystem() {
    for (Collider* c : colliders_) {
        c->system_ = nullptr;
        c->body_ = nullptr;
        c->staticBody_ = nullptr;
        c->fixtureCount_ = 0;
        c->built_ = false;
    }
    for (Rigidbody* rb : rigidbodies_) {
        rb->system_ = nullptr;
        rb->body_ = nullptr;
    }
    b2world_->SetContactListener(nullptr);
}

// Goes down the hierarchy depth first. An inactive object ends the descent, since nothing below it
// is active either.
void PhysicsSystem::RegisterExisting(Object& o) {
    if (!o.activeInHierarchy()) return;
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* rb = dynamic_cast<Rigidbody*>(c)) Register(*rb);
        if (auto* col = dynamic_cast<Collider*>(c)) Register(*col);
    }
    for (Transform* child : o.transform.children()) RegisterExisting(*child->gameObject());
}

// ---------------------------------------------------------------- registration

void PhysicsSystem::Register(Rigidbody& rb) {
    if (rb.system_) return;
    rb.system_ = this;
    // The id is kept when a component is disabled and enabled again, so its place in the event
    // order stays the same.
    if (rb.id_ == 0) rb.id_ = nextId_++;
    rigidbodies_.push_back(&rb);
    // A new epoch makes each collider look for its body again at the next sync.
    ++attachEpoch_;
}

void PhysicsSystem::Unregister(Rigidbody& rb) {
    if (rb.system_ != this) return;
    // Its colliders fall back to a body further up, or become static, at the
    // next sync; contacts that survive the move raise no events.
    for (Collider* c : colliders_)
        if (c->body_ == &rb) DropFixtures(*c);
    if (rb.body_) {
        // Cleared so that a body enabled again later starts at rest.
        rb.pendingVelocity_ = {0, 0};
        rb.pendingForce_ = {0, 0};
        rb.pendingAngularVelocity_ = 0;
        // Must come after the loop above: destroying the body frees its fixtures, and the
        // colliders would be left with dangling pointers.
        b2world_->DestroyBody(rb.body_);
        rb.body_ = nullptr;
    }
    rb.system_ = nullptr;
    EraseValue(rigidbodies_, &rb);
    ++attachEpoch_;
}

void PhysicsSystem::Register(Collider& c) {
    if (c.system_) return;
    c.system_ = this;
    if (c.id_ == 0) c.id_ = nextId_++;
    c.built_ = false;
    colliders_.push_back(&c);
}

// The order matters. DropFixtures clears c.body_, so the body is remembered first for the exit
// events; it also queues contact ends, which EndContactsOf then discards.
void PhysicsSystem::Unregister(Collider& c) {
    if (c.system_ != this) return;
    Rigidbody* body = c.body_;
    DropFixtures(c);
    EndContactsOf(c, body);
    c.system_ = nullptr;
    EraseValue(colliders_, &c);
}

// Destroying a fixture ends its contacts, and Queue then looks the fixture up in fixtures_, so the
// array is cleared only afterwards. The pairs stay in the books: if new fixtures touch the same
// things by the end of the next step, the counts cancel out.
void PhysicsSystem::DropFixtures(Collider& c) {
    if (c.staticBody_) {
        b2world_->DestroyBody(c.staticBody_);  // and the fixtures on it
        c.staticBody_ = nullptr;
    } else if (c.body_ && c.body_->body_) {
        for (int i = 0; i < c.fixtureCount_; ++i) c.body_->body_->DestroyFixture(c.fixtures_[i]);
        // The body has lost shapes, so its mass data has to be worked out again.
        c.body_->massDirty_ = true;
    }
    for (auto& f : c.fixtures_) f = nullptr;
    c.fixtureCount_ = 0;
    c.body_ = nullptr;
    c.built_ = false;
}

// ---------------------------------------------------------------- sync

void PhysicsSystem::SyncTransforms() {
    // Box2D forbids changes to bodies and fixtures while it is stepping.
    if (b2world_->IsLocked()) return;
    const unsigned mv = Physics::MatrixVersion();
    const bool refilterAll = mv != matrixVersion_;
    matrixVersion_ = mv;
    // Bodies come first, because colliders are placed relative to them and need to find those just
    // created. Mass comes last, because it depends on the fixtures the colliders add or drop.
    for (Rigidbody* rb : rigidbodies_) SyncBody(*rb);
    for (Collider* c : colliders_) SyncCollider(*c, refilterAll);
    for (Rigidbody* rb : rigidbodies_)
        if (rb->massDirty_) ApplyMass(*rb);
}

// Creates the Box2D body on first call; afterwards passes on only what differs from the values
// last handed over.
void PhysicsSystem::SyncBody(Rigidbody& rb) {
    Transform& t = rb.transform();
    const RigidbodyType type = rb.effectiveType();
    if (!rb.body_) {
        const b2Vec2 p = floorplane::ToB2(t.position());
        const float angle = floorplane::BodyAngle(floorplane::YawOf(t.rotation()));
        b2BodyDef def;
        def.type = ToB2(type);
        def.position = p;
        def.angle = angle;
        def.fixedRotation = rb.freezeRotation;
        def.linearDamping = rb.linearDamping;
        def.angularDamping = rb.angularDamping;
        // Velocities set before the body existed were kept aside and take effect now.
        def.linearVelocity = b2Vec2(rb.pendingVelocity_.x, rb.pendingVelocity_.y);
        def.angularVelocity = rb.pendingAngularVelocity_;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
        rb.body_ = b2world_->CreateBody(&def);
        // A pending force is used only by a dynamic body; for the other types it is dropped with
        // the reset below.
        if (type == RigidbodyType::Dynamic && (rb.pendingForce_.x != 0 || rb.pendingForce_.y != 0))
            rb.body_->ApplyForceToCenter(b2Vec2(rb.pendingForce_.x, rb.pendingForce_.y), true);
        rb.pendingVelocity_ = rb.pendingForce_ = {0, 0};
        rb.pendingAngularVelocity_ = 0;
        rb.builtType_ = type;
        rb.builtFreeze_ = rb.freezeRotation;
        rb.builtLinearDamping_ = rb.linearDamping;
        rb.builtAngularDamping_ = rb.angularDamping;
        // The pose on which Box2D and the transform last agreed. Later syncs and WriteBack compare
        // with it to tell which side has moved.
        rb.pushedX_ = p.x;
        rb.pushedY_ = p.y;
        rb.pushedAngle_ = angle;
        rb.syncedVersion_ = t.version();
        rb.massDirty_ = true;
        // FindBody passes over a Rigidbody without a Box2D body, so colliders must search again
        // now that this one has it.
        ++attachEpoch_;
        return;
    }
    b2Body* body = rb.body_;
    // Changing the type, like fixing the rotation below, makes Box2D compute the mass from the
    // shapes again, so the asked mass has to be put back.
    if (type != rb.builtType_) {
        body->SetType(ToB2(type));
        rb.builtType_ = type;
        rb.massDirty_ = true;
    }
    if (rb.freezeRotation != rb.builtFreeze_) {
        body->SetFixedRotation(rb.freezeRotation);
        rb.builtFreeze_ = rb.freezeRotation;
        rb.massDirty_ = true;
    }
    if (rb.linearDamping != rb.builtLinearDamping_)
        body->SetLinearDamping(rb.builtLinearDamping_ = rb.linearDamping);
    if (rb.angularDamping != rb.builtAngularDamping_)
        body->SetAngularDamping(rb.builtAngularDamping_ = rb.angularDamping);
    if (rb.mass != rb.builtMass_) rb.massDirty_ = true;
    if (t.version() != rb.syncedVersion_) {
        // Game code moved it: static and kinematic bodies follow, a dynamic one
        // is teleported and keeps its velocity.
        const b2Vec2 p = floorplane::ToB2(t.position());
        const float angle = floorplane::BodyAngle(floorplane::YawOf(t.rotation()));
        // The version can change while the floor pose does not, as when only the height was set.
        // Box2D is then left alone.
        if (p.x != rb.pushedX_ || p.y != rb.pushedY_ || angle != rb.pushedAngle_) {
            body->SetTransform(p, angle);
            body->SetAwake(true);
            rb.pushedX_ = p.x;
            rb.pushedY_ = p.y;
            rb.pushedAngle_ = body->GetAngle();
        }
        rb.syncedVersion_ = t.version();
    }
}

// The flag is cleared even when the body is not dynamic and nothing is applied; turning it dynamic
// later sets the flag again.
void PhysicsSystem::ApplyMass(Rigidbody& rb) {
    rb.massDirty_ = false;
    rb.builtMass_ = rb.mass;
    b2Body* body = rb.body_;
    if (!body || body->GetType() != b2_dynamicBody) return;
    // Box2D spreads density over the shapes; scale that to the asked mass so
    // the centre and the inertia keep their proportions.
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    // Box2D needs a positive mass, so zero, negative and NaN values become 1e-4.
    const float want = rb.mass > 1e-4f ? rb.mass : 1e-4f;
    // Shapes that add up to 4 with an asked mass of 2 give k = 0.5, which halves the inertia too.
    // A body without shapes has mass 0 and must not be divided by.
    const float k = md.mass > 0 ? want / md.mass : want;
    md.mass = want;
    md.I *= k;
    body->SetMassData(&md);
}

// Searches the collider's own object first, then its parents, so the nearest Rigidbody wins. One
// that is disabled is not registered here and is passed over. Null means the collider is static.
Rigidbody* PhysicsSystem::FindBody(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        const auto& comps = t->gameObject()->components();
        for (const auto& comp : comps)
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->system_ == this && rb->body_)
                return rb;
    }
    return nullptr;
}

// Does the least that is needed: nothing, a new filtering, a move of the static body, or a rebuild
// of the fixtures.
void PhysicsSystem::SyncCollider(Collider& c, bool refilterAll) {
    Transform& t = c.transform();
    const bool moved = !c.built_ || t.version() != c.syncedVersion_;
    Rigidbody* rb = c.body_;
    // The climb through the parents is repeated only if the transform changed or a body came or
    // went since the last search.
    if (moved || c.attachEpoch_ != attachEpoch_) {
        rb = FindBody(c);
        c.attachEpoch_ = attachEpoch_;
    }
    const std::array<float, 6> signature = c.ShapeSignature();
    const int layer = c.gameObject()->layer;
    if (!moved && rb == c.body_ && signature == c.builtSignature_ && c.isTrigger == c.builtTrigger_) {
        // A new layer or a changed matrix leaves the shape alone; Box2D only has to ask again
        // which contacts are allowed.
        if (layer != c.builtLayer_ || refilterAll) {
            c.builtLayer_ = layer;
            for (int i = 0; i < c.fixtureCount_; ++i) c.fixtures_[i]->Refilter();
        }
        return;
    }

    // The collider's own floor frame, and where that sits on the body.
    const b2Transform frame =
        floorplane::FrameOf(t.TransformPoint(c.center), floorplane::YawOf(t.rotation()));
    b2Transform rel;
    rel.SetIdentity();
    // The collider's frame as seen from the body: a body at (5, 0) and a collider at (6, 0), both
    // unrotated, give (1, 0). This stays the same when the two move together, so no rebuild
    // follows.
    if (rb) rel = b2MulT(rb->body_->GetTransform(), frame);

    Collider::Piece pieces[Collider::kMaxPieces];
    // Limits the count to what `pieces` and `geometry` can hold.
    const int n = std::clamp(c.FloorPieces(pieces), 1, Collider::kMaxPieces);
    // Seven numbers per piece: kind (1 box, 2 circle), x, y, angle, two half extents and radius.
    // Unused slots stay zero, so whole arrays can be compared.
    std::array<float, 7 * Collider::kMaxPieces> geometry{};
    for (int i = 0; i < n; ++i) {
        const Collider::Piece& p = pieces[i];
        const b2Vec2 at = b2Mul(rel, b2Vec2(p.offset.x, p.offset.y));
        float* g = &geometry[static_cast<size_t>(i) * 7];
        g[0] = p.kind == Collider::Piece::Kind::Box ? 1.0f : 2.0f;
        g[1] = at.x;
        g[2] = at.y;
        g[3] = rel.q.GetAngle();
        g[4] = p.halfExtents.x;
        g[5] = p.halfExtents.y;
        g[6] = p.radius;
    }

    const bool sameShape = c.built_ && rb == c.body_ && c.fixtureCount_ == n &&
                           c.isTrigger == c.builtTrigger_ && Close(geometry, c.builtGeometry_);
    if (!sameShape) {
        // Clears c.body_ and built_ as well, which is why the new body is kept in `rb` and stored
        // again once the fixtures exist.
        DropFixtures(c);
        b2Body* target = nullptr;
        if (rb) {
            target = rb->body_;
            rb->massDirty_ = true;
        } else {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = frame.p;
            def.angle = frame.q.GetAngle();
            // A static collider has a body of its own, placed at the collider's frame. Moving it
            // later takes only a SetTransform, as its geometry is relative to that frame.
            c.staticBody_ = target = b2world_->CreateBody(&def);
        }
        c.builtLayer_ = layer;
        for (int i = 0; i < n; ++i) {
            const float* g = &geometry[static_cast<size_t>(i) * 7];
            b2PolygonShape box;
            b2CircleShape circle;
            b2FixtureDef fd;
            if (g[0] == 1.0f) {
                box.SetAsBox(g[4], g[5], b2Vec2(g[1], g[2]), g[3]);
                fd.shape = &box;
            } else {
                circle.m_p = b2Vec2(g[1], g[2]);
                circle.m_radius = g[6];
                fd.shape = &circle;
            }
            // With equal density the shapes share the mass by area; ApplyMass then scales the
            // total to the mass asked for.
            fd.density = 1;
            fd.friction = 0;  // characters slide along walls instead of sticking
            fd.restitution = 0;
            fd.isSensor = c.isTrigger;
            fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
            // Box2D copies the shape, so the local box and circle may go out of scope.
            c.fixtures_[i] = target->CreateFixture(&fd);
        }
        c.fixtureCount_ = n;
        c.body_ = rb;
        c.builtGeometry_ = geometry;
        c.builtTrigger_ = c.isTrigger;
        c.built_ = true;
    } else {
        // With no Rigidbody the geometry does not show a move, so the static body's pose is
        // checked by itself, and touched only if it differs.
        if (!rb && c.staticBody_) {
            const b2Transform& now = c.staticBody_->GetTransform();
            if (now.p.x != frame.p.x || now.p.y != frame.p.y || now.q.s != frame.q.s || now.q.c != frame.q.c)
                c.staticBody_->SetTransform(frame.p, frame.q.GetAngle());
        }
        if (layer != c.builtLayer_ || refilterAll) {
            c.builtLayer_ = layer;
            for (int i = 0; i < c.fixtureCount_; ++i) c.fixtures_[i]->Refilter();
        }
    }
    // Stored even without a rebuild, so the next sync can take the early return above.
    c.builtSignature_ = signature;
    c.syncedVersion_ = t.version();
}

// ---------------------------------------------------------------- step

void PhysicsSystem::FixedStep() {
    SyncTransforms();
    b2world_->Step(world_.time().fixedDeltaTime, velocityIterations, positionIterations);
    FindKinematicOverlaps();
    WriteBack();
    CollectEvents();
    DispatchEvents();
}

void PhysicsSystem::WriteBack() {
    for (Rigidbody* rb : rigidbodies_) {
        b2Body* body = rb->body_;
        if (!body || body->GetType() == b2_staticBody) continue;
        const b2Vec2 p = body->GetPosition();
        const float angle = body->GetAngle();
        // A body that did not move leaves its transform, and so its version, untouched.
        if (p.x == rb->pushedX_ && p.y == rb->pushedY_ && angle == rb->pushedAngle_) continue;
        Transform& t = rb->transform();
        if (angle != rb->pushedAngle_ && !rb->builtFreeze_) {
            // Turn about the world's up axis only; any tilt of the model stays.
            const float yaw = floorplane::YawFromBody(angle - rb->pushedAngle_);
            t.SetRotation(glm::angleAxis(yaw, Vector3(0, 1, 0)) * t.rotation());
        }
        // Box2D's y goes to the world's z; the height stays as game code set it.
        t.SetPosition(Vector3(p.x, t.position().y, p.y));
        rb->pushedX_ = p.x;
        rb->pushedY_ = p.y;
        rb->pushedAngle_ = angle;
        // These moves came from Box2D; the next sync must not push them back.
        rb->syncedVersion_ = t.version();
        // Colliders on child objects moved along with the body. Noting their new versions keeps
        // the next sync from taking this for a move by game code.
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            if (Collider* c = ColliderOf(f)) c->syncedVersion_ = c->transform().version();
    }
}

}  // namespace engine
