// Checks the generated asset tree: every named image exists, sheets are well formed, sizes fit the layout.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = KORVELLA_TEST_ASSET_DIR;
const char* const kClasses[] = {"phone", "tablet"};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// What manifest.txt says was produced.
struct Manifest {
    std::map<std::string, std::map<std::string, std::set<std::string>>> frames;  // folder -> sheet -> names
    std::map<std::string, std::set<std::string>> files;                           // folder -> names
    std::set<std::pair<std::string, std::string>> sheets;                         // (folder, sheet)
};

// Each line is split at white space into a kind, a folder and one or two names, so names cannot
// contain spaces. A frame line gives the sheet, then the frame name. Other kinds are ignored, and
// a file that cannot be opened gives an empty Manifest, which ManifestMatchesFilesAndFrameLists
// refuses.
Manifest readManifest() {
    Manifest m;
    std::ifstream in(kAssets / "manifest.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ss(line);
        std::string kind, folder, a, b;
        ss >> kind >> folder >> a >> b;
        if (kind == "frame") m.frames[folder][a].insert(b);
        if (kind == "file") m.files[folder].insert(a);
        if (kind == "sheet") m.sheets.insert({folder, a});
    }
    return m;
}

struct Requirement {
    // classes is "both" or one class name; kind is "frame", "file" or anything else, meaning that
    // either will do; sheet is a pattern for sheetMatches and stays empty when the line has three
    // words.
    std::string classes, kind, name, sheet;
};

std::vector<Requirement> readRequirements() {
    std::vector<Requirement> list;
    std::ifstream in(fs::path(KORVELLA_SOURCE_DIR) / "tests/assets/required_images.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ss(line);
        Requirement r;
        ss >> r.classes >> r.kind >> r.name >> r.sheet;
        list.push_back(r);
    }
    return list;
}

// An empty pattern or "*" accepts any sheet, and a trailing star asks for a prefix: "cards_*"
// accepts "cards_front", because rfind with position 0 can match at the start alone. A star
// elsewhere is compared literally.
bool sheetMatches(const std::string& pattern, const std::string& sheet) {
    if (pattern.empty() || pattern == "*") return true;
    if (pattern.back() == '*') return sheet.rfind(pattern.substr(0, pattern.size() - 1), 0) == 0;
    return sheet == pattern;
}

// Looks in the class's own folder alone; unlike a loose file, a frame is not searched for in res
// or shared.
bool hasFrame(const Manifest& m, const std::string& cls, const Requirement& r) {
    auto folder = m.frames.find(cls);
    if (folder == m.frames.end()) return false;
    for (const auto& [sheet, names] : folder->second)
        if (sheetMatches(r.sheet, sheet) && names.count(r.name)) return true;
    return false;
}

// A loose file as the engine finds it: by its own path from the root, or through the search paths.
bool hasFile(const Manifest& m, const std::string& cls, const std::string& name) {
    const auto slash = name.find('/');
    if (slash != std::string::npos) {
        // Splits at the first slash, so "res/a/b.png" is looked up as "a/b.png" under the folder
        // res. The manifest and the disk must both have it.
        const std::string folder = name.substr(0, slash), file = name.substr(slash + 1);
        return m.files.count(folder) && m.files.at(folder).count(file) && fs::exists(kAssets / name);
    }
    // c_str() gives the braced list one element type, const char*; with the std::string itself the
    // type could not be deduced.
    for (const std::string folder : {"res", "shared", cls.c_str()})
        if (m.files.count(folder) && m.files.at(folder).count(name) && fs::exists(kAssets / folder / name)) return true;
    return false;
}

bool parseSize(const std::string& s, int& w, int& h) {
    return std::sscanf(s.c_str(), "{%d,%d}", &w, &h) == 2;
}

