// The classic lobby's page: four classic machines that all open at player
// level 20. Below it each shows a lock; from it each shows its download
// status (a badge with "wait download" or the running download's "NN%")
// until its package is ready, when the cabinet lights up and a press opens
// its classic play screen. The arrow (or Escape) goes back to the video
// lobby.
//
// Inside the lobby and the download queue a classic tag t travels as
// t + 100; the machines' statuses live in the store's classic lists.
//
// On the desktop a gold focus ring stands on one machine or the arrow:
// Left and Right move it (the page snaps to the end that shows it),
// Return presses it.
#pragma once
#include <string>

#include "layout/LayoutOwner.h"
#include "scene/Layer.h"

namespace eng {
class LabelTTF;
class Menu;
class MenuItem;
class Scene;
class Sprite;
}  // namespace eng
class CDDScrollViewLayer;

class CMainMenuSceneScrollLayer : public eng::Layer,
                                  public eng::LayoutMemberAssigner,
                                  public eng::LayoutSelectorResolver,
                                  public eng::LayoutNodeListener {
public:
    static constexpr const char* kLayout = "GameScreenClassicalScroll1.ccbi";
    static constexpr const char* kLoaderName = "game_screen_common";
    static constexpr int kTouchPriority = 1;
    static constexpr int kMachines = 4;
    static constexpr int kMaxSprites = 20;
    static constexpr int kUnlockLevel = 20;
    static constexpr int kLockTag = 1002;
    static constexpr int kDownloadTag = 1003;
    static constexpr int kDownloadLabelTag = 1;
    static constexpr int kPromTag = 99;
    static constexpr int kFocusZOrder = 150;
    static constexpr uint8_t kDimOpacity = 100;
    // A touch that ends this far from where it began is a drag, no press.
    static constexpr float kTapDistance = 50.0f;
    static constexpr float kPromInterval = 15.0f;
    static constexpr const char* kLockPicture = "classic_lobby_lock.png";
    static constexpr const char* kDownloadPicture = "classic_lobby_download.png";
    static constexpr const char* kFocusPicture = "lobby_focus_ring.png";
    static constexpr const char* kFont = "DejaVuSans-Bold.ttf";
    static constexpr const char* kLockText = "Unlock at \n level 20";
    static constexpr const char* kWaitText = "wait download";
    static constexpr const char* kMusic = "spin_retro.mp3";
    static constexpr const char* kClickSound = "sound_slots_click.mp3";

    // What a machine shows and how a press on it is taken.
    enum class Shown { Lock, Wait, Progress, Play };
    struct MachineState {
        Shown shown;
        int touch;  // TagTouchLevelBtnStatus
    };
    static MachineState stateFor(long playerLevel, int downloadStatus);
    // The machine's name for people ("Bonus"), by classic tag 1-4.
    static std::string machineTitle(int tag);

    // Adds the classic lobby to the lobby scene: the hall, the snapping
    // view and this page in it. The page, or null when its layout gave none.
    static CMainMenuSceneScrollLayer* addTo(eng::Scene* scene);

    static CMainMenuSceneScrollLayer* create() { return eng::createAutoreleased<CMainMenuSceneScrollLayer>(); }
    bool init() override;
    const char* getClassName() const override { return "CMainMenuSceneScrollLayer"; }

    void updataLevelScrollView();
    void checkAndUncompress();
    void clickGameModeByTag(int spriteTag);
    void transferNextLayerButton(eng::Ref* sender = nullptr);
    void updataDownloadingProg(float dt = 0);
    void starDownload();
    void waitDownload();
    void followDownload();
    void downloadOver();
    void cleanDownload();
    void enablePromBtn();
    void changePromPic(float dt = 0);

    // Machine t (1-4): its node and sprite, the overlays (null until made).
    eng::Node* getMachineNode(int tag) const;
    eng::Sprite* getMachineSprite(int tag) const;
    eng::Node* getLockOverlay(int tag) const;
    eng::Node* getDownloadOverlay(int tag) const;
    // The download overlay's text, or "".
    std::string getDownloadText(int tag) const;
    bool isPressGuarded() const { return m_pressGuard; }
    eng::MenuItem* getVideoButton() const { return m_videoButton; }
    eng::Node* getPromNode() const { return m_promNode; }

    // Keyboard focus: 0 the way to the video lobby, 1-4 the machines.
    void moveFocus(int step);
    void activateFocus();
    int getFocus() const { return m_focus; }
    eng::Sprite* getFocusRing() const { return m_focusRing; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch) override;
    void ccTouchEnded(eng::Touch* touch) override;
    bool keyClaimed(eng::KeyCode key) override;
    void keyPressed(eng::KeyCode key) override;
    void keyBackClicked() override;
    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;
    eng::MenuSelector onResolveMenuItemSelector(eng::Ref* target, const std::string& selectorName) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

private:
    void showLock(int tag);
    void showDownload(int tag, const std::string& text);
    void showPlay(int tag);
    eng::Node* lockOverlay(int tag);
    eng::Node* downloadOverlay(int tag);
    void setTouch(int tag, int status);
    int downloadingClassicTag() const;
    void placeFocusRing();
    CDDScrollViewLayer* scrollView() const;
    bool dialogOpen() const;
    eng::Node* root();

    eng::Sprite* m_sprites[kMaxSprites] = {};
    eng::Node* m_levels = nullptr;
    eng::Menu* m_menu = nullptr;
    eng::MenuItem* m_videoButton = nullptr;
    eng::Node* m_promNode = nullptr;
    eng::Sprite* m_focusRing = nullptr;
    int m_focus = 0;
    int m_gameMode = 0;
    bool m_pressGuard = false;
    bool m_bIsRunSchedulePromFlag = false;
    bool m_progressScheduled = false;
    eng::Vec2 m_touchStart;
};
