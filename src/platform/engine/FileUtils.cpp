// File services: asset lookup, reads, the writable directory and atomic replacement of files.
#include "platform/engine/FileUtils.h"

#include "platform/engine/Log.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Finds assets on disk, maps requested fonts to shipped ones, and stores files so that a reader
// sees either the old content or the new. Reads go through fullPathForFilename, which tries the
// search paths under the asset root and then the root itself. Writes take the path as given and go
// through a temporary file, a sync and a rename, using the replaceable calls in calls_. Helpers
// report failure through errno, so the logging callers must read it before another call changes
// it.
struct FontAlias {
    const char* requested; // base name the game asks for
    const char* shipped;   // base name of the free font we ship
    float sizeScale;       // brings the shipped font's widths to those the layout expects
};

// Lato has the geometric, open feel of the requested family but runs a little wider, so it is
// set slightly smaller; Roboto Condensed stands in for the condensed demi-bold of the HUD.
constexpr std::array<FontAlias, 4> kFontAliases{{
    {"AvenirNext-Bold.ttf", "Lato-Bold.ttf", 0.95f},
    {"AvenirNext-DemiBold.ttf", "Lato-Semibold.ttf", 0.95f},
    {"AvenirNextCondensed-DemiBold.ttf", "RobotoCondensed-Bold.ttf", 1.0f},
    {"AvenirLTStd-Medium.ttf", "Lato-Medium.ttf", 0.95f},
}};

// Compares only the part after the last slash, so a font matches in whichever folder it is named.
// The result points into the constant table and stays valid; null means no alias.
const FontAlias* findAlias(const std::string& name) {
    const auto slash = name.find_last_of('/');
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    for (const auto& alias : kFontAliases)
        if (base == alias.requested) return &alias;
    return nullptr;
}

// Stops at one character, so the root "/" survives while "data//" becomes "data".
std::string stripTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// An absolute second part wins outright, so an absolute search path is not placed under the asset
// root. Empty parts add no slash.
std::string join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    if (isAbsolute(b)) return b;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// "save.txt" gives "." and "/save.txt" gives "/", so the result can always be opened as a
// directory name.
std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A write may take only part of the data: if 4 of 10 bytes go out, the next call starts at offset
// 4 with 6 left. On failure errno holds the reason for the caller's log.
bool writeAll(const FileUtils::SystemCalls& calls, int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = calls.write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) { // no progress and no error: never hang on it
            errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// The temporary files of target left by processes that no longer run: a kill between the write
// and the rename leaves one behind, and nothing else would ever remove it.
void removeStaleTemporaries(const FileUtils::SystemCalls& calls, const std::string& target) {
    // Without a slash find_last_of gives npos, and adding 1 wraps to 0, which leaves dir empty.
    // "/a/save" splits into "/a/" and the prefix "save.tmp.".
    const std::string dir = target.substr(0, target.find_last_of('/') + 1);
    const std::string prefix = target.substr(dir.size()) + ".tmp.";
    DIR* listing = ::opendir(dir.empty() ? "." : dir.c_str());
    if (listing == nullptr) return;
    // Names are gathered first and unlinked after the listing is closed, so the directory does not
    // change while it is being read.
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        // Parsing stops at the dot before the counter: "save.tmp.4321.0" yields 4321. A suffix
        // that does not start with a number yields 0 and is skipped.
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid <= 0 || pid == long(::getpid())) continue;
        // Signal 0 delivers nothing and only tests whether the process exists. ESRCH alone proves
        // it gone; a permission error means it runs under another user.
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue; // its writer may still run
        stale.push_back(dir + name);
    }
    ::closedir(listing);
    for (const std::string& path : stale) calls.unlink(path.c_str());
}

// The folder as an absolute, normalised path. A relative writable folder would be read through the
// asset search paths (relative names are asset names) while writes land beside the working
// directory, so stored files would be overwritten without ever being read.
std::string absoluteFolder(const std::string& dir) {
    std::error_code error;
    // The error_code overload reports failure without throwing; the folder is then used as given.
    // Normalising works on the text alone, so symbolic links are not resolved.
    std::filesystem::path path = std::filesystem::absolute(dir, error);
    if (error) path = std::filesystem::path(dir);
    return stripTrailingSlashes(path.lexically_normal().string());
}