bool parseRect(const std::string& s, Rect& r) {
    return std::sscanf(s.c_str(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h) == 4;
}

// Width and height from a PNG header; (0, 0) when the file is not a PNG.
std::pair<int, int> pngSize(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    // A file shorter than 24 bytes sets the stream's fail state, so the test below also covers
    // missing and truncated files.
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
    // PNG stores numbers with the high byte first; the width starts at byte 16 and the height at
    // byte 20, after the signature and the first chunk's length and type. Bytes 0, 0, 0, 100 give
    // 100.
    auto be = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
    return {be(16), be(20)};
}

// One parsed frame list.
struct Sheet {
    std::string texture;
    int width = 0, height = 0;
    std::map<std::string, Rect> frames;
    std::set<std::string> trimmed; // frames stored without their transparent margins
    std::vector<std::string> errors;
};

Sheet readSheet(const fs::path& plist) {
    Sheet sheet;
    pugi::xml_document doc;
    if (!doc.load_file(plist.c_str())) {
        sheet.errors.push_back("does not parse");
        return sheet;
    }
    const pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node framesDict, metaDict;
    // A plist dictionary is a flat run of siblings, each key followed by its value, so a value is
    // reached by stepping on from its key.
    for (pugi::xml_node key = root.child("key"); key; key = key.next_sibling("key")) {
        const std::string k = key.text().get();
        if (k == "frames") framesDict = key.next_sibling("dict");
        if (k == "metadata") metaDict = key.next_sibling("dict");
    }
    if (!framesDict || !metaDict) {
        sheet.errors.push_back("missing frames or metadata");
        return sheet;
    }
    for (pugi::xml_node key = metaDict.child("key"); key; key = key.next_sibling("key")) {
        const std::string k = key.text().get();
        const pugi::xml_node value = key.next_sibling();
        if (k == "textureFileName") sheet.texture = value.text().get();
        // A missing size adds no error here: width and height stay 0 and differ from the PNG's
        // real size in FramesLieInsideTheirTextureWithoutTouching.
        if (k == "size" && !parseSize(value.text().get(), sheet.width, sheet.height)) sheet.errors.push_back("bad size");
        if (k == "format" && value.text().as_int() != 2) sheet.errors.push_back("format is not 2");
    }
    for (pugi::xml_node key = framesDict.child("key"); key; key = key.next_sibling("key")) {
        const std::string name = key.text().get();
        const pugi::xml_node d = key.next_sibling("dict");
        Rect rect, part;
        // The starting values make absent fields fail: without sourceSize any part overruns -1,
        // without rotated the frame counts as rotated, and an empty offset never equals the wanted
        // text.
        int sw = -1, sh = -1;
        bool rotated = true;
        std::string offset;
        for (pugi::xml_node k = d.child("key"); k; k = k.next_sibling("key")) {
            const std::string field = k.text().get();
            const pugi::xml_node value = k.next_sibling();
            if (field == "frame" && !parseRect(value.text().get(), rect)) sheet.errors.push_back(name + ": bad frame");
            if (field == "sourceColorRect" && !parseRect(value.text().get(), part))
                sheet.errors.push_back(name + ": bad sourceColorRect");
            if (field == "sourceSize") parseSize(value.text().get(), sw, sh);
            // A plist boolean is an empty element, so its value is the element's name, not its
            // text.
            if (field == "rotated") rotated = std::string(value.name()) != "false";
            if (field == "offset") offset = value.text().get();
        }
        if (rotated) sheet.errors.push_back(name + ": rotated");
        // A trimmed frame stores the part of its image at sourceColorRect; the offset is that
        // part's centre from the image's centre, y upwards.
        if (part.w != rect.w || part.h != rect.h || part.x < 0 || part.y < 0 || part.x + part.w > sw ||
            part.y + part.h > sh)
            sheet.errors.push_back(name + ": sourceColorRect does not place the frame in its sourceSize");
        // Works in doubled integers so that half pixels stay exact, then writes them as text. For
        // a 50 by 61 part at (10,20) of a 100 by 140 image, x is 20 + 50 - 100 = -30 and y is 140
        // - 40 - 61 = 39, giving "{-15,19.5}". An untrimmed frame gives "{0,0}".
        auto half = [](int twice) { return std::to_string(twice / 2) + (twice % 2 ? ".5" : ""); };
        const std::string wanted = "{" + half(2 * part.x + part.w - sw) + "," + half(sh - 2 * part.y - part.h) + "}";
        if (offset != wanted) sheet.errors.push_back(name + ": offset " + offset + " is not " + wanted);
        if (part.w != sw || part.h != sh) sheet.trimmed.insert(name);
        if (!sheet.frames.emplace(name, rect).second) sheet.errors.push_back(name + ": listed twice");
    }
    return sheet;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Loads a PNG as straight RGBA bytes.
Surface loadRgba(const fs::path& path) {
    Surface raw(IMG_Load(path.c_str()));
    if (!raw) return nullptr;
    // This format puts alpha in the top byte of the 32-bit value and red in the lowest, which
    // alphaOf and the mean colour's shifts depend on. The conversion makes a second surface; raw
    // is freed on return.
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ABGR8888, 0));
}

