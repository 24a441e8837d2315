#pragma once
// Frame timing of one world: read everywhere through `world.time()`, written
// only by World::Tick (tests may set timeScale, as the game does for adverts).
namespace engine {

struct Time {
    float deltaTime = 0;          // scaled; the fixed step inside FixedUpdate
    float unscaledDeltaTime = 0;  // real frame time
    float timeScale = 1;          // 0 pauses scaled time (adverts on screen)
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are clamped
    double time = 0;                       // scaled seconds since the world began
    double unscaledTime = 0;               // real seconds since the world began
    double fixedTime = 0;
    long long frameCount = 0;
    bool inFixedTimeStep = false;
};

}  // namespace engine
