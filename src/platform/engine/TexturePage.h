// The index of a folder's texture page: one image holding copies of the folder's small images
// and sheet frames, so that sprites of different images share one GPU texture and batch.
// The index (texturePage.txt, written by the asset build beside the page) names, for each image
// file and each sheet frame copied into the page, its rectangle there.
#pragma once

#include "platform/engine/Geometry.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class TexturePage {
public:
    static constexpr const char* kIndexFile = "texturePage.txt";

    // Reads the index of the folder (a path ending in '/'); nothing when it has none or the index
    // is damaged (reported; the folder's images are then used one texture each).
    static std::optional<TexturePage> load(const std::string& folder);

    // Full path of the page image.
    const std::string& getImagePath() const { return imagePath_; }
    // The page image in bands, top down (full paths and first rows), to decode side by side;
    // empty when it comes whole.
    const std::vector<std::pair<std::string, int>>& getParts() const { return parts_; }
    // Where an image file of the folder (its file name, "btn_menu_idle.png") lies in the page.
    const Rect* findFile(const std::string& fileName) const;
    // The frames of a sheet of the folder ("cards_front.plist") with their rectangles in the page;
    // null when the sheet is not in the page.
    using Frames = std::vector<std::pair<std::string, Rect>>;
    const Frames* findSheet(const std::string& sheetFileName) const;
    // A block of opaque white pixels: flat colour drawn from it batches with the page's images.
    const Rect& getSolid() const { return solid_; }
    bool hasSolid() const { return solid_.size.width > 0; }
    // Transparent room left in the page for images made while the game runs.
    const Rect& getSpare() const { return spare_; }

private:
    std::string imagePath_;
    std::vector<std::pair<std::string, int>> parts_;
    std::unordered_map<std::string, Rect> files_;
    std::unordered_map<std::string, Frames> sheets_;
    Rect solid_;
    Rect spare_;
};

} // namespace engine
