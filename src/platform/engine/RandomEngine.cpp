// Shared random engine singleton and shuffle seed source.
#include "platform/engine/RandomEngine.h"

namespace engine {

RandomEngine* RandomEngine::getInstance() {
    static RandomEngine instance;
    return &instance;
}

uint32_t RandomEngine::nextShuffleSeed() {
    if (nextFixedSeed_) return (*nextFixedSeed_)++;
    std::random_device device;
    return device();
}

} // namespace engine
