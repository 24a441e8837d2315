// Contacts into events: Box2D's begin/end callbacks and the kinematic trigger
// test feed counts per collider pair; after the step the pairs whose count
// crossed zero become enter/exit events, and those that stay raise stay.
#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "engine/physics/FloorMath.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {
// What FindPair returns when there is no such pair; the largest size_t, which no index into pairs_
// reaches.
constexpr size_t kNone = static_cast<size_t>(-1);

// Position of a fixture among its collider's pieces. It is part of an overlap's identity and
// decides which piece's contact point gets reported. A fixture not in the list counts as piece 0.
uint8_t PartOf(const b2Fixture* f, b2Fixture* const* fixtures, int count) {
    for (int i = 0; i < count; ++i)
        if (fixtures[i] == f) return static_cast<uint8_t>(i);
    return 0;
}

// A collider without a Rigidbody is static, so a null body counts as standing still.
b2Vec2 VelocityOf(const Rigidbody* rb) {
    return rb ? floorplane::ToB2(rb->velocity()) : b2Vec2(0, 0);
}
}  // namespace

Object* Collision::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}
Transform* Collision::transform() const {
    return collider ? &collider->transform() : nullptr;
}

// Orders by ids and pieces and leaves the pointers out, so the order does not depend on where
// objects lie in memory. The merge in FindKinematicOverlaps needs both of its lists sorted this
// way.
bool PhysicsSystem::Overlap::operator<(const Overlap& o) const {
    if (idA != o.idA) return idA < o.idA;
    if (partA != o.partA) return partA < o.partA;
    if (idB != o.idB) return idB < o.idB;
    return partB < o.partB;
}

// Compares the same four fields as the ordering, so after a sort equal overlaps lie side by side
// and std::unique can drop them.
bool PhysicsSystem::Overlap::operator==(const Overlap& o) const {
    return idA == o.idA && partA == o.partA && idB == o.idB && partB == o.partB;
}

// While the world is torn down no handler is called; contacts are still removed from the books.
bool PhysicsSystem::Silent() const {
    return world_.isTearingDown();
}

// Looks up only a's row, which is enough because IgnoreLayerCollision writes both directions. For
// layers 3 and 5 it takes the mask of layer 3 and tests bit 5. The layers are those of the last
// sync, not the objects' current ones. A fixture without a collider is not filtered.
bool PhysicsSystem::ShouldCollide(b2Fixture* fa, b2Fixture* fb) const {
    const Collider* a = ColliderOf(fa);
    const Collider* b = ColliderOf(fb);
    if (!a || !b) return true;
    return ((Physics::CollisionMask(a->builtLayer_) >> b->builtLayer_) & 1u) != 0;
}

// Copies what a handler may need later, since the contact may be gone by the time events are
// raised. A delta of +1 is a begin and -1 an end; CollectEvents adds them up per pair. For
// contacts found before the solver runs, the velocities are those before the impact.
void PhysicsSystem::Queue(b2Contact* contact, int delta) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider* a = ColliderOf(fa);
    Collider* b = ColliderOf(fb);
    if (!a || !b) return;
    RawContact r{};
    r.a = a;
    r.b = b;
    r.delta = delta;
    r.trigger = fa->IsSensor() || fb->IsSensor();
    r.partA = PartOf(fa, a->fixtures_, a->fixtureCount_);
    r.partB = PartOf(fb, b->fixtures_, b->fixtureCount_);
    r.velocityA = fa->GetBody()->GetLinearVelocity();
    r.velocityB = fb->GetBody()->GetLinearVelocity();
    // Only the begin of a solid contact has a point and normal worth keeping: sensors get no
    // manifold points, and an exit reports neither.
    if (delta > 0 && !r.trigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        r.pointCount = contact->GetManifold()->pointCount;
        b2Vec2 sum(0, 0);
        for (int i = 0; i < r.pointCount; ++i) sum += wm.points[i];
        // The mean of the manifold's points: (1, 0) and (3, 0) give (2, 0). The test keeps an
        // empty manifold from dividing by zero.
        if (r.pointCount > 0) r.point = (1.0f / static_cast<float>(r.pointCount)) * sum;
        r.normal = wm.normal;
    }
    raw_.push_back(r);
}

