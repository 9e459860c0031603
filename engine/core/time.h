#pragma once
// The frame clock: game time, frame delta and frame count, read by everything above the engine.

namespace Engine::Time {

// Seconds of the current frame, or of the physics step while physics steps run.
float DeltaTime();
// The frame's delta even inside a physics step.
float FrameDeltaTime();
float FixedDeltaTime();  // 0.02 s
// Seconds of game time since start-up.
float GameTime();
double GameTimeAsDouble();
int FrameCount();
int TargetFrameRate();
void SetTargetFrameRate(int fps);

}  // namespace Engine::Time
