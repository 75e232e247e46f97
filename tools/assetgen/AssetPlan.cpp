// Runs the painters on a small thread pool, then packs the sheets and writes everything.
#include "AssetPlan.h"

#include "SheetPacker.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Calls task(i) for i in [0, count) on up to `threads` threads.
void parallelFor(size_t count, unsigned threads, const std::function<void(size_t)>& task) {
    // Threads take the next index from this shared counter, so each index is handled once and a
    // slow task does not hold up the rest.
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    // Never more threads than tasks, and at least one, so a thread count of 0 still does the work.
    // With no tasks the single thread finds nothing and ends.
    const unsigned n = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(count)));
    for (unsigned t = 0; t < n; ++t) {
        // The thread uses the counter and the task by reference, which holds because the function
        // does not return before the joins. A task must not throw: an exception leaving a thread
        // ends the program.
        pool.emplace_back([&] {
            for (size_t i = next++; i < count; i = next++) task(i);
        });
    }
    // After the joins the caller can read all that the tasks wrote without a lock.
    for (std::thread& th : pool) th.join();
}

}  // namespace

// Only notes the job; the painter runs later, in run(), possibly on another thread.
void AssetPlan::frame(const std::string& folder, const std::string& sheet, const std::string& name, Painter paint) {
    jobs_.push_back({folder, sheet, name, std::move(paint)});
}

// The empty sheet name is what marks a loose file in all later steps.
void AssetPlan::file(const std::string& folder, const std::string& name, Painter paint) {
    jobs_.push_back({folder, "", name, std::move(paint)});
}

// The key must be spelled as in the frame's own job. It is looked up only when the sheets are
// packed, so this may be called before or after frame().
void AssetPlan::trimFrame(const std::string& folder, const std::string& sheet, const std::string& name) {
    trimmed_.insert(folder + "/" + sheet + "/" + name);
}

// The first of the page calls for a folder creates its entry, and having an entry is what makes
// run() write a page for it.
void AssetPlan::pageSheet(const std::string& folder, const std::string& sheet) {
    pages_[folder].sheets.push_back(sheet);
}

void AssetPlan::pageFile(const std::string& folder, const std::string& name) {
    pages_[folder].files.push_back(name);
}

// A later call replaces the size from an earlier one. A width of 0 or less means no spare room in
// the page.
void AssetPlan::pageSpare(const std::string& folder, int width, int height) {
    pages_[folder].spareW = width;
    pages_[folder].spareH = height;
}