// Box2D pairs nothing without a dynamic body, but a robot's kinematic sensor
// must still see a static zone: those trigger overlaps are tested here.
void PhysicsSystem::FindKinematicOverlaps() {
    // Called for each fixture whose bounding box meets that of `fixture`. Each path returns true,
    // because false would end the query before the remaining candidates were seen.
    struct Query : b2QueryCallback {
        const PhysicsSystem* system = nullptr;
        b2Fixture* fixture = nullptr;
        std::vector<Overlap>* out = nullptr;
        bool ReportFixture(b2Fixture* other) override {
            const b2Body* body = fixture->GetBody();
            // Pairs with a dynamic body already come through Queue; counting them here as well
            // would count them twice.
            if (other->GetBody() == body || other->GetBody()->GetType() == b2_dynamicBody) return true;
            if (!fixture->IsSensor() && !other->IsSensor()) return true;
            Collider* self = ColliderOf(fixture);
            Collider* oc = ColliderOf(other);
            if (!self || !oc || !system->ShouldCollide(fixture, other)) return true;
            // The query compares bounding boxes only, so the real shapes are tested before the
            // overlap counts.
            if (!b2TestOverlap(fixture->GetShape(), 0, other->GetShape(), 0, body->GetTransform(),
                               other->GetBody()->GetTransform()))
                return true;
            Overlap o{self->id_, PartOf(fixture, self->fixtures_, self->fixtureCount_),
                      oc->id_,   PartOf(other, oc->fixtures_, oc->fixtureCount_),
                      self,      oc};
            // Puts the lower id first, so a pair has the same key whichever side found it:
            // collider 7 piece 1 against collider 4 piece 0 is stored as 4/0, 7/1. Ids, pieces and
            // pointers must be swapped together.
            if (o.idA > o.idB) {
                std::swap(o.idA, o.idB);
                std::swap(o.partA, o.partB);
                std::swap(o.a, o.b);
            }
            out->push_back(o);
            return true;
        }
    } query;
    query.system = this;
    query.out = &overlapsScratch_;
    overlapsScratch_.clear();
    for (Rigidbody* rb : rigidbodies_) {
        if (!rb->body_ || rb->body_->GetType() != b2_kinematicBody) continue;
        for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext()) {
            query.fixture = f;
            b2world_->QueryAABB(&query, f->GetAABB(0));
        }
    }
    auto& now = overlapsScratch_;
    // Two kinematic bodies that overlap find each other, so the same overlap can be listed twice.
    // Left in, the extra entry would be counted as a second touch.
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());

    // Queues the change in the same form as Box2D's callbacks, so CollectEvents need not know
    // where it came from. Point, normal and velocities stay unset, as trigger handlers receive
    // only the other collider.
    auto record = [this](const Overlap& o, int delta) {
        RawContact r{};
        r.a = o.a;
        r.b = o.b;
        r.delta = delta;
        r.trigger = true;
        r.partA = o.partA;
        r.partB = o.partB;
        raw_.push_back(r);
    };
    // Walks the previous and the current overlaps together, both sorted. One found only in the old
    // list has ended, one found only in the new list has begun, and one in both changes nothing.
    // Old {A, B} against new {B, C} queues A with -1 and C with +1.
    size_t i = 0, j = 0;
    while (i < overlaps_.size() || j < now.size()) {
        if (j == now.size() || (i < overlaps_.size() && overlaps_[i] < now[j])) {
            record(overlaps_[i++], -1);
        } else if (i == overlaps_.size() || now[j] < overlaps_[i]) {
            record(now[j++], +1);
        } else {
            ++i;
            ++j;
        }
    }
    // The current overlaps become the reference for the next step, and the old list's memory
    // serves as the next scratch buffer.
    overlaps_.swap(overlapsScratch_);
}

