/*
 * Maps names to retained sprite frames and fills that map from JSON sheets.
 * addSpriteFramesWithFile resolves and reads a sheet, then addSpriteFramesWithData checks each
 * entry and registers the good ones through addSpriteFrame. No image is loaded here, as the frames
 * get just a file name. m_sheets remembers which names each sheet supplied, and its keys are what
 * mark a sheet as loaded. Those keys go away in removeSpriteFramesFromFile and removeSpriteFrames,
 * after which the sheet can be read again.
 */
#include "nodes/SpriteFrameCache.h"

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "nodes/SpriteFrame.h"
#include "platform/FileUtils.h"
#include "render/Texture.h"

namespace eng {

namespace {

using Json = nlohmann::json;

// Keeps the trailing slash so a file name can be appended directly: "ui/menu.json" gives "ui/",
// and "menu.json" gives an empty string.
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Image names inside a sheet are relative to the sheet first, then looked up
// like any other asset name.
std::string imagePath(const std::string& sheetDir, const std::string& file) {
    // Empty names, absolute paths and sheets without a directory have nothing to be joined with,
    // so the name is returned as it is.
    if (file.empty() || file.front() == '/' || sheetDir.empty()) return file;
    std::string full = FileUtils::getInstance().fullPathForFilename(sheetDir + file);
    return full.empty() ? file : full;
}

// Requires exactly count numbers, so [1, 2, 3] fails for a count of 4. On failure out may be
// partly written and must not be used.
bool readNumbers(const Json& j, size_t count, float* out) {
    if (!j.is_array() || j.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = new SpriteFrameCache();  // frames may outlive static teardown
    return *instance;
}

// Gives the key under which addSpriteFramesWithFile stores a sheet, so different spellings that
// resolve to one path match. An unresolved name stands for itself, which lets sheets added from
// memory under a made-up path be found too.
std::string SpriteFrameCache::sheetKey(const std::string& sheet) const {
    std::string full = FileUtils::getInstance().fullPathForFilename(sheet);
    return full.empty() ? sheet : full;
}

bool SpriteFrameCache::isSheetLoaded(const std::string& sheet) const { return m_sheets.count(sheetKey(sheet)) > 0; }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheet) {
    auto& fu = FileUtils::getInstance();
    std::string path = fu.fullPathForFilename(sheet);
    if (path.empty()) {
        log::error("SpriteFrameCache: sheet '%s' not found", sheet.c_str());
        return false;
    }
    if (m_sheets.count(path)) return true;
    auto data = fu.getFileData(path);
    if (!data) {
        log::error("SpriteFrameCache: cannot read sheet '%s'", path.c_str());
        return false;
    }
    return addSpriteFramesWithData(*data, path);
}

bool SpriteFrameCache::addSpriteFramesWithData(const std::string& text, const std::string& sheetPath) {
    // The false argument turns off parse exceptions; bad input comes back as a discarded value
    // instead.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        log::error("SpriteFrameCache: sheet '%s' is not valid JSON", sheetPath.c_str());
        return false;
    }
    if (!doc.is_object() || !doc.contains("frames") || !doc["frames"].is_object()) {
        log::error("SpriteFrameCache: sheet '%s' has no \"frames\" object", sheetPath.c_str());
        return false;
    }
    const std::string dir = directoryOf(sheetPath);
    std::string atlas;
    if (doc.contains("texture")) {
        if (doc["texture"].is_string()) {
            atlas = imagePath(dir, doc["texture"].get<std::string>());
        } else {
            log::error("SpriteFrameCache: sheet '%s': \"texture\" must be a string", sheetPath.c_str());
        }
    }