// The user's home folder: $HOME when it is an absolute path, else the password database's entry.
std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && isAbsolute(home)) return home;
    if (const passwd* entry = ::getpwuid(::getuid());
        entry != nullptr && entry->pw_dir != nullptr && isAbsolute(entry->pw_dir))
        return entry->pw_dir;
    return "";
}

// A rename is an entry in the directory, so the directory needs its own sync to make it last
// through a power loss. Errors are ignored because the file has already been replaced by then.
void syncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

// Fills calls_ before first use; invoking an empty std::function would throw.
FileUtils::FileUtils() {
    resetSystemCalls();
}

void FileUtils::setAssetRoot(const std::string& dir) {
    assetRoot_ = stripTrailingSlashes(dir);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const auto& path : paths)
        searchPaths_.push_back(stripTrailingSlashes(path));
}

// The first match wins: with search paths "hd" and "sd", root/hd/name hides root/sd/name, and
// root/name is tried last. Directories never match.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    if (isAbsolute(name)) return isRegularFile(name) ? name : "";
    for (const auto& searchPath : searchPaths_) {
        const std::string candidate = join(join(assetRoot_, searchPath), name);
        if (isRegularFile(candidate)) return candidate;
    }
    const std::string candidate = join(assetRoot_, name);
    if (isRegularFile(candidate)) return candidate;
    return "";
}

bool FileUtils::isFileExist(const std::string& path) const {
    return !fullPathForFilename(path).empty();
}

// Takes the path as it stands, without the asset search that isFileExist does, so a relative one
// is resolved from the working directory.
bool FileUtils::isDirectoryExist(const std::string& path) const {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An empty file and a missing one both give ""; isFileExist tells them apart. Binary mode keeps
// the bytes unchanged.
std::string FileUtils::getStringFromFile(const std::string& path) const {
    const std::string full = fullPathForFilename(path);
    if (full.empty()) return "";
    std::ifstream in(full, std::ios::binary);
    if (!in) return "";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& path) const {
    const std::string text = getStringFromFile(path);
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string FileUtils::getWritablePath() const {
    std::string dir = writablePathOverride_;
    if (dir.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const std::string home = homeFolder();
        // A relative XDG_DATA_HOME is ignored, so the default does not depend on where the program
        // was started.
        if (xdg != nullptr && isAbsolute(xdg)) {
            dir = join(xdg, "korvella");
        } else if (!home.empty()) {
            dir = join(home, ".local/share/korvella");
        } else {
            dir = absoluteFolder("korvella-data");
        }
    }
    // Checked on each call, so a folder deleted while running is created again. The path is
    // returned even when creation fails; the failure then shows up in the write that uses it.
    if (!isDirectoryExist(dir) && !createDirectory(dir) && dir != unwritableDirReported_) {
        log("cannot create the writable directory %s: %s", dir.c_str(), std::strerror(errno));
        unwritableDirReported_ = dir;
    }
    if (dir.back() != '/') dir += '/';
    return dir;
}

void FileUtils::setWritablePath(const std::string& dir) {
    writablePathOverride_ = dir.empty() ? std::string() : absoluteFolder(dir);
}

// The process id separates temporary names between processes and the atomic counter separates them
// between threads and calls, as in "save.tmp.4321.0". removeStaleTemporaries relies on this
// layout, so the two must change together.
bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    static std::atomic<unsigned> counter{0};
    const std::string temp =
        path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1));
    // O_EXCL refuses a name that already exists, so two writers never share a temporary file.
    const int fd = calls_.open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // The data must reach the disk before the rename; otherwise a power loss could leave the final
    // name on an incomplete file.
    const bool written = writeAll(calls_, fd, text) && calls_.fsync(fd) == 0;
    // Closing may change errno, so the write or sync error is saved first. The log below uses the
    // saved value unless close alone failed.
    const int savedErrno = errno;
    const bool closed = calls_.close(fd) == 0;
    if (!written || !closed) {
        log("cannot write %s: %s", path.c_str(), std::strerror(written ? errno : savedErrno));
        calls_.unlink(temp.c_str());
        return false;
    }
    // Both names are in one directory, hence on one file system, which lets rename swap the file
    // in a single step.
    if (calls_.rename(temp.c_str(), path.c_str()) != 0) {
        log("cannot replace %s: %s", path.c_str(), std::strerror(errno));
        calls_.unlink(temp.c_str());
        return false;
    }
    syncDirectory(directoryOf(path));
    // Runs only after a successful replacement, and leaves temporaries of this and other running
    // processes alone.
    removeStaleTemporaries(calls_, path);
    return true;
}

