#pragma once

#include <cstdint>

namespace Engine {

/// The game's clocks. Game time is scaled by the time scale; real time is not. Neither is reset by
/// scene loads. Inside a physics-step hook `DeltaTime` reports the fixed step.
class Time {
public:
    static constexpr float FIXED_STEP = 0.02f;          ///< seconds of game time per physics step
    static constexpr float MAXIMUM_STEP = 1.0f / 3.0f;  ///< seconds; a longer frame counts as this much

    static float GameTime() { return static_cast<float>(gameTime); }
    static double GameTimeExact() { return gameTime; }
    static float DeltaTime() { return inFixedStep ? FIXED_STEP : deltaTime; }
    static float RealTime() { return static_cast<float>(realTime); }
    static double RealTimeExact() { return realTime; }
    static float RealDeltaTime() { return realDeltaTime; }
    static float TimeScale() { return timeScale; }
    static void SetTimeScale(float scale) { timeScale = scale < 0 ? 0 : scale; }
    static float FixedDeltaTime() { return FIXED_STEP; }
    static float FixedTime() { return static_cast<float>(fixedTime); }
    static bool InFixedStep() { return inFixedStep; }
    static uint64_t FrameCount() { return frameCount; }
    static int TargetFrameRate() { return targetFrameRate; }
    static void SetTargetFrameRate(int framesPerSecond) { targetFrameRate = framesPerSecond; }

    /// Starts a new frame that took `realSeconds` of real time.
    static void BeginFrame(double realSeconds);
    /// The number of physics steps due this frame; advances the fixed clock past them.
    static int TakeFixedSteps();
    static void SetInFixedStep(bool value) { inFixedStep = value; }
    static void Reset();

private:
    static inline double gameTime = 0;
    static inline double realTime = 0;
    static inline double fixedTime = 0;
    static inline float deltaTime = 0;
    static inline float realDeltaTime = 0;
    static inline float timeScale = 1;
    static inline bool inFixedStep = false;
    static inline uint64_t frameCount = 0;
    static inline int targetFrameRate = -1;
};

}  // namespace Engine