// Rows are pitch bytes apart, which may be more than 4 * width. Nothing here checks x, y or the
// format, so callers must pass a surface from loadRgba and coordinates inside it.
uint32_t pixel(const SDL_Surface* s, int x, int y) {
    return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4);
}
int alphaOf(uint32_t p) { return static_cast<int>(p >> 24); }

class AssetTree : public ::testing::Test {
protected:
    // googletest runs this once before the suite's first test, so the tests share one parsed
    // manifest, which they reach through a const reference.
    static void SetUpTestSuite() { manifest_ = new Manifest(readManifest()); }
    static void TearDownTestSuite() { delete manifest_; }
    const Manifest& manifest() const { return *manifest_; }
    static Manifest* manifest_;
};
Manifest* AssetTree::manifest_ = nullptr;

TEST_F(AssetTree, EveryImageTheGameNamesIsProduced) {
    const std::vector<Requirement> required = readRequirements();
    // Without a lower bound, an unreadable or cut-short list would leave little or nothing to look
    // for and the test would pass.
    ASSERT_GT(required.size(), 150u);
    std::vector<std::string> missing;
    for (const Requirement& r : required) {
        for (const std::string cls : kClasses) {
            if (r.classes != "both" && r.classes != cls) continue;
            const bool found = r.kind == "frame"  ? hasFrame(manifest(), cls, r)
                               : r.kind == "file" ? hasFile(manifest(), cls, r.name)
                                                  : hasFrame(manifest(), cls, r) || hasFile(manifest(), cls, r.name);
            if (!found) missing.push_back(cls + " " + r.kind + " " + r.name);
        }
    }
    std::string list;
    for (const std::string& m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << "missing:" << list;
}

TEST_F(AssetTree, ManifestMatchesFilesAndFrameLists) {
    ASSERT_FALSE(manifest().sheets.empty());
    for (const auto& [folder, names] : manifest().files)
        for (const std::string& name : names) EXPECT_TRUE(fs::exists(kAssets / folder / name)) << folder << "/" << name;
    for (const auto& [folder, sheetName] : manifest().sheets) {
        SCOPED_TRACE(folder + "/" + sheetName);
        const Sheet sheet = readSheet(kAssets / folder / (sheetName + ".plist"));
        for (const std::string& e : sheet.errors) ADD_FAILURE() << e;
        std::set<std::string> listed;
        for (const auto& [name, rect] : sheet.frames) listed.insert(name);
        // Comparing whole sets catches a frame missing on either side. at() throws if the manifest
        // has no frames for a listed sheet, and googletest reports that as a failure.
        EXPECT_EQ(listed, manifest().frames.at(folder).at(sheetName));
    }
}

TEST_F(AssetTree, FramesLieInsideTheirTextureWithoutTouching) {
    for (const auto& [folder, sheetName] : manifest().sheets) {
        SCOPED_TRACE(folder + "/" + sheetName);
        const Sheet sheet = readSheet(kAssets / folder / (sheetName + ".plist"));
        EXPECT_EQ(sheet.texture, sheetName + ".png");
        const auto [w, h] = pngSize(kAssets / folder / sheet.texture);
        EXPECT_EQ(w, sheet.width);
        EXPECT_EQ(h, sheet.height);
        std::vector<std::pair<std::string, Rect>> rects(sheet.frames.begin(), sheet.frames.end());
        for (size_t i = 0; i < rects.size(); ++i) {
            const Rect& r = rects[i].second;
            // One pixel of extruded edge must fit round every frame.
            EXPECT_TRUE(r.w > 0 && r.h > 0 && r.x >= 1 && r.y >= 1 && r.x + r.w + 1 <= w && r.y + r.h + 1 <= h)
                << rects[i].first;
            for (size_t j = i + 1; j < rects.size(); ++j) {
                // The inequalities ask for a gap of at least 4 pixels along one axis: a frame at x
                // = 1 of width 100 ends at 101, so its right neighbour may start at 105 (103 <=
                // 103) but not at 104.
                const Rect& o = rects[j].second;
                // Frames grown by their extrusion and half the padding must stay apart.
                const bool apart = r.x + r.w + 2 <= o.x - 2 || o.x + o.w + 2 <= r.x - 2 || r.y + r.h + 2 <= o.y - 2 ||
                                   o.y + o.h + 2 <= r.y - 2;
                EXPECT_TRUE(apart) << rects[i].first << " and " << rects[j].first << " are too close";
            }
        }
    }
}

TEST_F(AssetTree, CardImagesHaveTheCardSizeOfTheirClass) {
    const std::map<std::string, std::pair<int, int>> cardSize = {{"phone", {100, 140}}, {"tablet", {200, 280}}};
    const std::regex cardSized("card_(spades|hearts|clubs|diamonds)_.*|card_back.*|card_shadow_.*|card_spile_.*|"
                               "card_empty_.*|card_3cards_slot\\.png");
    for (const std::string cls : kClasses) {
        const auto [cw, ch] = cardSize.at(cls);
        int checked = 0;
        for (const std::string sheetName : {"cards_front", "cards_back", "cards_utility"}) {
            const Sheet sheet = readSheet(kAssets / cls / (sheetName + ".plist"));
            for (const auto& [name, rect] : sheet.frames) {
                // regex_match needs the whole name to match, so names in these sheets outside the
                // listed patterns escape the size check.
                if (!std::regex_match(name, cardSized)) continue;
                EXPECT_EQ(rect.w, cw) << cls << " " << name;
                EXPECT_EQ(rect.h, ch) << cls << " " << name;
                ++checked;
            }
        }
        // At least 61 matching frames per class must have been seen. A sheet that fails to load
        // yields no frames and its errors are not read here, so this count is what exposes it.
        EXPECT_GE(checked, 52 + 2 + 3 + 4) << cls;
    }
}

TEST_F(AssetTree, SevenColumnsOfCardsFitEveryScreenClass) {
    // Column pitch in design points for each class, from the board layout.
    const struct { const char* cls; const char* name; int pitch; } classes[] = {
        {"phone", "phone portrait", 750 / 7},
        {"phone", "phone landscape", (1334 - 440) / 7},
        {"tablet", "tablet portrait", static_cast<int>(0.97 * 1536) / 7},
        {"tablet", "tablet landscape", static_cast<int>(0.89 * 2048) / 7},
    };
    // Integer division rounds the pitches down to 107 and 127 for the phone, and to 1489 / 7 = 212
    // and 1822 / 7 = 260 for the tablet. A card 100 or 200 pixels wide therefore fits the tighter
    // portrait pitch of its class.
    for (const auto& c : classes) {
        const Sheet backs = readSheet(kAssets / c.cls / "cards_back.plist");
        ASSERT_TRUE(backs.frames.count("card_back.png")) << c.name;
        const int width = backs.frames.at("card_back.png").w;
        EXPECT_LE(width, c.pitch) << c.name;
    }
}

TEST_F(AssetTree, WinAnimationIsSpreadOverTheClassSheets) {
    const std::map<std::string, int> sheetCount = {{"phone", 2}, {"tablet", 4}};
    for (const std::string cls : kClasses) {
        std::set<std::string> all;
        // Probes indices past the expected counts too, so a surplus sheet fails: for the phone, 0
        // and 1 must exist and 2 to 5 must not.
        for (int i = 0; i < 6; ++i) {
            const std::string name = "winAnimation-" + std::to_string(i);
            const bool exists = manifest().sheets.count({cls, name}) > 0;
            EXPECT_EQ(exists, i < sheetCount.at(cls)) << cls << " " << name;
            if (!exists) continue;
            const std::set<std::string>& frames = manifest().frames.at(cls).at(name);
            EXPECT_FALSE(frames.empty()) << cls << " " << name;
            all.insert(frames.begin(), frames.end());
        }
        // The set merges names, so a frame repeated on two sheets counts once and cannot make up
        // for a missing one.
        EXPECT_EQ(all.size(), 22u) << cls;
    }
}

// Pixel checks on the packed card textures.
class CardPixels : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        const std::string cls = GetParam();
        front_ = loadRgba(kAssets / cls / "cards_front.png");
        back_ = loadRgba(kAssets / cls / "cards_back.png");
        // A fatal failure in SetUp keeps the test body from running, so the tests may use both
        // surfaces without checking them.
        ASSERT_TRUE(front_ && back_) << IMG_GetError();
        frontSheet_ = readSheet(kAssets / cls / "cards_front.plist");
        backSheet_ = readSheet(kAssets / cls / "cards_back.plist");
    }
    Surface front_, back_;
    Sheet frontSheet_, backSheet_;
};

