// Registration of the running application object.
#include "platform/engine/Application.h"

namespace engine {

namespace {
Application*& current() {
    static Application* app = nullptr;
    return app;
}
} // namespace

Application* Application::getInstance() { return current(); }

Application::Application() { current() = this; }

Application::~Application() {
    if (current() == this) current() = nullptr;
}

} // namespace engine
