// The root of what is on screen; its position is its lower-left corner and it fills the view.
#pragma once

#include "platform/engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    static RefPtr<Scene> create();
    Scene();
};

} // namespace engine