TEST_P(CardPixels, FacesAreOpaqueWithRoundedTransparentCorners) {
    ASSERT_EQ(frontSheet_.frames.size(), 52u);
    for (const auto& [name, r] : frontSheet_.frames) {
        EXPECT_EQ(alphaOf(pixel(front_.get(), r.x, r.y)), 0) << name << " corner";
        EXPECT_EQ(alphaOf(pixel(front_.get(), r.x + r.w - 1, r.y + r.h - 1)), 0) << name << " corner";
        // The body points avoid the middle of the card: in a 100 by 140 frame they are (50, 24),
        // from 70 - 46, and (16, 70).
        EXPECT_EQ(alphaOf(pixel(front_.get(), r.x + r.w / 2, r.y + r.h / 2 - r.h / 3)), 255) << name << " body";
        EXPECT_EQ(alphaOf(pixel(front_.get(), r.x + r.w / 6, r.y + r.h / 2)), 255) << name << " body";
    }
}

TEST_P(CardPixels, FrameEdgesAreExtrudedIntoThePadding) {
    for (const auto& [name, r] : frontSheet_.frames) {
        for (int y = r.y; y < r.y + r.h; y += 7) {
            ASSERT_EQ(pixel(front_.get(), r.x - 1, y), pixel(front_.get(), r.x, y)) << name << " left edge, row " << y;
            ASSERT_EQ(pixel(front_.get(), r.x + r.w, y), pixel(front_.get(), r.x + r.w - 1, y)) << name;
        }
        // One pixel beyond the copied edge must already be transparent, so the extrusion is
        // exactly one pixel wide at this row.
        ASSERT_EQ(alphaOf(pixel(front_.get(), r.x - 2, r.y + r.h / 2)), 0) << name << " padding";
    }
}

