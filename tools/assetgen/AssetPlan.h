// The list of images to produce and the parallel run that paints, packs and writes them.
#pragma once

#include "Image.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// Collects sheet frames and loose files per class folder, then produces them all.
class AssetPlan final {
public:
    using Painter = std::function<Image()>;

    explicit AssetPlan(std::string outDir) : outDir_(std::move(outDir)) {}

    // A frame of the sheet <folder>/<sheet>.plist.
    void frame(const std::string& folder, const std::string& sheet, const std::string& name, Painter paint);
    // A loose image file <folder>/<name>.
    void file(const std::string& folder, const std::string& name, Painter paint);

    // Stores the frame trimmed of its transparent margins (the frame list says where it lies in
    // its image, so a sprite of it measures and draws as the whole image). A trimmed frame is
    // sampled at other texture coordinates, which may move a pixel by a level, so only frames
    // that are never shown at rest should be trimmed.
    void trimFrame(const std::string& folder, const std::string& sheet, const std::string& name);
    // Copies a sheet's frames or a loose file of the folder into the folder's texture page too
    // (texturePage.png with its index texturePage.txt), so that the game draws them from one
    // texture. The sheet and the file are still written as they are.
    void pageSheet(const std::string& folder, const std::string& sheet);
    void pageFile(const std::string& folder, const std::string& name);
    // Transparent room in the folder's page for images the game makes while it runs.
    void pageSpare(const std::string& folder, int width, int height);

    // Clears the previous output folders, paints with the given number of threads, writes sheets,
    // files and manifest.txt. Returns false (after printing why) when anything fails.
    bool run(unsigned threads);

private:
    struct Job {
        std::string folder, sheet, name;  // sheet empty for a loose file
        Painter paint;
        Image image{1, 1};
    };

    bool writeManifest() const;
    bool writePage(const std::string& folder) const;

    struct PageContents {
        std::vector<std::string> sheets, files;
        int spareW = 0, spareH = 0;
    };

    std::string outDir_;
    std::vector<Job> jobs_;
    std::map<std::string, PageContents> pages_;
    std::set<std::string> trimmed_; // "folder/sheet/name"
};
