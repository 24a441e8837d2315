#pragma once
namespace engine {
// Registers MeshRenderer, Camera, Light, CharacterModel and WorldLabel for scene files.
void RegisterRenderComponents();
}  // namespace engine
