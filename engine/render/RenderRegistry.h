#pragma once
// What one world shows (`world.render()`): its enabled cameras, lights, mesh
// renderers, characters and world labels, each kept by the component itself
// while it is enabled, and how its characters learn their pose. Two worlds
// never see each other's: each has its own main camera.
#include "engine/render/CharacterModel.h"
#include "engine/render/EnabledList.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class WorldLabel;

class RenderRegistry {
  public:
    EnabledList<Camera> cameras;
    EnabledList<Light> lights;
    EnabledList<MeshRenderer> meshRenderers;
    EnabledList<CharacterModel> characters;
    EnabledList<WorldLabel> labels;
    // Empty: characters pose from their `pose` field, else by moving.
    CharacterModel::PoseSource poseSource;
};

}  // namespace engine
