// Asset lookup over ordered search paths, whole-file reads, the writable directory, atomic writes,
// font aliases and the count of assets that could not be found.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <sys/types.h>
#include <string>
#include <vector>

namespace engine {

// Process-wide file services. Relative asset names are looked up as root/searchPath/name for each
// search path in order, then as root/name; absolute names are taken as they are.
class FileUtils final {
public:
    static FileUtils* getInstance();

    // Asset lookup.
    void setAssetRoot(const std::string& dir);
    const std::string& getAssetRoot() const { return assetRoot_; }
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // Full path of an existing regular file, or "" when no candidate exists.
    std::string fullPathForFilename(const std::string& name) const;
    // True when `path` (absolute, or an asset name looked up as above) names an existing file.
    bool isFileExist(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;

    // Whole-file reads of a path or asset name; empty when the file is missing or unreadable.
    std::string getStringFromFile(const std::string& path) const;
    std::vector<uint8_t> getDataFromFile(const std::string& path) const;

    // Writable directory, an absolute path always ending in '/', created on first use. Desktop
    // default: $XDG_DATA_HOME/korvella, else ~/.local/share/korvella (home from $HOME, or the
    // password database when $HOME is unset, empty or relative), else korvella-data in the
    // working directory. setWritablePath overrides it (--data-dir, tests); a relative folder is
    // taken from the working directory at the time of the call; an empty string returns to the
    // default.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);

    // Replaces `path` atomically: writes a temporary file in the same directory, flushes and syncs
    // it, then renames it over `path`. Returns false (and leaves `path` as it was) on any failure.
    // Temporary files of `path` left by a process that was killed before its rename are removed
    // by the next successful write.
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    bool removeFile(const std::string& path) const;
    // Renames dir/oldName to dir/newName, replacing newName if it exists.
    bool renameFile(const std::string& dir, const std::string& oldName,
                    const std::string& newName) const;
    bool renameFile(const std::string& oldPath, const std::string& newPath) const;
    // Moves a damaged file out of the way, to path + ".damaged" or, when that is taken,
    // ".damaged.1", ".damaged.2", ...; the name used goes to aside. False (the file left where it
    // was) when the rename fails.
    bool setAside(const std::string& path, std::string& aside) const;
    // Creates the directory and any missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;

    // Font files named by the game map to the free fonts shipped in their place. Returns the alias
    // ("fonts/AvenirNext-Bold.ttf" -> "fonts/Lato-Bold.ttf"), or the name itself when it has none.
    static std::string fontAliasFor(const std::string& name);
    // Every font name the alias list knows ("fonts/AvenirNext-Bold.ttf", ...).
    static std::vector<std::string> aliasedFontNames();
    // Size factor for a font that stands in for the one named (1 for fonts used as they are).
    static float fontSizeScaleFor(const std::string& name);
    // Full path of the font for `name`: its alias if that exists, else the name itself; "" if
    // neither is found (the caller reports the missing font).
    std::string resolveFontPath(const std::string& name) const;

    // The system calls behind writing, renaming and removing files. Tests replace them to inject
    // a short write, a full disk, a failed sync or rename, or a kill before the rename; a call
    // left empty is the system's own.
    struct SystemCalls {
        std::function<int(const char* path, int flags, mode_t mode)> open;
        std::function<ssize_t(int fd, const void* data, size_t size)> write;
        std::function<int(int fd)> fsync;
        std::function<int(int fd)> close;
        std::function<int(const char* from, const char* to)> rename;
        std::function<int(const char* path)> unlink;
    };
    void setSystemCalls(SystemCalls calls);
    // The system's own calls again.
    void resetSystemCalls() { setSystemCalls({}); }

    // Missing-asset accounting: every distinct (kind, name) counts once and is logged once as
    // "missing <kind>: <name>". Kinds used: "image", "sprite frame", "font", "sound", "file".
    void reportMissingAsset(const std::string& kind, const std::string& name);
    int getMissingAssetCount() const { return static_cast<int>(missingAssets_.size()); }
    void resetMissingAssets() { missingAssets_.clear(); }

private:
    FileUtils();

    std::string assetRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePathOverride_;
    std::set<std::string> missingAssets_;
    SystemCalls calls_;
    mutable std::string unwritableDirReported_; // logged once until another directory fails
};

} // namespace engine
