// An image made while the game runs (a label's text): placed in the texture page's spare room
// when it fits, so that it batches with the page's images, else a texture of its own.
#pragma once

#include "platform/engine/Geometry.h"
#include "platform/engine/PageRoom.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture2D.h"

#include <memory>

struct SDL_Surface;

namespace engine {

class PageImage {
public:
    PageImage() = default;
    // Takes the surface (straight RGBA); empty when there is none.
    static PageImage make(SDL_Surface* pixels);
    ~PageImage();
    PageImage(PageImage&& other) noexcept;
    PageImage& operator=(PageImage&& other) noexcept;
    PageImage(const PageImage&) = delete;
    PageImage& operator=(const PageImage&) = delete;

    explicit operator bool() const { return bool(texture_); }
    Texture2D* getTexture() const { return texture_.get(); }
    // The image's pixels in the texture.
    const Rect& getRect() const { return rect_; }

private:
    void release();

    RefPtr<Texture2D> texture_;
    Rect rect_;
    // In the page: the room it came from, the rectangle taken there (the image and its
    // extruded edge) and the page overlay holding its pixels.
    std::shared_ptr<PageRoom> room_;
    Rect taken_;
    int overlay_ = -1;
};

} // namespace engine
