#pragma once
// A named set of root objects. The World has one persistent base scene and
// any number of map scenes loaded additively.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;
class Transform;
class World;

class Scene {
  public:
    explicit Scene(std::string name, World* world = nullptr) : name_(std::move(name)), world_(world) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    World* world() const { return world_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<Transform*>& roots() const { return roots_; }
    // Object by path of names from a root: "Kitchen/Fryer1".
    Object* Find(std::string_view path) const;

  private:
    friend class Object;
    friend class Transform;
    friend class World;
    friend class SceneLoader;
    std::string name_;
    World* world_;
    std::vector<Transform*> roots_;
    bool loaded_ = false;
    bool unloading_ = false;
};

}  // namespace engine
