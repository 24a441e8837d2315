/*
 * Keeps an object's links in step: its component list, its place among a parent's children or a
 * scene's roots, and the cached active flag of its whole subtree. Changes to activeSelf_ or to the
 * parent end in RefreshHierarchyActive, which tells the world about components that switch on or
 * off. Reparenting needs DetachFromParent while parent_ is still the old one, and AttachToParent
 * and OnParentChanged once it is the new one.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace engine {

Object::~Object() = default;

void Object::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    components_.push_back(std::move(c));
    // Runs after the push, so activation already finds the component in the list; while world_ is
    // null nothing is activated.
    if (world_ && activeInHierarchy_) world_->ActivateComponent(raw);
}

Component* Object::AddComponent(const std::string& typeName) {
    auto c = ComponentRegistry::Global().Create(typeName);
    if (!c) return nullptr;
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

Component* Object::GetComponentByName(const std::string& typeName) const {
    for (auto& c : components_)
        if (typeName == c->TypeName()) return c.get();
    return nullptr;
}

std::vector<Transform*>& Object::SiblingList() {
    return scene_->roots_;
}

void Object::DetachFromParent() {
    auto& list = transform.parent_ ? transform.parent_->children_ : scene_->roots_;
    auto it = std::find(list.begin(), list.end(), &transform);
    if (it != list.end()) list.erase(it);
}

void Object::AttachToParent() {
    if (transform.parent_) {
        Object* p = transform.parent_->object_;
        // A parent in another scene takes the whole subtree along, not just this object.
        if (p->scene_ != scene_) SetSceneRecursive(p->scene_);
        transform.parent_->children_.push_back(&transform);
    } else {
        scene_->roots_.push_back(&transform);
    }
}

void Object::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (Transform* c : transform.children_) c->object_->SetSceneRecursive(s);
}

void Object::OnParentChanged() {
    const bool parentActive = transform.parent_ ? transform.parent_->object_->activeInHierarchy_ : true;
    RefreshHierarchyActive(parentActive);
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const bool parentActive = transform.parent_ ? transform.parent_->object_->activeInHierarchy_ : true;
    RefreshHierarchyActive(parentActive);
}

void Object::RefreshHierarchyActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Descendants depend on this object only through this flag, so an unchanged value ends the
    // walk.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (world_) {
        // Index loops: a callback may add components or children.
        for (size_t i = 0; i < components_.size(); ++i) {
            // The nested call has already dealt with the components and children, so going on
            // would apply a stale state.
            if (activeInHierarchy_ != now) return;  // a callback flipped us again
            if (now)
                world_->ActivateComponent(components_[i].get());
            else
                world_->DeactivateComponent(components_[i].get());
        }
    }
    for (size_t i = 0; i < transform.children_.size(); ++i) {
        if (activeInHierarchy_ != now) return;
        transform.children_[i]->object_->RefreshHierarchyActive(now);
    }
}

}  // namespace engine
