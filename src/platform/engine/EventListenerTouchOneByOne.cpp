// One-by-one touch listener.
#include "platform/engine/EventListenerTouchOneByOne.h"

namespace engine {

RefPtr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() {
    return makeRef<EventListenerTouchOneByOne>();
}

} // namespace engine