TEST_P(CardPixels, RegularAndDailyBacksAreClearlyDistinct) {
    ASSERT_TRUE(backSheet_.frames.count("card_back.png") && backSheet_.frames.count("card_back_dc.png"));
    // Mean colour of the inner pattern area of each back.
    auto mean = [&](const Rect& r) {
        double sum[3] = {0, 0, 0};
        int n = 0;
        // Covers the middle three fifths each way, leaving out border and corners: a 100 by 140
        // back is averaged over x 20 to 79 and y 28 to 111, 5040 pixels. n counts them along with
        // x.
        for (int y = r.y + r.h / 5; y < r.y + 4 * r.h / 5; ++y) {
            for (int x = r.x + r.w / 5; x < r.x + 4 * r.w / 5; ++x, ++n) {
                const uint32_t p = pixel(back_.get(), x, y);
                for (int c = 0; c < 3; ++c) sum[c] += (p >> (8 * c)) & 0xff;
            }
        }
        return std::vector<double>{sum[0] / n, sum[1] / n, sum[2] / n};
    };
    const auto regular = mean(backSheet_.frames.at("card_back.png"));
    const auto daily = mean(backSheet_.frames.at("card_back_dc.png"));
    const double distance = std::hypot(regular[0] - daily[0], regular[1] - daily[1], regular[2] - daily[2]);
    // Straight-line distance in RGB: differences of 40 in all three channels give about 69 and
    // pass, while 30 in all three give about 52 and fail.
    EXPECT_GT(distance, 60.0);
}