// Binary search that relies on pairs_ staying sorted by idA, idB and trigger. The trigger flag is
// part of the key, so when isTrigger is switched the solid pair exits and a separate trigger pair
// enters. The index holds only until pairs_ next changes, which a handler can cause.
size_t PhysicsSystem::FindPair(uint32_t idA, uint32_t idB, bool trigger) const {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), std::make_tuple(idA, idB, trigger),
                               [](const Pair& p, const std::tuple<uint32_t, uint32_t, bool>& k) {
                                   return std::make_tuple(p.idA, p.idB, p.trigger) < k;
                               });
    if (it == pairs_.end() || it->idA != idA || it->idB != idB || it->trigger != trigger) return kNone;
    return static_cast<size_t>(it - pairs_.begin());
}

// First adds the queued changes to the pair counts, then compares each count with whether the pair
// had entered. Judging only the sum hides rebuilt fixtures: their -1 and +1 cancel and nothing is
// raised. A collider with two pieces on a wall goes from 0 to 2 for one enter, to 1 without an
// event, and to 0 for the exit.
void PhysicsSystem::CollectEvents() {
    for (RawContact& r : raw_) {
        // Box2D picks its A and B freely, while pairs are stored with the lower id as A. The
        // normal is negated so that it still points from A to B.
        if (r.a->id_ > r.b->id_) {
            std::swap(r.a, r.b);
            std::swap(r.partA, r.partB);
            std::swap(r.velocityA, r.velocityB);
            r.normal = -r.normal;
        }
        const auto key = std::make_tuple(r.a->id_, r.b->id_, r.trigger);
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const Pair& p, const auto& k) {
            return std::make_tuple(p.idA, p.idB, p.trigger) < k;
        });
        if (it == pairs_.end() || std::make_tuple(it->idA, it->idB, it->trigger) != key) {
            Pair p;
            p.idA = r.a->id_;
            p.idB = r.b->id_;
            p.trigger = r.trigger;
            p.a = r.a;
            p.b = r.b;
            // Inserting at the lower bound keeps pairs_ sorted, which the searches here and in
            // FindPair depend on.
            it = pairs_.insert(it, p);
        }
        Pair& p = *it;
        p.count += r.delta;
        // Of several pieces touching at once, the lowest pair of pieces tells
        // where: the same answer whatever order Box2D reported them in.
        const auto parts = static_cast<uint16_t>(r.partA << 8 | r.partB);
        // Only the enter reports a contact point, so nothing is recorded once the pair has
        // entered. The piece of A fills the high byte of `parts`: pieces 1 and 2 give 258, pieces
        // 0 and 5 give 5, so the latter contact is kept.
        if (r.delta > 0 && !r.trigger && !p.entered && (!p.hasContact || parts < p.contactParts)) {
            p.hasContact = true;
            p.contactParts = parts;
            p.pointCount = r.pointCount;
            p.point = r.point;
            p.normal = r.normal;
            p.velocityA = r.velocityA;
            p.velocityB = r.velocityB;
        }
    }
    raw_.clear();

    for (Pair& p : pairs_) {
        // A sum below zero means not touching; unclamped, it would slip past the tests for zero
        // below.
        p.count = std::max(p.count, 0);
        Event e{};
        e.trigger = p.trigger;
        e.idA = p.idA;
        e.idB = p.idB;
        e.a = p.a;
        e.b = p.b;
        e.bodyA = p.a->body_;
        e.bodyB = p.b->body_;
        if (!p.entered) {
            // Began and ended within the same step, so neither an enter nor an exit is raised.
            if (p.count == 0) {
                p.remove = true;
                continue;
            }
            p.entered = true;
            e.kind = EventKind::Enter;
            e.toA = e.toB = true;
            e.pointCount = p.pointCount;
            e.point = p.point;
            e.normal = p.normal;
            e.velocityA = p.velocityA;
            e.velocityB = p.velocityB;
        } else if (p.count == 0) {
            // Exits, and the stays below, go only to a side that was given its enter. Solid pairs
            // that keep touching raise nothing.
            p.remove = true;
            e.kind = EventKind::Exit;
            e.toA = p.deliveredA;
            e.toB = p.deliveredB;
        } else if (p.trigger) {
            e.kind = EventKind::Stay;
            e.toA = p.deliveredA;
            e.toB = p.deliveredB;
        } else {
            continue;
        }
        // pairs_ is sorted by id, so the events, and with them the handler calls, follow id order
        // instead of Box2D's order.
        events_.push_back(e);
    }
    // Finished pairs leave before any handler runs. If a handler then removes one of the
    // colliders, EndContactsOf finds the pending exit in events_ alone and cannot send a second
    // one from pairs_.
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return p.remove; }),
                 pairs_.end());
}

