/*
 * Keeps each object's local pose as the source of truth and derives the world matrix and world
 * rotation from the parent chain when asked. Setters change the local pose and mark the whole
 * subtree dirty; the getters then rebuild what they need, parents first, and cache it. World-space
 * setters convert into the parent's space and go through the local ones. Reparenting, sibling
 * order and path lookup work on the same parent and child links.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/Object.h"

namespace engine {

// Does not stop at a child that is already dirty, because every descendant's version must still
// rise for those who compare it.
void Transform::MarkDirty() {
    ++version_;
    dirty_ = true;
    rotationDirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

// Leaves the matrix and version alone, so nothing that compares versions sees a move.
void Transform::ForgetWorldRotation() {
    rotationDirty_ = true;
    for (Transform* c : children_) c->ForgetWorldRotation();
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    // Kept at unit length, so repeated small turns do not drift into scaling the matrix.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // Scale applies first, then rotation, then translation. With scale 2, a 90 degree turn
        // about Y and position (0, 0, 5), the point (1, 0, 0) becomes (2, 0, 0), (0, 0, -2) and
        // finally (0, 0, 3).
        Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                        glm::scale(Matrix4(1.0f), localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

// Inverts anew on each call; keep the result when converting many points.
Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    return Vector3(localToWorldMatrix()[3]);
}

// Multiplies rotations up the chain instead of extracting one from the matrix, where scale is
// mixed in. A root needs no cache.
Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (rotationDirty_) {
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        rotationDirty_ = false;
    }
    return worldRotation_;
}

// Multiplies per axis and ignores rotation, so it cannot express the skew of a rotated child under
// an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.0f)) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    // Removes the parent's turn: under a parent at yaw 90, a world yaw of 120 is stored as 30.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::forward() const {
    return rotation() * Vector3(0, 0, 1);
}
Vector3 Transform::right() const {
    return rotation() * Vector3(1, 0, 0);
}
Vector3 Transform::up() const {
    return rotation() * Vector3(0, 1, 0);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    SetRotation(math::LookRotation(worldPoint - position(), worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}
// Rotation only: unlike TransformPoint it adds no position or scale, so the length is kept.
Vector3 Transform::TransformDirection(const Vector3& local) const {
    return rotation() * local;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return true;
    // IsChildOf is true for the object itself as well, so this one test refuses both
    // self-parenting and cycles.
    if (parent && parent->IsChildOf(this)) return false;
    // The world pose has to be read before parent_ changes, since it is derived from it.
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    const Vector3 ws = lossyScale();

    // Detaching runs with the old parent_ still set, attaching with the new one.
    object_->DetachFromParent();
    parent_ = parent;
    object_->AttachToParent();

    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = Vector3(parent_->worldToLocalMatrix() * Vector4(wp, 1.0f));
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
            const Vector3 ps = parent_->lossyScale();
            // Divides per axis, and where the parent's scale is 0 keeps the world value: world (4,
            // 3, 5) under (2, 0, 1) gives (2, 3, 5).
            localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                  ps.z != 0 ? ws.z / ps.z : ws.z);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    // Needed even when the local pose is kept, because the new parent alone changes the world
    // pose.
    MarkDirty();
    object_->OnParentChanged();
    return true;
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : object_->SiblingList();
    auto it = std::find(list.begin(), list.end(), this);
    // An object missing from the list also reports 0, the same as the first sibling.
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : object_->SiblingList();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the removal, so the index counts the other siblings: moving A to 2 in A, B, C
    // leaves B, C and appends A.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

// Walks one name at a time from this object. An empty path returns the object itself, empty names
// and "." are skipped, and ".." above a root gives null. Among children of the same name the first
// wins.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            t = t->parent_;
            continue;
        }
        const Transform* found = nullptr;
        for (Transform* c : t->children_)
            if (c->object_->name == name) {
                found = c;
                break;
            }
        t = found;
    }
    return const_cast<Transform*>(t);
}

// Begins with the root's own name, which Find called on that root does not expect.
std::string Transform::Path() const {
    std::string p = object_->name;
    for (const Transform* t = parent_; t; t = t->parent_) p = t->object_->name + "/" + p;
    return p;
}

}  // namespace engine
