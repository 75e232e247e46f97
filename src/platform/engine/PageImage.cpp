// Placement of run-time images in the texture page, with a pixel of extruded edge so that
// filtering at the image's border reads what it would read from a texture of its own.
#include "platform/engine/PageImage.h"

#include "platform/engine/TextureCache.h"

#include <SDL.h>

#include <utility>

namespace engine {

PageImage PageImage::make(SDL_Surface* pixels) {
    PageImage image;
    if (!pixels) return image;
    const int w = pixels->w, h = pixels->h;
    std::shared_ptr<PageRoom> room = TextureCache::getInstance()->getRoom();
    std::optional<Rect> taken;
    if (room && pixels->format->format == SDL_PIXELFORMAT_ABGR8888)
        taken = room->allocate(w + 2, h + 2);
    if (!taken) {
        image.texture_ = Texture2D::createFromSurface(pixels);
        image.rect_ = Rect(0, 0, float(w), float(h));
        return image;
    }
    // The image at (1, 1) of the block, its outermost rows and columns copied one pixel out.
    const int bw = w + 2, bh = h + 2;
    std::vector<uint32_t> block(size_t(bw) * size_t(bh));
    auto source = [&](int x, int y) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels->pixels) +
                                                 y * pixels->pitch)[x];
    };
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x)
            block[size_t(y) * size_t(bw) + size_t(x)] = source(x - 1, y - 1);
    SDL_FreeSurface(pixels);
    image.texture_ = RefPtr<Texture2D>(room->getPage());
    image.room_ = std::move(room);
    image.taken_ = *taken;
    image.rect_ = Rect(taken->getMinX() + 1, taken->getMinY() + 1, float(w), float(h));
    image.overlay_ = image.texture_->placeOverlay(*taken, std::move(block));
    return image;
}

PageImage::~PageImage() {
    release();
}

PageImage::PageImage(PageImage&& other) noexcept {
    *this = std::move(other);
}

PageImage& PageImage::operator=(PageImage&& other) noexcept {
    if (this == &other) return *this;
    release();
    texture_ = std::move(other.texture_);
    rect_ = other.rect_;
    room_ = std::move(other.room_);
    taken_ = other.taken_;
    overlay_ = std::exchange(other.overlay_, -1);
    return *this;
}

void PageImage::release() {
    if (room_) {
        texture_->removeOverlay(overlay_);
        room_->release(taken_);
        room_.reset();
    }
    overlay_ = -1;
    texture_ = nullptr;
}

} // namespace engine