// Needs the folder to have a page entry and its images to be painted already, so run() calls it
// after both parallel steps.
bool AssetPlan::writePage(const std::string& folder) const {
    const PageContents& contents = pages_.at(folder);
    // Inputs named "KIND NAME" so that a sheet frame and a file of the same name stay apart; an
    // image with the same pixels as one already in is stored once (aliases name the first).
    std::vector<SheetPacker::Input> inputs;
    // Name of the repeated image, and the index in inputs of the one it shares its pixels with.
    std::vector<std::pair<std::string, size_t>> aliases;
    // Compares size, row stride and then all the bytes. The flushes make cairo finish pending
    // drawing before the pixel memory is read directly.
    auto samePixels = [](const Image& a, const Image& b) {
        if (a.width() != b.width() || a.height() != b.height()) return false;
        cairo_surface_flush(a.surface());
        cairo_surface_flush(b.surface());
        const int stride = cairo_image_surface_get_stride(a.surface());
        if (stride != cairo_image_surface_get_stride(b.surface())) return false;
        return std::equal(cairo_image_surface_get_data(a.surface()),
                          cairo_image_surface_get_data(a.surface()) + size_t(stride) * a.height(),
                          cairo_image_surface_get_data(b.surface()));
    };
    for (const Job& j : jobs_) {
        if (j.folder != folder) continue;
        const auto& list = j.sheet.empty() ? contents.files : contents.sheets;
        // Sheets are chosen as a whole and loose files one by one, so the key is the sheet name
        // for a frame and the file name otherwise.
        const std::string& key = j.sheet.empty() ? j.name : j.sheet;
        if (std::find(list.begin(), list.end(), key) == list.end()) continue;
        std::string name = (j.sheet.empty() ? "file " : "frame " + j.sheet + " ") + j.name;
        auto same = std::find_if(inputs.begin(), inputs.end(),
                                 [&](const SheetPacker::Input& in) { return samePixels(*in.image, j.image); });
        // An index is kept rather than the iterator, which later additions to inputs could
        // invalidate. The input points at the image inside jobs_, so the jobs must not change
        // until the page is written.
        if (same != inputs.end()) aliases.emplace_back(name, size_t(same - inputs.begin()));
        else inputs.push_back({name, &j.image});
    }
    // A white block to fill flat colour from, and the spare room.
    Image white(4, 4);
    cairo_set_source_rgb(white.cr(), 1, 1, 1);
    cairo_paint(white.cr());
    // Added after the search for equal images, so the block always has its own entry under this
    // name. Like the spare image, it must live until the page has been written.
    inputs.push_back({"solid", &white});
    // The surface is made at least 1 x 1 even when no room is wanted; the width check then leaves
    // it out.
    Image spare(std::max(1, contents.spareW), std::max(1, contents.spareH));
    if (contents.spareW > 0) inputs.push_back({"spare", &spare});
    std::vector<PackedFrame> placed;
    int width = 0, height = 0;
    const std::string dir = outDir_ + "/" + folder;
    // The page is the largest image of the first frame, so it is stored to decode fast.
    // It is also written in two bands, which the game decodes side by side.
    std::vector<int> stripRows;
    // Leaving here on failure means that no index is written for a page that could not be stored.
    if (!SheetPacker::writeTexture(dir + "/texturePage.png", inputs, placed, width, height, true, 2, &stripRows))
        return false;
    // The alias indexes count in the order of inputs, so this relies on the placements coming back
    // in that order, and the aliases must be resolved before the sort below.
    const std::vector<PackedFrame> unique = placed;
    for (const auto& [name, first] : aliases) {
        placed.push_back(unique[first]);
        placed.back().name = name;
    }
    // The index lists the white block and the room, the files, then each sheet's frames.
    std::sort(placed.begin(), placed.end(), [](const PackedFrame& a, const PackedFrame& b) { return a.name < b.name; });
    auto rect = [](const PackedFrame& f) {
        return std::to_string(f.x) + " " + std::to_string(f.y) + " " + std::to_string(f.width) + " " +
               std::to_string(f.height);
    };
    std::ofstream out(dir + "/texturePage.txt", std::ios::binary);
    out << "# Images of this folder copied into one texture (" << width << " x " << height
        << "): 'file NAME X Y W H', 'sheet NAME' then its 'frame NAME X Y W H', 'solid' white\n"
           "# pixels, 'spare' transparent room, 'part FILE ROW' the page in bands.\npage texturePage.png\n";
    for (size_t k = 0; k < stripRows.size(); ++k)
        out << "part texturePage-" << k << ".png " << stripRows[k] << "\n";
    std::string sheet;
    for (const PackedFrame& f : placed) {
        if (f.name == "solid" || f.name == "spare") out << f.name << " " << rect(f) << "\n";
    }
    for (const PackedFrame& f : placed)
        if (f.name.rfind("file ", 0) == 0) out << f.name << " " << rect(f) << "\n";
    // Sorting by name has put the frames of one sheet next to each other, so a heading is needed
    // only where the sheet name changes.
    for (const PackedFrame& f : placed) {
        if (f.name.rfind("frame ", 0) != 0) continue;
        // The sheet name starts after the six characters of "frame ". In "frame cards ace.png" the
        // next space is at 11, giving "cards" and "ace.png". A sheet name must therefore hold no
        // space, while an image name may.
        const size_t nameAt = f.name.find(' ', 6);
        const std::string frameSheet = f.name.substr(6, nameAt - 6);
        if (frameSheet != sheet) out << "sheet " << (sheet = frameSheet) << ".plist\n";
        out << "frame " << f.name.substr(nameAt + 1) << " " << rect(f) << "\n";
    }
    return static_cast<bool>(out);
}

