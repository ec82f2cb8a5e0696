// The big win (8, "BigWin.ccbi") and mega win (9, "MegaWin.ccbi") overlay:
// its sound as music, the store's big-or-mega amount counted up from
// "Grow_Num" every 0.05 s, coins from 0.5 s on. It takes every touch; the
// first shows the full amount at once. Share and close each act once and
// hand back to the screen after 0.1 s.
#pragma once
#include <cstdint>

#include "base/Ref.h"
#include "play/WinCounter.h"
#include "play/WinOverlay.h"
#include "symbols/SymbolTypes.h"

namespace eng {
class LabelAtlas;
class LabelBMFont;
class Menu;
}  // namespace eng
class GameMainLayer;

class BigAndMegaLayer : public WinOverlay {
public:
    static constexpr const char* kLoaderName = "BigAndMegaLayer";
    static constexpr const char* kBigLayout = "BigWin.ccbi";
    static constexpr const char* kMegaLayout = "MegaWin.ccbi";
    static constexpr const char* kBigSound = "sound_bigwin.mp3";
    static constexpr const char* kMegaSound = "sound_mega_win.mp3";
    static constexpr const char* kTickSound = "sound_coin_win_rotation.mp3";
    static constexpr float kCoinsDelay = 0.5f;
    static constexpr float kGrowFallback = 5.0f;

    // Null when the layout cannot be read (logged; the sound still plays).
    static BigAndMegaLayer* create(GameMainLayer* owner, SymbolLinkTypeTag kind);
    static BigAndMegaLayer* create();
    ~BigAndMegaLayer() override;
    const char* getClassName() const override { return "BigAndMegaLayer"; }
    // 0 big, 1 mega: the kind of the last one made.
    static int lastKind();

    bool onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) override;
    eng::MenuSelector onResolveMenuItemSelector(eng::Ref*, const std::string& selectorName) override;
    eng::TimelineCallback onResolveTimelineCallback(eng::Ref*, const std::string& callbackName) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader*) override;

    void growNum(eng::Node* sender = nullptr);
    void buttonClose(eng::Ref* sender = nullptr);
    void buttonShare(eng::Ref* sender = nullptr);

    const WinCounter& getCounter() const { return m_counter; }
    eng::LabelAtlas* getCounterLabel() const { return m_label; }
    eng::Menu* getShareMenu() const { return m_menuShare.get(); }

protected:
    void onTap() override;
    // A key skips the count, then closes.
    void onKey() override;

private:
    void countTick(float dt);
    void countDone(bool skipped);
    void disappear();

    GameMainLayer* m_owner = nullptr;  // the screen; this overlay is its child
    int m_kind = 0;
    WinCounter m_counter;
    eng::LabelAtlas* m_label = nullptr;  // child of lab_node
    eng::RefPtr<eng::LabelBMFont> m_winNum;
    eng::RefPtr<eng::Node> m_labNode;
    eng::RefPtr<eng::Node> m_coinParticle;
    eng::RefPtr<eng::Menu> m_menuShare;
    bool m_sharePressed = false;
    bool m_closePressed = false;
    bool m_touched = false;
    bool m_counted = false;
    bool m_growing = false;
};
