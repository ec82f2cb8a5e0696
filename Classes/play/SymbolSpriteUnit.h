// One symbol on screen: the layout "<sSymbolName>.ccbi" with its idle and
// win timelines as child 135. A symbol whose layout is missing shows its
// plain picture instead (logged once per name), so a reel is never blank;
// it then has no timelines to run.
#pragma once
#include <string>

#include "base/Types.h"
#include "scene/Node.h"
#include "symbols/SymbolTypes.h"

// How a symbol without its layout shows its plain picture.
struct SymbolPicture {
    std::string sFile;             // "" means "<sSymbolName>.png"
    eng::Size box;                 // scaled into this box; 0 keeps the picture's size
    eng::Vec2 anchor{0.5f, 0.5f};  // the picture's point at `offset`
    eng::Vec2 offset;
};

class SymbolSpriteUnit : public eng::Node {
public:
    static constexpr int kLayoutTag = 135;
    static constexpr int kPictureTag = 136;
    static constexpr int kRaiseZ = 9999;  // a winning symbol draws over its neighbours

    static SymbolSpriteUnit* create(const SymbolInfoTag& info, const SymbolPicture& picture = {});
    ~SymbolSpriteUnit() override;
    bool init(const SymbolInfoTag& info, const SymbolPicture& picture);
    const char* getClassName() const override { return "SymbolSpriteUnit"; }

    // Another symbol in the same place: new entry and layout, idle timeline.
    void reLoadeSymbolSprite(const SymbolInfoTag& info);
    void reLoadeSymbolSprite(const SymbolInfoTag& info, const SymbolPicture& picture);
    // 0 idle, 1 win (raised by kRaiseZ until it ends), 2 second win timeline.
    void runAnimation(int which);

    const SymbolInfoTag& getSymbolInfo() const { return m_info; }
    TAG_SYMBOL_TYPE getSymbolType() const { return m_info.iSymbolType; }
    // The layout root (tag 135), or null when the layout is missing.
    eng::Node* getLayoutNode() const { return getChildByTag(kLayoutTag); }
    bool isRaised() const { return m_raised; }

    // Forgets the cached layout files (tests that write layouts).
    static void purgeLayoutCache();

private:
    void load();
    void lower();
    void forgetCallback();

    SymbolInfoTag m_info;
    SymbolPicture m_picture;
    bool m_raised = false;
};