    // Creates the entry even if no frame turns out valid, so the sheet still counts as loaded and
    // its errors are not logged again on the next request by file.
    std::vector<std::string>& names = m_sheets[sheetPath];
    for (const auto& item : doc["frames"].items()) {
        // Plain references: older clang cannot capture structured bindings.
        const std::string& name = item.key();
        const nlohmann::json& spec = item.value();
        std::string file = atlas;
        Rect rect;
        Vec2 offset;
        Size original;
        bool ok = true;
        // Logs the reason and clears ok. The later checks all test ok first, so a bad frame is
        // reported with one reason.
        auto bad = [&](const char* why) {
            log::error("SpriteFrameCache: sheet '%s', frame '%s': %s", sheetPath.c_str(), name.c_str(), why);
            ok = false;
        };
        // The short form is just an image name. The rect stays zero-sized, which SpriteFrame takes
        // as the whole image.
        if (spec.is_string()) {
            file = imagePath(dir, spec.get<std::string>());
        } else if (spec.is_object()) {
            if (spec.contains("file")) {
                if (spec["file"].is_string())
                    file = imagePath(dir, spec["file"].get<std::string>());
                else
                    bad("\"file\" must be a string");
            }
            float v[4];
            // The origin may be zero but not negative, and both sides must be positive. The rect
            // is not compared with the image bounds, as the image is not loaded at this point.
            if (ok && spec.contains("rect")) {
                if (!readNumbers(spec["rect"], 4, v) || v[2] <= 0 || v[3] <= 0 || v[0] < 0 || v[1] < 0)
                    bad("\"rect\" must be [x, y, width, height] with a positive size");
                else
                    rect = Rect(v[0], v[1], v[2], v[3]);
            } else if (ok && file == atlas && !spec.contains("file")) {
                // With neither key the entry would stand for the entire sheet texture, so it is
                // rejected.
                bad("needs \"file\" or \"rect\"");
            }
            if (ok && spec.contains("offset")) {
                if (!readNumbers(spec["offset"], 2, v))
                    bad("\"offset\" must be [x, y]");
                else
                    offset = Vec2(v[0], v[1]);
            }
            if (ok && spec.contains("size")) {
                if (!readNumbers(spec["size"], 2, v) || v[0] <= 0 || v[1] <= 0)
                    bad("\"size\" must be [width, height], positive");
                else
                    original = Size(v[0], v[1]);
            }
        } else {
            bad("must be an image name or an object");
        }
        // Catches entries that rely on the sheet texture when the sheet gave none, as well as
        // empty image names.
        if (ok && file.empty()) bad("no image: give \"file\" or a sheet \"texture\"");
        if (!ok) continue;
        addSpriteFrame(SpriteFrame::create(file, rect, offset, original), name);
        names.push_back(name);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) return;
    // Retained before the old entry is released, so registering the same frame again under its own
    // name is harmless.
    frame->retain();
    auto it = m_frames.find(name);
    if (it != m_frames.end()) {
        it->second->release();
        it->second = frame;
    } else {
        m_frames.emplace(name, frame);
    }
    // Forgets an earlier miss, so the name is logged again if the frame is later removed and asked
    // for.
    m_reportedMissing.erase(name);
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) {
    SpriteFrame* f = findSpriteFrame(name);
    // insert reports true just for a name not yet in the set, which limits the log to one line per
    // missing name.
    if (!f && m_reportedMissing.insert(name).second)
        log::error("SpriteFrameCache: frame '%s' not found", name.c_str());
    return f;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) return;
    it->second->release();
    m_frames.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& sheet) {
    auto it = m_sheets.find(sheetKey(sheet));
    if (it == m_sheets.end()) return;
    // Names whose frames have been removed in the meantime are skipped by removeSpriteFrameByName.
    for (const auto& n : it->second) removeSpriteFrameByName(n);
    m_sheets.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture* texture) {
    if (!texture) return;
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        // peekTexture avoids loading images during the scan; frames whose image is not loaded yet
        // do not match and stay.
        if (it->second->peekTexture() == texture) {
            it->second->release();
            it = m_frames.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        // A count of 1 is the cache's own reference, so nobody else holds the frame.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = m_frames.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    // The map is moved aside so that m_frames is already empty while the frames are released. The
    // clear afterwards is needed because a moved-from map has no guaranteed content.
    auto all = std::move(m_frames);
    m_frames.clear();
    for (auto& [name, f] : all) f->release();
    m_sheets.clear();
    m_reportedMissing.clear();
}

}  // namespace eng
