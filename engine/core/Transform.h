#pragma once
// Position, rotation and scale of an object relative to its parent, with the
// world pose derived on demand and cached until something above it moves.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Object;

class Transform {
  public:
    explicit Transform(Object* owner) : object_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object* gameObject() const { return object_; }

    // Local pose.
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return math::ToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(math::Euler(degrees)); }

    // World pose.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return math::ToEuler(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3(0, 1, 0));

    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform* root();
    // Keeps the world pose when `worldPositionStays`, else keeps the local one.
    // Refuses (returns false) to parent an object under itself or its children.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_[static_cast<size_t>(index)]; }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Child by name, or by a path of names joined with '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;  // true for itself too
    // "Root/Child/Grandchild"
    std::string Path() const;

    // Bumped whenever the world pose may have changed; renderers and physics
    // compare it to skip unchanged objects.
    unsigned version() const { return version_; }

  private:
    friend class Object;
    friend class World;
    void MarkDirty();
    // Drops the cached world rotation of this subtree (a parent changed without a move).
    void ForgetWorldRotation();

    Object* object_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4 world_{1.0f};
    mutable bool dirty_ = true;
    // rotation() of a child, kept until it or a parent changes: robots ask it every frame.
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable bool rotationDirty_ = true;
    unsigned version_ = 0;
};

}  // namespace engine