// Runs each CardPixels test once per class; the string reaches SetUp through GetParam and picks
// the asset folder.
INSTANTIATE_TEST_SUITE_P(Classes, CardPixels, ::testing::Values("phone", "tablet"));

}  // namespace

namespace {
// One entry of a texture page index: what it copies (a file, or a frame of a sheet) and where.
struct PageEntry {
    std::string kind, sheet, name;
    Rect rect;
};

// The kind decides a line's layout: part has a name and a y, sheet a name, file and frame a name
// and four numbers, and other kinds such as solid four numbers alone. An index that cannot be
// opened gives no entries, which the page test refuses because no rows add up to the page's
// height.
std::vector<PageEntry> readPageIndex(const fs::path& index) {
    std::vector<PageEntry> entries;
    std::ifstream in(index);
    // Carries over from line to line: a frame belongs to the last sheet line above it, so the
    // order of the index matters.
    std::string sheet;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        PageEntry e;
        if (!(words >> e.kind) || e.kind[0] == '#' || e.kind == "page") continue;
        if (e.kind == "part") {
            words >> e.name >> e.rect.y;
            entries.push_back(e);
            continue;
        }
        if (e.kind == "sheet") {
            words >> sheet;
            continue;
        }
        if (e.kind == "file" || e.kind == "frame") words >> e.name;
        e.sheet = e.kind == "frame" ? sheet : "";
        words >> e.rect.x >> e.rect.y >> e.rect.w >> e.rect.h;
        entries.push_back(e);
    }
    return entries;
}

// "cards_front.plist" -> "cards_front.png"
std::string sheetPng(const std::string& plist) {
    return plist.substr(0, plist.size() - std::string(".plist").size()) + ".png";
}

// The size comes from ra alone; rb gives just a position. Callers must make sure that the sizes
// agree and that both areas lie inside their surfaces, since pixel does no range check.
bool samePixels(const SDL_Surface* a, const Rect& ra, const SDL_Surface* b, const Rect& rb) {
    for (int y = 0; y < ra.h; ++y)
        for (int x = 0; x < ra.w; ++x)
            if (pixel(a, ra.x + x, ra.y + y) != pixel(b, rb.x + x, rb.y + y)) return false;
    return true;
}
} // namespace

