// The spare room of a texture page: rectangles handed out to images made while the game runs
// (label text), so that they share the page's texture and batch with its images.
#pragma once

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture2D.h"

#include <optional>
#include <vector>

namespace engine {

class PageRoom {
public:
    PageRoom(RefPtr<Texture2D> page, const Rect& room);

    Texture2D* getPage() const { return page_.get(); }
    // A free rectangle of the size, apart from every other by a transparent pixel; nothing when
    // the room is full.
    std::optional<Rect> allocate(int width, int height);
    // Gives back a rectangle that allocate returned.
    void release(const Rect& rect);

private:
    struct Span {
        int x, width;
    };
    struct Shelf {
        int y, height;
        std::vector<Span> used; // by x
    };
    static constexpr int kGap = 1;

    RefPtr<Texture2D> page_;
    Rect room_;
    std::vector<Shelf> shelves_; // top to bottom
};

} // namespace engine
