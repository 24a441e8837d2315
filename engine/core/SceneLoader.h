#pragma once
// Builds objects from scene and prefab JSON.
//
// An object:
//   { "name": "Fryer1", "prefab": "stations/fryer",
//     "pos": [4, 0, 6], "rot": [0, 90, 0] | "rotY": 90, "scale": [1, 1, 1] | 2,
//     "active": true, "layer": "Bot" | 7, "tag": "Player",
//     "components": { "FryingMachine": { "timeToProcess": 3 } },
//     "children": [ ... ],
//     "overrides": { "Tray/Slot1": { "pos": [0, 1, 0], "components": { ... } } } }
// A scene: { "scene": "Map0", "objects": [ ... ] }. A prefab file is one object.
// On a prefab instance "components" sets fields of the prefab's component of
// that type (adding the component when the prefab has none), "fields" is the
// same, and "children" are added to the prefab's own.
//
// References in fields are object paths: from a scene root ("Kitchen/Fryer1"),
// or relative to the object holding the field ("./Tray", "../Counter").
// Everything is built aside first and woken only when every field and
// reference checked out, so a bad file leaves nothing behind.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Fields.h"

namespace engine {

class World;
class Scene;
class Object;
class Transform;

class SceneLoader {
  public:
    explicit SceneLoader(World& world) : world_(world) {}

    // Builds the scene document into `staging`; on failure returns false with one
    // line per problem in `error`, and `staging` holds nothing.
    bool BuildScene(const Json& doc, const std::string& file, Scene& staging, std::string& error);
    // Builds one instance of a prefab into `staging`; null on failure.
    Object* BuildPrefab(const std::string& prefab, Scene& staging, std::string& error);
    // The parsed prefab file, cached; null with `error` set when missing or malformed.
    const Json* Prefab(const std::string& name, std::string& error);
    std::string PrefabPath(const std::string& name) const;
    void ClearCache() {
        prefabs_.clear();
        failures_.clear();
    }
    // Prefab names starting with `prefix` are read from `folder` (the rest of
    // the name below it) instead of prefabs/: a game keeps UI layouts apart.
    void AddPrefabFolder(std::string prefix, std::string folder);

    static bool ParseJson(const std::string& text, Json& out, std::string& error);

  private:
    Object* BuildObject(const Json& node, Transform* parent, Scene& staging, FieldContext& ctx, int depth);
    void ApplyObjectKeys(Object& o, const Json& node, Scene& staging, FieldContext& ctx, bool isInstance,
                         int depth);
    void ApplyComponents(Object& o, const Json& comps, FieldContext& ctx);
    bool ResolveReferences(FieldContext& ctx, Scene& staging);
    void Discard(Scene& staging);
    const Json* ReadPrefab(const std::string& name, std::string& error);

    World& world_;
    std::map<std::string, Json, std::less<>> prefabs_;
    std::map<std::string, std::string, std::less<>> failures_;  // name -> why it cannot be read
    std::map<std::string, std::string, std::less<>> folders_;   // name prefix -> folder
};

}  // namespace engine
