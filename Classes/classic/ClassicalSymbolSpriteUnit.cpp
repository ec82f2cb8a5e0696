/*
 * Draws one reel symbol as a small tree of child nodes, either from a JSON layout or, when that
 * yields nothing, from a coloured box with a text label. setSymbol() takes in a new record: it
 * copies it, works out the free-spin state, calls redraw() when the name or type changed, and
 * takes the arrow off. redraw() starts from an empty node and attaches the layout under a fixed
 * tag, by which runAnimation() finds it again; the arrow methods do the same with their own tag.
 * No child pointers are stored, so an absent layout or arrow is simply a null lookup.
 */
#include "classic/ClassicalSymbolSpriteUnit.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "base/Log.h"
#include "classic/models/ClassicalLineScore.h"
#include "layout/LayoutAnimationManager.h"
#include "layout/LayoutReader.h"
#include "nodes/LabelTTF.h"
#include "nodes/LayerColor.h"
#include "nodes/Sprite.h"
#include "platform/FileUtils.h"

namespace {
// The two tags must differ, or a lookup for the arrow could return the layout.
constexpr int kLayoutTag = 1;
constexpr int kArrowTag = 2;
constexpr const char* kArrowPicture = "classic_arrow.png";
// Side length at which a layout has scale 1; a unit of size 100 shows it at 100 / 200 = 0.5.
constexpr float kArtSize = 200;

// Parsed symbol layouts by name, read once; none when missing or broken.
const nlohmann::json* symbolDoc(const std::string& layoutName) {
    // Shared by the units for the life of the program. An empty optional records a failed load, so
    // a bad name is read and logged once. Inserting into a std::map does not move its elements, so
    // pointers returned earlier stay valid.
    static std::map<std::string, std::optional<nlohmann::json>> docs;
    auto it = docs.find(layoutName);
    if (it == docs.end()) {
        std::optional<nlohmann::json> doc;
        eng::FileUtils& files = eng::FileUtils::getInstance();
        const std::string path = files.fullPathForFilename(layoutName);
        if (!path.empty())
            if (std::optional<std::string> text = files.getFileData(path)) {
                // With exceptions turned off by the last argument, malformed text gives a
                // discarded value instead of throwing.
                nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
                if (!parsed.is_discarded()) doc = std::move(parsed);
            }
        if (!doc)
            eng::log::warning("ClassicalSymbolSpriteUnit: no usable layout %s; drawing a plain face",
                              layoutName.c_str());
        it = docs.emplace(layoutName, std::move(doc)).first;
    }
    return it->second ? &*it->second : nullptr;
}
}  // namespace

ClassicalSymbolSpriteUnit* ClassicalSymbolSpriteUnit::create(const SymbolInfo& info, float size) {
    auto* unit = eng::createAutoreleased<ClassicalSymbolSpriteUnit>();
    if (!unit) return nullptr;
    // Set before setSymbol(), because the drawing it starts takes its measures from m_size and
    // would otherwise use the default of 100.
    unit->m_size = size;
    unit->m_info.sSymbolName = "\x01";  // differs from every real name: the first set draws
    unit->setSymbol(info);
    return unit;
}

std::string ClassicalSymbolSpriteUnit::faceText(const SymbolInfo& s) {
    switch (s.iSymbolType) {
        case CLASSICAL_SYMBOL_BAR_0:
            return "BAR";
        case CLASSICAL_SYMBOL_BAR_1:
            return "2BAR";
        case CLASSICAL_SYMBOL_BAR_2:
            return "3BAR";
        case CLASSICAL_SYMBOL_SEVEN_0:
        case CLASSICAL_SYMBOL_SEVEN_1:
        case CLASSICAL_SYMBOL_SEVEN_2:
            return "7";
        case CLASSICAL_SYMBOL_JACKPOT:
            return "JACKPOT";
        case CLASSICAL_SYMBOL_BONUS:
            return "BONUS";
        case CLASSICAL_SYMBOL_CHERRY:
            return "CHERRY";
        case CLASSICAL_SYMBOL_WILD: {
            const WildSymbolInfo& w = s.stcWildInfo;
            // The first effect that applies names the wild, so a wild with 3 free spins and x2
            // reads only "3 FREE". The till-win marker has to be tested before the general count,
            // or it would read "100 FREE".
            if (w.iFreeSpinTimes == ClassicalLineScore::kSpinTillWinTimes) return "WILD\nTIL WIN";
            if (w.iFreeSpinTimes > 0) return "WILD\n" + std::to_string(w.iFreeSpinTimes) + " FREE";
            if (w.bWildFill) return "WILD\nFILL";
            if (w.iScoreMultiplyX > 1) return "WILD\nx" + std::to_string(w.iScoreMultiplyX);
            return "WILD";
        }
        default:
            return "";
    }
}

void ClassicalSymbolSpriteUnit::setSymbol(const SymbolInfo& info) {
    // Compared before m_info is overwritten; afterwards both sides would be equal and nothing
    // would be redrawn.
    const bool same = info.sSymbolName == m_info.sSymbolName && info.iSymbolType == m_info.iSymbolType;
    m_info = info;
    m_freeTimes = info.stcWildInfo.iFreeSpinTimes;
    m_tillWin = false;
    // The marker 100 is not a number of spins: it becomes one spin plus the flag, while a count of
    // 8 stays 8 with the flag off.
    if (m_freeTimes == ClassicalLineScore::kSpinTillWinTimes) {
        m_tillWin = true;
        m_freeTimes = 1;
    }
    if (!same) redraw();
    // redraw() already drops the arrow with the other children; this covers the case where the
    // same symbol was kept.
    hideArrow();
}

