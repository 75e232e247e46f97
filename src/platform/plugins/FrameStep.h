// One frame of work as every host runs it: the engine's timers, actions and updates, then the
// plugins' callbacks, then the application's own per-frame step. Drawing is left to the host.
#pragma once

namespace engine {
class Application;
}

namespace plugins {

// app may be null (a host running the engine without an application).
void stepFrame(engine::Application* app, float dt);

} // namespace plugins
