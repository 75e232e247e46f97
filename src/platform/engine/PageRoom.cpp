// Shelf allocation: rows of a height, each a sorted list of used spans; first fit.
#include "platform/engine/PageRoom.h"

#include <algorithm>

namespace engine {

PageRoom::PageRoom(RefPtr<Texture2D> page, const Rect& room)
    : page_(std::move(page)), room_(room) {}

std::optional<Rect> PageRoom::allocate(int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    const int w = width + kGap, h = height + kGap;
    const int left = int(room_.getMinX()), right = int(room_.getMaxX());
    // A shelf of about that height (an empty one of any height it fits) with a gap wide enough.
    for (Shelf& shelf : shelves_) {
        bool fits = shelf.used.empty() ? h <= shelf.height
                                       : h <= shelf.height && shelf.height <= h + h / 4 + 4;
        if (!fits) continue;
        int x = left;
        size_t at = 0;
        for (; at < shelf.used.size(); ++at) {
            if (shelf.used[at].x - x >= w) break;
            x = shelf.used[at].x + shelf.used[at].width;
        }
        if (right - x < w && at == shelf.used.size()) continue;
        shelf.used.insert(shelf.used.begin() + long(at), Span{x, w});
        return Rect(float(x), float(shelf.y), float(width), float(height));
    }
    int y = shelves_.empty() ? int(room_.getMinY()) : shelves_.back().y + shelves_.back().height;
    if (y + h > int(room_.getMaxY()) || w > right - left) return std::nullopt;
    shelves_.push_back(Shelf{y, h, {Span{left, w}}});
    return Rect(float(left), float(y), float(width), float(height));
}

void PageRoom::release(const Rect& rect) {
    for (Shelf& shelf : shelves_) {
        if (shelf.y != int(rect.getMinY())) continue;
        auto it = std::find_if(shelf.used.begin(), shelf.used.end(),
                               [&](const Span& s) { return s.x == int(rect.getMinX()); });
        if (it != shelf.used.end()) shelf.used.erase(it);
        return;
    }
}

} // namespace engine
