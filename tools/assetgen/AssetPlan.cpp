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
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    const unsigned n = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(count)));
    for (unsigned t = 0; t < n; ++t) {
        pool.emplace_back([&] {
            for (size_t i = next++; i < count; i = next++) task(i);
        });
    }
    for (std::thread& th : pool) th.join();
}

}  // namespace

void AssetPlan::frame(const std::string& folder, const std::string& sheet, const std::string& name, Painter paint) {
    jobs_.push_back({folder, sheet, name, std::move(paint)});
}

void AssetPlan::file(const std::string& folder, const std::string& name, Painter paint) {
    jobs_.push_back({folder, "", name, std::move(paint)});
}

bool AssetPlan::run(unsigned threads) {
    // Names must be unique per sheet and per folder's loose files.
    std::set<std::string> seen;
    for (const Job& j : jobs_) {
        if (!seen.insert(j.folder + "/" + j.sheet + "/" + j.name).second) {
            std::fprintf(stderr, "assetgen: %s/%s listed twice in %s\n", j.folder.c_str(), j.name.c_str(),
                         j.sheet.empty() ? "files" : j.sheet.c_str());
            return false;
        }
    }
    std::error_code ec;
    for (const char* folder : {"phone", "tablet", "shared"}) {
        fs::remove_all(fs::path(outDir_) / folder, ec);
        fs::create_directories(fs::path(outDir_) / folder, ec);
    }
    fs::create_directories(fs::path(outDir_) / "res", ec);
    fs::remove(fs::path(outDir_) / "manifest.txt", ec);

    std::atomic<bool> ok{true};
    std::mutex logMutex;
    parallelFor(jobs_.size(), threads, [&](size_t k) {
        Job& j = jobs_[k];
        j.image = j.paint();
        if (!j.sheet.empty()) return;
        const std::string path = outDir_ + "/" + j.folder + "/" + j.name;
        if (!j.image.writePng(path)) {
            std::lock_guard<std::mutex> lock(logMutex);
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
            ok = false;
        }
    });

    std::map<std::pair<std::string, std::string>, std::vector<SheetPacker::Input>> sheets;
    for (const Job& j : jobs_)
        if (!j.sheet.empty()) sheets[{j.folder, j.sheet}].push_back({j.name, &j.image});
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
    return ok && writeManifest();
}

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
