// Named sprite frames, loaded sheet by sheet from frame lists (.plist) and their textures.
#pragma once

#include "platform/engine/SpriteFrame.h"

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Adds every frame of the sheet; a sheet already added changes nothing. The texture is the
    // given file, or the one the frame list names, beside the frame list. False when the list or
    // its texture cannot be read (reported as a missing asset).
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    // Null, and counted as a missing asset, when no sheet holds the name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Looks a name up without counting a miss.
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    void addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name);
    size_t getFrameCount() const { return frames_.size(); }
    const std::vector<std::string>& getLoadedSheets() const { return sheets_; }
    void removeAll();

private:
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::vector<std::string> sheets_;
    std::set<std::string> sheetSet_;
};

} // namespace engine