// Handlers may disable or destroy colliders, which re-enters EndContactsOf and appends to events_.
// So the loop goes by index, and only the outermost delivery clears the list; clearing it in a
// nested one would pull the events from under this loop.
void PhysicsSystem::DispatchEvents() {
    ++deliveryDepth_;
    for (size_t i = 0; i < events_.size(); ++i) {
        if (events_[i].toA) Deliver(i, true);
        if (events_[i].toB) Deliver(i, false);
    }
    if (--deliveryDepth_ == 0) events_.clear();
}

// Delivers one side of one event, at most once. The inner block ends the life of the reference `e`
// before handlers run, because they can make events_ reallocate.
void PhysicsSystem::Deliver(size_t index, bool sideA) {
    {
        Event& e = events_[index];
        bool& owed = sideA ? e.toA : e.toB;
        if (!owed) return;
        // Cleared before the handler runs, so a nested delivery of the same event finds nothing
        // owed.
        owed = false;
        if (!e.a || !e.b || Silent()) return;
        // The enter is marked as delivered before the handler is called, so an exit is owed even
        // if that handler ends the contact. If the pair is already gone, the enter is dropped.
        if (e.kind == EventKind::Enter) {
            const size_t p = FindPair(e.idA, e.idB, e.trigger);
            if (p == kNone) return;
            (sideA ? pairs_[p].deliveredA : pairs_[p].deliveredB) = true;
        }
    }
    Collider* self = sideA ? events_[index].a : events_[index].b;
    Object* receiver = self->gameObject();
    if (!CallSide(index, sideA, *receiver)) return;
    // Then the object of the body it moves with, when that is another object.
    if (Rigidbody* rb = self->body_; rb && rb->gameObject() != receiver)
        CallSide(index, sideA, *rb->gameObject());
}

// Calls every component of `receiver`. False once the event went void (a
// collider of it was disabled or destroyed by a handler): the receiver may be
// gone then, so nothing of it is touched again.
bool PhysicsSystem::CallSide(size_t index, bool sideA, Object& receiver) {
    // The event and the component list are looked up anew on each turn, since the handler just
    // called may have changed either. A component appended by a handler is therefore called as
    // well.
    for (size_t k = 0;; ++k) {
        const Event& e = events_[index];
        if (!e.a || !e.b) return false;  // before touching the receiver again
        if (k >= receiver.components().size()) return true;
        Component* comp = receiver.components()[k].get();
        Collider* other = sideA ? e.b : e.a;
        if (e.trigger) {
            switch (e.kind) {
                case EventKind::Enter:
                    comp->OnTriggerEnter(other);
                    break;
                case EventKind::Stay:
                    comp->OnTriggerStay(other);
                    break;
                case EventKind::Exit:
                    comp->OnTriggerExit(other);
                    break;
            }
        } else {
            const Collision c = MakeCollision(e, sideA);
            if (e.kind == EventKind::Enter)
                comp->OnCollisionEnter(c);
            else
                comp->OnCollisionExit(c);
        }
    }
}