// Checks the names, empties the output, paints, packs the sheets, then writes the pages and the
// manifest. The order matters: sheets and pages read the images that the painting step leaves in
// the jobs.
bool AssetPlan::run(unsigned threads) {
    // Names must be unique per sheet and per folder's loose files.
    std::set<std::string> seen;
    // Done before anything is deleted, so a plan with a repeated name leaves the earlier output as
    // it was.
    for (const Job& j : jobs_) {
        if (!seen.insert(j.folder + "/" + j.sheet + "/" + j.name).second) {
            std::fprintf(stderr, "assetgen: %s/%s listed twice in %s\n", j.folder.c_str(), j.name.c_str(),
                         j.sheet.empty() ? "files" : j.sheet.c_str());
            return false;
        }
    }
    std::error_code ec;
    // The folders are emptied so that images dropped from the plan do not stay behind. A new
    // folder name used by a job must be added here too.
    for (const char* folder : {"phone", "tablet", "shared"}) {
        fs::remove_all(fs::path(outDir_) / folder, ec);
        fs::create_directories(fs::path(outDir_) / folder, ec);
    }
    // This folder is only created when absent; its contents are kept.
    fs::create_directories(fs::path(outDir_) / "res", ec);
    // The old manifest goes first and the new one comes last, so a run that fails on an image,
    // sheet or page leaves none.
    fs::remove(fs::path(outDir_) / "manifest.txt", ec);

    // Shared by the worker threads and only ever set to false, so one failure is remembered while
    // the other jobs still finish.
    std::atomic<bool> ok{true};
    std::mutex logMutex;
    // Each task changes only its own job, so the images need no lock. Painters run at the same
    // time and must not share state that they change.
    parallelFor(jobs_.size(), threads, [&](size_t k) {
        Job& j = jobs_[k];
        j.image = j.paint();
        // Frames stay in memory for the sheets and the page; only loose files are written at once.
        if (!j.sheet.empty()) return;
        const std::string path = outDir_ + "/" + j.folder + "/" + j.name;
        if (!j.image.writePng(path)) {
            std::lock_guard<std::mutex> lock(logMutex);
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
            ok = false;
        }
    });

    // Groups the frames by folder and sheet, so equal sheet names in two folders stay apart. The
    // inputs point at images in jobs_, which must stay put from here on.
    std::map<std::pair<std::string, std::string>, std::vector<SheetPacker::Input>> sheets;
    for (const Job& j : jobs_)
        if (!j.sheet.empty())
            sheets[{j.folder, j.sheet}].push_back(
                {j.name, &j.image, trimmed_.count(j.folder + "/" + j.sheet + "/" + j.name) > 0});
    // The map is copied to a vector because parallelFor hands out plain indexes.
    std::vector<std::pair<std::pair<std::string, std::string>, std::vector<SheetPacker::Input>>> list(sheets.begin(),
                                                                                                        sheets.end());
    parallelFor(list.size(), threads, [&](size_t i) {
        const auto& [key, inputs] = list[i];
        std::vector<PackedFrame> placed;
        if (!SheetPacker::write(outDir_ + "/" + key.first, key.second, inputs, placed)) {
            std::lock_guard<std::mutex> lock(logMutex);
            std::fprintf(stderr, "assetgen: cannot write sheet %s/%s\n", key.first.c_str(), key.second.c_str());
            ok = false;
        }
    });
    // Pages are written one after another, and a failure does not keep the remaining folders from
    // being tried.
    for (const auto& [folder, contents] : pages_) {
        if (writePage(folder)) continue;
        std::fprintf(stderr, "assetgen: cannot write the texture page of %s\n", folder.c_str());
        ok = false;
    }
    return ok && writeManifest();
}

// The set removes repeats and sorts: a sheet of twenty frames offers its sheet line twenty times
// but is listed once, and the order of the jobs does not affect the file.
bool AssetPlan::writeManifest() const {
    std::set<std::string> lines;
    for (const Job& j : jobs_) {
        if (j.sheet.empty()) {
            lines.insert("file " + j.folder + " " + j.name);
        } else {
            lines.insert("frame " + j.folder + " " + j.sheet + " " + j.name);
            lines.insert("sheet " + j.folder + " " + j.sheet);
        }
    }
    std::ofstream out(outDir_ + "/manifest.txt", std::ios::binary);
    out << "# Images written by assetgen: 'sheet FOLDER NAME', 'frame FOLDER SHEET NAME', 'file FOLDER NAME'\n";
    for (const std::string& line : lines) out << line << "\n";
    return static_cast<bool>(out);
}