bool FileUtils::removeFile(const std::string& path) const {
    return calls_.unlink(path.c_str()) == 0;
}

// Since join lets an absolute name win, dir applies only to relative names.
bool FileUtils::renameFile(const std::string& dir, const std::string& oldName,
                           const std::string& newName) const {
    return renameFile(join(dir, oldName), join(dir, newName));
}

bool FileUtils::renameFile(const std::string& oldPath, const std::string& newPath) const {
    return calls_.rename(oldPath.c_str(), newPath.c_str()) == 0;
}

// Fills just the members left empty, so a test can replace write alone and keep the rest real.
// Directory creation, lookups and the directory sync do not pass through these calls.
void FileUtils::setSystemCalls(SystemCalls calls) {
    if (!calls.open) calls.open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); };
    if (!calls.write) calls.write = [](int fd, const void* data, size_t size) { return ::write(fd, data, size); };
    if (!calls.fsync) calls.fsync = [](int fd) { return ::fsync(fd); };
    if (!calls.close) calls.close = [](int fd) { return ::close(fd); };
    if (!calls.rename) calls.rename = [](const char* from, const char* to) { return ::rename(from, to); };
    if (!calls.unlink) calls.unlink = [](const char* path) { return ::unlink(path); };
    calls_ = std::move(calls);
}

bool FileUtils::setAside(const std::string& path, std::string& aside) const {
    aside = path + ".damaged";
    // Looks for a free name because rename would silently replace an earlier damaged copy. With
    // ".damaged" and ".damaged.1" taken, the result is ".damaged.2".
    for (int n = 1; isRegularFile(aside) || isDirectoryExist(aside); ++n)
        aside = path + ".damaged." + std::to_string(n);
    return renameFile(path, aside);
}

// Grows the prefix one slash at a time: "/a/b" tries "/a", then the whole path once find returns
// npos. Searching from pos + 1 steps over the leading slash.
bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    std::string prefix;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        prefix = path.substr(0, pos);
        if (prefix.empty() || isDirectoryExist(prefix)) continue;
        // EEXIST is accepted because another process may have just made the directory; the final
        // check catches a plain file of that name.
        if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return isDirectoryExist(path);
}

// Swaps only the base name and keeps the folder part, including its slash.
std::string FileUtils::fontAliasFor(const std::string& name) {
    const FontAlias* alias = findAlias(name);
    if (!alias) return name;
    const auto slash = name.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "" : name.substr(0, slash + 1);
    return dir + alias->shipped;
}

std::vector<std::string> FileUtils::aliasedFontNames() {
    std::vector<std::string> names;
    for (const auto& alias : kFontAliases)
        names.push_back(std::string("fonts/") + alias.requested);
    return names;
}

// FontCache multiplies the requested pixel size by this: 40 at 0.95 opens the font at 38.
float FileUtils::fontSizeScaleFor(const std::string& name) {
    const FontAlias* alias = findAlias(name);
    return alias ? alias->sizeScale : 1.0f;
}

std::string FileUtils::resolveFontPath(const std::string& name) const {
    const std::string alias = fontAliasFor(name);
    if (alias != name) {
        std::string full = fullPathForFilename(alias);
        if (!full.empty()) return full;
    }
    return fullPathForFilename(name);
}

// The set's insert reports whether the entry is new, which limits the log to one line per pair.
// The same name under two kinds counts twice.
void FileUtils::reportMissingAsset(const std::string& kind, const std::string& name) {
    if (!missingAssets_.insert(kind + ": " + name).second) return;
    log("missing %s: %s", kind.c_str(), name.c_str());
}

} // namespace engine
