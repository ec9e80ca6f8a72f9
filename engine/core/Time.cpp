/*
 * Forwards each call to the current engine, looked up anew every time, so no clock state is held
 * here and the values follow whichever engine is running. The frame count comes from the engine
 * itself, the rest from its clock.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::DeltaTime() { return Engine::Current().Clock().DeltaTime(); }
float Time::UnscaledDeltaTime() { return Engine::Current().Clock().UnscaledDeltaTime(); }
float Time::TimeScale() { return Engine::Current().Clock().TimeScale(); }
void Time::SetTimeScale(float scale) { Engine::Current().Clock().SetTimeScale(scale); }
double Time::TimeSinceStart() { return Engine::Current().Clock().TimeSinceStart(); }
double Time::Realtime() { return Engine::Current().Clock().Realtime(); }
std::uint64_t Time::FrameCount() { return Engine::Current().FrameCount(); }
int Time::TargetFrameRate() { return Engine::Current().Clock().TargetFrameRate(); }
void Time::SetTargetFrameRate(int fps) { Engine::Current().Clock().SetTargetFrameRate(fps); }

}  // namespace engine
