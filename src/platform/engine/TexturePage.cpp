// Reader of texturePage.txt: one line per entry, "KIND [NAME] X Y W H" in page pixels.
#include "platform/engine/TexturePage.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

#include <sstream>

namespace engine {

namespace {
// Parses the page index line by line into a TexturePage, all or nothing: a single bad line
// discards the whole index, and callers then get no page for that folder. Each line's first word
// picks the field to fill, and readRect checks the rectangles. Only the "frame" lines depend on
// order, as they belong to the last "sheet" line above them.
bool readRect(std::istringstream& in, Rect& rect) {
    float x, y, w, h;
    // Zero is allowed for the position but not for the size, so "0 0 32 48" passes and "0 0 0 48"
    // counts as damage.
    if (!(in >> x >> y >> w >> h) || x < 0 || y < 0 || w <= 0 || h <= 0) return false;
    rect = Rect(x, y, w, h);
    return true;
}
} // namespace

std::optional<TexturePage> TexturePage::load(const std::string& folder) {
    FileUtils* files = FileUtils::getInstance();
    const std::string indexPath = folder + kIndexFile;
    if (!files->isFileExist(indexPath)) return std::nullopt;
    std::istringstream lines(files->getStringFromFile(indexPath));
    TexturePage page;
    Frames* sheet = nullptr;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        std::istringstream in(line);
        std::string kind, name;
        // Blank lines and lines starting with '#' are skipped, but still counted, so the number
        // logged for damage matches the file.
        if (!(in >> kind) || kind[0] == '#') continue;
        Rect rect;
        bool ok = true;
        if (kind == "page") {
            ok = bool(in >> name);
            page.imagePath_ = folder + name;
        } else if (kind == "part") {
            int row = -1;
            ok = (in >> name >> row) && row >= 0;
            if (ok) page.parts_.emplace_back(folder + name, row);
        } else if (kind == "solid") {
            ok = readRect(in, page.solid_);
        } else if (kind == "spare") {
            ok = readRect(in, page.spare_);
        } else if (kind == "file") {
            ok = (in >> name) && readRect(in, rect);
            if (ok) page.files_[name] = rect;
        } else if (kind == "sheet") {
            ok = bool(in >> name);
            // The pointer stays valid while more sheets are added, because an unordered_map does
            // not move its elements when it grows. A sheet named twice goes on filling the same
            // list.
            if (ok) sheet = &page.sheets_[name];
        } else if (kind == "frame") {
            // A frame ahead of any sheet has no list to join and counts as damage.
            ok = sheet && (in >> name) && readRect(in, rect);
            if (ok) sheet->emplace_back(name, rect);
        } else {
            ok = false;
        }
        if (!ok) {
            log("texture page index %s is damaged at line %d; its images are used one by one",
                indexPath.c_str(), number);
            return std::nullopt;
        }
    }
    // Checked after the loop because the "page" line may stand anywhere in the index.
    if (page.imagePath_.empty() || !files->isFileExist(page.imagePath_)) {
        log("texture page index %s names no page image; its images are used one by one",
            indexPath.c_str());
        return std::nullopt;
    }
    return page;
}

const Rect* TexturePage::findFile(const std::string& fileName) const {
    auto it = files_.find(fileName);
    return it == files_.end() ? nullptr : &it->second;
}

const TexturePage::Frames* TexturePage::findSheet(const std::string& sheetFileName) const {
    auto it = sheets_.find(sheetFileName);
    return it == sheets_.end() ? nullptr : &it->second;
}

} // namespace engine
