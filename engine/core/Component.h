#pragma once
// Base of every behaviour attached to an object. The scene calls the
// lifecycle in the order a game engine does:
//   Awake (once, when the object is first active) -> OnEnable -> Start (once,
//   before the first Update) -> FixedUpdate / Update / LateUpdate ... ->
//   OnDisable -> OnDestroy.
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Context.h"
#include "engine/core/Sequence.h"

namespace engine {

class Object;
class Transform;
class World;
class Collider;
class UiBehaviour;
class FieldVisitor;
struct Collision;

class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    Object* gameObject() const { return object_; }
    Transform& transform() const;
    // The name this type is registered under in scene files.
    virtual const char* TypeName() const { return "Component"; }

    // The per-frame calls a type overrides (a mask of Phase): the world walks
    // only the components that have something to do in each phase.
    enum Phase : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllPhases = 7 };
    virtual std::uint8_t Phases() const { return kAllPhases; }
    // The UI layout asks every component of every widget each pass; a virtual
    // call answers it far cheaper than a dynamic_cast.
    virtual UiBehaviour* AsUiBehaviour() { return nullptr; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const { return enabledCalled_; }

    // The fields scene data may set, listed once for loader, inspector and dumps.
    virtual void Fields(FieldVisitor&) {}

    // Sequences owned by this component; all stop when it is disabled or destroyed.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

    template <class T>
    T* GetComponent() const;
    // The session's manager of type T, through this object's world; null when none.
    template <class T>
    T* Find() const {
        const Context* c = context();
        return c ? c->Get<T>() : nullptr;
    }
    World* world() const;
    Context* context() const;

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  public:
    // Physics callbacks; `other` is the collider of the other object.
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

  private:
    friend class Object;
    friend class World;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awakeCalled_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet undone
    bool startCalled_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    bool destroyCalled_ = false;
    int phaseSlot_[3] = {-1, -1, -1};  // where it stands in the world's list of each phase
};

// Put in each concrete component's class body: names it for scene files.
// A call a type does not override still names the base's (its member
// pointer is one of Component), which is how Phases() tells them apart.
#define SS_COMPONENT(Type)                                                                                 \
  public:                                                                                                  \
    static constexpr const char* kTypeName = #Type;                                                        \
    const char* TypeName() const override {                                                                \
        return kTypeName;                                                                                  \
    }                                                                                                      \
    std::uint8_t Phases() const override {                                                                 \
        using Base = void (::engine::Component::*)();                                                      \
        return static_cast<std::uint8_t>(                                                                  \
            (std::is_same_v<decltype(&Type::FixedUpdate), Base> ? 0 : ::engine::Component::kFixedUpdate) | \
            (std::is_same_v<decltype(&Type::Update), Base> ? 0 : ::engine::Component::kUpdate) |           \
            (std::is_same_v<decltype(&Type::LateUpdate), Base> ? 0 : ::engine::Component::kLateUpdate));   \
    }

}  // namespace engine

#include "engine/core/Object.h"

template <class T>
T* engine::Component::GetComponent() const {
    return object_->GetComponent<T>();
}
