/*
 * Ties a Transform, identity fields and owned components together, and offers typed lookups over
 * them and over the hierarchy. Attaching goes through Attach, whichever AddComponent is used, so
 * ownership and activation are handled in one place. Lookups return raw pointers that the object's
 * component list still owns. The private constructor and the friend list leave creation and
 * relinking to the engine classes.
 */
#pragma once
// A scene object: a name, layer, tag, active flag, a Transform and the
// components attached to it. Objects are owned by the World; create them with
// World::CreateObject or a prefab, and remove them with World::Destroy.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;
class World;

class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    // Defined in the source file because unique_ptr needs the complete Component type to delete
    // it.
    ~Object();

    std::string name;
    int layer = 0;
    std::string tag = "Untagged";
    // Holds a pointer back to this object, which a copy would leave aimed at the original.
    Transform transform{this};

    bool CompareTag(const std::string& t) const { return tag == t; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Scene* scene() const { return scene_; }
    World* world() const { return world_; }
    bool IsDestroyed() const { return destroyPending_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // By registered type name; null when the name is unknown.
    Component* AddComponent(const std::string& typeName);

    // dynamic_cast makes a base type match too; with several matches the first attached wins.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // Inactive branches are skipped with everything below them, except while world_ is null,
        // so a loader can search objects it is still building.
        if (!includeInactive && !activeInHierarchy_ && world_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform.children())
            if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Appends to out without clearing it, which the recursion relies on.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && world_) return;
        GetComponents<T>(out);
        for (Transform* c : transform.children())
            c->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
    }
    // Starts at this object itself and ignores active flags.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    Component* GetComponentByName(const std::string& typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class World;
    friend class Transform;
    friend class Scene;
    friend class Component;
    Object() = default;

    void Attach(std::unique_ptr<Component> c);
    void DetachFromParent();
    void AttachToParent();
    void OnParentChanged();
    std::vector<Transform*>& SiblingList();
    void RefreshHierarchyActive(bool parentActive);
    void SetSceneRecursive(Scene* s);

    World* world_ = nullptr;  // null while a loader is still building it
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    // The object's own switch; activeInHierarchy_ below caches it combined with those of its
    // ancestors.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    size_t storeIndex_ = 0;
};

}  // namespace engine
