// Named sprite frames, filled from our sheet descriptors (see docs/formats.md,
// "Sprite sheets"). Content names sheets the way it always has
// ("DailyReward.plist"); the file lookup maps that onto "DailyReward.sheet.json".
#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Types.h"

namespace eng {

class SpriteFrame;
class Texture;

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Loads every frame of a sheet; a sheet already loaded is not read again.
    // False (with a log line) when the sheet is missing or unreadable; frames
    // that are malformed are skipped and logged, the rest still load.
    bool addSpriteFramesWithFile(const std::string& sheet);
    // Parses a sheet from memory; `sheetPath` names it in messages and is the
    // base for relative image paths.
    bool addSpriteFramesWithData(const std::string& json, const std::string& sheetPath);
    bool isSheetLoaded(const std::string& sheet) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when there is no such frame; each missing name is logged once.
    SpriteFrame* spriteFrameByName(const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) { return spriteFrameByName(name); }
    // Lookup without logging.
    SpriteFrame* findSpriteFrame(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return findSpriteFrame(name) != nullptr; }

    void removeSpriteFrameByName(const std::string& name);
    // Frames of that sheet (those still registered under its names).
    void removeSpriteFramesFromFile(const std::string& sheet);
    void removeSpriteFramesFromTexture(Texture* texture);
    // Frames nobody else holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t frameCount() const { return m_frames.size(); }

private:
    SpriteFrameCache() = default;
    std::string sheetKey(const std::string& sheet) const;

    std::unordered_map<std::string, SpriteFrame*> m_frames;  // retained
    std::unordered_map<std::string, std::vector<std::string>> m_sheets;  // key -> frame names
    std::unordered_set<std::string> m_reportedMissing;
};

}  // namespace eng
