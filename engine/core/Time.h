#pragma once
// Frame timing, read everywhere, written only by World::Tick.
namespace engine {

struct Time {
    static inline float deltaTime = 0;          // scaled; the fixed step inside FixedUpdate
    static inline float unscaledDeltaTime = 0;  // real frame time
    static inline float timeScale = 1;          // 0 pauses scaled time (adverts on screen)
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are clamped
    static inline double time = 0;                       // scaled seconds since start
    static inline double unscaledTime = 0;               // real seconds since start
    static inline double fixedTime = 0;
    static inline long long frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0;
        timeScale = 1;
        fixedDeltaTime = 0.02f;
        maximumDeltaTime = 1.0f / 3.0f;
        time = unscaledTime = fixedTime = 0;
        frameCount = 0;
        inFixedTimeStep = false;
    }
};

}  // namespace engine