void ClassicalSymbolSpriteUnit::showArrow(int direction) {
    // Keeps at most one child under kArrowTag, so lookups by tag are unambiguous, and leaves no
    // old arrow behind if the picture fails to load.
    hideArrow();
    auto* arrow = eng::Sprite::create(kArrowPicture);
    if (!arrow) {
        eng::log::warning("ClassicalSymbolSpriteUnit: no %s; no arrow shown", kArrowPicture);
        return;
    }
    // Beside the symbol, on the reel's right edge, about a quarter of its size.
    const float side = std::max(arrow->getContentSize().width, arrow->getContentSize().height);
    // Scaling by the longer side keeps the proportions: at m_size 100 a picture 52 long gets 26 /
    // 52 = 0.5. A picture without size keeps its scale, which avoids a division by zero.
    if (side > 0) arrow->setScale(m_size * 0.26f / side);
    arrow->setPosition({m_size * 0.42f, 0});
    arrow->setRotation(direction == MOVE_DIRECTION_1 ? 180.0f : 0.0f);
    // For other directions the arrow is still added, but hidden, which is why arrowShown() tests
    // visibility as well as presence.
    arrow->setVisible(direction == MOVE_DIRECTION_1 || direction == MOVE_DIRECTION_2);
    addChild(arrow, 2, kArrowTag);
}

void ClassicalSymbolSpriteUnit::hideArrow() {
    if (eng::Node* arrow = getChildByTag(kArrowTag)) arrow->removeFromParent();
}

bool ClassicalSymbolSpriteUnit::arrowShown() const {
    const eng::Node* arrow = getChildByTag(kArrowTag);
    return arrow && arrow->isVisible();
}

float ClassicalSymbolSpriteUnit::arrowRotation() const {
    const eng::Node* arrow = getChildByTag(kArrowTag);
    // 0 is the result both for no arrow and for one pointing up; arrowShown() tells them apart.
    return arrow ? arrow->getRotation() : 0.0f;
}

void ClassicalSymbolSpriteUnit::runAnimation(int which) {
    eng::Node* layout = getChildByTag(kLayoutTag);
    // A plain face has no child under kLayoutTag, so the call ends without effect there.
    eng::LayoutAnimationManager* manager = layout ? eng::LayoutAnimationManager::forNode(layout) : nullptr;
    if (!manager) return;
    // Values other than 1 and 2 choose the idle timeline.
    const std::string& name = which == 1 ? m_info.sActionFrame : which == 2 ? m_info.sActionFrame1 : m_info.sIdleFrame;
    if (!name.empty() && manager->hasSequenceNamed(name)) manager->runAnimationsForSequenceNamed(name);
}

void ClassicalSymbolSpriteUnit::redraw() {
    // Removes layout, plain face and arrow alike, so the code below can add children without
    // checking for old ones.
    removeAllChildren();
    if (!m_info.sSymbolName.empty()) {
        const std::string layoutName = eng::LayoutReader::layoutFileName(m_info.sSymbolName);
        if (const nlohmann::json* doc = symbolDoc(layoutName)) {
            eng::LayoutReader reader;
            if (eng::Node* root = reader.readNodeGraphFromDocument(*doc, layoutName)) {
                root->setScale(m_size / kArtSize);
                addChild(root, 1, kLayoutTag);
                // Has to follow addChild(), since runAnimation() looks the layout up by its tag.
                runAnimation(0);
                return;
            }
        }
    }
    eng::Color4B face(70, 70, 80, 255);
    eng::Color3B ink(255, 255, 255);
    switch (m_info.iSymbolColor) {
        case SYMBOL_COLOR_RED:
            face = eng::Color4B(196, 36, 44, 255);
            break;
        case SYMBOL_COLOR_WHITE:
            face = eng::Color4B(238, 236, 228, 255);
            ink = eng::Color3B(40, 30, 60);
            break;
        case SYMBOL_COLOR_BLUE:
            face = eng::Color4B(36, 78, 196, 255);
            break;
        default:
            break;
    }
    // For these three types the face colour depends on the type and overrides the symbol colour.
    // The ink is left as chosen above, so a white jackpot keeps its dark lettering.
    if (m_info.iSymbolType == CLASSICAL_SYMBOL_WILD) face = eng::Color4B(40, 150, 70, 255);
    if (m_info.iSymbolType == CLASSICAL_SYMBOL_JACKPOT) face = eng::Color4B(214, 164, 32, 255);
    if (m_info.iSymbolType == CLASSICAL_SYMBOL_BONUS) face = eng::Color4B(132, 54, 180, 255);
    const float w = m_size * 0.9f, h = m_size * 0.78f;
    // Added before the box so that it shows only as a border of 3 on each side: at m_size 100 the
    // box is 90 by 78 and the rim 96 by 84. The negative offsets centre both on the node's origin.
    auto* rim = eng::LayerColor::create(eng::Color4B(20, 12, 30, 255), w + 6, h + 6);
    rim->setPosition({-w / 2 - 3, -h / 2 - 3});
    addChild(rim);
    auto* box = eng::LayerColor::create(face, w, h);
    box->setPosition({-w / 2, -h / 2});
    addChild(box);
    const std::string text = faceText(m_info);
    const bool seven = m_info.iSymbolType >= CLASSICAL_SYMBOL_SEVEN_0 && m_info.iSymbolType <= CLASSICAL_SYMBOL_SEVEN_2;
    // Longer texts get smaller type: at m_size 100 "7" is drawn at 55, "BONUS" with 5 characters
    // at 26 and "CHERRY" with 6 at 17. A line break counts as a character.
    const float font = seven ? m_size * 0.55f : (text.size() > 5 ? m_size * 0.17f : m_size * 0.26f);
    auto* label = eng::LabelTTF::create(text, "DejaVuSans-Bold.ttf", font);
    label->setFontFillColor(ink);
    addChild(label);
}
