#include "play/SymbolSpriteUnit.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "base/Log.h"
#include "layout/LayoutAnimationManager.h"
#include "layout/LayoutReader.h"
#include "nodes/Sprite.h"
#include "platform/FileUtils.h"

namespace {

// A spin makes dozens of symbols a second: each layout file is read and
// parsed once. A file that does not parse, or does not make a layout, is
// remembered as such (its errors were logged on the first read).
std::map<std::string, std::optional<nlohmann::json>>& layoutDocs() {
    static std::map<std::string, std::optional<nlohmann::json>> docs;
    return docs;
}

// True the first time a problem is met, so each is logged once.
bool firstTime(const std::string& problem) {
    static std::set<std::string> seen;
    return seen.insert(problem).second;
}

// The parsed layout for a symbol name, or null when there is none to use.
const nlohmann::json* layoutDoc(const std::string& layoutName) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(layoutName);
    if (path.empty()) return nullptr;
    auto& docs = layoutDocs();
    auto it = docs.find(path);
    if (it == docs.end()) {
        std::optional<nlohmann::json> doc;
        if (std::optional<std::string> text = files.getFileData(path)) {
            nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
            if (parsed.is_discarded())
                // The reader says what is wrong with it, once.
                eng::LayoutReader().readNodeGraphFromString(*text, layoutName);
            else
                doc = std::move(parsed);
        }
        it = docs.emplace(path, std::move(doc)).first;
    }
    return it->second ? &*it->second : nullptr;
}

void forgetLayout(const std::string& layoutName) {
    const std::string path = eng::FileUtils::getInstance().fullPathForFilename(layoutName);
    auto it = layoutDocs().find(path);
    if (it != layoutDocs().end()) it->second.reset();
}

}  // namespace

SymbolSpriteUnit* SymbolSpriteUnit::create(const SymbolInfoTag& info, const SymbolPicture& picture) {
    return eng::createAutoreleased<SymbolSpriteUnit>(info, picture);
}

bool SymbolSpriteUnit::init(const SymbolInfoTag& info, const SymbolPicture& picture) {
    m_info = info;
    m_picture = picture;
    load();
    return true;
}

void SymbolSpriteUnit::purgeLayoutCache() { layoutDocs().clear(); }

void SymbolSpriteUnit::reLoadeSymbolSprite(const SymbolInfoTag& info) { reLoadeSymbolSprite(info, m_picture); }

void SymbolSpriteUnit::reLoadeSymbolSprite(const SymbolInfoTag& info, const SymbolPicture& picture) {
    m_info = info;
    m_picture = picture;
    load();
}

SymbolSpriteUnit::~SymbolSpriteUnit() { forgetCallback(); }

void SymbolSpriteUnit::forgetCallback() {
    if (eng::Node* layout = getLayoutNode())
        if (eng::LayoutAnimationManager* manager = eng::LayoutAnimationManager::forNode(layout))
            manager->setAnimationCompletedCallback({});
}

void SymbolSpriteUnit::load() {
    // The raise belongs to the layout's win timeline; a new layout has none running.
    lower();
    forgetCallback();
    removeChildByTag(kLayoutTag);
    removeChildByTag(kPictureTag);
    if (m_info.sSymbolName.empty()) {
        if (firstTime("noname")) eng::log::error("SymbolSpriteUnit: a symbol without a name shows nothing");
        return;
    }
    const std::string layoutName = eng::LayoutReader::layoutFileName(m_info.sSymbolName);
    if (const nlohmann::json* doc = layoutDoc(layoutName)) {
        eng::LayoutReader reader;
        if (eng::Node* root = reader.readNodeGraphFromDocument(*doc, layoutName)) {
            addChild(root, 1, kLayoutTag);
            runAnimation(0);
            return;
        }
        forgetLayout(layoutName);
    }
    if (firstTime("layout " + layoutName))
        eng::log::warning("SymbolSpriteUnit: no usable layout %s; showing the plain picture", layoutName.c_str());
    const std::string file = m_picture.sFile.empty() ? m_info.sSymbolName + ".png" : m_picture.sFile;
    eng::Sprite* picture = eng::Sprite::create(file);
    const eng::Size natural = picture->getContentSize();
    if (m_picture.box.width > 0 && m_picture.box.height > 0 && natural.width > 0 && natural.height > 0) {
        picture->setScaleX(m_picture.box.width / natural.width);
        picture->setScaleY(m_picture.box.height / natural.height);
    }
    picture->setAnchorPoint(m_picture.anchor);
    picture->setPosition(m_picture.offset);
    addChild(picture, 1, kPictureTag);
}

void SymbolSpriteUnit::runAnimation(int which) {
    eng::Node* layout = getLayoutNode();
    if (!layout) {
        if (firstTime("run " + m_info.sSymbolName))
            eng::log::error("++++++++++++++++++++ERROR:SymbolSpriteUnit::runAnimation can not find ccbName %s",
                            m_info.sSymbolName.c_str());
        return;
    }
    // Any other timeline replaces a running win timeline, and its raise with it.
    if (which != 1) lower();
    const std::string& name = which == 1 ? m_info.sActionFrame : which == 2 ? m_info.sActionFrame1 : m_info.sIdleFrame;
    eng::LayoutAnimationManager* manager = eng::LayoutAnimationManager::forNode(layout);
    if (name.empty() || !manager) return;
    if (!manager->hasSequenceNamed(name)) {
        if (firstTime("timeline " + name + " " + m_info.sSymbolName))
            eng::log::error("SymbolSpriteUnit: layout %s has no timeline \"%s\"", m_info.sSymbolName.c_str(),
                            name.c_str());
        return;
    }
    manager->runAnimationsForSequenceNamed(name);
    if (which != 1) return;
    // Restarting the win timeline keeps the one raise it already made.
    if (!m_raised) {
        m_raised = true;
        setZOrder(getZOrder() + kRaiseZ);
    }
    manager->setAnimationCompletedCallback([this] { lower(); });
}

void SymbolSpriteUnit::lower() {
    if (!m_raised) return;
    m_raised = false;
    setZOrder(getZOrder() - kRaiseZ);
    forgetCallback();
}
