// Scene root node.
#include "platform/engine/Scene.h"

#include "platform/engine/Director.h"

namespace engine {

RefPtr<Scene> Scene::create() { return makeRef<Scene>(); }

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    // Read once, during construction, so the director must already have its visible size when a
    // scene is created.
    setContentSize(Director::getInstance()->getVisibleSize());
}

} // namespace engine
