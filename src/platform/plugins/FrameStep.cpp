// The per-frame step shared by the window and the headless host.
#include "platform/plugins/FrameStep.h"

#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/plugins/PluginRegistry.h"

namespace plugins {

void stepFrame(engine::Application* app, float dt) {
    engine::Director::getInstance()->tick(dt);
    PluginRegistry::getInstance()->update(dt);
    if (app) app->applicationFrame(dt);
}

} // namespace plugins