// Describes the event as the receiving side sees it: `collider` and `rigidbody` are the other
// party's, `thisCollider` is its own.
Collision PhysicsSystem::MakeCollision(const Event& e, bool sideA) const {
    Collision c;
    c.thisCollider = sideA ? e.a : e.b;
    c.collider = sideA ? e.b : e.a;
    c.rigidbody = sideA ? e.bodyB : e.bodyA;
    const Rigidbody* mine = sideA ? e.bodyA : e.bodyB;
    if (e.kind == EventKind::Enter) {
        // Box2D knows no height, so the point takes that of the receiver's collider: a contact at
        // (2, 3) with the collider at height 1 becomes (2, 1, 3).
        const float y = c.thisCollider->transform().position().y;
        c.point = Vector3(e.point.x, y, e.point.y);
        // Either side gets a normal that points towards itself.
        const b2Vec2 n = sideA ? -e.normal : e.normal;  // stored from a towards b
        c.normal = Vector3(n.x, 0, n.y);
        c.contactCount = e.pointCount;
        // The other's velocity minus the receiver's own. With A moving at +2 along x and B at
        // rest, A is told -2 and B is told +2.
        const b2Vec2 rel = sideA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
        c.relativeVelocity = floorplane::FromB2(rel);
    } else {
        // An exit stores no velocities, so the bodies' current ones are used; point and normal
        // keep their defaults.
        c.relativeVelocity = floorplane::FromB2(VelocityOf(c.rigidbody) - VelocityOf(mine));
    }
    return c;
}

// `c` leaves the simulation (disabled, deactivated, destroyed). Its fixtures
// are already gone (`body` is what it moved with); the other side of
// everything it touched gets its exit now.
void PhysicsSystem::EndContactsOf(Collider& c, Rigidbody* body) {
    auto involves = [&c](const auto& x) { return x.a == &c || x.b == &c; };
    // Destroying the fixtures has just queued ends that point to this collider. They and its
    // overlaps must go, or a later step would follow a pointer to a collider that may no longer
    // exist.
    raw_.erase(std::remove_if(raw_.begin(), raw_.end(), involves), raw_.end());
    overlaps_.erase(std::remove_if(overlaps_.begin(), overlaps_.end(), involves), overlaps_.end());
    const bool silent = Silent();
    ++deliveryDepth_;

    // Events of this step not delivered yet: an exit still owed to the other
    // side goes now; enters and stays of the pair are void.
    const size_t queued = events_.size();
    // The bound is fixed beforehand, because deliveries in this loop can append events that their
    // own nested call takes care of.
    for (size_t j = 0; j < queued; ++j) {
        if (!involves(events_[j])) continue;
        const bool cIsA = events_[j].a == &c;
        if (events_[j].kind == EventKind::Exit) {
            (cIsA ? events_[j].toA : events_[j].toB) = false;
            if (!silent) Deliver(j, !cIsA);
        }
        // Fetched only after Deliver, which can make events_ reallocate. The null pointers also
        // tell a CallSide still running further up the stack to stop.
        Event& e = events_[j];
        e.a = e.b = nullptr;
        e.toA = e.toB = false;
    }

    // Pairs still touching: one exit to each side that had its enter.
    const size_t first = events_.size();
    // Exits are only queued here and delivered after the loop, so no handler can change pairs_
    // while it is being walked.
    for (size_t i = 0; i < pairs_.size();) {
        const Pair& p = pairs_[i];
        if (!involves(p)) {
            ++i;
            continue;
        }
        const bool cIsA = p.a == &c;
        if (!silent && (cIsA ? p.deliveredB : p.deliveredA)) {
            Event e{};
            e.kind = EventKind::Exit;
            e.trigger = p.trigger;
            e.toA = !cIsA;
            e.toB = cIsA;
            e.idA = p.idA;
            e.idB = p.idB;
            e.a = p.a;
            e.b = p.b;
            // The collider's own body_ was already cleared by DropFixtures, hence the one handed
            // in by the caller.
            e.bodyA = cIsA ? body : p.a->body_;
            e.bodyB = cIsA ? p.b->body_ : body;
            events_.push_back(e);
        }
        pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    const size_t last = events_.size();
    // Only the exits queued above. The flags are tested again because an earlier handler may have
    // removed the other collider and voided later ones.
    for (size_t j = first; j < last; ++j) {
        if (events_[j].toA) Deliver(j, true);
        if (events_[j].toB) Deliver(j, false);
    }
    if (--deliveryDepth_ == 0) events_.clear();
}

}  // namespace engine