// The page holds exact copies of the images it lists, each with its edge extruded by a pixel, the
// sheets it takes whole, a block of white and transparent spare room.
TEST_F(AssetTree, TexturePageCopiesItsImagesExactly) {
    for (const std::string cls : kClasses) {
        SCOPED_TRACE(cls);
        const std::vector<PageEntry> entries = readPageIndex(kAssets / cls / "texturePage.txt");
        Surface page = loadRgba(kAssets / cls / "texturePage.png");
        ASSERT_TRUE(page);
        // Keyed by source name, so an image or frame list is loaded once however many entries use
        // it.
        std::map<std::string, Sheet> sheets;
        std::map<std::string, Surface> images;
        std::map<std::string, size_t> framesPerSheet;
        bool solid = false, spare = false;
        // The bands the page is also stored in stack up to it, top down.
        int rows = 0;
        for (const PageEntry& e : entries) {
            if (e.kind != "part") continue;
            SCOPED_TRACE(e.name);
            Surface band = loadRgba(kAssets / cls / e.name);
            ASSERT_TRUE(band);
            // Bands must come in order without gap or overlap: with bands 100 and 60 rows high,
            // the second must say y 100 and the total must be 160.
            EXPECT_EQ(e.rect.y, rows);
            ASSERT_EQ(band->w, page->w);
            ASSERT_LE(rows + band->h, page->h);
            EXPECT_TRUE(samePixels(band.get(), {0, 0, band->w, band->h}, page.get(), {0, rows, band->w, band->h}));
            rows += band->h;
        }
        EXPECT_EQ(rows, page->h);
        for (const PageEntry& e : entries) {
            if (e.kind == "part") continue;
            SCOPED_TRACE(e.kind + " " + e.sheet + " " + e.name);
            const Rect& r = e.rect;
            ASSERT_TRUE(r.w > 0 && r.h > 0 && r.x >= 1 && r.y >= 1 && r.x + r.w + 1 <= page->w &&
                        r.y + r.h + 1 <= page->h);
            if (e.kind == "solid" || e.kind == "spare") {
                const uint32_t want = e.kind == "solid" ? 0xffffffffu : 0u;
                // The loops start one pixel before the area and end one after it, so its edge
                // pixels are checked too; the bounds assertion above keeps these reads inside the
                // page.
                for (int y = r.y - 1; y <= r.y + r.h; ++y)
                    for (int x = r.x - 1; x <= r.x + r.w; ++x)
                        ASSERT_EQ(pixel(page.get(), x, y), want) << x << "," << y;
                (e.kind == "solid" ? solid : spare) = true;
                continue;
            }
            const std::string source = e.kind == "file" ? e.name : e.sheet;
            if (!images.count(source)) {
                const fs::path png = kAssets / cls / (e.kind == "file" ? e.name : sheetPng(e.sheet));
                images[source] = loadRgba(png);
                if (e.kind == "frame") sheets[source] = readSheet(kAssets / cls / e.sheet);
            }
            const SDL_Surface* image = images[source].get();
            ASSERT_TRUE(image);
            Rect from{0, 0, image->w, image->h};
            if (e.kind == "frame") {
                ASSERT_TRUE(sheets[source].frames.count(e.name));
                from = sheets[source].frames.at(e.name);
                ++framesPerSheet[e.sheet];
            }
            ASSERT_EQ(from.w, r.w);
            ASSERT_EQ(from.h, r.h);
            EXPECT_TRUE(samePixels(page.get(), r, image, from));
            // The extruded edge: the pixels beside each corner copy the corner.
            EXPECT_EQ(pixel(page.get(), r.x - 1, r.y - 1), pixel(page.get(), r.x, r.y));
            EXPECT_EQ(pixel(page.get(), r.x + r.w, r.y + r.h), pixel(page.get(), r.x + r.w - 1, r.y + r.h - 1));
        }
        EXPECT_TRUE(solid && spare);
        // Entries are counted, not names, so with one entry per frame equal totals mean that the
        // sheet is complete.
        for (const auto& [name, sheet] : sheets)
            EXPECT_EQ(framesPerSheet[name], sheet.frames.size()) << name << " is taken whole";
        EXPECT_EQ(framesPerSheet.size(), 3u) << "the cards' three sheets";
    }
}

// Only the win animation's frames are stored trimmed, and not those of its last sheet: the frame
// the win screen rests on is sampled where it always was, so the screen at rest draws the same.
TEST_F(AssetTree, OnlyFramesNeverShownAtRestAreTrimmed) {
    const std::map<std::string, int> animationSheets = {{"phone", 2}, {"tablet", 4}};
    for (const auto& [folder, sheetName] : manifest().sheets) {
        SCOPED_TRACE(folder + "/" + sheetName);
        const Sheet sheet = readSheet(kAssets / folder / (sheetName + ".plist"));
        // The prefix is 13 characters long, so substr(13) is the sheet number, and && keeps names
        // such as cards_back away from substr and stoi, which would throw. For the phone, sheet 0
        // is early (1 < 2) and sheet 1 is not; for the tablet, 0 to 2 are early.
        const bool early = sheetName.rfind("winAnimation-", 0) == 0 &&
                           std::stoi(sheetName.substr(13)) + 1 < animationSheets.at(folder);
        if (early) EXPECT_EQ(sheet.trimmed.size(), sheet.frames.size());
        else EXPECT_TRUE(sheet.trimmed.empty());
    }
}
