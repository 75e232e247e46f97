// The list of images to produce and the parallel run that paints, packs and writes them.
#pragma once

#include "Image.h"

#include <functional>
#include <map>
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

    std::string outDir_;
    std::vector<Job> jobs_;
};
