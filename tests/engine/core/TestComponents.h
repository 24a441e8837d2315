/*
 * Gives the core tests two components and a registration step. Recorder writes its lifecycle calls
 * into one list shared by the whole process, while Station exposes varied fields through the
 * visitor. Register must run before anything looks these types up in the global registry.
 */
#pragma once
// Small components shared by the core tests: they record what the engine
// called on them, so a test can compare the order with what a game expects.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace coretest {

// A static inside an inline function is one object for the whole program, built on first use.
// Nothing here empties it, so entries from an earlier test stay until a caller clears them.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Recorder : public engine::Component {
    SS_COMPONENT(Recorder)
  public:
    std::string label = "r";
    void Fields(engine::FieldVisitor& v) override { v("label", label); }

  protected:
    // The label is read at the moment of the call, so one changed later affects only later
    // entries; the default gives "r.Awake".
    void Awake() override { Calls().push_back(label + ".Awake"); }
    void OnEnable() override { Calls().push_back(label + ".OnEnable"); }
    void Start() override { Calls().push_back(label + ".Start"); }
    void Update() override { Calls().push_back(label + ".Update"); }
    void FixedUpdate() override { Calls().push_back(label + ".FixedUpdate"); }
    void LateUpdate() override { Calls().push_back(label + ".LateUpdate"); }
    void OnDisable() override { Calls().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Calls().push_back(label + ".OnDestroy"); }
};

// The jump from 1 to 5 separates a value from its position: Boxed is third in the list but must
// read as 5.
enum class Kind { Raw = 0, Fried = 1, Boxed = 5 };

struct Price {
    int amount = 0;
    Kind kind = Kind::Raw;
    // Price is no component, so this overrides nothing; it only matches the signature the
    // components use.
    void Fields(engine::FieldVisitor& v) {
        v("amount", amount);
        v("kind", kind);
    }
};

// A component with one field of every kind the loader reads.
class Station : public engine::Component {
    SS_COMPONENT(Station)
  public:
    float timeToProcess = 1;
    int capacity = 4;
    bool open = false;
    std::string title;
    Kind output = Kind::Raw;
    std::vector<Kind> inputs;
    engine::Vector3 offset{0, 0, 0};
    engine::Color tint;
    std::vector<Price> prices;
    Station* next = nullptr;
    engine::Object* pile = nullptr;
    std::vector<engine::Transform*> spots;

    void Fields(engine::FieldVisitor& v) override {
        v("timeToProcess", timeToProcess);
        v("capacity", capacity);
        v("open", open);
        v("title", title);
        v("output", output);
        v("inputs", inputs);
        v("offset", offset);
        v("tint", tint);
        v("prices", prices);
        v("next", next);
        v("pile", pile);
        v("spots", spots);
    }
};

inline void Register() {
    engine::ComponentRegistry::Global().Add<Recorder>();
    engine::ComponentRegistry::Global().Add<Station>();
}

}  // namespace coretest

// Stands outside the namespace, hence the qualified name. The numbers repeat the enum by hand and
// must change with it.
SS_ENUM_NAMES(coretest::Kind, {0, "Raw"}, {1, "Fried"}, {5, "Boxed"})
