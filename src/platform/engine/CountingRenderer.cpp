// Counting renderer: texture memory is accounted as the drawing renderer would hold it.
#include "platform/engine/CountingRenderer.h"

#include "platform/engine/Texture2D.h"

#include <vector>

namespace engine {

CountingRenderer::~CountingRenderer() {
    // Releasing a handle runs its callback, which leaves held_.
    std::vector<Texture2D*> textures(held_.begin(), held_.end());
    for (Texture2D* texture : textures)
        texture->setRendererHandle(nullptr, {});
}

void CountingRenderer::hold(Texture2D* texture) {
    if (!texture || texture->getRendererHandle()) return;
    Part part = partToHold(texture);
    int64_t bytes = int64_t(part.w) * part.h * 4;
    held_.insert(texture);
    textureHeld(texture, bytes);
    // The handle only marks the texture as held; there is nothing behind it.
    texture->setRendererHandle(this, [this, texture, bytes](void*) {
        held_.erase(texture);
        textureReleased(texture, bytes);
    });
}

} // namespace engine
